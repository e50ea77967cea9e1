// A full character to a Foundry VTT actor and back: every row in use, 10 KB of
// notes, a long experience log. Targets: export at most 2 ms, import at most
// 5 ms, in process.
#include "data/GameData.h"
#include "interop/FoundryExport.h"
#include "interop/FoundryImport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The same leaders seed the default record and are passed to ImportActor, so both halves of the
// round trip place rows with one set.
const RowLeaders Leaders{PlaceholderRowName, QString(40, u'.')};

CharacterRecord FullCharacter()
{
    CharacterRecord r = DefaultCharacter(Leaders.Merit);
    r.Name = QStringLiteral("Mara Voss");
    r.Clan = QStringLiteral("Brujah");
    r.Generation = QStringLiteral("9th");
    r.Chronicle = QStringLiteral("Nights of Ash");
    r.Haven = QStringLiteral("Docks");
    // Each of the ten lists gets RowCapacity named rows; merit and flaw names carry row % 7 in
    // parentheses, so row 8 reads "Trait 8 (1)....", while rated lists get row % 6, so row 13 is
    // rated 1.
    for (RowList list : {RowList::Talent, RowList::Skill, RowList::Knowledge, RowList::SecTalent,
                         RowList::SecSkill, RowList::SecKnowledge, RowList::Discipline,
                         RowList::Background, RowList::Merit, RowList::Flaw}) {
        for (int row = 0; row < RowCapacity; ++row) {
            NamesOf(r, list)[row] = list == RowList::Merit || list == RowList::Flaw
                                        ? QStringLiteral("Trait %1 (%2)....").arg(row).arg(row % 7)
                                        : QStringLiteral("Trait %1........").arg(row);
            // A list with no ratings yields a null pointer here and keeps only its names.
            if (RowRatings* ratings = RatingsOf(r, list))
                (*ratings)[row] = row % 6;
        }
    }
    // The counts are raised to capacity so every filled row is in use, not only filled.
    for (RowGroup group : {RowGroup::Abilities, RowGroup::SecAbilities, RowGroup::Disciplines,
                           RowGroup::Backgrounds, RowGroup::Merits, RowGroup::Flaws})
        RowCountOf(r, group) = RowCapacity;

    // The notes are RTF bytes grown a paragraph at a time until they reach at least 10 KB; the
    // closing brace is added after the loop so the group stays balanced.
    r.Notes = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Times New Roman;}}\r\n";
    for (int line = 0; r.Notes.size() < 10 * 1024; ++line)
        r.Notes += "\\pard\\f0\\fs20 The haven under the old docks, entry " +
                   QByteArray::number(line) + ", caf\\'e9 and {\\b more}\\par\r\n";
    r.Notes += "}\r\n";

    // Thirty awards of 3 each and thirty log entries; the log's trait names cycle through i % 20,
    // so entry 25 names "Talent:Trait 5".
    r.Experience.Enabled = true;
    for (int i = 0; i < 30; ++i) {
        r.Experience.Awards << ExperienceAward{QDate(2026, 1, 1).addDays(i), 3,
                                               QStringLiteral("Session %1").arg(i)};
        r.Experience.Log << ExperienceEntry{QDate(2026, 1, 2).addDays(i),
                                            QStringLiteral("Talent:Trait %1").arg(i % 20), 1, 2, 2};
    }
    return r;
}

// Built on the first call and kept, so reading the game data stays outside every timed loop and
// both benchmarks share one set of lists.
const PickLists& Lists()
{
    static const PickLists lists = Foundry::ListsOfEveryBook(
        GameData::ReadGameData(QStringLiteral(QUILLEX_BIN_DIR "/Quil1.dat")));
    return lists;
}

// Only the export is timed; the byte counter comes from one more export after the loop.
void FoundryExportFullCharacter(benchmark::State& state)
{
    const CharacterRecord record = FullCharacter();
    const PickLists& lists = Lists();
    for (auto _ : state)
        benchmark::DoNotOptimize(Foundry::ExportActor(record, lists));
    state.counters["bytes"] = static_cast<double>(Foundry::ExportActor(record, lists).size());
}
BENCHMARK(FoundryExportFullCharacter)->Unit(benchmark::kMillisecond);

// The JSON is made once before the loop, so only the import is timed; the counter reports the size
// of Unplaced from one more import.
void FoundryImportFullCharacter(benchmark::State& state)
{
    const CharacterRecord record = FullCharacter();
    const PickLists& lists = Lists();
    const QByteArray json = Foundry::ExportActor(record, lists);
    for (auto _ : state)
        benchmark::DoNotOptimize(Foundry::ImportActor(json, record, lists, Leaders));
    state.counters["unplaced"] =
        static_cast<double>(Foundry::ImportActor(json, record, lists, Leaders).Unplaced.size());
}
BENCHMARK(FoundryImportFullCharacter)->Unit(benchmark::kMillisecond);

} // namespace

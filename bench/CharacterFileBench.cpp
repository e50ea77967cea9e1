// Writing and reading a full character: every row in use, a book selection, and
// 10 KB of notes. Target: well under 2 ms for either direction.
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The same leader is used for the default record and for reading, so a read starts from the state
// the record was written with.
const QString MeritLeader(40, u'.');
const RowLeaders Leaders{PlaceholderRowName, MeritLeader};

CharacterRecord FullCharacter()
{
    CharacterRecord r = DefaultCharacter(MeritLeader);
    r.Name = QStringLiteral("Mara Voss");
    r.Clan = QStringLiteral("Brujah");
    for (RowList list : {RowList::Talent, RowList::Skill, RowList::Knowledge, RowList::SecTalent,
                         RowList::SecSkill, RowList::SecKnowledge, RowList::Discipline,
                         RowList::Background, RowList::Merit, RowList::Flaw}) {
        // Every list is filled to RowCapacity, with ratings cycling 0 to 5; RatingsOf gives null
        // for a list without ratings, which then gets only names.
        for (int row = 0; row < RowCapacity; ++row) {
            NamesOf(r, list)[row] = QStringLiteral("Trait %1........").arg(row);
            if (RowRatings* ratings = RatingsOf(r, list))
                (*ratings)[row] = row % 6;
        }
    }
    // Each group's row count is set to capacity, so every filled row is part of what is written.
    for (RowGroup group : {RowGroup::Abilities, RowGroup::SecAbilities, RowGroup::Disciplines,
                           RowGroup::Backgrounds, RowGroup::Merits, RowGroup::Flaws})
        RowCountOf(r, group) = RowCapacity;
    for (int i = 0; i < 12; ++i)
        r.SelectedBooks.Add(QStringLiteral("Source Book %1").arg(i));

    // 10 KB of rich text, in lines as an editor writes them.
    r.Notes = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Times New Roman;}}\r\n";
    // Lines are added until the notes reach at least 10 KB, so the last line can push them a
    // little past that size.
    for (int line = 0; r.Notes.size() < 10 * 1024; ++line)
        r.Notes += "\\pard\\f0\\fs20 The haven under the old docks, entry " +
                   QByteArray::number(line) + ", caf\\'e9 and more\\par\r\n";
    r.Notes += "}\r\n";
    return r;
}

void BM_WriteCharacter(benchmark::State& state)
{
    const CharacterRecord record = FullCharacter();
    for (auto _ : state) {
        // Each timed round builds the file's lines and turns them into bytes.
        const QByteArray bytes = CharacterFileBytes(WriteCharacter(record));
        benchmark::DoNotOptimize(bytes.data());
    }
    // The size is measured once more outside the timed loop, for the bytes-per-second figure.
    state.SetBytesProcessed(state.iterations() * CharacterFileBytes(WriteCharacter(record)).size());
}
BENCHMARK(BM_WriteCharacter)->Unit(benchmark::kMicrosecond);

void BM_ReadCharacter(benchmark::State& state)
{
    const QByteArray bytes = CharacterFileBytes(WriteCharacter(FullCharacter()));
    for (auto _ : state) {
        // A fresh default record each round, so every read starts from the same state.
        CharacterRecord record = DefaultCharacter(MeritLeader);
        const RecordReading reading =
            ReadCharacterInto(record, SplitCharacterFile(bytes), QStringLiteral("x.qvx"), Leaders);
        // A read that is not ReadStatus::Read marks the run as failed instead of timing a broken
        // read.
        if (reading.Outcome.Status != ReadStatus::Read)
            state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(record.Notes.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadCharacter)->Unit(benchmark::kMicrosecond);

} // namespace

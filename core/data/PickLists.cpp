/*
 * Builds every pick list from the game data lines. ApplyBookFilter drops the line groups of
 * unselected books, then ParseGameData reads the remaining lines section by section in a fixed
 * order. That order runs clans, generations, archetypes, basic abilities, six ability lists,
 * backgrounds, disciplines with powers, paths, merits, flaws, exclusions and virtue sets, and it
 * must match the data. Lists kept beside a sorted name list stay aligned because each line is
 * inserted at the index the name's Add returned. IndexEveryBook then indexes clan and path
 * disciplines over all books, and KindInfo and SourceFor map kinds and sheet fields to popup
 * behaviour and lists.
 */
#include "data/PickLists.h"

#include "data/EntryDescriptions.h"

using GameData::IsMarker;
using GameData::LeadingInteger;
using GameData::SectionEnd;

namespace {

// Compared exactly, case included, against background lines and entries.
const QString GenerationBackground = QStringLiteral("Generation");
const QString ElderGenerationBackground = QStringLiteral("Elder Generation");

// Walks the filtered lines section by section. Reading never runs past a
// section's "---", so a record cut short cannot pull the next section's lines
// into this one.
class SectionReader
{
public:
    explicit SectionReader(const QStringList& lines) : Lines(lines) {}

    // Also true past the last line, so data without a final end line leaves every later section
    // empty rather than failing.
    bool AtSectionEnd() const { return Pos >= Lines.size() || Lines[Pos] == SectionEnd; }

    // Passes over a book marker where a record may begin; true while the
    // section has another record.
    bool NextRecord()
    {
        if (Pos < Lines.size() && IsMarker(Lines[Pos]))
            ++Pos;
        return !AtSectionEnd();
    }

    const QString& Take()
    {
        // A static empty string, so a reference can still be returned once the section is
        // exhausted.
        static const QString none;
        // Past the section end nothing advances, so a short record gets empty text for its missing
        // lines.
        return AtSectionEnd() ? none : Lines[Pos++];
    }

    // Skips whatever the section still holds, then steps over the end line itself, so the next
    // read starts on the following section's first line.
    void EndSection()
    {
        while (!AtSectionEnd())
            ++Pos;
        if (Pos < Lines.size())
            ++Pos;
    }

    qsizetype Position() const { return Pos; }
    void Seek(qsizetype pos) { Pos = pos; }

private:
    const QStringList& Lines;
    qsizetype Pos = 0;
};

void ReadSorted(SectionReader& reader, SortedStringList& list)
{
    while (reader.NextRecord())
        list.Add(reader.Take());
    reader.EndSection();
}

// A name record: the name goes into the sorted list, its other lines into the
// lists beside it at the same position. A repeated name keeps the record read
// first, so every name keeps the lines of one record.
template <std::size_t N>
void ReadNamedRecords(SectionReader& reader, SortedStringList& names,
                      const std::array<QStringList*, N>& others)
{
    while (reader.NextRecord()) {
        // Add returns -1 for a name already held (ignoring case), but the record's other lines are
        // still taken so the reader stays on record boundaries.
        const int at = names.Add(reader.Take());
        for (QStringList* list : others) {
            const QString& line = reader.Take();
            // Inserting at the name's index keeps the lists parallel: with names [A, C], adding B
            // returns 1 and every other list gets its line inserted at 1.
            if (at >= 0)
                list->insert(at, line);
        }
    }
    reader.EndSection();
}

} // namespace

PickKindInfo KindInfo(int kind)
{
    // Fields are AddsNone, Pane and OneColumn; for example, PickPower gives no "<NONE>", a split
    // heading and a single column.
    switch (kind) {
    case PickClan:
        return {false, DescriptionPane::Clan, false};
    case PickGeneration:
        return {false, DescriptionPane::Generation, false};
    case PickAbility:
    case PickBackground:
    case PickDiscipline:
        return {true, DescriptionPane::Heading, false};
    case PickPath:
        return {false, DescriptionPane::Path, false};
    case PickMeritFlaw:
        return {true, DescriptionPane::SplitHeading, false};
    case PickVirtueSet:
        return {false, DescriptionPane::VirtueSetName, false};
    case PickPower:
        return {false, DescriptionPane::SplitHeading, true};
    case PickFontSize:
        return {false, DescriptionPane::Heading, true};
    case PickFontName:
        return {false, DescriptionPane::SplitHeading, false};
    default: // PickArchetype, PickMaxHumanity
        return {false, DescriptionPane::Heading, false};
    }
}

void PickLists::ApplyBookFilter(const QStringList& dataLines, const SortedStringList& selectedBooks,
                                bool elderRules)
{
    Filtered.clear();
    Filtered.reserve(dataLines.size());
    const qsizetype count = dataLines.size();
    qsizetype i = 0;
    while (i < count) {
        const QString& line = dataLines[i];
        // Markers of selected books are kept, since NextRecord and the discipline pass both rely
        // on seeing them.
        if (IsMarker(line) && !selectedBooks.Contains(GameData::MarkerTitle(line))) {
            // The book's group runs to the next marker or the section's end.
            ++i;
            // Stops before the end line so the section structure survives, and before the next
            // marker so the following book is judged on its own.
            while (i < count && dataLines[i] != SectionEnd && !IsMarker(dataLines[i]))
                ++i;
            continue;
        }
        Filtered.append(line);
        ++i;
    }
    ParseGameData(elderRules);
    IndexEveryBook(dataLines, elderRules);
}

void PickLists::IndexEveryBook(const QStringList& dataLines, bool elderRules)
{
    const PickLists* every = this;
    PickLists unfiltered;
    // Filtering only removes lines, so equal sizes mean nothing was dropped and the lists just
    // parsed already cover every book; the second parse is skipped.
    if (Filtered.size() != dataLines.size()) {
        unfiltered.Filtered = dataLines;
        unfiltered.ParseGameData(elderRules);
        every = &unfiltered;
    }
    EveryClanDisciplines.clear();
    // value(k) gives an empty string where a parallel list is shorter than the clan list.
    for (int k = 0; k < every->Clans.Count(); ++k)
        EveryClanDisciplines.insert(every->Clans.List()[k], {every->ClanDisciplines[0].value(k),
                                                             every->ClanDisciplines[1].value(k),
                                                             every->ClanDisciplines[2].value(k)});
    EveryPathDiscipline.clear();
    for (int d = 0; d < every->Disciplines.Count(); ++d) {
        for (const QString& power : every->DisciplinePowers(d).List()) {
            // Worked case "1: Candle (Lure of Flames)": close is the last index, open is the last
            // "(" before it, and the path is "Lure of Flames". Text not ending in ")" or lacking
            // "(" is skipped.
            const qsizetype close = power.lastIndexOf(u')');
            const qsizetype open = power.lastIndexOf(u'(', close);
            if (close != power.size() - 1 || open < 0)
                continue;
            const QString path = power.mid(open + 1, close - open - 1).trimmed();
            // The first discipline, in sorted order, that names a path keeps it.
            if (!path.isEmpty() && !EveryPathDiscipline.contains(path))
                EveryPathDiscipline.insert(path, every->Disciplines.List()[d]);
        }
    }
}

QString PickLists::Description(int kind, const QString& entry) const
{
    // Shipped words win over a house book's; only the kinds listed below fall back to house
    // descriptions.
    const QString shipped = EntryDescriptions::Shipped().value(kind).value(entry);
    if (!shipped.isEmpty())
        return shipped;
    switch (kind) {
    case PickArchetype:
    case PickBackground:
    case PickDiscipline:
    case PickMeritFlaw:
    case PickPower:
        return HouseDescriptions.value(entry);
    default:
        return {};
    }
}

QStringList PickLists::DisciplinesOfClan(const QString& clan) const
{
    return EveryClanDisciplines.value(clan);
}

QString PickLists::DisciplineOfPath(const QString& path) const
{
    return EveryPathDiscipline.value(path);
}

// Leaves Filtered, HouseDescriptions and the every-book indexes alone; only the lists parsed from
// Filtered are emptied.
void PickLists::Clear()
{
    Clans.Clear();
    for (QStringList& list : ClanDisciplines)
        list.clear();
    ClanDescriptions.clear();
    ClanWeaknesses.clear();
    for (QStringList& list : Generations)
        list.clear();
    ArchetypeNames.Clear();
    BasicAbilityNames.clear();
    for (SortedStringList& list : Abilities)
        list.Clear();
    Backgrounds.Clear();
    Disciplines.Clear();
    Powers.clear();
    Paths.Clear();
    PathDescriptionLines.clear();
    for (QStringList& list : PathExtras)
        list.clear();
    Merits.Clear();
    Flaws.Clear();
    for (QStringList& list : Exclusions)
        list.clear();
    VirtueSets.clear();
}

void PickLists::ParseGameData(bool elderRules)
{
    Clear();
    SectionReader reader(Filtered);

    // A clan record is six lines: name, three disciplines, description and weakness.
    ReadNamedRecords<5>(reader, Clans,
                        {&ClanDisciplines[0], &ClanDisciplines[1], &ClanDisciplines[2],
                         &ClanDescriptions, &ClanWeaknesses});

    // Generations: every record, in file order; the section has no markers.
    while (!reader.AtSectionEnd()) {
        for (QStringList& list : Generations)
            list.append(reader.Take());
    }
    reader.EndSection();

    ReadSorted(reader, ArchetypeNames);

    // Kept in file order with repeats, and with no marker skipping.
    while (!reader.AtSectionEnd())
        BasicAbilityNames.append(reader.Take());
    reader.EndSection();

    // The six ability sections are consumed in array order, Abilities[0] through Abilities[5].
    for (SortedStringList& list : Abilities)
        ReadSorted(reader, list);

    while (reader.NextRecord()) {
        const QString& line = reader.Take();
        // The comparison is exact, so only a line spelled "Generation" is renamed under the elder
        // rules.
        Backgrounds.Add(elderRules && line == GenerationBackground ? ElderGenerationBackground
                                                                   : line);
    }
    reader.EndSection();

    // Disciplines are read twice: the names first, so that their positions are
    // final, then the powers into the list at their discipline's position. A
    // book that adds powers repeats the discipline's name after its marker.
    const qsizetype disciplineStart = reader.Position();
    while (reader.NextRecord()) {
        const QString& line = reader.Take();
        // A line whose LeadingInteger is 0 is taken as a discipline name; any other line is a
        // power.
        if (LeadingInteger(line) == 0)
            Disciplines.Add(line);
    }
    // Sized only after every name is added, since each Add can shift later positions.
    Powers.resize(static_cast<std::size_t>(Disciplines.Count()));
    reader.Seek(disciplineStart);
    int current = -1;
    // This second pass uses AtSectionEnd rather than NextRecord so that it sees every marker
    // itself.
    while (!reader.AtSectionEnd()) {
        const QString& line = reader.Take();
        if (IsMarker(line)) {
            current = -1; // powers belong only to a name line of their own book
        } else if (LeadingInteger(line) == 0) {
            // Found ignoring case, like the name list itself: a book that spells
            // the name differently still adds its powers to the right list.
            current = Disciplines.IndexOf(line);
        } else if (current >= 0) {
            // Powers before any name line, or after a name not found, are dropped.
            Powers[static_cast<std::size_t>(current)].Add(line);
        }
    }
    reader.EndSection();

    // A path record is twelve lines: name, description, then the ten extra lines.
    std::array<QStringList*, 1 + PathExtraLineCount> pathLists{&PathDescriptionLines};
    for (int i = 0; i < PathExtraLineCount; ++i)
        pathLists[1 + i] = &PathExtras[i];
    ReadNamedRecords(reader, Paths, pathLists);

    ReadSorted(reader, Merits);
    ReadSorted(reader, Flaws);

    // Read in pairs; a section with an odd line count gives its last pair an empty second.
    while (!reader.AtSectionEnd()) {
        Exclusions[0].append(reader.Take());
        Exclusions[1].append(reader.Take());
    }
    reader.EndSection();

    while (reader.NextRecord())
        VirtueSets.append(reader.Take());
    reader.EndSection();
}

QList<bool> PickLists::BookSelected(const SortedStringList& bookTitles,
                                    const SortedStringList& selectedBooks)
{
    QList<bool> selected;
    // The result is aligned with bookTitles by index.
    selected.reserve(bookTitles.Count());
    for (const QString& title : bookTitles)
        selected.append(selectedBooks.Contains(title));
    return selected;
}

void PickLists::SwitchElderGeneration(bool elderRules)
{
    const QString& from = elderRules ? GenerationBackground : ElderGenerationBackground;
    const QString& to = elderRules ? ElderGenerationBackground : GenerationBackground;
    // Contains ignores case; Remove then drops the matching entry, and Add puts the new name at
    // its sorted place.
    if (!Backgrounds.Contains(from))
        return;
    Backgrounds.Remove(from);
    Backgrounds.Add(to);
}

int PickLists::PowerListIndex(const QString& disciplineName) const
{
    const int index = Disciplines.IndexOf(disciplineName);
    // IndexOf ignores case, hence the exact recheck: "thaumaturgy" finds "Thaumaturgy" but yields
    // -1.
    if (index < 0 || Disciplines[index] != disciplineName)
        return -1;
    return index;
}

const SortedStringList& PickLists::DisciplinePowers(int index) const
{
    static const SortedStringList none;
    // An index out of range gets a shared empty list instead of failing.
    return index >= 0 && static_cast<std::size_t>(index) < Powers.size()
               ? Powers[static_cast<std::size_t>(index)]
               : none;
}

PickSource PickLists::SourceFor(PickField field) const
{
    switch (field) {
    case PickField::Clan:
        return {&Clans.List(), PickClan, false};
    case PickField::Generation:
        return {&GenerationNames(), PickGeneration, false};
    case PickField::Nature:
    case PickField::Demeanor:
        return {&ArchetypeNames.List(), PickArchetype, false};
    case PickField::Talent:
    case PickField::Skill:
    case PickField::Knowledge:
    case PickField::SecTalent:
    case PickField::SecSkill:
    case PickField::SecKnowledge:
        // Relies on Talent through SecKnowledge being consecutive in PickField, in Abilities'
        // order: SecSkill (8) minus Talent (4) selects Abilities[4].
        return {&Abilities[static_cast<int>(field) - static_cast<int>(PickField::Talent)].List(),
                PickAbility, true};
    case PickField::Background:
        return {&Backgrounds.List(), PickBackground, true};
    case PickField::Discipline:
        return {&Disciplines.List(), PickDiscipline, true};
    case PickField::Path:
        return {&Paths.List(), PickPath, false};
    case PickField::Merit:
        return {&Merits.List(), PickMeritFlaw, true};
    case PickField::Flaw:
        return {&Flaws.List(), PickMeritFlaw, true};
    case PickField::VirtueNames:
        return {&VirtueSets, PickVirtueSet, false};
    }
    // Reached only for a value outside the enum, which falls back to the virtue sets.
    return {&VirtueSets, PickVirtueSet, false};
}

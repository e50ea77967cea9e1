/*
 * Gathers what the printed sheet and the text export need from a settled copy of the record and
 * from its totals. ListedRows decides how many rows of a list count. Rows turns names and ratings
 * into SheetTrait entries, and Entries keeps the names only. PageOfRecord fills SheetPageData, and
 * TextOfRecord adds the freebie tally, the read part of the experience log and the notes as plain
 * text.
 */
#include "export/RecordSource.h"

#include "data/PickLists.h"
#include "platform/QuietDocument.h"
#include "platform/Rtf.h"
#include "rules/MeritsFlaws.h"
#include "play/Play.h"
#include "rules/RuleSettings.h"

#include <QTextDocument>

namespace {

// The rows a list shows: its count, less an empty last row.
int ListedRows(const CharacterRecord& r, RowList list)
{
    // The group's stored count is held within 0 to RowCapacity. A row is empty only when every
    // list of the group has no name in it once dots and spaces are stripped.
    int count = std::clamp(RowCountOf(r, GroupOf(list)), 0, RowCapacity);
    auto empty = [&](int row) {
        for (RowList other : ListsOf(GroupOf(list))) {
            if (!StripDots(NamesOf(r, other)[row]).trimmed().isEmpty())
                return false;
        }
        return true;
    };
    // Only the one last row can be dropped: with a count of 4 and row 3 blank in all lists, 3 rows
    // show, and a blank row 2 above it stays.
    if (count > 0 && empty(count - 1))
        --count;
    return count;
}

std::vector<SheetTrait> Rows(const CharacterRecord& r, RowList list, int count, int maxDots,
                             const QStringList& standard = {})
{
    std::vector<SheetTrait> rows;
    const RowTexts& names = NamesOf(r, list);
    const RowRatings& ratings = *RatingsOf(r, list);
    for (int row = 0; row < count; ++row) {
        SheetTrait trait;
        trait.Name = StripDots(names[row]);
        trait.Dots = {maxDots, ratings[row]};
        // A row is standard only when its name equals the standard name at the same position, so a
        // clan discipline moved down a row is not marked.
        trait.Standard = row < standard.size() && trait.Name == standard[row];
        rows.push_back(trait);
    }
    return rows;
}

QStringList Entries(const CharacterRecord& r, RowList list)
{
    QStringList entries;
    const RowTexts& names = NamesOf(r, list);
    for (int row = 0; row < ListedRows(r, list); ++row)
        entries << StripDots(names[row]);
    return entries;
}

} // namespace

SheetPageData PageOfRecord(const CharacterRecord& record, const CharacterTotals& t,
                           const TotalsData& data)
{
    const CharacterRecord r = SettledRecord(record);
    SheetPageData d;
    d.ExperienceMode = t.ExperienceMode;
    d.ExperienceLeft = t.ExperienceLeft;
    d.ExperienceEarned = t.ExperienceEarned;
    d.Name = r.Name;
    d.Player = r.Player;
    d.Chronicle = r.Chronicle;
    d.Nature = r.Nature;
    d.Demeanor = r.Demeanor;
    d.Clan = r.Clan;
    d.Generation = t.GenerationText;
    d.Haven = r.Haven;
    d.Concept = r.Concept;

    // The page's order: row by row across the three groups.
    const Trait attributes[9] = {Trait::Strength,  Trait::Charisma,     Trait::Perception,
                                 Trait::Dexterity, Trait::Manipulation, Trait::Intelligence,
                                 Trait::Stamina,   Trait::Appearance,   Trait::Wits};
    for (std::size_t i = 0; i < 9; ++i)
        d.Attributes[i] = {t.MaxTraitRating, EffectiveRating(r, attributes[i])};
    d.NoAppearance = t.NoAppearance;

    // Talents, skills and knowledges share one count, taken over their whole group, so all three
    // get the same number of rows.
    const int abilities = ListedRows(r, RowList::Talent);
    d.Talents = Rows(r, RowList::Talent, abilities, t.MaxTraitRating);
    d.Skills = Rows(r, RowList::Skill, abilities, t.MaxTraitRating);
    d.Knowledges = Rows(r, RowList::Knowledge, abilities, t.MaxTraitRating);
    const int secondary = ListedRows(r, RowList::SecTalent);
    d.SecTalents = Rows(r, RowList::SecTalent, secondary, t.MaxTraitRating);
    d.SecSkills = Rows(r, RowList::SecSkill, secondary, t.MaxTraitRating);
    d.SecKnowledges = Rows(r, RowList::SecKnowledge, secondary, t.MaxTraitRating);

    // The clan's own disciplines stand in the first rows, in the sheet's face.
    QStringList clanDisciplines;
    if (data.Lists && !IsClanWithoutDisciplines(r.Clan)) {
        // The three disciplines come from the lists at the clan's position among the clan names.
        // value gives an empty name where a list is shorter, and an unknown clan or absent lists
        // mark no row standard.
        const int index = data.Lists->ClanNames().List().indexOf(r.Clan);
        if (index >= 0)
            clanDisciplines = {data.Lists->ClanDiscipline1().value(index),
                               data.Lists->ClanDiscipline2().value(index),
                               data.Lists->ClanDiscipline3().value(index)};
    }
    // Disciplines and backgrounds keep all RowCapacity rows; their own row counts are passed
    // alongside.
    d.Disciplines = Rows(r, RowList::Discipline, RowCapacity, t.DisciplineMaxDots, clanDisciplines);
    d.Backgrounds = Rows(r, RowList::Background, RowCapacity, 0);
    // Each background row gets its own dot maximum from the totals.
    for (int row = 0; row < RowCapacity; ++row)
        d.Backgrounds[std::size_t(row)].Dots.MaxDots = t.BackgroundMaxDots[std::size_t(row)];
    d.DisciplineRowCount = r.DisciplineRowCount;
    d.BackgroundRowCount = r.BackgroundRowCount;

    const std::array<QString, 3> virtueNames = SplitVirtueNames(r.VirtueNamesEdit);
    const int virtues[3] = {r.Conscience, r.SelfControl, r.Courage};
    for (std::size_t v = 0; v < 3; ++v)
        d.Virtues[v] = {virtueNames[v], {5, virtues[v]}, true};

    d.Path = StripDots(r.Path);
    d.Humanity = {10, t.Humanity};
    d.Willpower = {10, t.Willpower};
    d.BloodTurn = t.BloodPerTurn;
    d.ExtraHealthLevel = t.ExtraHealthLevel;
    d.Played = r.Play.Present;
    d.Play = CurrentPlay(r, t);
    d.BloodPool = t.BloodPool;
    d.Merits = Entries(r, RowList::Merit);
    d.Flaws = Entries(r, RowList::Flaw);
    return d;
}

SheetText TextOfRecord(const CharacterRecord& r, const CharacterTotals& t, const TotalsData& data)
{
    SheetText text;
    text.Sheet = PageOfRecord(r, t, data);
    text.FreebiesSpent = int(t.FreebiesSpent);
    text.FreebiesTotal = int(t.FreebiesBudget);
    text.ExperienceLog = r.Experience.Log;
    // Log entries with text in Unread are left out of the export.
    text.ExperienceLog.removeIf([](const ExperienceEntry& e) { return !e.Unread.isEmpty(); });
    // The notes are stored as RTF; they are read into a document only when present and kept as
    // plain text.
    if (!r.Notes.isEmpty()) {
        QuietDocument notes;
        Rtf::Read(r.Notes, notes);
        text.Notes = notes.toPlainText();
    }
    return text;
}

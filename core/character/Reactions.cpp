/*
 * Applies the rules' consequences to a character record after an edit, each reaction rewriting
 * parts of the record in place. Settle runs the clan and merit/flaw corrections the cause calls
 * for, then RowUpkeep on the row lists, then the generation box and Generation background
 * reactions in an order the cause sets, then Humanity, Willpower and Appearance, which read what
 * the earlier steps left. Row lists are edited through per-group counters from RowCountOf, and
 * ReactionData decides how an emptied or newly named row is written.
 */
#include "character/Reactions.h"

#include "character/CharacterTotals.h"
#include "character/RecordQueries.h"
#include "data/PickLists.h"
#include "rules/Budgets.h"
#include "rules/Generation.h"
#include "rules/MeritsFlaws.h"
#include "rules/RuleSettings.h"

#include <algorithm>
#include <vector>

namespace {

// The name an emptied row of each list is given, as the sheet's rows have it.
const QString ShortPlaceholder = QStringLiteral("...");
const QString AbilityPlaceholder = QStringLiteral("...................");

// The settings as the generation rules read them: the starting generation is
// the record's number, which a reading hands over before the Rules page's text.
RuleSettings GenerationSettings(const CharacterRecord& r)
{
    RuleSettings s = SettingsOf(r);
    // Replaces the starting generation parsed from the Rules page's text, so the generation rules
    // here see the record's number.
    s.StartingGeneration = r.StartingGeneration;
    return s;
}

// ---- Row lists --------------------------------------------------------------------------------

struct ListShape
{
    RowGroup Group;
    int FirstRemovable; // rows above it never close up
    const QString& Placeholder;
};

// A row is in use when any list of the group has a nonzero rating there or a name left after its
// dots are stripped; a list whose ratings pointer is null is judged by its name alone.
bool Used(const CharacterRecord& r, RowGroup group, int row)
{
    for (RowList list : ListsOf(group)) {
        const RowRatings* ratings = RatingsOf(r, list);
        if ((ratings && (*ratings)[row] != 0) || !StripDots(NamesOf(r, list)[row]).isEmpty())
            return true;
    }
    return false;
}

// Grows the list by its free row or closes up one empty row; whether it changed.
bool UpkeepOnce(CharacterRecord& r, const ListShape& shape)
{
    int& count = RowCountOf(r, shape.Group);
    count = std::clamp(count, 0, RowCapacity);
    // Grows only when the last row is filled, so a list whose last row is empty keeps it as its
    // one free row; an empty list gains its first row.
    if (count < RowCapacity && (count == 0 || Used(r, shape.Group, count - 1))) {
        ++count;
        return true;
    }
    // The last row is never tested, so the free row at the end stays. Example: A, empty, B, empty
    // with count 4 and FirstRemovable 0 drops row 1, giving A, B, empty with count 3; the next
    // call changes nothing and returns false.
    for (int i = shape.FirstRemovable; i < count - 1; ++i) {
        if (Used(r, shape.Group, i))
            continue;
        for (RowList list : ListsOf(shape.Group)) {
            RowTexts& names = NamesOf(r, list);
            RowRatings& ratings = *RatingsOf(r, list);
            std::shift_left(names.begin() + i, names.begin() + count, 1);
            std::shift_left(ratings.begin() + i, ratings.begin() + count, 1);
            // shift_left leaves the last row moved-from, so it gets the placeholder and a zero
            // rating before the counter drops.
            names[count - 1] = shape.Placeholder;
            ratings[count - 1] = 0;
        }
        --count;
        return true;
    }
    return false;
}

// Empty merit or flaw rows close up, and the list ends in one empty row.
void CloseUp(CharacterRecord& r, RowList list, const ReactionData& data)
{
    RowTexts& rows = NamesOf(r, list);
    int& count = RowCountOf(r, GroupOf(list));
    count = std::clamp(count, 0, RowCapacity);
    // Only rows before the last are tested, and m stays put after a shift so the row moved into m
    // is tested next. Example: A, empty, B with count 3 becomes A, B with count 2, and the check
    // below adds a free row, giving count 3.
    for (int m = 0; m < count - 1;) {
        if (!StripDots(rows[m]).isEmpty()) {
            ++m;
            continue;
        }
        std::shift_left(rows.begin() + m, rows.begin() + count, 1);
        --count;
        rows[count] = data.Padded(list, QString());
    }
    // At RowCapacity no free row is added and the list ends filled.
    const bool endsFilled = count == 0 || !StripDots(rows[count - 1]).isEmpty();
    if (endsFilled && count < RowCapacity) {
        rows[count] = data.Padded(list, QString());
        ++count;
    }
}

} // namespace

QString ReactionData::Padded(RowList list, const QString& name) const
{
    // A Pad function, when set, decides the text for every name, empty or not; otherwise a name is
    // kept and an empty one gets the merit leader for merits and flaws, the row leader for the
    // other lists.
    if (Pad)
        return Pad(list, name);
    if (!name.isEmpty())
        return name;
    return list == RowList::Merit || list == RowList::Flaw ? Leaders.Merit : Leaders.Row;
}

void GenerationReaction(CharacterRecord& r, const ReactionData& data)
{
    const auto change = ComputeGenerationChange(r.Generation, GenerationSettings(r), BackgroundRows(r), 0);
    if (!change)
        return; // a generation outside 3rd ... 15th changes nothing
    const GenerationBackgroundEdit& edit = change->Background;
    switch (edit.Action) {
    case GenerationBackgroundEdit::Kind::None:
        break;
    case GenerationBackgroundEdit::Kind::SetRating:
        r.BackgroundDots[edit.Row] = edit.Rating;
        break;
    case GenerationBackgroundEdit::Kind::Drop: {
        // The emptied row closes up, as the rows do on the sheet.
        int& count = r.BackgroundRowCount;
        // Rows after the dropped one move up and the last row in use is cleared before the counter
        // drops; the counter must be at least one with the row inside it.
        std::shift_left(r.BackgroundNames.begin() + edit.Row, r.BackgroundNames.begin() + count, 1);
        std::shift_left(r.BackgroundDots.begin() + edit.Row, r.BackgroundDots.begin() + count, 1);
        r.BackgroundNames[count - 1] = QString();
        r.BackgroundDots[count - 1] = 0;
        --count;
        break;
    }
    case GenerationBackgroundEdit::Kind::Add:
        // Into the free row at the end; the list then gets a new free row.
        r.BackgroundNames[edit.Row] = data.Padded(RowList::Background, edit.Name);
        r.BackgroundDots[edit.Row] = edit.Rating;
        if (r.BackgroundRowCount < RowCapacity) {
            r.BackgroundNames[r.BackgroundRowCount] = QString();
            r.BackgroundDots[r.BackgroundRowCount] = 0;
            ++r.BackgroundRowCount;
        }
        break;
    }
}

void BackgroundsReaction(CharacterRecord& r)
{
    // The box is recomputed from the backgrounds; a text whose number falls outside
    // LowestGeneration to HighestGeneration is not written, so the box keeps its old text.
    const GenerationStep step = ComputeGenerationStep(
        r.Generation, GenerationSettings(r).StartingGeneration, false, BackgroundRows(r));
    const int generation = ReadGenerationNumber(step.Text);
    if (generation >= LowestGeneration && generation <= HighestGeneration)
        r.Generation = step.Text;
}

void VirtueReaction(CharacterRecord& r)
{
    // After creation Humanity and Willpower are raised on their own, with experience.
    if (r.Experience.Enabled)
        return;
    // The age penalty to Humanity comes from the generation step, which is why Settle runs this
    // after the generation reactions.
    const RuleSettings s = GenerationSettings(r);
    const GenerationStep step =
        ComputeGenerationStep(r.Generation, s.StartingGeneration, false, BackgroundRows(r));
    VirtueFollowInput in;
    in.Conscience = r.Conscience;
    in.SelfControl = r.SelfControl;
    in.Courage = r.Courage;
    in.Humanity = r.Humanity;
    in.Willpower = r.Willpower;
    in.HumanityBought = r.HumanityBought;
    in.WillpowerBought = r.WillpowerBought;
    in.AgeHumanityPenalty = step.Age.AgeHumanityPenalty;
    in.MaxHumanityRating = s.MaxHumanityRating;
    in.Path = r.Path;
    in.HumanityDependent = s.HumanityDependent;
    in.WillpowerDependent = s.WillpowerDependent;
    const VirtueFollow follow = ComputeVirtueFollow(in);
    r.Humanity = follow.Humanity;
    r.Willpower = follow.Willpower;
}

void ClanReaction(CharacterRecord& r, const ReactionData& data)
{
    if (!data.Lists || IsClanWithoutDisciplines(r.Clan))
        return;
    const PickLists& lists = *data.Lists;
    // The clan's position in the clan names list is its position in the three discipline lists;
    // value() gives an empty name where a list is shorter, padded like an emptied row.
    const int index = lists.ClanNames().List().indexOf(r.Clan);
    if (index < 0)
        return;

    struct Remembered
    {
        QString Name;
        int Rating;
    };
    std::vector<Remembered> remembered;
    for (int row = 0; row < RowCount(r, RowList::Discipline); ++row)
        remembered.push_back({StripDots(r.DisciplineNames[row]), r.DisciplineDots[row]});

    QStringList rows = {lists.ClanDiscipline1().value(index), lists.ClanDiscipline2().value(index),
                        lists.ClanDiscipline3().value(index)};
    // Rated disciplines outside the clan's three follow in their old order, each name once;
    // unrated ones are dropped. Example: clan A, B, C and old rows D 2, A 1, E 0 give A 1, B 0, C
    // 0, D 2 and a count of 4, with no free row until RowUpkeep.
    for (const Remembered& old : remembered) {
        if (old.Rating > 0 && !rows.contains(old.Name))
            rows.append(old.Name);
    }
    rows = rows.mid(0, RowCapacity);

    for (int row = 0; row < RowCapacity; ++row) {
        r.DisciplineDots[row] = 0;
        if (row >= rows.size()) {
            r.DisciplineNames[row] = QString();
            continue;
        }
        r.DisciplineNames[row] = data.Padded(RowList::Discipline, rows[row]);
        // Ratings go back by name; if a name held two rows, the later row's rating wins.
        for (const Remembered& old : remembered) {
            if (old.Name == rows[row])
                r.DisciplineDots[row] = old.Rating;
        }
    }
    r.DisciplineRowCount = static_cast<int>(rows.size());
}

void MeritFlawReaction(CharacterRecord& r, const ReactionData& data)
{
    const std::vector<QString> merits = NamesOfRows(r, RowList::Merit);
    const std::vector<QString> flaws = NamesOfRows(r, RowList::Flaw);
    const std::vector<MeritFlawCorrection> corrections =
        CorrectMeritsFlaws(r.Clan, IsNoAppearanceClan(r.Clan), merits, flaws);
    for (const MeritFlawCorrection& c : corrections) {
        const RowList list = c.Flaw ? RowList::Flaw : RowList::Merit;
        // Each correction rewrites one row's name through Padded; CloseUp then removes rows left
        // without a name.
        NamesOf(r, list)[c.Row] = data.Padded(list, c.Name);
    }
    CloseUp(r, RowList::Merit, data);
    CloseUp(r, RowList::Flaw, data);
}

void RowUpkeep(CharacterRecord& r, const ReactionData& data)
{
    const ListShape shapes[] = {
        {RowGroup::Abilities, StandardAbilityRows, AbilityPlaceholder},
        {RowGroup::SecAbilities, 0, AbilityPlaceholder},
        {RowGroup::Disciplines, 3, ShortPlaceholder},
        {RowGroup::Backgrounds, 0, ShortPlaceholder},
    };
    for (const ListShape& shape : shapes) {
        // Each step moves one row; a list of 20 rows settles within 40.
        for (int step = 0; step < 2 * RowCapacity + 1 && UpkeepOnce(r, shape); ++step) {
        }
    }
    CloseUp(r, RowList::Merit, data);
    CloseUp(r, RowList::Flaw, data);
}

void AppearanceReaction(CharacterRecord& r)
{
    const MeritFlawTotals mf =
        ComputeMeritFlawTotals(NamesOfRows(r, RowList::Merit), NamesOfRows(r, RowList::Flaw));
    if (AppearanceCrossedOut(IsNoAppearanceClan(r.Clan), mf.NoAppearanceFlaw))
        r.Appearance = 1;
}

void Settle(CharacterRecord& r, EditCause cause, const ReactionData& data)
{
    switch (cause) {
    case EditCause::Clan:
        ClanReaction(r, data);
        MeritFlawReaction(r, data);
        break;
    case EditCause::MeritsFlaws:
        MeritFlawReaction(r, data);
        break;
    default:
        break;
    }
    // Runs for every cause after the corrections above, so the generation reactions read
    // background rows already closed up.
    RowUpkeep(r, data);
    // The side the user moved leads: new backgrounds move the generation box, a
    // new box (or anything else) sets the background it implies. The generation
    // reaction keeps the background list's rows itself.
    if (cause == EditCause::Backgrounds) {
        BackgroundsReaction(r);
        GenerationReaction(r, data);
    } else {
        GenerationReaction(r, data);
        BackgroundsReaction(r);
    }
    VirtueReaction(r);
    AppearanceReaction(r);
}

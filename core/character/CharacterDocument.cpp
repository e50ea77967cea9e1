/*
 * Holds the character being edited in Current, its totals in Figures and its undo history in
 * Steps. Each edit copies Current, changes the copy, and hands it to Commit, which settles it,
 * logs experience spending when experience is on, and passes it to Adopt. Adopt records a history
 * step and calls Show, which replaces Current, recomputes Figures and emits Changed with the parts
 * that differ. Undo and Redo take records from Steps and go straight to Show.
 */
#include "character/CharacterDocument.h"

#include "character/ExperienceRecording.h"
#include "character/RecordQueries.h"
#include "character/SettledCharacter.h"
#include "character/StepDescription.h"
#include "data/PickLists.h"
#include "rules/Budgets.h"
#include "rules/Generation.h"
#include "rules/MeritsFlaws.h"

#include <algorithm>
#include <vector>

namespace {

constexpr TextField HeaderFields[] = {TextField::Name,     TextField::Player, TextField::Chronicle,
                                      TextField::Nature,   TextField::Demeanor, TextField::Clan,
                                      TextField::Generation, TextField::Haven, TextField::Concept};
constexpr TextField RuleFields[] = {
    TextField::DisciplineEdit,  TextField::BackgroundEdit,   TextField::VirtueEdit,
    TextField::MaxPrimaryEdit,  TextField::MaxSecondaryEdit, TextField::MaxHumanityEdit,
    TextField::FreebiesEdit,    TextField::VirtueNamesEdit,  TextField::StartingGenerationEdit};
constexpr Trait AttributeTraits[] = {Trait::Strength,   Trait::Dexterity,    Trait::Stamina,
                                     Trait::Charisma,   Trait::Manipulation, Trait::Appearance,
                                     Trait::Perception, Trait::Intelligence, Trait::Wits};

// Rows differ when the counts differ, when any list's names differ, or when the ratings differ in
// lists that have them.
bool RowsDiffer(const CharacterRecord& a, const CharacterRecord& b, RowGroup group)
{
    if (RowCountOf(a, group) != RowCountOf(b, group))
        return true;
    for (RowList list : ListsOf(group)) {
        if (NamesOf(a, list) != NamesOf(b, list))
            return true;
        const RowRatings* ra = RatingsOf(a, list);
        if (ra && *ra != *RatingsOf(b, list))
            return true;
    }
    return false;
}

bool IsRuleField(TextField field)
{
    return std::find(std::begin(RuleFields), std::end(RuleFields), field) != std::end(RuleFields);
}

int AgeHumanityPenaltyOf(const CharacterRecord& r)
{
    return ComputeGenerationStep(r.Generation, r.StartingGeneration, false, BackgroundRows(r))
        .Age.AgeHumanityPenalty;
}

// The leading number of a box's text; fallback without one.
int LeadingNumber(const QString& text, int fallback)
{
    // "12th" gives 12; "th" gives an empty prefix that toInt rejects, so fallback is returned, as
    // it is for a digit run too long for an int.
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    bool ok = false;
    const int number = text.left(digits).toInt(&ok);
    return ok ? number : fallback;
}

// The first row holding exactly name, or -1 when none does.
int FindName(const CharacterRecord& r, RowList list, const QString& name)
{
    const std::vector<QString> names = NamesOfRows(r, list);
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

} // namespace

// Each part is marked once any of its fields differs, so a changed Strength and a changed Notes
// give Attributes and Notes only.
CharacterParts PartsChanged(const CharacterRecord& a, const CharacterRecord& b)
{
    CharacterParts parts;
    for (TextField field : HeaderFields) {
        if (TextOf(a, field) != TextOf(b, field))
            parts |= CharacterPart::Header;
    }
    for (Trait trait : AttributeTraits) {
        if (RatingOf(a, trait) != RatingOf(b, trait))
            parts |= CharacterPart::Attributes;
    }
    if (RowsDiffer(a, b, RowGroup::Abilities) || RowsDiffer(a, b, RowGroup::SecAbilities))
        parts |= CharacterPart::Abilities;
    if (RowsDiffer(a, b, RowGroup::Disciplines))
        parts |= CharacterPart::Disciplines;
    if (RowsDiffer(a, b, RowGroup::Backgrounds))
        parts |= CharacterPart::Backgrounds;
    if (a.Conscience != b.Conscience || a.SelfControl != b.SelfControl || a.Courage != b.Courage ||
        a.Humanity != b.Humanity || a.Willpower != b.Willpower || a.Path != b.Path ||
        a.HumanityBought != b.HumanityBought || a.WillpowerBought != b.WillpowerBought)
        parts |= CharacterPart::Virtues;
    if (RowsDiffer(a, b, RowGroup::Merits) || RowsDiffer(a, b, RowGroup::Flaws))
        parts |= CharacterPart::MeritsFlaws;
    bool rules = a.AttributePriorities != b.AttributePriorities ||
                 a.AbilityPriorities != b.AbilityPriorities ||
                 a.SecondaryCostFactor != b.SecondaryCostFactor ||
                 a.GolcondaChoice != b.GolcondaChoice || a.StartingGeneration != b.StartingGeneration;
    for (TextField field : RuleFields)
        rules = rules || TextOf(a, field) != TextOf(b, field);
    // Compares every flag from value 0 up to ElderRules.
    for (int flag = 0; flag <= int(FlagField::ElderRules); ++flag)
        rules = rules || FlagOf(a, FlagField(flag)) != FlagOf(b, FlagField(flag));
    if (rules)
        parts |= CharacterPart::Rules;
    if (a.SelectedBooks.List() != b.SelectedBooks.List())
        parts |= CharacterPart::Books;
    if (!(a.Experience == b.Experience))
        parts |= CharacterPart::Experience;
    if (!(a.Play == b.Play))
        parts |= CharacterPart::Play;
    if (a.Notes != b.Notes)
        parts |= CharacterPart::Notes;
    return parts;
}

// Totals are computed at once, so Figures matches the empty record before any edit.
CharacterDocument::CharacterDocument(QObject* parent) : QObject(parent)
{
    Figures = ComputeTotals(Current, {Data.Lists});
}

// The totals depend on the lists, so they are recomputed with the new data.
void CharacterDocument::SetData(ReactionData data)
{
    Data = std::move(data);
    Figures = ComputeTotals(Current, {Data.Lists});
}

// Reset leaves no history step, so it cannot be undone; all parts are marked so every view
// redraws.
void CharacterDocument::Reset(const CharacterRecord& record)
{
    Steps.Clear();
    // Through the one road every output takes, so the document shows what they do.
    const SettledCharacter settled = SettleCharacter(record, {Data.Lists});
    DocumentChange change;
    change.What = DocumentChange::Kind::Reset;
    change.Parts = ~CharacterParts();
    Show(settled.Record, change);
}

bool CharacterDocument::ClanChange(const QString& clan)
{
    CharacterRecord r = Current;
    r.Clan = clan;
    return Commit(std::move(r), EditCause::Clan, {});
}

bool CharacterDocument::GenerationChange(const QString& generation)
{
    CharacterRecord r = Current;
    r.Generation = generation;
    return Commit(std::move(r), EditCause::Generation, {});
}

// Clan and Generation go to their own handlers; every other field is stored as text.
bool CharacterDocument::TextChange(TextField field, const QString& text)
{
    if (field == TextField::Clan)
        return ClanChange(text);
    if (field == TextField::Generation)
        return GenerationChange(text);
    CharacterRecord r = Current;
    TextOf(r, field) = text;
    // "9th" sets StartingGeneration to 9; text without a leading digit keeps the old number.
    if (field == TextField::StartingGenerationEdit)
        r.StartingGeneration = LeadingNumber(text, r.StartingGeneration);
    return Commit(std::move(r), IsRuleField(field) ? EditCause::Rules : EditCause::Ratings, {});
}

bool CharacterDocument::DotsChange(Trait trait, int rating)
{
    CharacterRecord r = Current;
    RatingOf(r, trait) = rating;
    // With experience off, Humanity and Willpower dots split into bought dots and dots from the
    // Virtues, and the user may be asked to detach them.
    if (!r.Experience.Enabled && (trait == Trait::Humanity || trait == Trait::Willpower)) {
        const RuleSettings s = SettingsOf(r);
        const bool humanity = trait == Trait::Humanity;
        const RatingChange change =
            humanity ? HumanityRatingChange(rating, r.Conscience, r.SelfControl,
                                            AgeHumanityPenaltyOf(r), s.HumanityDependent,
                                            s.MaxHumanityRating)
                     : WillpowerRatingChange(rating, r.Courage, s.WillpowerDependent);
        (humanity ? r.HumanityBought : r.WillpowerBought) = change.Bought;
        if (change.AskDetach &&
            Ask(humanity ? QStringLiteral("Detach Humanity or Path from Virtues?")
                         : QStringLiteral("Detach Willpower from Virtues?"),
                QStringLiteral("Yes"), QStringLiteral("No")))
            (humanity ? r.HumanityDependent : r.WillpowerDependent) = false;
    }
    return Commit(std::move(r), EditCause::Ratings, {});
}

bool CharacterDocument::RowDotsChange(RowList list, int row, int rating)
{
    CharacterRecord r = Current;
    RowRatings* ratings = RatingsOf(r, list);
    // A list without ratings, or a row outside RowCapacity, returns false and commits nothing.
    if (!ratings || row < 0 || row >= RowCapacity)
        return false;
    (*ratings)[row] = rating;
    return Commit(std::move(r),
                  list == RowList::Background ? EditCause::Backgrounds : EditCause::Ratings, {});
}

bool CharacterDocument::RowNameChange(RowList list, int row, const QString& name)
{
    if (list == RowList::Merit || list == RowList::Flaw)
        return MeritFlawChange(list, row, name);
    if (row < 0 || row >= RowCapacity)
        return false;
    CharacterRecord r = Current;
    // Dots are stripped first and padding is applied again, so a name typed with its leader is
    // stored once padded.
    NamesOf(r, list)[row] = Data.Padded(list, StripDots(name));
    return Commit(std::move(r),
                  list == RowList::Background ? EditCause::Backgrounds : EditCause::Ratings, {});
}

bool CharacterDocument::MeritFlawChange(RowList list, int row, const QString& name)
{
    if ((list != RowList::Merit && list != RowList::Flaw) || row < 0 || row >= RowCapacity)
        return false;
    CharacterRecord r = Current;
    const QString entry = StripDots(name);
    NamesOf(r, list)[row] = Data.Padded(list, entry);
    int& count = RowCountOf(r, GroupOf(list));
    // The row count grows to cover the row written: row 4 with a count of 2 gives 5.
    count = std::max(count, row + 1);

    // Exclusive pairs: each older partner of the entry goes if the user agrees;
    // otherwise the new entry is withdrawn and nothing more is asked.
    bool withdrawn = false;
    if (Data.Lists && !entry.isEmpty()) {
        const std::vector<ExclusionConflict> conflicts =
            FindExclusions(entry, Data.Lists->ExclusionFirst(), Data.Lists->ExclusionSecond(),
                           NamesOfRows(r, RowList::Merit), NamesOfRows(r, RowList::Flaw));
        for (const ExclusionConflict& conflict : conflicts) {
            const RowList other = conflict.OtherIsFlaw ? RowList::Flaw : RowList::Merit;
            const int at = FindName(r, other, conflict.Other);
            // A partner not present, or one that is the very row being edited, asks nothing.
            if (at < 0 || (other == list && at == row))
                continue;
            // Remove clears the partner's row; any other answer clears the new entry and stops
            // asking.
            if (Ask(conflict.Message, QStringLiteral("Remove"), QStringLiteral("Cancel"))) {
                NamesOf(r, other)[at] = Data.Padded(other, QString());
            } else {
                NamesOf(r, list)[row] = Data.Padded(list, QString());
                withdrawn = true;
                break;
            }
        }
    }
    // "Child (3)" brings "Short (1)" along, right after the flaws in use.
    if (!withdrawn && !entry.isEmpty()) {
        // The reaction runs before the Short row is looked for, so the lookup sees the flaw names
        // as it left them.
        MeritFlawReaction(r, Data);
        if (const auto at = ImpliedShortRow(entry, NamesOfRows(r, RowList::Flaw))) {
            r.FlawNames[*at] = Data.Padded(RowList::Flaw, QStringLiteral("Short (1)"));
            r.FlawRowCount = std::max(r.FlawRowCount, *at + 1);
        }
    }
    return Commit(std::move(r), EditCause::MeritsFlaws, {});
}

// Any edit without a dedicated method: change works on a copy, and step names the history entry.
bool CharacterDocument::Edit(const QString& step, EditCause cause,
                             const std::function<void(CharacterRecord&)>& change)
{
    CharacterRecord r = Current;
    change(r);
    return Commit(std::move(r), cause, step);
}

// An unchanged record returns false, so no empty history step and no Changed signal result.
bool CharacterDocument::Adopt(const CharacterRecord& settled, const QString& step)
{
    if (settled == Current)
        return false;
    const QString name = step.isEmpty() ? DescribeChange(Current, settled) : step;
    const CharacterParts parts = PartsChanged(Current, settled);
    // The step is recorded from Current before Show replaces it.
    Steps.Record({Current, settled, name});
    Show(settled, {DocumentChange::Kind::Edit, parts, name});
    return true;
}

bool CharacterDocument::Undo()
{
    // The description is read while the step is still the undo step, before Steps.Undo moves the
    // history.
    const HistoryStep* step = Steps.UndoStep();
    if (!step)
        return false;
    const QString name = step->Description;
    const CharacterRecord before = *Steps.Undo();
    // Parts are measured against Current before Show overwrites it.
    Show(before, {DocumentChange::Kind::Undo, PartsChanged(Current, before), name});
    return true;
}

bool CharacterDocument::Redo()
{
    const HistoryStep* step = Steps.RedoStep();
    if (!step)
        return false;
    const QString name = step->Description;
    const CharacterRecord after = *Steps.Redo();
    Show(after, {DocumentChange::Kind::Redo, PartsChanged(Current, after), name});
    return true;
}

// Settling comes first, so the experience log compares Current with the settled record and prices
// it at the record's own rates.
bool CharacterDocument::Commit(CharacterRecord record, EditCause cause, const QString& step)
{
    Settle(record, cause, Data);
    if (record.Experience.Enabled)
        RecordCharacterChange(record.Experience, Current, record, PricesOf(record, {Data.Lists}),
                              Day());
    return Adopt(record, step);
}

// Figures are recomputed before the signal, so listeners read totals that match the new record.
void CharacterDocument::Show(const CharacterRecord& record, DocumentChange change)
{
    Current = record;
    Figures = ComputeTotals(Current, {Data.Lists});
    Q_EMIT Changed(change);
}

// Without a Questions object every question takes its second answer: a new merit or flaw in
// conflict is withdrawn, and Virtues stay attached.
bool CharacterDocument::Ask(const QString& message, const QString& first, const QString& second)
{
    return Questions && Questions->Ask(message, first, second);
}

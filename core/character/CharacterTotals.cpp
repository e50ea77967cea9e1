/*
 * Works out every figure a character sheet derives from a record. ComputeTotals first settles the
 * record with SettledRecord, then reads ratings through CreationRatings, so that once the
 * experience ledger is on, the budgets count each trait as it stood when creation finished. It
 * passes each group's ratings to the rules' budget functions and gathers the freebie dots of all
 * groups into one FreebieInput for the freebie tally. It ends with the experience price of each
 * ledger trait's next dot, using PricesOf, which sorts discipline path rows into primary and
 * secondary paths.
 */
#include "character/CharacterTotals.h"

#include "data/GameData.h"
#include "data/PickLists.h"
#include "character/ExperienceRecording.h"
#include "character/Reactions.h"
#include "character/RecordQueries.h"
#include "rules/Freebies.h"
#include "rules/Generation.h"
#include "rules/MeritsFlaws.h"
#include "rules/RuleSettings.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Three groups of three (physical, social, mental); ComputeTotals takes group g from index 3*g, so
// this order also sets the order of AttributeFreebies.
constexpr Trait Attributes[] = {Trait::Strength,   Trait::Dexterity,    Trait::Stamina,
                                Trait::Charisma,   Trait::Manipulation, Trait::Appearance,
                                Trait::Perception, Trait::Intelligence, Trait::Wits};
constexpr Trait VirtueTraits[] = {Trait::Conscience, Trait::SelfControl, Trait::Courage};

// Works for any budget type that has Used, Budget and Tally(); Used is widened to double to fit
// Tally.
template <typename Budget> Tally TallyOf(const Budget& budget)
{
    return {double(budget.Used), budget.Budget, budget.Tally()};
}

// The merits or flaws the character was created with: after creation, those
// taken in play are left out and those given up in play are back in, as the
// ledger remembers them.
std::vector<QString> CreationNamesOfRows(const CharacterRecord& r, RowList list)
{
    // The current names are the answer when the ledger is off or has nothing logged, since then
    // nothing was taken or dropped in play.
    std::vector<QString> names = NamesOfRows(r, list);
    const ExperienceLedger& ledger = r.Experience;
    if (!ledger.Enabled || ledger.Log.isEmpty())
        return names;
    const QString stem =
        list == RowList::Merit ? QStringLiteral("Merit:") : QStringLiteral("Flaw:");
    // A name whose creation rating in the ledger is 0 was not there when creation finished, so it
    // is dropped.
    std::erase_if(names, [&](const QString& name) {
        return ledger.CreationRating(QString(stem + name)) == 0;
    });
    // Only each key's first log entry matters: a From above 0 there means the merit or flaw
    // existed before play changed it. For example, a flaw first logged going from 1 to 0 was given
    // up in play, so it is put back.
    QSet<QString> seen;
    for (const ExperienceEntry& e : ledger.Log) {
        if (!e.Key.startsWith(stem) || seen.contains(e.Key))
            continue;
        seen.insert(e.Key);
        const QString name = e.Key.mid(stem.size());
        if (e.From > 0 && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}


// The ratings the budgets count: after creation, each trait's rating when
// creation finished, as the ledger remembers it.
class CreationRatings
{
public:
    explicit CreationRatings(const CharacterRecord& r)
    {
        // With the ledger off, both maps stay empty and every Of falls back to the record's
        // current rating.
        if (!r.Experience.Enabled)
            return;
        // A key's first entry holds its From rating before any change in play, which is its rating
        // at the end of creation.
        QHash<QString, int> first;
        for (const ExperienceEntry& e : r.Experience.Log) {
            if (!first.contains(e.Key))
                first.insert(e.Key, e.From);
        }
        for (const LedgerTrait& t : LedgerTraits(r)) {
            const auto it = first.constFind(t.Key);
            // Traits never logged, or back at their creation rating, need no override; Generation
            // entries are ignored by the branches below.
            if (it == first.cend() || *it == t.Rating)
                continue;
            if (t.What == LedgerTrait::Kind::Fixed)
                Fixed.insert(t.Field, *it);
            else if (t.What == LedgerTrait::Kind::Row)
                Rows.insert(t.Field * RowCapacity + t.Row, *it);
        }
    }

    // Returns the creation rating if one was stored, otherwise the current rating.
    int Of(const CharacterRecord& r, Trait trait) const
    {
        return Fixed.value(int(trait), RatingOf(r, trait));
    }

    // Rows from RowCount onward stay 0, so sums over the array ignore them.
    std::array<int, RowCapacity> Of(const CharacterRecord& r, RowList list) const
    {
        std::array<int, RowCapacity> ratings{};
        const RowRatings& now = *RatingsOf(r, list);
        for (int row = 0; row < RowCount(r, list); ++row)
            ratings[row] = Rows.value(int(list) * RowCapacity + row, now[row]);
        return ratings;
    }

private:
    QHash<int, int> Fixed;
    QHash<int, int> Rows;
};

// A precondition is that count lies between 0 and RowCapacity; span::first has no defined result
// past the array's end.
std::span<const int> First(const std::array<int, RowCapacity>& ratings, int count)
{
    return std::span<const int>(ratings).first(size_t(count));
}

int Sum(const std::array<int, RowCapacity>& freebies, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += freebies[i];
    return sum;
}

// The virtues, Humanity and Willpower come from creation ratings, so the freebie dots worked out
// here keep their creation values after play changes them.
VirtueFollowInput FollowInput(const CharacterRecord& r, const RuleSettings& s,
                              const CreationRatings& creation, int ageHumanityPenalty)
{
    VirtueFollowInput follow;
    follow.Conscience = creation.Of(r, Trait::Conscience);
    follow.SelfControl = creation.Of(r, Trait::SelfControl);
    follow.Courage = creation.Of(r, Trait::Courage);
    follow.Humanity = creation.Of(r, Trait::Humanity);
    follow.Willpower = creation.Of(r, Trait::Willpower);
    follow.HumanityBought = r.HumanityBought;
    follow.WillpowerBought = r.WillpowerBought;
    follow.AgeHumanityPenalty = ageHumanityPenalty;
    follow.MaxHumanityRating = s.MaxHumanityRating;
    follow.Path = r.Path;
    // After creation the virtues no longer move them.
    follow.HumanityDependent = s.HumanityDependent && !r.Experience.Enabled;
    follow.WillpowerDependent = s.WillpowerDependent && !r.Experience.Enabled;
    return follow;
}

} // namespace

CharacterRecord SettledRecord(const CharacterRecord& record)
{
    // Works on a copy, so the caller's record is left as it was.
    CharacterRecord r = record;
    // The generation box's reaction to the loaded generation, the Generation
    // background it implies; a reading hands the box the file's starting
    // generation (the leading number of its text) before the Rules page is read
    // again.
    GenerationReaction(r, {});
    // The Rules page's reading then holds the starting generation its box
    // gives, as the window's pass keeps it: settling the result again changes
    // nothing.
    r.StartingGeneration = SettingsOf(r).StartingGeneration;
    // These reactions run after StartingGeneration is set, so they see the generation the Rules
    // page would hold.
    BackgroundsReaction(r);
    VirtueReaction(r);
    AppearanceReaction(r);
    return r;
}

QString CharacterTotals::FreebiesOverspentNote() const
{
    if (!FreebiesOverspent())
        return {};
    // Overspent guarantees this is positive. For example, 16 spent of 15 gives "1 freebie spent
    // above the 15 there are".
    const long long over = FreebiesSpent - FreebiesBudget;
    return QStringLiteral("%1 %2 spent above the %3 there are")
        .arg(over)
        .arg(over == 1 ? QStringLiteral("freebie") : QStringLiteral("freebies"))
        .arg(FreebiesBudget);
}

QString CharacterTotals::ExperienceOverspentNote(int earned, int left)
{
    // Zero left is still within budget. Earned 9 with left -4 gives "4 experience spent above the
    // 9 earned".
    if (left >= 0)
        return {};
    return QStringLiteral("%1 experience spent above the %2 earned").arg(-left).arg(earned);
}

int EffectiveRating(const CharacterRecord& record, Trait trait)
{
    // Only Appearance needs the merit and flaw totals, worked out from the record's current names;
    // every other trait is its plain rating.
    if (trait == Trait::Appearance) {
        const MeritFlawTotals mf = ComputeMeritFlawTotals(NamesOfRows(record, RowList::Merit),
                                                          NamesOfRows(record, RowList::Flaw));
        if (AppearanceCrossedOut(IsNoAppearanceClan(record.Clan), mf.NoAppearanceFlaw))
            return 0;
    }
    return RatingOf(record, trait);
}

ExperiencePrices PricesOf(const CharacterRecord& r, const TotalsData& data)
{
    ExperiencePrices prices;
    prices.Caitiff = IsClanWithoutDisciplines(r.Clan);
    prices.SecondaryCostFactor = r.SecondaryCostFactor;
    // Without pick lists, only the Caitiff flag and the cost factor are set; the clan disciplines
    // and both path sets stay empty.
    if (!data.Lists)
        return prices;
    const PickLists& lists = *data.Lists;
    // The clan's disciplines are its own whichever books are ticked.
    if (!prices.Caitiff)
        prices.ClanDisciplines = lists.DisciplinesOfClan(r.Clan);
    // A discipline's own row on the sheet stands for its primary path, so every
    // path row of it is secondary; without that row, its first path row is the
    // primary path.
    const int rows = RowCount(r, RowList::Discipline);
    // The whole set is built before the pass below, so a discipline row placed after its path rows
    // still makes them secondary.
    QSet<QString> onSheet;
    for (int row = 0; row < rows; ++row)
        onSheet.insert(StripDots(r.DisciplineNames[row]).trimmed());
    for (int row = 0; row < rows; ++row) {
        const QString name = StripDots(r.DisciplineNames[row]);
        const QString discipline = lists.DisciplineOfPath(name);
        if (discipline.isEmpty())
            continue;
        // A path row becomes primary only when its discipline has no row of its own and no earlier
        // row already took that discipline as primary. With path rows A then B of discipline D and
        // no D row, A is primary and B is secondary.
        if (!onSheet.contains(discipline) &&
            std::find(prices.PrimaryPaths.cbegin(), prices.PrimaryPaths.cend(), discipline) ==
                prices.PrimaryPaths.cend())
            prices.PrimaryPaths.insert(name, discipline);
        else
            prices.SecondaryPaths.insert(name);
    }
    return prices;
}

CharacterTotals ComputeTotals(const CharacterRecord& record, const TotalsData& data)
{
    // A record read from a file is settled first, so its figures match what the window would show.
    const CharacterRecord r = SettledRecord(record);
    CharacterTotals t;
    const RuleSettings s = SettingsOf(r);
    const CreationRatings creation(r);

    // Merits and flaws.
    const MeritFlawTotals mf =
        ComputeMeritFlawTotals(NamesOfRows(r, RowList::Merit), NamesOfRows(r, RowList::Flaw));
    t.MeritPoints = mf.MeritPointsTotal;
    t.FlawPoints = mf.FlawPointsTotal;
    t.FlawWarning = mf.FlawWarning();
    t.ExtraHealthLevel = mf.ExtraHealthLevel;
    t.NoAppearance = AppearanceCrossedOut(IsNoAppearanceClan(r.Clan), mf.NoAppearanceFlaw);

    // The generation, from its box and the Generation and Age backgrounds.
    const int backgroundCount = RowCount(r, RowList::Background);
    const std::vector<BackgroundRow> backgrounds = BackgroundRows(r);
    const GenerationStep step =
        ComputeGenerationStep(r.Generation, s.StartingGeneration, false, backgrounds);
    // Keeps the generation inside the range the rules know, whatever the step returned.
    t.Generation = std::clamp(step.Generation, LowestGeneration, HighestGeneration);
    t.GenerationText = step.Text;
    t.AgeFreebieBonus = step.Age.AgeFreebieBonus;
    t.AgeHumanityPenalty = step.Age.AgeHumanityPenalty;
    // When no change is returned, the struct defaults for the limits and the blood pool stay in
    // place.
    if (const auto change =
            ComputeGenerationChange(GenerationText(t.Generation), s, backgrounds, 0)) {
        t.MaxTraitRating = change->MaxTraitRating;
        t.DisciplineMaxDots = change->DisciplineMaxDots;
        t.BackgroundMaxDots = change->BackgroundMaxDots;
        t.BloodPool = change->BloodPool.Shown;
    }
    if (data.Lists)
        t.BloodPerTurn = BloodPerTurnCaption(data.Lists->GenerationBloodPerTurn(), t.Generation);
    // Makes BloodPerTurnPoints at least 1, even when the caption has no leading number or is empty
    // because there are no lists.
    t.BloodPerTurnPoints = std::max(1, GameData::LeadingInteger(t.BloodPerTurn));

    // Attributes and virtues: a budget for each group of three.
    const std::array<int, 4> tripleBudgets = {r.AttributePriorities.CategoryOne,
                                              r.AttributePriorities.CategoryTwo,
                                              r.AttributePriorities.CategoryThree, s.VirtueDots};
    Tally* tripleTallies[] = {&t.Physical, &t.Social, &t.Mental, &t.Virtues};
    for (int g = 0; g < 4; ++g) {
        // For example, g = 1 points at Charisma, Manipulation and Appearance; g = 3 uses the three
        // virtues.
        const Trait* traits = g < 3 ? &Attributes[3 * g] : VirtueTraits;
        const TripleBudget budget = ComputeTripleBudget(
            {creation.Of(r, traits[0]), creation.Of(r, traits[1]), creation.Of(r, traits[2])},
            tripleBudgets[g]);
        *tripleTallies[g] = TallyOf(budget);
        for (int k = 0; k < 3; ++k) {
            if (g < 3)
                t.AttributeFreebies[3 * g + k] = budget.Freebies[k];
            else
                t.VirtueFreebies[k] = budget.Freebies[k];
        }
    }

    // Humanity and Willpower follow the virtues while creation goes on; after it,
    // their freebie dots are those they had when creation finished.
    const VirtueFollowInput follow = FollowInput(r, s, creation, t.AgeHumanityPenalty);
    const VirtueFollow followed = ComputeVirtueFollow(follow);
    // After creation, the sheet shows the record's own Humanity and Willpower, while their freebie
    // dots still come from the creation-based follow.
    t.Humanity = r.Experience.Enabled ? r.Humanity : followed.Humanity;
    t.Willpower = r.Experience.Enabled ? r.Willpower : followed.Willpower;
    t.HumanityFreebies = followed.HumanityFreebies;
    t.WillpowerFreebies = followed.WillpowerFreebies;

    // Disciplines and backgrounds.
    const int disciplineCount = RowCount(r, RowList::Discipline);
    const auto disciplines = creation.Of(r, RowList::Discipline);
    RowBudget disciplineBudget;
    // The elder version also returns the dots it forces to be paid with freebies, shown as
    // DisciplineLockedDots.
    if (s.ElderRules) {
        const ElderDisciplineBudget elder =
            ComputeElderDisciplineBudget(First(disciplines, disciplineCount), s.DisciplinePoints,
                                         s.ElysiumDisciplines, s.DirtySecretsDisciplines);
        disciplineBudget = elder.Budget;
        t.DisciplineLockedDots = elder.DisciplineLockedDots;
    } else {
        disciplineBudget =
            ComputeDisciplineBudget(First(disciplines, disciplineCount), s.DisciplinePoints);
    }
    t.Disciplines = TallyOf(disciplineBudget);
    t.RowFreebies[int(RowList::Discipline)] = disciplineBudget.Freebies;
    const auto backgroundRatings = creation.Of(r, RowList::Background);
    const RowBudget backgroundBudget =
        ComputeBackgroundBudget(First(backgroundRatings, backgroundCount), s.BackgroundPoints);
    t.Backgrounds = TallyOf(backgroundBudget);
    t.RowFreebies[int(RowList::Background)] = backgroundBudget.Freebies;

    // Abilities, a column at a time with its secondary column.
    FreebieInput in;
    // Talent's row count is used for every primary column and SecTalent's for every secondary
    // column.
    const int abilityCount = RowCount(r, RowList::Talent);
    const int secCount = RowCount(r, RowList::SecTalent);
    const std::array<int, 3> columnPoints = {r.AbilityPriorities.CategoryOne,
                                             r.AbilityPriorities.CategoryTwo,
                                             r.AbilityPriorities.CategoryThree};
    const std::array<int, 3> penalties = {mf.TalentPenalty, mf.SkillPenalty, mf.KnowledgePenalty};
    const RowList primaryLists[] = {RowList::Talent, RowList::Skill, RowList::Knowledge};
    const RowList secondaryLists[] = {RowList::SecTalent, RowList::SecSkill, RowList::SecKnowledge};
    Tally* columnTallies[] = {&t.Talents, &t.Skills, &t.Knowledges};
    // Column c pairs its priority points with the merit and flaw penalty on that column; the
    // freebie dots of all three columns add up into the input.
    for (int c = 0; c < 3; ++c) {
        AbilityRules rules;
        rules.Points = columnPoints[c];
        rules.Penalty = penalties[c];
        rules.MaxAbilityRating = s.MaxAbilityRating;
        rules.MaxSecAbilityRating = s.MaxSecAbilityRating;
        rules.SecondaryCostFactor = s.SecondaryCostFactor;
        const auto primary = creation.Of(r, primaryLists[c]);
        const auto secondary = creation.Of(r, secondaryLists[c]);
        const AbilityBudget budget =
            ComputeAbilityBudget(First(primary, abilityCount), First(secondary, secCount), rules);
        *columnTallies[c] = TallyOf(budget);
        t.RowFreebies[int(primaryLists[c])] = budget.Freebies;
        t.RowFreebies[int(secondaryLists[c])] = budget.SecFreebies;
        in.AbilityFreebies += Sum(budget.Freebies, abilityCount);
        in.SecAbilityFreebies += Sum(budget.SecFreebies, secCount);
    }

    // The freebie tally.
    for (int f : t.AttributeFreebies)
        in.AttributeFreebies += f;
    in.DisciplineFreebies = Sum(disciplineBudget.Freebies, disciplineCount);
    std::vector<BackgroundRow> bought;
    // Only backgrounds that received freebie dots go to the tally, each with its name stripped of
    // dots and its creation rating.
    for (int row = 0; row < backgroundCount; ++row) {
        if (const int freebies = backgroundBudget.Freebies[row]; freebies > 0)
            bought.push_back({StripDots(r.BackgroundNames[row]), backgroundRatings[row], freebies});
    }
    in.Backgrounds = bought;
    in.VirtueFreebies = t.VirtueFreebies[0] + t.VirtueFreebies[1] + t.VirtueFreebies[2];
    in.WillpowerFreebies = t.WillpowerFreebies;
    // These are the creation ratings taken in FollowInput, not the current ones.
    in.Conscience = follow.Conscience;
    in.SelfControl = follow.SelfControl;
    in.AgeHumanityPenalty = t.AgeHumanityPenalty;
    in.HumanityBought = r.HumanityBought;
    // Merits and flaws taken or given up in play leave the creation figures alone.
    const MeritFlawTotals created = ComputeMeritFlawTotals(CreationNamesOfRows(r, RowList::Merit),
                                                           CreationNamesOfRows(r, RowList::Flaw));
    in.MeritPointsTotal = created.MeritPointsTotal;
    in.FlawPointsTotal = created.FlawPointsTotal;
    in.AgeFreebieBonus = t.AgeFreebieBonus;
    in.FreebiePoints = s.FreebiePoints;
    in.ElderRules = s.ElderRules;
    in.SecondaryCostFactor = s.SecondaryCostFactor;
    // The tally's figures replace any defaults: spent, the budget and the Humanity bought.
    const FreebieTotals freebies = ComputeFreebieTally(in);
    t.FreebiesSpent = freebies.Spent;
    t.FreebiesBudget = freebies.Budget;
    t.HumanityBought = freebies.HumanityBought;

    // The elder rules want a derangement for each rating above 5.
    if (s.ElderRules) {
        // Derangements count current ratings, not creation ones; Appearance is read through
        // RatingOf, not EffectiveRating.
        std::array<int, 9> attributes{};
        for (int k = 0; k < 9; ++k)
            attributes[k] = RatingOf(r, Attributes[k]);
        const std::array<int, 3> virtues = {r.Conscience, r.SelfControl, r.Courage};
        auto rows = [&](RowList list) {
            return std::span<const int>(*RatingsOf(r, list)).first(size_t(RowCount(r, list)));
        };
        t.Derangements = CountDerangements(
            {attributes, rows(RowList::Talent), rows(RowList::Skill), rows(RowList::Knowledge),
             rows(RowList::SecTalent), rows(RowList::SecSkill), rows(RowList::SecKnowledge),
             rows(RowList::Discipline), rows(RowList::Background), virtues});
    }

    // Experience.
    t.ExperienceMode = r.Experience.Enabled;
    t.ExperienceEarned = r.Experience.Earned();
    t.ExperienceSpent = r.Experience.Spent();
    // Can be negative; ExperienceOverspentNote turns that into its note.
    t.ExperienceLeft = t.ExperienceEarned - t.ExperienceSpent;
    const ExperiencePrices prices = PricesOf(r, data);
    // Humanity and Willpower cap at 10 and the virtues at 5; other fixed traits cap at the
    // generation's MaxTraitRating. Each Background row has its own cap, and merit, flaw and
    // Generation entries get no price.
    for (const LedgerTrait& trait : LedgerTraits(r)) {
        int maxDots = 0;
        if (trait.What == LedgerTrait::Kind::Fixed) {
            const Trait which = Trait(trait.Field);
            maxDots = which == Trait::Humanity || which == Trait::Willpower ? 10
                      : which == Trait::Conscience || which == Trait::SelfControl ||
                              which == Trait::Courage
                          ? 5
                          : t.MaxTraitRating;
        } else if (trait.What == LedgerTrait::Kind::Row) {
            const RowList list = RowList(trait.Field);
            if (list == RowList::Merit || list == RowList::Flaw)
                continue;
            maxDots = list == RowList::Discipline   ? t.DisciplineMaxDots
                      : list == RowList::Background ? t.BackgroundMaxDots[trait.Row]
                                                    : t.MaxTraitRating;
        } else {
            continue;
        }
        t.NextDots.push_back({trait.Key, trait.Rating, maxDots,
                              NextDotCost(trait.Key, trait.Rating, maxDots, prices)});
    }
    return t;
}

QString CharacterTotals::FreebieCaption() const
{
    // Rebuilds a FreebieTotals from the stored figures, so the caption follows the same format as
    // the tally's.
    return FreebieTotals{FreebiesSpent, FreebiesBudget, HumanityBought}.Caption();
}

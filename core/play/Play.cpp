/*
 * Tracks a vampire's blood, Willpower and health damage in play as functions on PlayState: each
 * action takes a state and its limits and returns a new state, or nothing when the action is
 * refused. Each action it performs marks the state Present, which CurrentPlay reads to keep a
 * played state, clamped, instead of starting a fresh one. Damage is held as three counts only.
 * Health boxes fill heaviest kind first, and the number of levels taken picks the level name and
 * penalty through LevelAt.
 */
#include "play/Play.h"

#include <algorithm>
#include <array>

namespace {

// The levels below Bruised, from the top, on a track without the extra level.
struct LevelRow
{
    const char16_t* Name;
    int Penalty;
};
constexpr std::array<LevelRow, BaseHealthLevels> BaseLevels = {{
    {u"Bruised", 0},
    {u"Hurt", -1},
    {u"Injured", -1},
    {u"Wounded", -2},
    {u"Mauled", -2},
    {u"Crippled", -5},
    {u"Incapacitated", 0},
}};

// The row of index on a track of healthLevels levels: the extra level is a
// second Hurt right after Bruised, with Bruised's penalty.
LevelRow LevelAt(int index, int healthLevels)
{
    // Example: with one extra level, index 0 is Bruised, index 1 is the extra Hurt at 0, and index
    // 2 maps to table row 1, the usual Hurt at −1. Indexes past the end clamp to the last row.
    const int extra = healthLevels - BaseHealthLevels;
    if (extra > 0 && index >= 1 && index <= extra)
        return {u"Hurt", 0};
    return BaseLevels[std::clamp(index - std::max(extra, 0), 0, BaseHealthLevels - 1)];
}

int& CountOf(PlayState& state, DamageKind kind)
{
    // Returns a reference into the state, so callers can raise or lower the chosen count in place.
    switch (kind) {
    case DamageKind::Bashing:
        return state.Bashing;
    case DamageKind::Lethal:
        return state.Lethal;
    case DamageKind::Aggravated:
        break;
    }
    return state.Aggravated;
}

} // namespace

int HealthLevelCount(bool extraHealthLevel)
{
    return BaseHealthLevels + (extraHealthLevel ? 1 : 0);
}

PlayLimits PlayLimitsOf(const CharacterTotals& totals)
{
    PlayLimits limits;
    limits.BloodPool = std::max(0, totals.BloodPool);
    // At least one point per turn, so blood can always be spent one point at a time.
    limits.BloodPerTurn = std::max(1, totals.BloodPerTurnPoints);
    limits.Willpower = std::max(0, totals.Willpower);
    limits.HealthLevels = HealthLevelCount(totals.ExtraHealthLevel);
    return limits;
}

PlayState FreshPlay(const PlayLimits& limits)
{
    PlayState state;
    state.BloodNow = limits.BloodPool;
    state.WillpowerNow = limits.Willpower;
    return state;
}

PlayState ClampPlay(const PlayState& state, const PlayLimits& limits)
{
    PlayState c = state;
    c.BloodNow = std::clamp(state.BloodNow, 0, std::max(0, limits.BloodPool));
    c.WillpowerNow = std::clamp(state.WillpowerNow, 0, std::max(0, limits.Willpower));
    // The heaviest kinds keep their boxes; what does not fit is cut from the lightest.
    int room = std::max(0, limits.HealthLevels);
    // Example: 7 levels holding 3 aggravated, 3 lethal and 4 bashing keep 3, 3 and only 1 bashing.
    c.Aggravated = std::clamp(state.Aggravated, 0, room);
    room -= c.Aggravated;
    c.Lethal = std::clamp(state.Lethal, 0, room);
    room -= c.Lethal;
    c.Bashing = std::clamp(state.Bashing, 0, room);
    return c;
}

PlayState CurrentPlay(const CharacterRecord& record, const CharacterTotals& totals)
{
    const PlayLimits limits = PlayLimitsOf(totals);
    // A record never played starts with full blood and Willpower and no damage; a played one is
    // clamped to the current limits.
    if (!record.Play.Present)
        return FreshPlay(limits);
    return ClampPlay(record.Play, limits);
}

int DamageTaken(const PlayState& state)
{
    return state.Bashing + state.Lethal + state.Aggravated;
}

HealthState HealthStateOf(const PlayState& state, int healthLevels)
{
    const int taken = DamageTaken(state);
    if (taken <= 0)
        return HealthState::Healthy;
    return taken >= healthLevels ? HealthState::Incapacitated : HealthState::Wounded;
}

QString HealthStateWord(HealthState state)
{
    switch (state) {
    case HealthState::Healthy:
        return QStringLiteral("healthy");
    case HealthState::Wounded:
        return QStringLiteral("wounded");
    case HealthState::Incapacitated:
        break;
    }
    return QStringLiteral("incapacitated");
}

std::optional<int> WoundPenalty(const PlayState& state, int healthLevels)
{
    const int taken = DamageTaken(state);
    if (taken <= 0)
        return 0;
    // A full track gives no penalty, only incapacitation. Otherwise the last level filled gives
    // it: 3 levels taken on the base track read row 2, Injured, −1.
    if (taken >= healthLevels)
        return std::nullopt;
    return LevelAt(taken - 1, healthLevels).Penalty;
}

QString WoundPenaltyText(const PlayState& state, int healthLevels)
{
    const std::optional<int> penalty = WoundPenalty(state, healthLevels);
    return penalty ? QString::number(*penalty) : QStringLiteral("incapacitated");
}

QString HealthLevelName(int index, int healthLevels)
{
    return QString::fromUtf16(LevelAt(index, healthLevels).Name);
}

int HealthLevelPenalty(int index, int healthLevels)
{
    return LevelAt(index, healthLevels).Penalty;
}

QString HealthSummary(const PlayState& state, int healthLevels)
{
    const int taken = DamageTaken(state);
    if (taken <= 0)
        return QStringLiteral("Healthy");
    // Damage past the track clamps to its last box. Only a negative penalty is shown, with a true
    // minus sign.
    const LevelRow row = LevelAt(std::min(taken, healthLevels) - 1, healthLevels);
    QString text = QString::fromUtf16(row.Name);
    if (row.Penalty < 0)
        text += u" (\u2212" + QString::number(-row.Penalty) + u')';
    return text;
}

HealthMark HealthMarkAt(const PlayState& state, int index)
{
    if (index < 0)
        return HealthMark::None;
    // Example: with 1 aggravated, 2 lethal and 1 bashing, box 0 is aggravated, boxes 1 and 2
    // lethal, box 3 bashing, and boxes from 4 on empty.
    if (index < state.Aggravated)
        return HealthMark::Aggravated;
    if (index < state.Aggravated + state.Lethal)
        return HealthMark::Lethal;
    if (index < DamageTaken(state))
        return HealthMark::Bashing;
    return HealthMark::None;
}

QString HealthMarkSymbol(HealthMark mark)
{
    switch (mark) {
    case HealthMark::None:
        return {};
    case HealthMark::Bashing:
        return QStringLiteral("/");
    case HealthMark::Lethal:
        return QStringLiteral("X");
    case HealthMark::Aggravated:
        break;
    }
    return QStringLiteral("\u2731");
}

QString PlayStatusLine(const PlayState& state, const PlayLimits& limits)
{
    return u"Blood " + QString::number(state.BloodNow) + u'/' + QString::number(limits.BloodPool) +
           u" \u00b7 Willpower " + QString::number(state.WillpowerNow) + u'/' +
           QString::number(limits.Willpower) + u" \u00b7 " +
           HealthSummary(state, limits.HealthLevels);
}

DamageOutcome TakeDamage(const PlayState& state, DamageKind kind, int healthLevels)
{
    DamageOutcome out{state, DamageEvent::Marked};
    out.State.Present = true;
    PlayState& s = out.State;
    if (DamageTaken(s) < healthLevels) {
        ++CountOf(s, kind);
        return out;
    }
    // A full track: the new level pushes a lighter one off the end, which turns it
    // into the heavier kind; bashing damage turns bashing into lethal.
    const DamageKind heavier = kind == DamageKind::Bashing ? DamageKind::Lethal : kind;
    // Kinds compare in DamageKind's declared order. Bashing is tried before lethal, so the
    // lightest level present is the one made heavier.
    for (DamageKind lighter : {DamageKind::Bashing, DamageKind::Lethal}) {
        if (lighter >= heavier)
            break;
        if (CountOf(s, lighter) > 0) {
            --CountOf(s, lighter);
            ++CountOf(s, heavier);
            out.Event = DamageEvent::Upgraded;
            return out;
        }
    }
    // Nothing lighter to push off: the counts come back unchanged, with only Present set.
    out.Event = kind == DamageKind::Aggravated ? DamageEvent::FinalDeath : DamageEvent::Torpor;
    return out;
}

PlayState CycleHealthBox(const PlayState& state, int index, int healthLevels)
{
    PlayState s = state;
    s.Present = true;
    // The clicked box's mark picks the step, but the step changes counts and the marks are reread
    // from them. Adding bashing to an empty box therefore fills the first empty box, which need
    // not be the one clicked.
    switch (HealthMarkAt(state, index)) {
    case HealthMark::None:
        if (DamageTaken(s) < healthLevels && index >= 0 && index < healthLevels)
            ++s.Bashing;
        break;
    case HealthMark::Bashing:
        --s.Bashing;
        ++s.Lethal;
        break;
    case HealthMark::Lethal:
        --s.Lethal;
        ++s.Aggravated;
        break;
    case HealthMark::Aggravated:
        --s.Aggravated;
        break;
    }
    return s;
}

QString CycleHealthBoxName(const PlayState& state, int index)
{
    // Names the step CycleHealthBox takes for the same box. The empty-box name is given even when
    // a full track makes that click do nothing.
    switch (HealthMarkAt(state, index)) {
    case HealthMark::None:
        return QStringLiteral("Bashing damage");
    case HealthMark::Bashing:
        return QStringLiteral("Bashing made lethal");
    case HealthMark::Lethal:
        return QStringLiteral("Lethal made aggravated");
    case HealthMark::Aggravated:
        break;
    }
    return QStringLiteral("Aggravated healed");
}

std::optional<PlayState> HealLevel(const PlayState& state, DamageKind kind)
{
    PlayState s = state;
    if (CountOf(s, kind) <= 0)
        return std::nullopt;
    --CountOf(s, kind);
    s.Present = true;
    return s;
}

QString IncapacitatedText()
{
    return QStringLiteral(
        "Incapacitated: the vampire cannot act. More bashing or lethal damage sends it into "
        "torpor; more aggravated damage is Final Death.");
}

QString DamageEventText(DamageEvent event)
{
    switch (event) {
    case DamageEvent::Torpor:
        return QStringLiteral(
            "Torpor: damage past Incapacitated puts the vampire into the sleep of torpor.");
    case DamageEvent::FinalDeath:
        return QStringLiteral(
            "Final Death: aggravated damage past Incapacitated destroys the vampire.");
    case DamageEvent::Marked:
    case DamageEvent::Upgraded:
        break;
    }
    return {};
}

std::optional<BloodSpend> SpendBlood(const PlayState& state, int spentThisTurn, int points,
                                     const PlayLimits& limits)
{
    // Example: with 3 per turn and 2 spent this turn, spending 2 more is refused. The returned
    // total is what the caller passes as spentThisTurn next time.
    if (points < 1 || points > state.BloodNow || spentThisTurn + points > limits.BloodPerTurn)
        return std::nullopt;
    BloodSpend spend{state, spentThisTurn + points};
    spend.State.BloodNow -= points;
    spend.State.Present = true;
    return spend;
}

std::optional<PlayState> Feed(const PlayState& state, int points, const PlayLimits& limits)
{
    // Refused only when the pool is already full; otherwise the gain is cut to the pool.
    if (points < 1 || state.BloodNow >= limits.BloodPool)
        return std::nullopt;
    PlayState s = state;
    s.BloodNow = std::min(limits.BloodPool, state.BloodNow + points);
    s.Present = true;
    return s;
}

std::optional<BloodHeal> HealWithBlood(const PlayState& state, int spentThisTurn,
                                       const PlayLimits& limits)
{
    BloodHeal heal;
    // Bashing heals before lethal. Each costs one point, counted against the per-turn limit
    // through SpendBlood. Aggravated damage heals only once neither is left.
    if (state.Bashing > 0 || state.Lethal > 0) {
        heal.Healed = state.Bashing > 0 ? DamageKind::Bashing : DamageKind::Lethal;
        heal.Cost = 1;
        const std::optional<BloodSpend> spend = SpendBlood(state, spentThisTurn, 1, limits);
        if (!spend)
            return std::nullopt;
        heal.Spend = *spend;
    } else if (state.Aggravated > 0) {
        if (state.BloodNow < AggravatedHealCost)
            return std::nullopt;
        heal.Healed = DamageKind::Aggravated;
        heal.Cost = AggravatedHealCost;
        // Aggravated healing pays AggravatedHealCost directly, outside the per-turn limit, and
        // leaves this turn's spent total as it was.
        heal.Spend = {state, spentThisTurn};
        heal.Spend.State.BloodNow -= AggravatedHealCost;
    } else {
        return std::nullopt;
    }
    --CountOf(heal.Spend.State, heal.Healed);
    heal.Spend.State.Present = true;
    return heal;
}

std::optional<PlayState> SpendWillpower(const PlayState& state)
{
    // Willpower moves one point at a time and is refused at zero, and when regaining at the limit.
    if (state.WillpowerNow <= 0)
        return std::nullopt;
    PlayState s = state;
    --s.WillpowerNow;
    s.Present = true;
    return s;
}

std::optional<PlayState> RegainWillpower(const PlayState& state, const PlayLimits& limits)
{
    if (state.WillpowerNow >= limits.Willpower)
        return std::nullopt;
    PlayState s = state;
    ++s.WillpowerNow;
    s.Present = true;
    return s;
}

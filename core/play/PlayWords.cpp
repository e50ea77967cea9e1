/*
 * Turns the play state and dice rolls into phrases a screen reader speaks as written, built on the
 * rules of Play.h and the dice text of Dice.h. PlayChangeInWords compares a state before and after
 * a change and calls the blood, health or Willpower phrasing only for each tracker that moved,
 * joining them with ". ".
 */
#include "play/PlayWords.h"

#include <QStringList>
#include <algorithm>

QString BloodInWords(const PlayState& state, const PlayLimits& limits, int spentThisTurn)
{
    return QStringLiteral("Blood %1 of %2, %3 spent this turn")
        .arg(state.BloodNow)
        .arg(limits.BloodPool)
        .arg(spentThisTurn);
}

QString WillpowerInWords(const PlayState& state, const PlayLimits& limits)
{
    return QStringLiteral("Willpower %1 of %2").arg(state.WillpowerNow).arg(limits.Willpower);
}

QString HealthInWords(const PlayState& state, int healthLevels)
{
    const int taken = DamageTaken(state);
    if (taken <= 0)
        return QStringLiteral("Healthy");
    const std::optional<int> penalty = WoundPenalty(state, healthLevels);
    // The lowest marked level is the one the damage reaches: 3 levels taken on a 7-level track
    // names index 2. Damage past the track is capped at the last index.
    const QString level = HealthLevelName(std::min(taken, healthLevels) - 1, healthLevels);
    // WoundPenalty gives nothing only at Incapacitated.
    if (!penalty)
        return level + QStringLiteral(", cannot act");
    if (*penalty == 0)
        return level + QStringLiteral(", no wound penalty");
    // The penalty is negative and is spoken as "minus" and its size, so -2 reads "wound penalty
    // minus 2" with no sign for a reader to skip.
    return level + QStringLiteral(", wound penalty minus %1").arg(-*penalty);
}

QString PlayChangeInWords(const PlayState& before, const PlayState& after, const PlayLimits& limits,
                          int spentThisTurn)
{
    QStringList news;
    if (after.BloodNow != before.BloodNow)
        news << BloodInWords(after, limits, spentThisTurn);
    // A move in any of the three damage counts reports the whole health state, not each kind
    // apart.
    if (after.Bashing != before.Bashing || after.Lethal != before.Lethal ||
        after.Aggravated != before.Aggravated)
        news << HealthInWords(after, limits.HealthLevels);
    if (after.WillpowerNow != before.WillpowerNow)
        news << WillpowerInWords(after, limits);
    return news.join(QStringLiteral(". "));
}

QString RollInWords(const QString& pool, const RollResult& result)
{
    QString words = pool + QStringLiteral(": ") + ResultText(result).toLower();
    if (!result.Dice.empty())
        words += QStringLiteral(". Dice ") +
                 DiceText(result).replace(QStringLiteral(" + "), QStringLiteral(", again "));
    return words;
}

QString DiceRolledText(int pool, int woundPenalty)
{
    // A positive penalty is dropped by the min, and the count never goes below 0: a pool of 2 with
    // a penalty of -5 rolls 0 dice, and only 1 takes the singular "die".
    const int rolled = std::max(0, pool + std::min(0, woundPenalty));
    const QString dice = rolled == 1 ? QStringLiteral("die") : QStringLiteral("dice");
    if (woundPenalty >= 0)
        return QStringLiteral("%1 %2").arg(rolled).arg(dice);
    // With a penalty the subtraction is written out: a pool of 4 and a penalty of -1 give "4 − 1 =
    // 3 dice".
    return QStringLiteral("%1 \u2212 %2 = %3 %4")
        .arg(pool)
        .arg(-woundPenalty)
        .arg(rolled)
        .arg(dice);
}

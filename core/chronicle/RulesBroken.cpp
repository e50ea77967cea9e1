/*
 * Turns a character's totals into short messages a Storyteller can act on, one for each broken
 * rule, and phrases a count with its noun. Both only format values that CharacterTotals already
 * holds.
 */
#include "chronicle/RulesBroken.h"

#include "character/CharacterTotals.h"

QStringList RulesBroken(const CharacterTotals& totals)
{
    QStringList broken;
    // The amount shown is FreebiesSpent minus FreebiesBudget; for example, 19 spent against a
    // budget of 15 gives 4.
    if (totals.FreebiesOverspent())
        broken << QStringLiteral("freebies overspent by %1")
                      .arg(totals.FreebiesSpent - totals.FreebiesBudget);
    if (totals.ExperienceLeft < 0)
        broken << QStringLiteral("experience overspent by %1").arg(-totals.ExperienceLeft);
    if (totals.FlawWarning)
        broken << QStringLiteral("flaws worth %1 points (7 at most)").arg(totals.FlawPoints);
    if (totals.Derangements > 0)
        broken << (totals.Derangements == 1
                       ? QStringLiteral("1 rating above 5 wants a derangement")
                       : QStringLiteral("%1 ratings above 5 want a derangement each")
                             .arg(totals.Derangements));
    return broken;
}

QString Counted(long long count, const QString& one, const QString& many)
{
    // Zero takes the plural noun after "no": Counted(0, "file", "files") gives "no files".
    if (count == 0)
        return QStringLiteral("no ") + many;
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

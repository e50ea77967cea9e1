/*
 * Prices the freebie dots each group marked and sets them against the budget. Each group's dot
 * count is multiplied by its price, and merit points join the spent side. Flaw points and the Age
 * bonus join the freebie points on the budget side.
 */
#include "rules/Freebies.h"

#include <cmath>

int BackgroundDotPrice(QStringView name)
{
    return name == u"Age" || name == u"Elder Generation" || name == u"Elder Status" ? 4 : 1;
}

QString FreebieTotals::Caption() const
{
    return QString::number(Spent) + u'/' + QString::number(Budget);
}

FreebieTotals ComputeFreebieTally(const FreebieInput& in)
{
    FreebieTotals tally;
    long long cost = 5LL * in.AttributeFreebies;
    cost += 2LL * in.AbilityFreebies;
    // The price is twice the factor, truncated: the default 0.5 prices a secondary dot at 1, and a
    // factor of 1 prices it at 2.
    const int secondaryPrice = static_cast<int>(std::trunc(in.SecondaryCostFactor * 2.0));
    cost += static_cast<long long>(secondaryPrice) * in.SecAbilityFreebies;
    cost += 7LL * in.DisciplineFreebies;
    for (const BackgroundRow& row : in.Backgrounds)
        cost += static_cast<long long>(BackgroundDotPrice(row.Name)) * row.Freebies;
    cost += (in.ElderRules ? 4LL : 2LL) * in.VirtueFreebies;

    // Humanity is priced by the dots bought, never more than the virtues leave
    // room for below 10.
    const int virtueBase = HumanityBase(in.Conscience, in.SelfControl, in.AgeHumanityPenalty);
    tally.HumanityBought = in.HumanityBought;
    // With a virtue base of 8 and 3 dots bought, only 2 are kept and priced.
    if (virtueBase + tally.HumanityBought > 10)
        tally.HumanityBought = 10 - virtueBase;
    cost += (in.ElderRules ? 5LL : 1LL) * tally.HumanityBought;
    cost += (in.ElderRules ? 5LL : 2LL) * in.WillpowerFreebies;

    tally.Spent = in.MeritPointsTotal + cost;
    tally.Budget =
        static_cast<long long>(in.FreebiePoints) + in.FlawPointsTotal + in.AgeFreebieBonus;
    return tally;
}

#include "rules/Budgets.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Humanity and Willpower reach 10 dots at every generation.
constexpr int VirtueRatingMax = 10;

int ClampRating(long long rating)
{
    return static_cast<int>(std::clamp<long long>(rating, 0, VirtueRatingMax));
}

std::span<const int> VisibleRows(std::span<const int> ratings)
{
    Q_ASSERT(ratings.size() <= MaxRows);
    return ratings.first(std::min<size_t>(ratings.size(), MaxRows));
}

// The running-sum rule of a row list: row k's freebies are what the rows up to
// and including k spend beyond the points.
void ChargeRunningSum(std::span<const int> ratings, long long points, RowBudget& budget)
{
    long long sum = 0;
    for (size_t k = 0; k < ratings.size(); ++k) {
        sum += ratings[k];
        budget.Freebies[k] = ClampFreebies(sum - points, ratings[k], 0);
    }
}

} // namespace

int ClampFreebies(long long freebies, int filled, int minDots)
{
    if (filled <= 0)
        return 0;
    long long clamped = std::clamp<long long>(freebies, 0, filled);
    if (minDots >= 1 && clamped == filled)
        --clamped;
    return static_cast<int>(clamped);
}

QString TallyCaption(long long used, long long budget)
{
    return u'(' + QString::number(used) + u'/' + QString::number(budget) + u')';
}

QString TallyCaption(double used, long long budget)
{
    return u'(' + QLocale::c().toString(used, 'g', QLocale::FloatingPointShortest) + u'/' +
           QString::number(budget) + u')';
}

TripleBudget ComputeTripleBudget(const std::array<int, 3>& ratings, int budget)
{
    // Each trait's first dot is free; the dots above it are charged in order, so
    // an overspent group shows its red dots on its last traits.
    TripleBudget result;
    result.Budget = budget;
    long long sum = 0;
    for (int k = 0; k < 3; ++k) {
        sum += ratings[k];
        result.Freebies[k] = ClampFreebies(sum - budget - (k + 1), ratings[k], 1);
    }
    result.Used = sum - 3;
    return result;
}

RowBudget ComputeDisciplineBudget(std::span<const int> ratings, int disciplinePoints)
{
    ratings = VisibleRows(ratings);
    RowBudget result;
    result.Budget = disciplinePoints;
    const auto clanRows = ratings.first(std::min<size_t>(ratings.size(), 3));
    ChargeRunningSum(clanRows, disciplinePoints, result);
    for (size_t k = clanRows.size(); k < ratings.size(); ++k)
        result.Freebies[k] = ClampFreebies(ratings[k], ratings[k], 0);
    for (size_t k = 0; k < ratings.size(); ++k)
        result.Used += ratings[k] - result.Freebies[k];
    return result;
}

RowBudget ComputeBackgroundBudget(std::span<const int> ratings, int backgroundPoints)
{
    ratings = VisibleRows(ratings);
    RowBudget result;
    result.Budget = backgroundPoints;
    ChargeRunningSum(ratings, backgroundPoints, result);
    for (int rating : ratings)
        result.Used += rating;
    return result;
}

AbilityBudget ComputeAbilityBudget(std::span<const int> primary, std::span<const int> secondary,
                                   const AbilityRules& rules)
{
    primary = VisibleRows(primary);
    secondary = VisibleRows(secondary);
    AbilityBudget result;
    const double points = rules.Points;
    const double factor = rules.SecondaryCostFactor;
    // The points used are kept in single precision, the penalty counting as used.
    float used = static_cast<float>(rules.Penalty);

    // The dots a row may still buy, limited by its rating limit; dots beyond it
    // are freebie dots. A cap below zero leaves every dot to freebies.
    auto freebiesAbove = [](int rating, double cap, int limit) {
        cap = std::min(std::trunc(cap), static_cast<double>(limit));
        return ClampFreebies(static_cast<long long>(std::clamp(rating - cap, 0.0, 1.0 * rating)),
                             rating, 0);
    };

    for (size_t i = 0; i < primary.size(); ++i) {
        result.Freebies[i] = freebiesAbove(primary[i], points - used, rules.MaxAbilityRating);
        used += static_cast<float>(std::min(primary[i], rules.MaxAbilityRating));
    }
    for (size_t i = 0; i < secondary.size(); ++i) {
        result.SecFreebies[i] =
            freebiesAbove(secondary[i], (points - used) / factor, rules.MaxSecAbilityRating);
        used += static_cast<float>(std::min(secondary[i], rules.MaxSecAbilityRating) * factor);
    }
    result.Used = static_cast<double>(used) - rules.Penalty;
    result.Budget = static_cast<long long>(rules.Points) - rules.Penalty;
    return result;
}

int HumanityBase(int conscience, int selfControl, int ageHumanityPenalty)
{
    return std::max(0, conscience + selfControl + ageHumanityPenalty);
}

VirtueFollow ComputeVirtueFollow(const VirtueFollowInput& in)
{
    VirtueFollow out;
    const long long virtueBase = HumanityBase(in.Conscience, in.SelfControl, in.AgeHumanityPenalty);

    out.Humanity = ClampRating(in.Humanity);
    if (in.HumanityDependent)
        out.Humanity = ClampRating(virtueBase + in.HumanityBought);
    // The limit holds on the path of Humanity only, following the virtues or not.
    if (out.Humanity > in.MaxHumanityRating && in.Path == u"Humanity")
        out.Humanity = ClampRating(in.MaxHumanityRating);
    out.HumanityFreebies = ClampFreebies(out.Humanity - virtueBase, out.Humanity, 0);

    out.Willpower = ClampRating(in.Willpower);
    if (in.WillpowerDependent)
        out.Willpower = ClampRating(static_cast<long long>(in.Courage) + in.WillpowerBought);
    out.WillpowerFreebies = ClampFreebies(out.Willpower - in.Courage, out.Willpower, 1);
    return out;
}

RatingChange HumanityRatingChange(int newRating, int conscience, int selfControl,
                                  int ageHumanityPenalty, bool humanityDependent,
                                  int maxHumanityRating)
{
    const int base = HumanityBase(conscience, selfControl, ageHumanityPenalty);
    RatingChange change;
    change.Bought = base < newRating ? newRating - base : 0;
    // Being held at the Humanity limit is no reason to ask.
    change.AskDetach = base > newRating && humanityDependent && newRating != maxHumanityRating;
    return change;
}

RatingChange WillpowerRatingChange(int newRating, int courage, bool willpowerDependent)
{
    RatingChange change;
    change.Bought = courage < newRating ? newRating - courage : 0;
    change.AskDetach = newRating < courage && willpowerDependent;
    return change;
}

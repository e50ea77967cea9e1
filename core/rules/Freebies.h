#pragma once

#include "rules/Budgets.h"

#include <QString>
#include <QStringView>
#include <span>

// Pricing the freebie dots that the budgets marked, against the freebie budget.

// Freebie points per dot of a background: the elder backgrounds cost more.
int BackgroundDotPrice(QStringView name);

// Sums of `Freebies` over the controls of a group; the list groups count their
// visible rows only.
struct FreebieInput
{
    int AttributeFreebies = 0;  // the nine attributes
    int AbilityFreebies = 0;    // talent, skill and knowledge rows
    int SecAbilityFreebies = 0; // the three secondary columns
    int DisciplineFreebies = 0;
    std::span<const BackgroundRow> Backgrounds;
    int VirtueFreebies = 0;
    int WillpowerFreebies = 0;

    int Conscience = 1; // ratings, for the Humanity cap
    int SelfControl = 1;
    int AgeHumanityPenalty = 0;
    int HumanityBought = 0;

    int MeritPointsTotal = 0;
    int FlawPointsTotal = 0;
    int AgeFreebieBonus = 0;
    int FreebiePoints = 15;
    bool ElderRules = false;
    float SecondaryCostFactor = 0.5f;
};

struct FreebieTotals
{
    long long Spent = 0;     // merits and priced dots
    long long Budget = 0;    // freebies, flaw points and the Age bonus
    int HumanityBought = 0;  // lowered so Humanity bought never passes 10 dots
    QString Caption() const; // "12/15"
};

FreebieTotals ComputeFreebieTally(const FreebieInput& in);

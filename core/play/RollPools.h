#pragma once

#include "character/CharacterTotals.h"

#include <QString>
#include <vector>

// The traits a roll's pool is made of, with the ratings the sheet shows: the
// attributes, every named ability and secondary ability, the disciplines, the
// backgrounds, the three virtues by the names the character's virtue set gives
// them, Willpower, and Humanity or the path.
struct PoolTrait
{
    QString Name;
    int Rating = 0;
    friend bool operator==(const PoolTrait&, const PoolTrait&) = default;
};
std::vector<PoolTrait> RollableTraits(const CharacterRecord& record, const CharacterTotals& totals);
// The name a single rated trait goes by there: an attribute's own, a virtue's
// from the virtue set, Humanity's the path's, "Willpower".
QString PoolTraitName(const CharacterRecord& record, Trait trait);

// The rolls a player makes most often, each from one trait.
enum class QuickRoll
{
    Frenzy,     // Self-Control, or Instinct on a path
    Rotschreck, // Courage
    Conscience, // Conscience, or Conviction on a path
    Morality,   // Humanity or the path
};
PoolTrait QuickRollTrait(QuickRoll roll, const CharacterRecord& record,
                         const CharacterTotals& totals);
QString QuickRollName(QuickRoll roll); // "Frenzy", "Rötschreck", ...

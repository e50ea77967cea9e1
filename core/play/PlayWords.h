#pragma once

#include "play/Dice.h"
#include "play/Play.h"

#include <QString>

// The state at the table in words a screen reader speaks as written: numbers
// with what they count, no signs or symbols that a reader skips or spells.

// "Blood 9 of 10, 1 spent this turn".
QString BloodInWords(const PlayState& state, const PlayLimits& limits, int spentThisTurn);
// "Willpower 3 of 5".
QString WillpowerInWords(const PlayState& state, const PlayLimits& limits);
// "Healthy", "Bruised, no wound penalty", "Injured, wound penalty minus 1",
// "Incapacitated, cannot act".
QString HealthInWords(const PlayState& state, int healthLevels);
// What a change at the table did, as the new state of each tracker it moved:
// "Blood 9 of 10, 1 spent this turn. Healthy"; empty when nothing moved.
QString PlayChangeInWords(const PlayState& before, const PlayState& after, const PlayLimits& limits,
                          int spentThisTurn);
// A roll's outcome: "Strength + Brawl: 2 successes. Dice 9 5 9", "5 dice: botch. Dice 1 3".
QString RollInWords(const QString& pool, const RollResult& result);
// How many dice a pool rolled: "4 dice", or with a wound penalty "4 − 1 = 3
// dice" (never fewer than none).
QString DiceRolledText(int pool, int woundPenalty);

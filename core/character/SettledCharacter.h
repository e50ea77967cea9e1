#pragma once

#include "character/CharacterRecord.h"
#include "character/CharacterTotals.h"

// The character every output shows, the same that the window shows after Load:
// the record settled (SettledRecord), its basic ability rows named from the game
// data (when the data gives lists), and its figures. The exports, the Foundry
// actor, the roster and the chronicle read a character through this and nothing
// else, so each gives the generation, Humanity or path, Willpower, blood pool and
// backgrounds the sheet shows.
struct SettledCharacter
{
    CharacterRecord Record;
    CharacterTotals Totals;
};

SettledCharacter SettleCharacter(const CharacterRecord& record, const TotalsData& data);

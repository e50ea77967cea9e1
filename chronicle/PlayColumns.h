#pragma once

#include <QString>

struct ChronicleRow;

// The two columns that come from the character's state in play. Until the
// record carries that state, a character is taken as rested: its blood pool
// full and unhurt.
int BloodNowOrFull(const ChronicleRow& row);
QString HealthWordOrHealthy(const ChronicleRow& row);

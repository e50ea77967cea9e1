#pragma once

#include <QString>

struct ChronicleRow;

// The columns that come from the character's state in play: the blood in its
// pool now, the Willpower points left, and the word of its health ("healthy",
// "wounded", "incapacitated"). A character never played has a full pool, full
// Willpower and no damage.
int BloodNow(const ChronicleRow& row);
int WillpowerNow(const ChronicleRow& row);
QString HealthWord(const ChronicleRow& row);

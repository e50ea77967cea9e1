#pragma once

#include <QString>

struct ChronicleRow;

// The two columns that come from the character's state in play: the blood in
// its pool now, and the word of its health ("healthy", "wounded",
// "incapacitated"). A character never played has a full pool and no damage.
int BloodNow(const ChronicleRow& row);
QString HealthWord(const ChronicleRow& row);

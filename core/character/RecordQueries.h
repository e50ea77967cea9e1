#pragma once

#include "character/CharacterRecord.h"
#include "rules/Budgets.h"
#include "rules/RuleSettings.h"

#include <QString>
#include <vector>

// What the rules read of a record, in the forms they take it.

// The rule settings as the Rules page's boxes and switches give them: the record
// keeps the boxes' texts, the rules read numbers.
RuleSettings SettingsOf(const CharacterRecord& record);

// The rows of a list in use: its counter, kept within the rows there are.
int RowCount(const CharacterRecord& record, RowList list);

// The names of a list's rows in use, without their dot leaders.
std::vector<QString> NamesOfRows(const CharacterRecord& record, RowList list);

// The background rows in use as the generation rules read them.
std::vector<BackgroundRow> BackgroundRows(const CharacterRecord& record);

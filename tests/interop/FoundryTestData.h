#pragma once

#include "data/PickLists.h"
#include "character/CharacterRecord.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// The shipped game data and the golden character files, for the Foundry tests.
namespace FoundryTestData {

inline const RowLeaders Leaders{QString(16, u'.'), QString(40, u'.')};

// Pick lists of the shipped game data, every book selected.
const PickLists& Lists();

// The golden character files of the file tests that read completely.
QStringList ReadableCases();
// A golden case read onto a new sheet.
CharacterRecord ReadCase(const QString& name);

// The value at a dotted path ("system.abilities.brawl.value"); "items[Name]"
// picks the item of that name.
QJsonValue At(const QJsonObject& actor, const QString& path);

} // namespace FoundryTestData

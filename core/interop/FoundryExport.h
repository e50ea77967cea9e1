#pragma once

#include "data/PickLists.h"
#include "character/CharacterRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

// A character as an actor of the Foundry VTT system "World of Darkness 20th
// edition": the JSON file Foundry's own "Export Data" writes, which a game
// master brings in with "Import Data" on an actor of the type "Vampire".
namespace Foundry {

// The system's whole default data of a vampire actor (the compiled-in copy).
const QJsonObject& VampireDefaults();

// The actor as a JSON object, holding the character as the sheet shows it (the
// record is settled first, see SettleCharacter): a file's record may be given
// as read. The game data gives the names of the basic ability rows (the record
// holds only their ratings), the clan's weakness and the blood per turn.
QJsonObject ActorObject(const CharacterRecord& record, const PickLists& lists);

// The same as a file: UTF-8, keys sorted, indented, ending with a line feed.
QByteArray ExportActor(const CharacterRecord& record, const PickLists& lists);

// The scope of the item flags that say where an item came from on our sheet,
// so that an import puts it back in the same place.
inline const QString FlagScope = QStringLiteral("quillex");

} // namespace Foundry

namespace Foundry {

// Pick lists of the game data with every book selected: what an export or an
// import without a window looks names up in.
PickLists ListsOfEveryBook(const QStringList& dataLines);

} // namespace Foundry

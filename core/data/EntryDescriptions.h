#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

// The short descriptions the side panel shows for the entries of the pick
// lists that have no description in their game data record: archetypes,
// abilities, backgrounds, disciplines, their powers, merits and flaws. They ship as a
// TOML file of one table per kind, each mapping an entry, spelled as its list
// shows it, to its description:
//
//   [archetype]
//   Architect = "Builds things that outlast their maker. ..."
//   [power.Animalism]
//   "1: Feral Whispers" = "..."
//
// Powers sit in one table per discipline, for the reader of the file; the
// lookup goes by the power's entry alone, so a power two disciplines share
// must be described in the same words in both.
namespace EntryDescriptions {

// List kind (a PickKind) -> entry -> description. Merits and flaws share their
// kind, as they share the popup's kind.
using Table = QHash<int, QHash<QString, QString>>;

// Reads a descriptions file into out. On a fault, returns the message ("line
// 12: ...") and leaves out as it was.
std::optional<QString> Read(QByteArrayView toml, Table& out);

// The descriptions that ship inside the program, read on first use.
const Table& Shipped();

// Where Shipped reads them from.
QString ShippedPath();

} // namespace EntryDescriptions

#pragma once

#include "character/CharacterRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class PickLists;

// Reading an actor of the Foundry VTT system "World of Darkness 20th edition"
// (its "Export Data" file) back into a character: the system's "Vampire" actor
// and its generic "PC" actor.
namespace Foundry {

// Whether the bytes are JSON text rather than a character file: after blanks
// and a UTF-8 byte-order mark, the first character opens an object. Load uses
// it to choose the reader; a character file always starts with its banner.
bool LooksLikeJson(QByteArrayView bytes);

// The heading the notes get above the entries that had no place on the sheet.
inline const QString UnplacedHeading = QStringLiteral("From Foundry VTT (no place on the sheet)");

// The largest file taken; an actor is a few hundred kilobytes at most.
inline constexpr qsizetype MaxActorBytes = 16 * 1024 * 1024;

struct ImportResult
{
    bool Ok = false;
    QString Error; // why the file is no such actor, one sentence; empty when Ok
    CharacterRecord Record;
    // Everything of the actor that has no place on our sheet, one line each
    // ("Power: Blood Rage (Discipline power)"). The record's notes end with
    // them, under UnplacedHeading.
    QStringList Unplaced;
};

// The character of an actor file. The new character keeps base's rule
// settings, book selection and priorities (the template of a new character);
// everything the actor says replaces the rest, and rows it does not fill are
// empty, with the leaders given. The game data gives the names of the basic
// ability rows and the pick lists that tell a primary ability from a secondary
// one. Never throws; anything that is not such an actor gives Ok false and a
// record equal to base.
ImportResult ImportActor(QByteArrayView json, const CharacterRecord& base, const PickLists& lists,
                         const RowLeaders& leaders);

} // namespace Foundry

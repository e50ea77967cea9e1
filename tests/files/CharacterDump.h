#pragma once

#include "files/RecordTarget.h"

#include <QString>

// A text picture of a character record and of a reading, one "key: value" line
// per item, keys as the sheet names them. Rows are listed up to their counter,
// and beyond it only where they still hold something (a name that is more than
// dots, or a rating). Golden files of the file tests hold this text.
namespace CharacterDump {

QString Record(const CharacterRecord& record);

// "message: CAPTION | TEXT" with line breaks in TEXT written as \n.
QString Message(const FileMessage& message);

// The outcome, the messages in the order shown, then the record.
QString Reading(const RecordReading& reading, const CharacterRecord& record);

} // namespace CharacterDump

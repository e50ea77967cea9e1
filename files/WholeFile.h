#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Replaces the file at path with bytes as a whole: until the new content is
// complete on disk, the old file stays as it was. Unbuffered, so that a write
// that fails (a full disk) fails here: the commit does not see an error of its
// own last flush and would put a cut file in place of the old one. False with
// the reason in *error.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error);

// Writes all of bytes into the open file, however many writes it takes. False
// when a write fails: the file's errorString() then holds the system's reason.
bool WriteAll(QFileDevice& file, const QByteArray& bytes);

// The character's name without the characters a file name may not hold, as
// the save dialogs propose it; "Character" for a character without a name.
QString CharacterFileName(const QString& characterName);

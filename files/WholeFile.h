#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes as a whole: until the new content is
// complete on disk, the old file stays as it was. Unbuffered, so that a write
// that fails (a full disk) fails here: the commit does not see an error of its
// own last flush and would put a cut file in place of the old one. False with
// the reason in *error.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error);

// The character's name without the characters a file name may not hold, as
// the save dialogs propose it.
QString CharacterFileName(const QString& characterName);

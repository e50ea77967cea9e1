#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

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

// The most the program reads of one file. A character file of 16 MB is a
// hundred times the longest notes anyone writes; a Foundry actor carries its
// items' HTML and may be larger. (House books keep their own, smaller limit.)
inline constexpr qint64 CharacterFileCap = 16 * 1024 * 1024;
inline constexpr qint64 FoundryActorCap = 64 * 1024 * 1024;

// Why a file was not read.
enum class ReadFailure
{
    None,
    NotRegular, // a folder, a FIFO, a device, a socket: nothing the program reads
    TooLarge,   // more bytes than the cap
    System,     // missing, no permission, an I/O error
};

struct WholeFileRead
{
    std::optional<QByteArray> Bytes;
    ReadFailure Failure = ReadFailure::None;
    QString Reason; // "not a regular file", "a folder", "too large (...)" or the system's reason
};

// The bytes of a regular file of at most cap bytes. The checks are made on the
// opened file, not on its name beforehand: a name that is swapped for a FIFO
// or a link to a device between a check and the open cannot slip through, and
// a FIFO without a writer does not block the open. Links are followed (a link
// to a character file is read as that file).
WholeFileRead ReadRegularFile(const QString& path, qint64 cap);

// "too large (more than N MB)", the reason for a file past the cap.
QString TooLargeReason(qint64 cap);

// The same, as the callers that only need the reason want it.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 cap, QString* error);

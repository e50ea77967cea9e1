#pragma once

#include <QByteArray>
#include <QString>

// Where an export from the command line writes: a file replaced as a whole,
// standard output, or a device or pipe that is written as it stands.

// Whether the two paths name the same file on disk, links followed: the same
// device and inode, however the paths are spelt. False when either is missing.
bool SameFile(const QString& first, const QString& second);

// "-" is standard output, as with other command-line tools.
inline bool IsStandardOutput(const QString& path)
{
    return path == u"-";
}

// Writes bytes to path: "-" to standard output; an existing device, pipe or
// socket (/dev/stdout, a named pipe) directly; anything else is replaced as a
// whole or not at all. False with the system's reason in *error.
bool WriteOutput(const QString& path, const QByteArray& bytes, QString* error);

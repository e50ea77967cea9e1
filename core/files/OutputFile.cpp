/*
 * Picks how an export reaches its destination. Standard output, and an existing path that is
 * neither a regular file nor a folder, are opened and written directly through WriteInPlace. Any
 * other path goes to SaveWholeFile. SameFile compares two paths by the device and inode that
 * StatusOf reports.
 */
#include "files/OutputFile.h"

#include "platform/SharedFile.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

// A file that cannot be replaced by renaming another onto it: it is written
// where it is.
bool WrittenInPlace(const QString& path)
{
    // When StatusOf gives no status the result is false, so WriteOutput sends the path down the
    // whole-replacement route.
    const std::optional<struct stat> status = StatusOf(path);
    return status && !S_ISREG(status->st_mode) && !S_ISDIR(status->st_mode);
}

bool WriteInPlace(QFile& file, const QByteArray& bytes, QString* error)
{
    if (!WriteAll(file, bytes) || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    // The error state is checked again after close, so a failure reported while closing also makes
    // the write fail.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool SameFile(const QString& first, const QString& second)
{
    const std::optional<struct stat> a = StatusOf(first);
    const std::optional<struct stat> b = StatusOf(second);
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

bool WriteOutput(const QString& path, const QByteArray& bytes, QString* error)
{
    if (IsStandardOutput(path)) {
        // C stdio's buffer is flushed first, so anything already printed through stdout comes
        // before these bytes.
        std::fflush(stdout);
        QFile out;
        // DontCloseHandle keeps the process's stdout descriptor open when out is closed, and
        // Unbuffered sends each write straight through.
        if (!out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered,
                      QFileDevice::DontCloseHandle)) {
            *error = out.errorString();
            return false;
        }
        return WriteInPlace(out, bytes, error);
    }
    if (WrittenInPlace(path)) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            *error = out.errorString();
            return false;
        }
        return WriteInPlace(out, bytes, error);
    }
    return SaveWholeFile(path, bytes, error);
}

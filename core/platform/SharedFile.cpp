#include "platform/SharedFile.h"

#include "platform/WholeFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file's bytes as they are now, or nothing when it cannot be read.
std::optional<QByteArray> BytesNow(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<struct stat> StatusOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    const std::optional<struct stat> status = StatusOf(path);
    if (!status)
        return std::nullopt;
    return FileIdentity{quint64(status->st_dev), quint64(status->st_ino)};
}

FileLock::FileLock(const QString& path, int waitMs)
{
    const QByteArray name = QFile::encodeName(path);
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        // Non-blocking, so that a named pipe does not hold us up here.
        const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (handle < 0)
            return;
        struct stat opened;
        if (::fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(handle);
            return;
        }
        int locked;
        while ((locked = ::flock(handle, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK &&
               !deadline.hasExpired())
            QThread::msleep(5);
        if (locked != 0) {
            ::close(handle);
            TimedOut = errno == EWOULDBLOCK;
            return;
        }
        // The holder before us may have put a new file under the name: the
        // lock of the old one guards nothing.
        const std::optional<struct stat> now = StatusOf(path);
        if (now && SameInode(*now, opened)) {
            Handle = handle;
            return;
        }
        ::close(handle);
        if (!now)
            return;
    }
}

FileLock::~FileLock()
{
    if (Handle >= 0)
        ::close(Handle); // closing the last handle lets go of the lock
}

void KeepOwnership(int handle, const QString& path)
{
    const std::optional<struct stat> old = StatusOf(path);
    if (!old || handle < 0)
        return;
    // The owner can only be given away by root; the group by a member of it.
    // Where neither works the new file keeps ours, as any new file would.
    if (::fchown(handle, old->st_uid, old->st_gid) != 0 &&
        ::fchown(handle, uid_t(-1), old->st_gid) != 0) {
        // The new file is ours and of our group.
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(handle, old->st_mode & 07777) != 0) {
        // QSaveFile has given it the old file's permissions already.
    }
}

ReplaceOutcome ReplaceIfUnchanged(const QString& path, const QByteArray& expected,
                                  const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return ReplaceOutcome::Failed;
    }
    KeepOwnership(file.handle(), path);
    if (!WriteAll(file, bytes)) {
        *error = file.errorString();
        file.cancelWriting();
        file.commit();
        return ReplaceOutcome::Failed;
    }
    if (BytesNow(path) != expected) {
        file.cancelWriting();
        file.commit(); // takes the new file away again
        return ReplaceOutcome::Changed;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return ReplaceOutcome::Failed;
    }
    return ReplaceOutcome::Replaced;
}

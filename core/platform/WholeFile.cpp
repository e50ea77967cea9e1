#include "platform/WholeFile.h"

#include "platform/SharedFile.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    // A short write is not an error of its own (a disk that filled half-way);
    // writing the rest fails with the system's reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    // The new file takes the old one's place in every way we can give it.
    KeepOwnership(file.handle(), path);
    if (!WriteAll(file, bytes) || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString CharacterFileName(const QString& characterName)
{
    QString name = characterName;
    name.removeIf([](QChar c) { return QStringView(u"\\/:*?\"<>|").contains(c); });
    // A name of blanks or dots alone would make a hidden file or none.
    if (name.trimmed().remove(u'.').isEmpty())
        return QStringLiteral("Character");
    return name;
}

namespace {

WholeFileRead Failed(ReadFailure failure, const QString& reason)
{
    WholeFileRead read;
    read.Failure = failure;
    read.Reason = reason;
    return read;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString TooLargeReason(qint64 cap)
{
    return QStringLiteral("too large (more than %1 MB)").arg(cap / (1024 * 1024));
}

WholeFileRead ReadRegularFile(const QString& path, qint64 cap)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return Failed(ReadFailure::System, SystemReason(ENOENT));
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Failed(ReadFailure::System, SystemReason(errno));
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return Failed(ReadFailure::System, SystemReason(errno));
    if (S_ISDIR(info.st_mode))
        return Failed(ReadFailure::NotRegular, QStringLiteral("a folder"));
    if (!S_ISREG(info.st_mode))
        return Failed(ReadFailure::NotRegular, QStringLiteral("not a regular file"));
    if (info.st_size > cap)
        return Failed(ReadFailure::TooLarge, TooLargeReason(cap));
    // A regular file never blocks; the flag goes so that reads behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // The file may grow while it is read: never more than cap + 1 bytes, and
    // one byte more than the cap says it is too large.
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qint64 have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > cap)
                return Failed(ReadFailure::TooLarge, TooLargeReason(cap));
            bytes.resize(qsizetype(std::min<qint64>(cap + 1, std::max<qint64>(have * 2, 4096))));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failed(ReadFailure::System, SystemReason(errno));
        if (n == 0)
            break;
        have += n;
    }
    if (have > cap)
        return Failed(ReadFailure::TooLarge, TooLargeReason(cap));
    bytes.resize(qsizetype(have));
    WholeFileRead read;
    read.Bytes = std::move(bytes);
    return read;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 cap, QString* error)
{
    WholeFileRead read = ReadRegularFile(path, cap);
    if (!read.Bytes)
        *error = read.Reason;
    return std::move(read.Bytes);
}

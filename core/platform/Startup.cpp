#include "platform/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace Startup {

QString CommandLinePath(const QStringList& arguments)
{
    return arguments.mid(1).join(u' ');
}

QString ReserveScratchFile(const QString& exeDir)
{
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("Quil%1.tmp").arg(n);
        if (QFileInfo::exists(exeDir + name))
            continue;
        QFile file(exeDir + name);
        // NewOnly: if another instance created it since we looked, try the next.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.exists())
            return name;
    }
}

namespace {

// Whether the name still names the file open as fd (a file removed or replaced
// since it was opened does not).
bool StillNamed(int fd, const QString& path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// An exclusive lock on the file, taken without waiting; the descriptor that
// holds it, or -1 when another process holds it (or the file cannot be opened).
int LockWithoutWaiting(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QStringList RemoveAbandonedScratchFiles(const QString& dir)
{
    static const QRegularExpression scratchName(QStringLiteral("^Quil\\d+\\.tmp$"));
    QStringList removed;
    const QStringList names =
        QDir(dir).entryList({QStringLiteral("Quil*.tmp")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (!scratchName.match(name).hasMatch())
            continue;
        const QString path = dir + name;
        // Non-blocking open: the name could be a FIFO by now.
        const int fd = LockWithoutWaiting(path, O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            continue; // a running instance holds it
        // Free: removed unless another instance made a new file of that name
        // since it was opened here.
        if (StillNamed(fd, path) && QFile::remove(path))
            removed << name;
        ::close(fd);
    }
    return removed;
}

void ScratchFile::Reserve(const QString& exeDir)
{
    Release();
    Dir = exeDir;
    RemoveAbandonedScratchFiles(exeDir);
    // Another instance starting at the same moment may take the file for
    // abandoned between its making and its locking here: then take another.
    for (int attempt = 0; attempt < 16; ++attempt) {
        Name = ReserveScratchFile(exeDir);
        LockFd = LockWithoutWaiting(Dir + Name, O_RDWR);
        if (LockFd < 0 || StillNamed(LockFd, Dir + Name))
            break;
        ::close(LockFd);
        LockFd = -1;
    }
    Released = false;
}

void ScratchFile::Release()
{
    if (!Released && !Name.isEmpty())
        QFile::remove(Dir + Name);
    // The lock goes only after the file: no other start sees it free while it exists.
    if (LockFd >= 0)
        ::close(LockFd);
    LockFd = -1;
    Released = true;
}

bool ScreenLargeEnough(QSize devicePixels)
{
    return devicePixels.width() >= MinimumScreenWidth &&
           devicePixels.height() >= MinimumScreenHeight;
}

QSize DevicePixels(QSize scaled, qreal ratio)
{
    return QSize(qRound(scaled.width() * ratio), qRound(scaled.height() * ratio));
}

std::optional<qreal> FittingScale(QSize workArea, QSize window, qreal current)
{
    if (workArea.width() >= window.width() && workArea.height() >= window.height())
        return std::nullopt;
    if (workArea.isEmpty() || window.isEmpty() || current <= 0)
        return std::nullopt;
    const qreal shrink = std::min(qreal(workArea.width()) / window.width(),
                                  qreal(workArea.height()) / window.height());
    return std::floor(current * shrink * 100) / 100;
}

bool DisplayAvailable(const QString& platforms, const QString& display, const QString& wayland)
{
    const QStringList names = platforms.split(u';', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return !display.isEmpty() || !wayland.isEmpty();
    for (const QString& entry : names) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (name.startsWith(u"xcb")       ? !display.isEmpty()
            : name.startsWith(u"wayland") ? !wayland.isEmpty()
                                          : true)
            return true;
    }
    return false;
}

QRect CentredWindow(const QRect& workArea, QSize window)
{
    return QRect(workArea.left() + (workArea.width() - window.width()) / 2,
                 workArea.top() + (workArea.height() - window.height()) / 2, window.width(),
                 window.height());
}

} // namespace Startup

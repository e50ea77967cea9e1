/*
 * Small helpers for starting the window. They rebuild a path from the arguments, reserve a
 * numbered scratch file beside the program, and test whether the screen is large enough. They also
 * work out a scale that fits the window into the work area, check the platform list against the
 * display variables, and centre a window.
 */
#include "app/Startup.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Startup {

QString CommandLinePath(const QStringList& arguments)
{
    // The words after the program are joined with single spaces, so an unquoted path split by the
    // shell is rebuilt: {"q", "My", "Char.qvx"} gives "My Char.qvx".
    return arguments.mid(1).join(u' ');
}

QString ReserveScratchFile(const QString& exeDir)
{
    // Tries Quil0.tmp, Quil1.tmp and so on with no upper bound, skipping any name that already
    // exists.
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

void ScratchFile::Reserve(const QString& exeDir)
{
    Release();
    Dir = exeDir;
    Name = ReserveScratchFile(exeDir);
    Released = false;
}

// Removes the file at most once: Released keeps a second call from removing a file that another
// instance may have taken.
void ScratchFile::Release()
{
    if (!Released && !Name.isEmpty())
        QFile::remove(Dir + Name);
    Released = true;
}

bool ScreenLargeEnough(QSize devicePixels)
{
    return devicePixels.width() >= MinimumScreenWidth &&
           devicePixels.height() >= MinimumScreenHeight;
}

QSize DevicePixels(QSize scaled, qreal ratio)
{
    // Scaled size times the ratio, rounded: 1280x720 at 1.5 gives 1920x1080.
    return QSize(qRound(scaled.width() * ratio), qRound(scaled.height() * ratio));
}

std::optional<qreal> FittingScale(QSize workArea, QSize window, qreal current)
{
    // No scale is offered when the window already fits, or when either size is empty or the
    // current scale is not positive.
    if (workArea.width() >= window.width() && workArea.height() >= window.height())
        return std::nullopt;
    if (workArea.isEmpty() || window.isEmpty() || current <= 0)
        return std::nullopt;
    const qreal shrink = std::min(qreal(workArea.width()) / window.width(),
                                  qreal(workArea.height()) / window.height());
    // Rounded down to hundredths. With a work area of 1000x700, a window of 1200x800 and a current
    // scale of 1.0, the shrink is min(0.833, 0.875), and the result is floor(83.3)/100 = 0.83.
    return std::floor(current * shrink * 100) / 100;
}

bool DisplayAvailable(const QString& platforms, const QString& display, const QString& wayland)
{
    // With no names listed, any set display variable is enough. Otherwise each entry's name before
    // ":" is checked: xcb needs DISPLAY set, wayland needs the Wayland variable, and any other
    // name counts as available.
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
    // Integer division centres the window; a window larger than the area gets a negative offset.
    return QRect(workArea.left() + (workArea.width() - window.width()) / 2,
                 workArea.top() + (workArea.height() - window.height()) / 2, window.width(),
                 window.height());
}

} // namespace Startup

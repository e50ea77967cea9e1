#include "app/Startup.h"

#include <QFile>
#include <QFileInfo>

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

void ScratchFile::Reserve(const QString& exeDir)
{
    Release();
    Dir = exeDir;
    Name = ReserveScratchFile(exeDir);
    Released = false;
}

void ScratchFile::Release()
{
    if (!Released && !Name.isEmpty())
        QFile::remove(Dir + Name);
    Released = true;
}

bool ScreenLargeEnough(QSize screen)
{
    return screen.width() >= MinimumScreenWidth && screen.height() >= MinimumScreenHeight;
}

QRect CentredWindow(const QRect& workArea, QSize window)
{
    return QRect(workArea.left() + (workArea.width() - window.width()) / 2,
                 workArea.top() + (workArea.height() - window.height()) / 2, window.width(),
                 window.height());
}

} // namespace Startup

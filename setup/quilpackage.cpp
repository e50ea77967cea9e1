// quilpackage OUTDIR: writes the desktop entry and the MIME type definition that
// the installed program ships, from the same texts setup writes for a user, so
// the two never drift apart.

#include "setup/DesktopEntry.h"
#include "setup/FreedesktopShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

namespace {

bool Write(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: quilpackage OUTDIR\n", stderr);
        return 2;
    }
    const QString out = args[1] + u'/';
    if (!QDir().mkpath(out) ||
        !Write(out + QStringLiteral("quillex.desktop"),
               DesktopEntry::Text(FreedesktopShell::InstalledEntry(QStringLiteral("quillex")))) ||
        !Write(out + QStringLiteral("quillex.xml"), FreedesktopShell::MimePackageText())) {
        std::fprintf(stderr, "quilpackage: cannot write in %s\n", out.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

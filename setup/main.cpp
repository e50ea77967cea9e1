// setup: associates character files with Quillex and makes its shortcuts.

#include "setup/FreedesktopShell.h"
#include "setup/SetupMain.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Quillex Setup"));
    // Setup's own directory: the window icon, the shell backend and the main program's path are
    // all taken from it.
    const QString programDir = QApplication::applicationDirPath();
    QApplication::setWindowIcon(
        QIcon(programDir + QStringLiteral("/icons/hicolor/48x48/apps/quillex.png")));

    FreedesktopShell shell(programDir);
    // The window holds a reference to shell, which lives in main until exec returns.
    TForm1 window(shell, programDir);
    window.show();
    return QApplication::exec();
}

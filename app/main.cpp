// Quillex: a character generator for "Vampire - The Masquerade".

#include "app/Fonts.h"
#include "app/Program.h"
#include "app/Splash.h"
#include "dialogs/MessageBox.h"

#include <QApplication>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillex"));

    Fonts::Registration fonts{-1, -1, -1, -1};
    int result = 0;
    try {
        std::optional<TSplash> splash(std::in_place);
        splash->show();
        splash->repaint();
        QApplication::processEvents();

        const QString exeDir = QCoreApplication::applicationDirPath() + u'/';
        fonts = Fonts::RegisterProgramFonts(exeDir);

        ProgramWindows windows({exeDir, QCoreApplication::arguments()});
        splash.reset();
        result = windows.Run();
    } catch (const std::exception& error) {
        MessageBox::Show(nullptr, QStringLiteral("Error"),
                         QStringLiteral("Quillex cannot go on and will close.\n\n%1")
                             .arg(QString::fromStdString(error.what())));
        return 1;
    }
    Fonts::RemoveProgramFonts(fonts);
    return result;
}

// Quillex: a character generator for "Vampire - The Masquerade".

#include "app/CommandLine.h"
#include "app/Fonts.h"
#include "app/HeadlessExport.h"
#include "app/Program.h"
#include "app/Splash.h"
#include "dialogs/MessageBox.h"
#include "platform/Paths.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    // The options are looked at before the application exists: an export runs
    // where there is no display, so it must choose the offscreen platform first.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Options options = CommandLine::Parse(arguments);
    switch (options.What) {
    case CommandLine::Action::Window:
        break;
    case CommandLine::Action::Help:
        if (!options.Error.isEmpty()) {
            std::fprintf(stderr, "Quillex: %s (see Quillex --help)\n",
                         options.Error.toLocal8Bit().constData());
            return CommandLine::BadCommandLine;
        }
        std::fputs(CommandLine::HelpText().toLocal8Bit().constData(), stdout);
        return CommandLine::Done;
    case CommandLine::Action::Version:
        std::printf("Quillex %s\n", CommandLine::Version.toLocal8Bit().constData());
        return CommandLine::Done;
    case CommandLine::Action::ExportPdf:
    case CommandLine::Action::ExportText:
    case CommandLine::Action::ExportFoundry: {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        SilenceQtMessages();
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Quillex"));
        return RunHeadlessExport(options, Paths::Locate(Paths::Environment::Current()));
    }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillex"));

    Fonts::Registration fonts{-1, -1, -1, -1};
    int result = 0;
    try {
        std::optional<TSplash> splash(std::in_place);
        splash->show();
        splash->repaint();
        QApplication::processEvents();

        // The shipped files beside the program, or in the installed data folder;
        // an installed program keeps its own files in the user's folders.
        const Paths::ProgramPaths paths = Paths::Locate(Paths::Environment::Current());
        fonts = Fonts::RegisterProgramFonts(paths.DataDir);

        ProgramWindows windows({paths.DataDir, QCoreApplication::arguments(), std::nullopt,
                                paths.TemplateDir, paths.ScratchDir});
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

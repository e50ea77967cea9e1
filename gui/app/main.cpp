// SPDX-License-Identifier: GPL-3.0-or-later
// Quillex: a character generator for "Vampire - The Masquerade".

#include "commandline/CommandLine.h"
#include "platform/Fonts.h"
#include "app/HeadlessChronicle.h"
#include "app/HeadlessExport.h"
#include "app/Program.h"
#include "app/Splash.h"
#include "platform/Startup.h"
#include "dialogs/MessageBox.h"
#include "platform/Paths.h"
#include "platform/QuietDocument.h"
#include "window/MainForm.h"

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

bool DisplayReachable()
{
    const auto env = [](const char* name) { return QString::fromLocal8Bit(qgetenv(name)); };
    return Startup::DisplayAvailable(env("QT_QPA_PLATFORM"), env("DISPLAY"),
                                     env("WAYLAND_DISPLAY"));
}

// A display that is named but cannot be reached makes the toolkit give up
// while the application starts; it says so in one line instead of a core dump.
QtMessageHandler ToolkitHandler = nullptr;

void StartingMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (ToolkitHandler)
            ToolkitHandler(type, context, text);
        else
            std::fprintf(stderr, "%s\n",
                         qFormatLogMessage(type, context, text).toLocal8Bit().constData());
        return;
    }
    std::fprintf(stderr, "Quillex: cannot open the window: %s\n",
                 text.section(u'\n', 0, 0).toLocal8Bit().constData());
    std::_Exit(CommandLine::Failed);
}

// Qt reads the scale factor only as the application starts: a scale that
// leaves the window larger than the screen's work area (200 % on a 1920 x 1080
// screen) is lowered to one that fits by starting the program again with it.
// A screen too small at any scale is left to the window, which says so.
void FitScale(char** argv)
{
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet("QUILLEX_FITTED"))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen ||
        !Startup::ScreenLargeEnough(
            Startup::DevicePixels(screen->size(), screen->devicePixelRatio())))
        return;
    bool given = false;
    qreal current = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given || current <= 0)
        current = 1;
    const std::optional<qreal> fitting =
        Startup::FittingScale(screen->availableGeometry().size(),
                              QSize(TMainForm::ClientWidth, TMainForm::ClientHeight), current);
    if (!fitting)
        return;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*fitting));
    qputenv("QUILLEX_FITTED", "1");
    execv("/proc/self/exe", argv); // returns only when it failed: run as it is
#else
    Q_UNUSED(argv);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    // The options are looked at before the application exists: an export runs
    // where there is no display, so it must choose the offscreen platform first.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Options options = CommandLine::Parse(arguments);
    // No text the program shows or prints loads an image or a style sheet it names.
    QuietDocument::SilenceAllDocuments();
    switch (options.What) {
    case CommandLine::Action::Window:
        break;
    case CommandLine::Action::Help:
        if (!options.Error.isEmpty()) {
            std::fprintf(stderr, "Quillex: %s\n%s (more: Quillex --help)\n",
                         options.Error.toLocal8Bit().constData(),
                         CommandLine::UsageLine().toLocal8Bit().constData());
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
    case CommandLine::Action::ExportRoster: {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        SilenceQtMessages();
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Quillex"));
        return RunHeadlessRoster(options, Paths::Locate(Paths::Environment::Current()));
    }
    case CommandLine::Action::Award: {
        SilenceQtMessages();
        QCoreApplication app(argc, argv);
        return RunHeadlessAward(options);
    }
    }

    // Without a display the toolkit would abort; a script that meant to export
    // learns what to do instead.
    if (!DisplayReachable()) {
        std::fputs("Quillex: no display: set DISPLAY or use the export options\n", stderr);
        return CommandLine::Failed;
    }
    ToolkitHandler = qInstallMessageHandler(StartingMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(ToolkitHandler);
    QApplication::setApplicationName(QStringLiteral("Quillex"));
    FitScale(argv);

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

        ProgramWindows windows({paths.DataDir,
                                QStringList{QCoreApplication::arguments().value(0)} + options.Files,
                                std::nullopt, paths.TemplateDir, paths.ScratchDir});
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

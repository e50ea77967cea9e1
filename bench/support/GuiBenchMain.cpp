// The main of the benchmarks that build windows: offscreen, with the program's
// fonts of the built program directory, without the panel slide.
#include "platform/Fonts.h"
#include "window/MainForm.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // No user's house books: the program's data folder is a temporary one,
    // which the processes the tests start inherit.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    const Fonts::Registration fonts =
        Fonts::RegisterProgramFonts(QStringLiteral(QUILLEX_BIN_DIR "/"));
    TMainForm::SetAnimationsEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Fonts::RemoveProgramFonts(fonts);
    return 0;
}

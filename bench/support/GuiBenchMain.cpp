// The main of the benchmarks that build windows: offscreen, with the program's
// fonts of the built program directory, without the panel slide.
#include "app/Fonts.h"
#include "sheet/MainForm.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    const Fonts::Registration fonts =
        Fonts::RegisterProgramFonts(QStringLiteral(QUILLEX_BIN_DIR "/"));
    TMainForm::SetAnimationsEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Fonts::RemoveProgramFonts(fonts);
    return 0;
}

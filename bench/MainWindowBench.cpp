// Building the main window offscreen: the skin, the panels, the 200 rows and the
// first pick lists.
#include "app/Fonts.h"
#include "sheet/MainForm.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void BM_BuildMainWindow(benchmark::State& state)
{
    const QString exeDir = QStringLiteral(QUILLEX_BIN_DIR "/");
    for (auto _ : state) {
        TMainForm form({exeDir, {exeDir + QStringLiteral("Quillex")}});
        benchmark::DoNotOptimize(form.AbilityRowCount);
    }
}
BENCHMARK(BM_BuildMainWindow)->Unit(benchmark::kMillisecond);

static void BM_ApplyBookFilterAllBooks(benchmark::State& state)
{
    const QString exeDir = QStringLiteral(QUILLEX_BIN_DIR "/");
    TMainForm form({exeDir, {exeDir + QStringLiteral("Quillex")}});
    form.AllButtonMouseDown();
    for (auto _ : state)
        form.ApplyBookFilter();
}
BENCHMARK(BM_ApplyBookFilterAllBooks)->Unit(benchmark::kMillisecond);

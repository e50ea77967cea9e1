// Building the main window offscreen: the skin, the panels, the 200 rows and the
// first pick lists.
#include "window/MainForm.h"
#include "support/BenchProgramDir.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Each iteration constructs and destroys the whole form, so both costs fall inside the timing.
static void BM_BuildMainWindow(benchmark::State& state)
{
    const QString exeDir = BenchProgramDir::Path();
    for (auto _ : state) {
        TMainForm form({exeDir, {exeDir + QStringLiteral("Quillex")}});
        benchmark::DoNotOptimize(form.AbilityRowCount);
    }
}
BENCHMARK(BM_BuildMainWindow)->Unit(benchmark::kMillisecond);

// The form is built once and every title is added to SelectedBooks before the loop, so only the
// filter itself is timed.
static void BM_MainFormApplyBookFilterAllBooks(benchmark::State& state)
{
    const QString exeDir = BenchProgramDir::Path();
    TMainForm form({exeDir, {exeDir + QStringLiteral("Quillex")}});
    for (const QString& title : form.BookTitles)
        form.SelectedBooks.Add(title);
    for (auto _ : state)
        form.ApplyBookFilter();
}
BENCHMARK(BM_MainFormApplyBookFilterAllBooks)->Unit(benchmark::kMillisecond);

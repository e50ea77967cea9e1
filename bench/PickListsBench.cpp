// Rebuilding every pick list from the shipped game data, as a change of the book
// selection does.
#include "data/GameData.h"
#include "data/PickLists.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

// Read once, on the first call, and kept for the process; each benchmark calls it before its loop,
// so reading the file stays out of the timing.
const QStringList& ShippedLines()
{
    static const QStringList lines =
        GameData::ReadGameData(QStringLiteral(QUILLEX_BIN_DIR "/Quil1.dat"));
    return lines;
}

void RunFilter(benchmark::State& state, const SortedStringList& selected)
{
    // One PickLists for the whole run: each iteration rebuilds its lists in place from the same
    // lines and the same selection.
    PickLists lists;
    for (auto _ : state) {
        lists.ApplyBookFilter(ShippedLines(), selected, false);
        benchmark::DoNotOptimize(lists.DisciplineList().Count());
    }
}

} // namespace

static void BM_PickListsBookFilterAllBooks(benchmark::State& state)
{
    RunFilter(state, GameData::CollectBooks(ShippedLines()).BookTitles);
}
BENCHMARK(BM_PickListsBookFilterAllBooks)->Unit(benchmark::kMicrosecond);

static void BM_PickListsBookFilterDefaultBooks(benchmark::State& state)
{
    // The smaller default selection, measured against every title above.
    RunFilter(state, GameData::CollectBooks(ShippedLines()).SelectedBooks);
}
BENCHMARK(BM_PickListsBookFilterDefaultBooks)->Unit(benchmark::kMicrosecond);

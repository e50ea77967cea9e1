// Reading the shipped game data: the one read, the descrambling and the books.
#include "data/GameData.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

// Each iteration opens and reads the file anew, so the disk read, the descrambling and the book
// collection are all inside the timing.
static void BM_ReadShippedGameData(benchmark::State& state)
{
    const QString path = QStringLiteral(QUILLEX_BIN_DIR "/Quil1.dat");
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QStringList lines = GameData::Descramble(file.readAll());
        const GameData::BookLists books = GameData::CollectBooks(lines);
        benchmark::DoNotOptimize(books.BookTitles.Count());
    }
}
BENCHMARK(BM_ReadShippedGameData)->Unit(benchmark::kMicrosecond);

// The file is read and descrambled once before the loop, so only CheckGameData over the lines is
// timed.
static void BM_CheckShippedGameData(benchmark::State& state)
{
    QFile file(QStringLiteral(QUILLEX_BIN_DIR "/Quil1.dat"));
    file.open(QIODevice::ReadOnly);
    const QStringList lines = GameData::Descramble(file.readAll());
    for (auto _ : state)
        benchmark::DoNotOptimize(GameData::CheckGameData(lines));
}
BENCHMARK(BM_CheckShippedGameData)->Unit(benchmark::kMicrosecond);

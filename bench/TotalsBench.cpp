// The figures of characters worked out without a window, as exports and a
// folder of characters need them: 500 full records, each read from its file once
// before the timing, then totalled.
#include "data/GameDataSet.h"
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"
#include "character/CharacterTotals.h"

#include <QFile>
#include <benchmark/benchmark.h>

static void BM_TotalsOf500Characters(benchmark::State& state)
{
    const GameDataSet data = GameDataSet::Read(QStringLiteral(QUILLEX_BIN_DIR "/Quil1.dat"),
                                               QStringLiteral(QUILLEX_BIN_DIR "/no-books"));
    QFile file(QStringLiteral(QUILLEX_SOURCE_DIR "/tests/files/cases/current-full.qvx"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no character file");
        return;
    }
    const QStringList lines = SplitCharacterFile(file.readAll());
    std::vector<CharacterRecord> records(500, DefaultCharacter(QString()));
    for (std::size_t k = 0; k < records.size(); ++k) {
        ReadCharacterInto(records[k], lines, QStringLiteral("full.qvx"),
                          RowLeaders{PlaceholderRowName, QString()});
        records[k].Strength = 1 + int(k % 5); // no two alike in a row
    }
    const PickLists lists = data.ListsFor(records[0].SelectedBooks, records[0].ElderRules);
    const TotalsData totalsData{&lists};
    for (auto _ : state) {
        long long spent = 0;
        for (const CharacterRecord& record : records)
            spent += ComputeTotals(record, totalsData).FreebiesSpent;
        benchmark::DoNotOptimize(spent);
    }
}
BENCHMARK(BM_TotalsOf500Characters)->Unit(benchmark::kMillisecond);

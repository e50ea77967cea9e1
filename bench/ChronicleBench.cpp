// A chronicle of 500 characters: the folder read from a cold start (game data
// included), one changed file read again, and the roster of the folder as CSV
// by a whole headless run of Quillex.
#include "chronicle/ChronicleFolder.h"
#include "chronicle/Roster.h"
#include "files/CharacterFile.h"
#include "support/BenchProgramDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 500 files of full characters, each named differently; made once.
const QString& GeneratedFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        QFile source(QStringLiteral(QUILLEX_SOURCE_DIR "/tests/files/cases/experience.qvx"));
        source.open(QIODevice::ReadOnly);
        QStringList lines = SplitCharacterFile(source.readAll());
        for (int i = 0; i < 500; ++i) {
            lines[1] = QStringLiteral("Kindred %1").arg(i);
            QFile file(dir.filePath(QStringLiteral("c%1.qvx").arg(i, 3, 10, QChar(u'0'))));
            file.open(QIODevice::WriteOnly);
            file.write(CharacterFileBytes(lines));
        }
        made = true;
    }
    static const QString path = dir.path();
    return path;
}

std::shared_ptr<const GameDataSet> Data()
{
    return std::make_shared<const GameDataSet>(GameDataSet::Read(
        BenchProgramDir::Path() + QStringLiteral("Quil1.dat"), QStringLiteral("/nonexistent")));
}

} // namespace

static void BM_ChronicleOf500FromColdStart(benchmark::State& state)
{
    const QString folder = GeneratedFolder();
    for (auto _ : state) {
        ChronicleReader reader(Data());
        const std::vector<ChronicleRow> rows = ReadFolder(folder, reader);
        if (rows.size() != 500 || !rows.front().Readable())
            state.SkipWithError("the folder was not read");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ChronicleOf500FromColdStart)->Unit(benchmark::kMillisecond);

// The look at the folder after one file changed, and the reading of that file.
static void BM_OneChangedFileRefreshed(benchmark::State& state)
{
    const QString folder = GeneratedFolder();
    ChronicleReader reader(Data());
    FolderListing known = ListFolder(folder);
    reader.Read(known.keys().front()); // the pick lists as a reading left them
    for (auto _ : state) {
        const FolderChanges changes = CompareListings(known, ListFolder(folder));
        benchmark::DoNotOptimize(changes.Read.size());
        const ChronicleRow row = reader.Read(known.keys().front());
        benchmark::DoNotOptimize(row.Totals.FreebiesSpent);
    }
}
BENCHMARK(BM_OneChangedFileRefreshed)->Unit(benchmark::kMillisecond);

static void BM_RosterOf500AsCsvHeadless(benchmark::State& state)
{
    const QString folder = GeneratedFolder();
    const QString dir = BenchProgramDir::Path();
    const QString program = dir + QStringLiteral("Quillex");
    if (!QFile::exists(program))
        QFile::copy(QStringLiteral(QUILLEX_BIN_DIR "/Quillex"), program);
    QTemporaryDir out;
    for (auto _ : state) {
        QProcess process;
        process.start(program, {QStringLiteral("--export-roster"),
                                out.filePath(QStringLiteral("r.csv")), folder});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            state.SkipWithError("Quillex --export-roster failed");
    }
}
BENCHMARK(BM_RosterOf500AsCsvHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

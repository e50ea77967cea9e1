// Twenty house books of 200 entries each, as text books and as TOML: reading them from their
// folder, checking and merging them after the shipped data, and the book filter over the merged
// data with every book selected.
#include "data/GameData.h"
#include "data/HouseBooks.h"
#include "data/PickLists.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// ReadAndMerge flags the run as failed unless exactly this many books come back.
constexpr int BookCount = 20;

// Read on the first call and kept; ReadFolder and Merge both take these lines, so each iteration
// works against the same shipped data.
const QStringList& ShippedLines()
{
    static const QStringList lines =
        GameData::ReadGameData(QStringLiteral(QUILLEX_BIN_DIR "/Quil1.dat"));
    return lines;
}

// 200 entries: 20 clans, 40 disciplines of three powers, 40 talents, 20
// backgrounds, 40 merits and 40 flaws.
QStringList HouseBook(int b)
{
    // Both placeholders take the same padded number, so b = 7 gives "*9007House Book 007" and
    // every filled section of one book starts with the same marker.
    const QString marker = QStringLiteral("*9%1House Book %1").arg(b, 3, 10, QChar(u'0'));
    // One list per section; sections this book does not fill stay empty but still get their
    // terminator below.
    QStringList sections[GameData::SectionCount];
    auto entries = [&](int s, int count, auto&& record) {
        sections[s] << marker;
        for (int i = 0; i < count; ++i)
            sections[s] << record(i);
    };
    // The twenty bloodlines name "Art b-0" to "Art b-19", all of which appear among the forty arts
    // this book defines.
    entries(0, 20, [&](int i) {
        return QStringList{QStringLiteral("Bloodline %1-%2").arg(b).arg(i),
                           u"Animalism"_qs,
                           u"Fortitude"_qs,
                           QStringLiteral("Art %1-%2").arg(b).arg(i),
                           u"A bloodline of a house book."_qs,
                           u"A weakness of its own."_qs};
    });
    entries(11, 40, [&](int i) {
        return QStringList{QStringLiteral("Art %1-%2").arg(b).arg(i), u"1: Touch"_qs,
                           u"2: Grasp"_qs, u"3: Hold"_qs};
    });
    entries(4, 40, [&](int i) { return QStringList{QStringLiteral("Knack %1-%2").arg(b).arg(i)}; });
    entries(10, 20,
            [&](int i) { return QStringList{QStringLiteral("Holding %1-%2").arg(b).arg(i)}; });
    entries(13, 40,
            [&](int i) { return QStringList{QStringLiteral("Boon %1-%2 (2)").arg(b).arg(i)}; });
    entries(14, 40,
            [&](int i) { return QStringList{QStringLiteral("Bane %1-%2 (1)").arg(b).arg(i)}; });
    // Every section, empty or not, ends with "---", so the book keeps all SectionCount sections in
    // order.
    QStringList lines;
    for (const QStringList& section : sections)
        lines << section << u"---"_qs;
    return lines;
}

// The twenty books in a folder of their own, as text books or as TOML.
QString WriteBooks(QTemporaryDir& dir, bool toml)
{
    // The names run book00 to book19, the extension choosing the reader.
    for (int b = 0; b < BookCount; ++b) {
        const QString name = QStringLiteral("book%1.%2")
                                 .arg(b, 2, 10, QChar(u'0'))
                                 .arg(toml ? u"toml"_qs : u"txt"_qs);
        QFile file(dir.filePath(name));
        // The process stops rather than measure a partial set, which would fail the count check in
        // ReadAndMerge on every iteration.
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QString error;
        // Only ToToml can fill the error; the text path leaves it empty.
        file.write(toml ? HouseBooks::ToToml(HouseBook(b), error).toUtf8()
                        : HouseBooks::FileText(HouseBook(b)));
        if (!error.isEmpty())
            std::abort();
    }
    return dir.path();
}

// Each folder is written once on the first call and lives in its static QTemporaryDir until the
// program exits.
const QString& BooksFolder()
{
    static QTemporaryDir dir;
    static const QString path = WriteBooks(dir, false);
    return path;
}

const QString& TomlBooksFolder()
{
    static QTemporaryDir dir;
    static const QString path = WriteBooks(dir, true);
    return path;
}

} // namespace

// Shared by the text and TOML variants: every iteration reads, checks and merges the whole folder.
static void ReadAndMerge(benchmark::State& state, const QString& folder)
{
    for (auto _ : state) {
        const HouseBooks::Reading reading = HouseBooks::ReadFolder(folder, ShippedLines());
        if (reading.Books.size() != BookCount)
            state.SkipWithError("a benchmark book was skipped");
        const QStringList merged = HouseBooks::Merge(ShippedLines(), reading.Books);
        benchmark::DoNotOptimize(merged.size());
    }
}

static void BM_HouseBooksReadAndMergeTwenty(benchmark::State& state)
{
    ReadAndMerge(state, BooksFolder());
}
BENCHMARK(BM_HouseBooksReadAndMergeTwenty)->Unit(benchmark::kMillisecond);

// The same twenty books written in TOML: parsed, checked and merged.
static void BM_HouseBooksReadAndMergeTwentyToml(benchmark::State& state)
{
    ReadAndMerge(state, TomlBooksFolder());
}
BENCHMARK(BM_HouseBooksReadAndMergeTwentyToml)->Unit(benchmark::kMillisecond);

static void BM_HouseBooksFilterEveryBookSelected(benchmark::State& state)
{
    const HouseBooks::Reading reading = HouseBooks::ReadFolder(BooksFolder(), ShippedLines());
    const QStringList merged = HouseBooks::Merge(ShippedLines(), reading.Books);
    // The titles come from the merged lines, so the shipped books and all twenty house books are
    // selected together.
    const SortedStringList all = GameData::CollectBooks(merged).BookTitles;
    PickLists lists;
    // The filter runs again on the same PickLists each time; the counters show the list sizes left
    // by the last run.
    for (auto _ : state) {
        lists.ApplyBookFilter(merged, all, false);
        benchmark::DoNotOptimize(lists.DisciplineList().Count());
    }
    state.counters["disciplines"] = lists.DisciplineList().Count();
    state.counters["merits"] = lists.MeritList().Count();
}
BENCHMARK(BM_HouseBooksFilterEveryBookSelected)->Unit(benchmark::kMillisecond);

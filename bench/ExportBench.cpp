// The exports: the sheet as a PDF, the character as Markdown, and a whole
// headless run of Quillex --export-pdf as a script starts it.
#include "files/RecordTarget.h"
#include "platform/WholeFile.h"
#include "export/PdfExport.h"
#include "export/SheetMarkdown.h"
#include "support/BenchProgramDir.h"
#include "tests/print/SampleCharacter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

// The sheet page alone, as "Save as PDF..." with only Sheet ticked makes it.
static void BM_PdfOfTheSheet(benchmark::State& state)
{
    const SheetPageData data =
        state.range(0) ? SampleCharacter::Longest() : SampleCharacter::Full();
    const QTextDocument notes;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        WritePdf(buffer, data, notes, {true, false, QPageSize::A4}, &error);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PdfOfTheSheet)->Arg(0)->Arg(1)->ArgName("longest")->Unit(benchmark::kMillisecond);

// Every list at its longest and 10 KB of notes.
static void BM_MarkdownOfTheCharacter(benchmark::State& state)
{
    SheetText text;
    text.Sheet = SampleCharacter::Longest();
    text.Notes = SampleCharacter::LongNotes();
    for (auto _ : state) {
        QString markdown = SheetMarkdown(text);
        benchmark::DoNotOptimize(markdown.data());
    }
}
BENCHMARK(BM_MarkdownOfTheCharacter)->Unit(benchmark::kMillisecond);

// The program started in a program directory of its own, reading a full
// character file and writing the PDF of its sheet and notes (or its text), until
// it exits.
static void HeadlessExportProcess(benchmark::State& state, const QString& option,
                                  const QString& output)
{
    const QString dir = BenchProgramDir::Path();
    const QString program = dir + QStringLiteral("Quillex");
    if (!QFile::exists(program))
        QFile::copy(QStringLiteral(QUILLEX_BIN_DIR "/Quillex"), program);
    const QString input = QStringLiteral(QUILLEX_SOURCE_DIR "/tests/files/cases/current-full.qvx");
    QTemporaryDir out;
    for (auto _ : state) {
        QProcess process;
        process.start(program, {option, out.filePath(output), input});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}

static void BM_HeadlessPdfExportProcess(benchmark::State& state)
{
    HeadlessExportProcess(state, QStringLiteral("--export-pdf"), QStringLiteral("a.pdf"));
}
BENCHMARK(BM_HeadlessPdfExportProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_HeadlessTextExportProcess(benchmark::State& state)
{
    HeadlessExportProcess(state, QStringLiteral("--export-text"), QStringLiteral("a.md"));
}
BENCHMARK(BM_HeadlessTextExportProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A character file at the size cap of what Quillex reads, nearly all of it
// notes: one paragraph of about 70 letters a line, as long notes are written.
static QString FileAtTheCap(const QTemporaryDir& dir)
{
    QFile source(QStringLiteral(QUILLEX_SOURCE_DIR "/tests/files/cases/current-full.qvx"));
    source.open(QIODevice::ReadOnly);
    const RowLeaders leaders{PlaceholderRowName, QString()};
    CharacterRecord record = DefaultCharacter(QString());
    ReadCharacterInto(record, SplitCharacterFile(source.readAll()), source.fileName(), leaders);
    record.Notes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n";
    const QByteArray line = "\\pard The haven under the old mill floods each spring; "
                            "Mara keeps her ledgers dry.\\par\r\n";
    const qsizetype room = CharacterFileCap - CharacterFileBytes(WriteCharacter(record)).size() - 8;
    record.Notes.reserve(room);
    while (record.Notes.size() + line.size() < room)
        record.Notes += line;
    record.Notes += "}\r\n";
    const QString path = dir.filePath(QStringLiteral("at-the-cap.qvx"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(CharacterFileBytes(WriteCharacter(record)));
    return path;
}

// The headless export of a file at the cap, PDF (sheet and notes) and text.
static void BM_HeadlessExportAtTheCap(benchmark::State& state)
{
    const QString dir = BenchProgramDir::Path();
    const QString program = dir + QStringLiteral("Quillex");
    if (!QFile::exists(program))
        QFile::copy(QStringLiteral(QUILLEX_BIN_DIR "/Quillex"), program);
    QTemporaryDir out;
    const QString input = FileAtTheCap(out);
    state.counters["bytes"] = double(QFileInfo(input).size());
    const bool pdf = state.range(0) == 1;
    for (auto _ : state) {
        QProcess process;
        process.start(
            program, {pdf ? QStringLiteral("--export-pdf") : QStringLiteral("--export-text"),
                      out.filePath(pdf ? QStringLiteral("a.pdf") : QStringLiteral("a.md")), input});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}
BENCHMARK(BM_HeadlessExportAtTheCap)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pdf")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

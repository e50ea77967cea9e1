// Reading and writing a 100 KB rich-text document of the kind the notes hold:
// paragraphs of mixed formats, fonts and alignments, with code-page escapes and
// characters outside the code page.
#include "platform/Rtf.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Appends the same paragraph after a fixed header until the size reaches targetSize, so the result
// ends at or just past that size, and then closes the outer group.
QByteArray NotesDocument(qsizetype targetSize)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl"
                     "{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset0 Arial;}"
                     "{\\f2\\fnil\\fcharset204 Arial CYR;}}\r\n"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
                     "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";
    const char* aligns[] = {"", "\\qc", "\\qr", "\\qj"};
    for (int n = 0; rtf.size() < targetSize; ++n) {
        rtf += "\\pard";
        // Alignment cycles with n % 4: paragraph 0 is left, 1 centred, 2 right, 3 justified, and 4
        // left again.
        rtf += aligns[n % 4];
        rtf += "\\f0\\fs20 The haven lies below the old caf\\'e9 on the river, ";
        rtf += "\\b reached\\b0  through a \\i locked\\i0  cellar door\\tab and a ";
        rtf += "\\ul narrow\\ulnone  stair. \\cf1\\f1\\fs24 Warning:\\cf0\\f0\\fs20  the ";
        rtf += "sire \\u8364? owes \\f2\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f0  twelve boons\\line ";
        rtf += "{\\cf2 and keeps a ledger of them} \\u-3913?\\'85\\par\r\n";
    }
    return rtf + "}\r\n";
}

void BM_ReadRtf100K(benchmark::State& state)
{
    // Built once, outside the timing; each iteration parses it into a fresh document.
    const QByteArray rtf = NotesDocument(100 * 1024);
    for (auto _ : state) {
        QTextDocument doc;
        Rtf::Read(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    // Throughput is counted on the input bytes.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtf100K)->Unit(benchmark::kMillisecond);

void BM_WriteRtf100K(benchmark::State& state)
{
    QTextDocument doc;
    // The document is read once; only writing it is timed.
    Rtf::Read(NotesDocument(100 * 1024), doc);
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray rtf = Rtf::Write(doc);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    // Uses the size of the last write; every write is of the same unchanged document.
    state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(BM_WriteRtf100K)->Unit(benchmark::kMillisecond);

} // namespace

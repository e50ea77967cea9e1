// The chronicle's commands run from a script: the roster of a folder and a
// group award, as a separate process with no display.
#include "print/PdfFacts.h"
#include "support/ProgramDir.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct ProcessRun
{
    int ExitCode = -1;
    QStringList ErrorLines;
};

class HeadlessChronicle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(TestData::BinPath(u"Quillex"_qs), Program));
        QFile::setPermissions(Program, QFile::permissions(Program) | QFile::ExeOwner);
        ASSERT_TRUE(QDir(Dir.Path()).mkdir(u"chronicle"_qs));
        for (const auto& [from, to] : {std::pair{u"current-full.qvx"_qs, u"mara.qvx"_qs},
                                       std::pair{u"experience.qvx"_qs, u"ledger.qvx"_qs},
                                       std::pair{u"v1.5-future.qvx"_qs, u"future.qvx"_qs}})
            TestData::WriteFile(Chronicle(to), TestData::ReadFile(TestData::SourcePath(
                                                   u"tests/files/cases/"_qs + from)));
    }

    QString Chronicle(const QString& name = QString()) const
    {
        return Dir.File(u"chronicle/"_qs + name);
    }

    ProcessRun Quillex(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DISPLAY"_qs);
        env.remove(u"WAYLAND_DISPLAY"_qs);
        env.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
        env.insert(u"XDG_DATA_HOME"_qs, Dir.File(u"data"_qs));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(Program, arguments);
        ProcessRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.ErrorLines =
            QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    ProgramDir Dir;
    QString Program = Dir.File(u"Quillex"_qs);
};

TEST_F(HeadlessChronicle, RostersOfAFolderInEachFormat)
{
    const ProcessRun csv = Quillex({u"--export-roster"_qs, Dir.File(u"r.csv"_qs), Chronicle()});
    EXPECT_EQ(csv.ExitCode, 0) << csv.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(csv.ErrorLines.isEmpty());
    const QStringList lines =
        QString::fromUtf8(TestData::ReadFile(Dir.File(u"r.csv"_qs))).split(u"\r\n"_qs);
    ASSERT_EQ(lines.size(), 5); // header, three files, the empty end
    EXPECT_TRUE(lines[0].startsWith(u"file,name,player,clan,generation,"_qs));
    EXPECT_TRUE(lines[1].startsWith(u"future.qvx,"_qs));
    EXPECT_TRUE(lines[1].endsWith(u",unreadable: a newer version (1.5)"_qs));
    EXPECT_TRUE(lines[3].startsWith(u"mara.qvx,Mara Voss,Jo,Brujah,"_qs)) << lines[3].toStdString();

    const ProcessRun md = Quillex({u"--export-roster=" + Dir.File(u"r.md"_qs), Chronicle()});
    EXPECT_EQ(md.ExitCode, 0);
    EXPECT_TRUE(
        QString::fromUtf8(TestData::ReadFile(Dir.File(u"r.md"_qs))).contains(u"| Mara Voss |"_qs));

    const ProcessRun pdf = Quillex({u"--export-roster"_qs, Dir.File(u"r.pdf"_qs), Chronicle()});
    EXPECT_EQ(pdf.ExitCode, 0) << pdf.ErrorLines.join(u'\n').toStdString();
    if (PdfFacts::ToolsAvailable()) {
        EXPECT_EQ(PdfFacts::ReadInfo(Dir.File(u"r.pdf"_qs)).Pages, 1);
        const QString text = PdfFacts::Text(Dir.File(u"r.pdf"_qs));
        EXPECT_TRUE(text.contains(u"Mara Voss"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"newer version"_qs));
    }
}

TEST_F(HeadlessChronicle, FailuresOfTheRosterAndTheAward)
{
    const struct
    {
        const char* What;
        QStringList Arguments;
        int ExitCode;
        const char16_t* Said;
    } cases[] = {
        {"no such folder",
         {u"--export-roster"_qs, Dir.File(u"r.csv"_qs), Dir.File(u"nowhere"_qs)},
         3,
         u"does not exist"},
        {"a file for a folder",
         {u"--export-roster"_qs, Dir.File(u"r.csv"_qs), Chronicle(u"mara.qvx"_qs)},
         3,
         u"not a readable folder"},
        {"an output in a missing folder",
         {u"--export-roster"_qs, Dir.File(u"no/r.csv"_qs), Chronicle()},
         5,
         u"cannot write"},
        {"an unknown format",
         {u"--export-roster"_qs, Dir.File(u"r.xls"_qs), Chronicle()},
         2,
         u".csv, .md or .pdf"},
        {"an award without a note",
         {u"--award"_qs, u"3"_qs, Chronicle(u"mara.qvx"_qs)},
         2,
         u"--note"},
        {"an award of no amount",
         {u"--award"_qs, u"0"_qs, u"--note"_qs, u"x"_qs, Chronicle(u"mara.qvx"_qs)},
         2,
         u"not 0"},
        {"an award with a wrong date",
         {u"--award"_qs, u"2"_qs, u"--note"_qs, u"x"_qs, u"--date"_qs, u"14/03/2026"_qs,
          Chronicle(u"mara.qvx"_qs)},
         2,
         u"YYYY-MM-DD"},
        {"an award to no file",
         {u"--award"_qs, u"2"_qs, u"--note"_qs, u"x"_qs},
         2,
         u"name the character files"},
    };
    const QByteArray mara = TestData::ReadFile(Chronicle(u"mara.qvx"_qs));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ProcessRun run = Quillex(c.Arguments);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        ASSERT_FALSE(run.ErrorLines.isEmpty());
        EXPECT_TRUE(run.ErrorLines.front().contains(QString::fromUtf16(c.Said)))
            << run.ErrorLines.front().toStdString();
    }
    EXPECT_EQ(TestData::ReadFile(Chronicle(u"mara.qvx"_qs)), mara);
    EXPECT_FALSE(QFile::exists(Dir.File(u"r.csv"_qs)));
}

// Each file that cannot take the award is named; the others are written.
TEST_F(HeadlessChronicle, AnAwardWritesWhatItCanAndNamesTheRest)
{
    const QByteArray future = TestData::ReadFile(Chronicle(u"future.qvx"_qs));
    // Names that are no regular file: a FIFO no one writes and endless bytes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Chronicle(u"fifo.qvx"_qs)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, Chronicle(u"zero.qvx"_qs)));
    const ProcessRun run = Quillex(
        {u"--award=-2"_qs, u"--note"_qs, u"Frenzy, at the feast"_qs, u"--date"_qs, u"2026-03-14"_qs,
         Chronicle(u"mara.qvx"_qs), Chronicle(u"future.qvx"_qs), Chronicle(u"ledger.qvx"_qs),
         Chronicle(u"gone.qvx"_qs), Chronicle(u"fifo.qvx"_qs), Chronicle(u"zero.qvx"_qs)});
    EXPECT_EQ(run.ExitCode, 7);
    ASSERT_EQ(run.ErrorLines.size(), 4) << run.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(run.ErrorLines[0].contains(u"future.qvx\": a newer version"_qs));
    EXPECT_TRUE(run.ErrorLines[1].contains(u"gone.qvx\": cannot be read"_qs));
    EXPECT_TRUE(run.ErrorLines[2].contains(u"fifo.qvx\": not a regular file"_qs));
    EXPECT_TRUE(run.ErrorLines[3].contains(u"zero.qvx\": not a regular file"_qs));
    EXPECT_FALSE(QFileInfo(Chronicle(u"fifo.qvx"_qs)).isFile()) << "the FIFO was replaced";
    EXPECT_EQ(TestData::ReadFile(Chronicle(u"future.qvx"_qs)), future);
    for (const QString& name : {u"mara.qvx"_qs, u"ledger.qvx"_qs})
        EXPECT_TRUE(TestData::ReadFile(Chronicle(name))
                        .contains("2026-03-14\r\n-2\r\nFrenzy, at the feast\r\n"))
            << name.toStdString();

    const ProcessRun clean =
        Quillex({u"--award"_qs, u"1"_qs, u"--note"_qs, u""_qs, Chronicle(u"mara.qvx"_qs)});
    EXPECT_EQ(clean.ExitCode, 0);
    EXPECT_TRUE(clean.ErrorLines.isEmpty());
}

} // namespace

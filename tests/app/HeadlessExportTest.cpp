// Quillex run from a script: the export options, as a separate process with no
// display, its exit code, its standard error and the file it leaves.
#include "print/PdfFacts.h"
#include "support/ProgramDir.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds what one run left behind. ExitCode stays -1 when the process did not finish in time, and
// is -2 when it did not exit normally. ErrorLines is standard error split at newlines, with empty
// lines dropped.
struct ProcessRun
{
    int ExitCode = -1;
    QString Out;
    QStringList ErrorLines;
};

class HeadlessExportTest : public ::testing::Test
{
protected:
    // Copies the built program into the test's own directory, so that directory is the program's
    // directory too. Tests can then remove its files, such as the game data, without touching the
    // build. The owner's execute permission is added to the copy.
    void SetUp() override
    {
        const QString program = Dir.File(u"Quillex"_qs);
        ASSERT_TRUE(QFile::copy(TestData::BinPath(u"Quillex"_qs), program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    }

    QString Case(const QString& name) const
    {
        return TestData::SourcePath(u"tests/files/cases/"_qs + name);
    }
    QString Out(const QString& name) const { return Dir.File(name); }

    // Runs Quillex with no display to be had: no DISPLAY, and a platform that
    // would need one, which the program must replace by the offscreen one itself.
    // Each of extra is NAME=VALUE for the environment.
    ProcessRun Quillex(const QStringList& arguments, const QStringList& extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DISPLAY"_qs);
        env.remove(u"WAYLAND_DISPLAY"_qs);
        env.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
        for (const QString& pair : extra)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(Program, arguments);
        ProcessRun run;
        // After 60 seconds the run is given up and returned with ExitCode -1 and no output.
        if (!process.waitForFinished(60000))
            return run;
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.ErrorLines =
            QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    ProgramDir Dir;
    // Changed only for the duration of one run in the write-limit test, then set back.
    QString Program = Dir.File(u"Quillex"_qs); // what Quillex() starts
};

TEST_F(HeadlessExportTest, APdfAndATextOfACharacterFile)
{
    const ProcessRun pdf = Quillex({u"--export-pdf"_qs, Out(u"sheet.pdf"_qs), u"--sheet-only"_qs,
                                    Case(u"current-full.qvx"_qs)});
    EXPECT_EQ(pdf.ExitCode, 0);
    EXPECT_TRUE(pdf.ErrorLines.isEmpty()) << pdf.ErrorLines.join(u'\n').toStdString();
    // The PDF's title, page count and text are checked only where poppler's tools are installed;
    // the exit code and standard error are checked everywhere.
    if (PdfFacts::ToolsAvailable()) {
        const PdfFacts::Info info = PdfFacts::ReadInfo(Out(u"sheet.pdf"_qs));
        EXPECT_EQ(info.Title, u"Mara Voss"_qs);
        EXPECT_EQ(info.Pages, 1);
        const QString text = PdfFacts::Text(Out(u"sheet.pdf"_qs));
        EXPECT_TRUE(text.contains(u"Brujah"_qs));
        EXPECT_TRUE(text.contains(u"Swimming"_qs)); // an ability the file added
    }

    const ProcessRun md =
        Quillex({u"--export-text"_qs, Out(u"mara.md"_qs), Case(u"current-full.qvx"_qs)});
    EXPECT_EQ(md.ExitCode, 0);
    EXPECT_TRUE(md.ErrorLines.isEmpty()) << md.ErrorLines.join(u'\n').toStdString();
    const QString text = QString::fromUtf8(TestData::ReadFile(Out(u"mara.md"_qs)));
    EXPECT_TRUE(text.startsWith(u"# Mara Voss\n"_qs));
    EXPECT_TRUE(text.contains(u"- **Clan:** Brujah\n"_qs));
    // Worked out by the sheet as the window shows it: the standard ability
    // names from the game data, the virtues of the file's rules, the freebies.
    EXPECT_TRUE(text.contains(u"- Alertness ●○○○○ 1\n"_qs));
    EXPECT_TRUE(text.contains(u"- Callousness ●●●○○ 3\n"_qs));
    EXPECT_TRUE(text.contains(u"- Freebies 92 of 21 spent\n"_qs));
    EXPECT_TRUE(text.endsWith(u"\n## Notes\n\nCafé notes\n"_qs));
}

TEST_F(HeadlessExportTest, AFoundryActorOfACharacterFile)
{
    const ProcessRun run =
        Quillex({u"--export-foundry"_qs, Out(u"mara.json"_qs), Case(u"current-full.qvx"_qs)});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.ErrorLines.isEmpty()) << run.ErrorLines.join(u'\n').toStdString();
    QJsonParseError error;
    const QJsonObject actor =
        QJsonDocument::fromJson(TestData::ReadFile(Out(u"mara.json"_qs)), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(actor.value(u"name"_qs), u"Mara Voss"_qs);
    EXPECT_EQ(actor.value(u"type"_qs), u"Vampire"_qs);
    const QJsonObject system = actor.value(u"system"_qs).toObject();
    EXPECT_EQ(system.value(u"clan"_qs), u"wod.bio.vampire.brujah"_qs);
    EXPECT_EQ(system.value(u"generation"_qs), 11);
    // The names of the basic rows come from the program's game data.
    EXPECT_EQ(system.value(u"abilities"_qs)
                  .toObject()
                  .value(u"alertness"_qs)
                  .toObject()
                  .value(u"value"_qs),
              1);

    // An old file says its warning, as the other exports do.
    const ProcessRun old =
        Quillex({u"--export-foundry"_qs, Out(u"old.json"_qs), Case(u"alpha.qvx"_qs)});
    EXPECT_EQ(old.ExitCode, 0);
    EXPECT_EQ(old.ErrorLines.size(), 1);
}

TEST_F(HeadlessExportTest, AnOldVersionIsReadWithItsWarningOnOneLine)
{
    const ProcessRun run = Quillex({u"--export-text"_qs, Out(u"old.md"_qs), Case(u"alpha.qvx"_qs)});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.ErrorLines.size(), 1) << run.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(run.ErrorLines[0].startsWith(
        u"Quillex: warning: Legacy dataformat (0.9 alpha): File \"alpha.qvx\""_qs))
        << run.ErrorLines[0].toStdString();
    EXPECT_TRUE(QFile::exists(Out(u"old.md"_qs)));
}

TEST_F(HeadlessExportTest, EachFailureSaysOneLineExitsNonZeroAndLeavesTheOutputAlone)
{
    // These serve as inputs and outputs that are not regular files: a folder named like a
    // character file, and a folder that blocks an output name.
    QDir(Dir.Path()).mkdir(u"folder.qvx"_qs);
    QDir(Dir.Path()).mkdir(u"taken"_qs);
    // Names that must not be read: a FIFO no one writes (an open that waited
    // would never return), endless bytes, and a file past the cap.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Out(u"fifo.qvx"_qs)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, Out(u"zero.qvx"_qs)));
    {
        QFile huge(Out(u"huge.qvx"_qs));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(TestData::ReadFile(Case(u"current-full.qvx"_qs)));
        // The file starts with a real character and is zero-filled to one byte over 16 MiB, so
        // only its size can cause the refusal.
        ASSERT_TRUE(huge.resize(16 * 1024 * 1024 + 1));
    }
    // Exit 3 is for input that cannot be read at all, and 4 for input that is read but refused.
    // For every export option, the output file first holds "old" and must still hold it
    // afterwards.
    const struct
    {
        const char* What;
        QStringList Arguments;
        int ExitCode;
        const char16_t* Says;
    } cases[] = {
        {"missing input", {Case(u"no-such-file.qvx"_qs)}, 3, u"cannot read"},
        {"input is a folder", {Dir.File(u"folder.qvx"_qs)}, 3, u"it is a folder"},
        {"input is a FIFO", {Out(u"fifo.qvx"_qs)}, 3, u"fifo.qvx\": not a regular file"},
        {"input is a device", {Out(u"zero.qvx"_qs)}, 3, u"zero.qvx\": not a regular file"},
        {"input past the cap",
         {Out(u"huge.qvx"_qs)},
         3,
         u"huge.qvx\": too large (more than 16 MB)"},
        {"not a character file", {Case(u"foreign-text.qvx"_qs)}, 4, u"is not a character file"},
        {"damaged file", {Case(u"cut-in-ability-rows.qvx"_qs)}, 4, u"is damaged: line 46"},
    };
    const QString kept = Out(u"kept.out"_qs);
    for (const auto& c : cases) {
        for (const QString& option :
             {u"--export-pdf"_qs, u"--export-text"_qs, u"--export-foundry"_qs}) {
            TestData::WriteFile(kept, "old");
            const ProcessRun run = Quillex(QStringList{option, kept} + c.Arguments);
            EXPECT_EQ(run.ExitCode, c.ExitCode) << c.What;
            ASSERT_EQ(run.ErrorLines.size(), 1) << c.What;
            EXPECT_TRUE(run.ErrorLines[0].startsWith(u"Quillex: "_qs)) << c.What;
            EXPECT_TRUE(run.ErrorLines[0].contains(QString::fromUtf16(c.Says)))
                << c.What << ": " << run.ErrorLines[0].toStdString();
            EXPECT_EQ(TestData::ReadFile(kept), QByteArray("old")) << c.What;
        }
    }

    // Outputs that cannot be written: nothing appears, no temporary file is left.
    for (const QString& out : {Out(u"no/such/folder/out.pdf"_qs), Out(u"taken"_qs)}) {
        for (const QString& option :
             {u"--export-pdf"_qs, u"--export-text"_qs, u"--export-foundry"_qs}) {
            const QStringList before = QDir(Dir.Path()).entryList(QDir::Files);
            const ProcessRun run = Quillex({option, out, Case(u"current-full.qvx"_qs)});
            EXPECT_EQ(run.ExitCode, 5) << out.toStdString();
            ASSERT_EQ(run.ErrorLines.size(), 1) << out.toStdString();
            EXPECT_TRUE(run.ErrorLines[0].startsWith(u"Quillex: cannot write"_qs))
                << run.ErrorLines[0].toStdString();
            EXPECT_FALSE(QFileInfo(out).isFile());
            EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files), before);
        }
    }

    // With no character file the run exits 2 and prints two lines: the error, then the usage line
    // that points to --help.
    for (const QString& option :
         {u"--export-pdf"_qs, u"--export-text"_qs, u"--export-foundry"_qs}) {
        const ProcessRun wrong = Quillex({option, Out(u"x.out"_qs)});
        EXPECT_EQ(wrong.ExitCode, 2);
        ASSERT_EQ(wrong.ErrorLines.size(), 2);
        EXPECT_TRUE(wrong.ErrorLines[0].startsWith(u"Quillex: "_qs));
        EXPECT_TRUE(wrong.ErrorLines[1].startsWith(u"Usage: "_qs));
        EXPECT_TRUE(wrong.ErrorLines[1].contains(u"--help"_qs));
        EXPECT_FALSE(QFile::exists(Out(u"x.out"_qs)));
    }
}

// Each of these lines must exit 2 with an error and the usage line, and write nothing to standard
// output.
TEST_F(HeadlessExportTest, AWrongOptionNeverOpensTheWindowNorNamesAFile)
{
    // The window would need a display, and this run has none: a line that
    // reached it would abort or say "no display" and exit 1, not 2.
    const QString good = Case(u"current-full.qvx"_qs);
    const QStringList lines[] = {
        {u"--EXPORT-PDF"_qs, Out(u"x.pdf"_qs), good},
        {u"--sheet-only"_qs},
        {u"--bogus"_qs},
        {u"--export-json"_qs, Out(u"x.json"_qs), good},
        {u"--export-pdf"_qs, u"--sheet-only"_qs, good},
        {u"-export.qvx"_qs},
    };
    for (const QStringList& arguments : lines) {
        const ProcessRun run = Quillex(arguments);
        const std::string line = arguments.join(u' ').toStdString();
        EXPECT_EQ(run.ExitCode, 2) << line;
        ASSERT_EQ(run.ErrorLines.size(), 2)
            << line << ": " << run.ErrorLines.join(u'|').toStdString();
        EXPECT_TRUE(run.ErrorLines[1].startsWith(u"Usage: Quillex"_qs)) << line;
        EXPECT_TRUE(run.Out.isEmpty()) << line;
    }
    // No file named after an option, or after the asked-for output, may appear here or in the
    // current directory.
    EXPECT_EQ(QDir(Dir.Path()).entryList({u"-*"_qs, u"x.*"_qs}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(u"--sheet-only"_qs));

    // The usual "--option=value" works as "--option value".
    const ProcessRun joined = Quillex({u"--export-pdf="_qs + Out(u"joined.pdf"_qs), good});
    EXPECT_EQ(joined.ExitCode, 0) << joined.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(TestData::ReadFile(Out(u"joined.pdf"_qs)).startsWith("%PDF"));
}

// Both with no arguments and with a file to open, the run needs the window. Without a display it
// must exit 1 with exactly this single line.
TEST_F(HeadlessExportTest, TheWindowWithoutADisplaySaysSoOnOneLine)
{
    for (const QStringList& arguments :
         {QStringList{}, QStringList{Case(u"current-full.qvx"_qs)}}) {
        const ProcessRun run = Quillex(arguments);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.ErrorLines,
                  QStringList{u"Quillex: no display: set DISPLAY or use the export options"_qs});
    }
}

// The output is named six ways: the absolute path, "./mara.qvx", the bare name with the current
// directory set to the test folder, a symbolic link, a hard link, and a path through "..". Each
// one must exit 2, and the character file must keep its bytes.
TEST_F(HeadlessExportTest, TheCharacterFileIsNeverItsOwnOutput)
{
    // Copies of a character, and names that lead to them: the same path, a
    // relative one, a link and a hard link.
    const QString file = Out(u"mara.qvx"_qs);
    const QByteArray character = TestData::ReadFile(Case(u"current-full.qvx"_qs));
    TestData::WriteFile(file, character);
    ASSERT_TRUE(QFile::link(file, Out(u"link.pdf"_qs)));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(Out(u"hard.pdf"_qs)).constData()),
              0);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Dir.Path());
    const QStringList outputs = {file,
                                 u"./mara.qvx"_qs,
                                 u"mara.qvx"_qs,
                                 Out(u"link.pdf"_qs),
                                 Out(u"hard.pdf"_qs),
                                 Dir.Path() + u"../"_qs + QDir(Dir.Path()).dirName() +
                                     u"/mara.qvx"_qs};
    for (const QString& output : outputs) {
        for (const QString& option : {u"--export-pdf"_qs, u"--export-text"_qs}) {
            const ProcessRun run = Quillex({option, output, file});
            EXPECT_EQ(run.ExitCode, 2) << output.toStdString();
            ASSERT_EQ(run.ErrorLines.size(), 1) << output.toStdString();
            EXPECT_TRUE(run.ErrorLines[0].contains(u"is the character file itself"_qs))
                << run.ErrorLines[0].toStdString();
            EXPECT_EQ(TestData::ReadFile(file), character) << output.toStdString();
        }
    }
    QDir::setCurrent(previous);
}

// "-" and /dev/stdout both put the export on standard output, and "-" must never become a file of
// that name.
TEST_F(HeadlessExportTest, OutputsThatAreNotPlainFiles)
{
    const QString good = Case(u"current-full.qvx"_qs);
    // "-" and /dev/stdout: the Markdown on standard output, no file named "-".
    for (const QString& out : {u"-"_qs, u"/dev/stdout"_qs}) {
        const ProcessRun run = Quillex({u"--export-text"_qs, out, good});
        EXPECT_EQ(run.ExitCode, 0) << out.toStdString() << run.ErrorLines.join(u'\n').toStdString();
        EXPECT_TRUE(run.ErrorLines.isEmpty()) << out.toStdString();
        EXPECT_TRUE(run.Out.startsWith(u"# Mara Voss\n"_qs)) << out.toStdString();
    }
    const ProcessRun pdf = Quillex({u"--export-pdf"_qs, u"-"_qs, good});
    EXPECT_EQ(pdf.ExitCode, 0);
    EXPECT_TRUE(pdf.Out.startsWith(u"%PDF"_qs));
    EXPECT_FALSE(QFile::exists(Dir.File(u"-"_qs)));
}

// The shell ignores SIGXFSZ, limits file size with ulimit, then execs Quillex, which it receives
// as $0 followed by the options. A write past the limit therefore fails instead of killing the
// process. The run must exit 5, end its one error line with the system's "File too large", keep
// "old" in the file, and leave no other kept* file.
TEST_F(HeadlessExportTest, AWriteCutShortGivesTheSystemsReasonAndKeepsTheOldFile)
{
    // A file-size limit stops the write half-way, as a full disk does (and,
    // unlike writing to /dev/full as root, risks nothing if the program got
    // it wrong and renamed its temporary file over the device).
    const QString kept = Out(u"kept.out"_qs);
    for (const QString& option : {u"--export-pdf"_qs, u"--export-text"_qs}) {
        TestData::WriteFile(kept, "old");
        Program = u"/bin/sh"_qs;
        const ProcessRun run =
            Quillex({u"-c"_qs, u"trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""_qs,
                     Dir.File(u"Quillex"_qs), option, kept, Case(u"current-full.qvx"_qs)});
        Program = Dir.File(u"Quillex"_qs);
        EXPECT_EQ(run.ExitCode, 5) << option.toStdString();
        ASSERT_EQ(run.ErrorLines.size(), 1) << option.toStdString();
        EXPECT_TRUE(run.ErrorLines[0].endsWith(u": File too large"_qs))
            << run.ErrorLines[0].toStdString();
        EXPECT_EQ(TestData::ReadFile(kept), QByteArray("old"));
        EXPECT_EQ(QDir(Dir.Path()).entryList({u"kept*"_qs}, QDir::Files),
                  QStringList{u"kept.out"_qs});
    }
}

TEST_F(HeadlessExportTest, NotesOnlyOfACharacterWithoutNotesWritesNothing)
{
    // A notes-only PDF of a character without notes exits 6 and creates no file.
    const ProcessRun run = Quillex(
        {u"--export-pdf"_qs, Out(u"notes.pdf"_qs), u"--notes-only"_qs, Case(u"notes-none.qvx"_qs)});
    EXPECT_EQ(run.ExitCode, 6);
    ASSERT_EQ(run.ErrorLines.size(), 1);
    EXPECT_TRUE(run.ErrorLines[0].contains(u"has no notes"_qs)) << run.ErrorLines[0].toStdString();
    EXPECT_FALSE(QFile::exists(Out(u"notes.pdf"_qs)));
}

TEST_F(HeadlessExportTest, AWarningSaysWarningOnce)
{
    const ProcessRun run =
        Quillex({u"--export-text"_qs, Out(u"x.md"_qs), Case(u"experience-damaged.qvx"_qs)});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.ErrorLines.size(), 1);
    EXPECT_TRUE(run.ErrorLines[0].startsWith(u"Quillex: warning: The experience section"_qs))
        << run.ErrorLines[0].toStdString();
    // "arning" is counted so that both "Warning" and "warning" count; the line must hold the word
    // just once.
    EXPECT_EQ(run.ErrorLines[0].count(u"arning"_qs), 1);
}

// LC_ALL is set empty so that it does not override LC_PAPER. The page width then follows LC_PAPER,
// or LANG when LC_PAPER is empty: 612 points for en_US and 595 for de_DE, each within one point.
TEST_F(HeadlessExportTest, ThePaperFollowsLcPaper)
{
    if (!PdfFacts::ToolsAvailable())
        GTEST_SKIP() << "poppler's tools are missing";
    const struct
    {
        QStringList Environment;
        int Width; // points
    } cases[] = {
        {{u"LC_ALL="_qs, u"LANG=en_GB.UTF-8"_qs, u"LC_PAPER=en_US.UTF-8"_qs}, 612},
        {{u"LC_ALL="_qs, u"LANG=en_US.UTF-8"_qs, u"LC_PAPER=de_DE.UTF-8"_qs}, 595},
        {{u"LC_ALL="_qs, u"LANG=en_US.UTF-8"_qs, u"LC_PAPER="_qs}, 612},
    };
    for (const auto& c : cases) {
        const QString out = Out(u"paper.pdf"_qs);
        const ProcessRun run =
            Quillex({u"--export-pdf"_qs, out, u"--sheet-only"_qs, Case(u"current-full.qvx"_qs)},
                    c.Environment);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_NEAR(PdfFacts::ReadInfo(out).PageSize.width(), c.Width, 1)
            << c.Environment.join(u' ').toStdString();
    }
}

TEST_F(HeadlessExportTest, AProgramDirectoryWithoutGameDataFailsOnOneLine)
{
    // Without Quil1.dat in the program's directory the exports exit 1 with one line and write no
    // output.
    ASSERT_TRUE(QFile::remove(Dir.File(u"Quil1.dat"_qs)));
    for (const QString& option : {u"--export-text"_qs, u"--export-foundry"_qs}) {
        const ProcessRun run = Quillex({option, Out(u"x.out"_qs), Case(u"current-full.qvx"_qs)});
        EXPECT_EQ(run.ExitCode, 1);
        ASSERT_EQ(run.ErrorLines.size(), 1) << run.ErrorLines.join(u'\n').toStdString();
        EXPECT_TRUE(run.ErrorLines[0].startsWith(u"Quillex: "_qs));
        EXPECT_FALSE(QFile::exists(Out(u"x.out"_qs)));
    }
}

TEST_F(HeadlessExportTest, HelpAndVersion)
{
    const ProcessRun help = Quillex({u"--help"_qs});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.contains(u"--export-pdf OUT"_qs));
    EXPECT_TRUE(help.Out.contains(u"--export-text OUT"_qs));
    EXPECT_TRUE(help.Out.contains(u"--export-foundry OUT"_qs));
    EXPECT_TRUE(help.ErrorLines.isEmpty());

    const ProcessRun version = Quillex({u"--version"_qs});
    EXPECT_EQ(version.ExitCode, 0);
    // --help and --version print to standard output and exit 0.
    EXPECT_EQ(version.Out, u"Quillex 1.45\n"_qs);
}

} // namespace

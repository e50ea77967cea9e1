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
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the Quillex program as a separate process with no display and checks what its chronicle
// commands write, print to standard error and return as exit codes. Each test gets a fresh
// ProgramDir holding a copy of the program and a "chronicle" folder with three case files. Start
// sets up the environment and launches a QProcess, Finish waits for it and gathers a ProcessRun,
// and Quillex does both in one call. The cases cover roster export in three formats, argument and
// file failures, awards that write some files and name the rest, two concurrent runs, one file
// under several names, a repeated run, and a file name that is not UTF-8.
struct ProcessRun
{
    // Stays -1 when the process does not finish within Finish's wait; Finish sets -2 for a crash,
    // so neither can match an expected code.
    int ExitCode = -1;
    // Standard error split into lines, with empty lines dropped.
    QStringList ErrorLines;
};

class HeadlessChronicle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(TestData::BinPath(u"Quillex"_qs), Program));
        // Sets the owner's execute bit on the copy so it can be started.
        QFile::setPermissions(Program, QFile::permissions(Program) | QFile::ExeOwner);
        ASSERT_TRUE(QDir(Dir.Path()).mkdir(u"chronicle"_qs));
        // future.qvx is a file of a newer version, so rosters and awards always have one file they
        // cannot read.
        for (const auto& [from, to] : {std::pair{u"current-full.qvx"_qs, u"mara.qvx"_qs},
                                       std::pair{u"experience.qvx"_qs, u"ledger.qvx"_qs},
                                       std::pair{u"v1.5-future.qvx"_qs, u"future.qvx"_qs}})
            TestData::WriteFile(Chronicle(to), TestData::ReadFile(TestData::SourcePath(
                                                   u"tests/files/cases/"_qs + from)));
    }

    // With no name this gives the folder itself, which the tests pass to the roster and use as a
    // working directory.
    QString Chronicle(const QString& name = QString()) const
    {
        return Dir.File(u"chronicle/"_qs + name);
    }

    // Starts the program as a script would; program and arguments go to
    // Start as they stand (the program's own path when program is empty).
    void Start(QProcess& process, const QStringList& arguments, const QString& program = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With both display variables gone and xcb still forced, there is no display to connect
        // to, so a passing run shows the commands need no window.
        env.remove(u"DISPLAY"_qs);
        env.remove(u"WAYLAND_DISPLAY"_qs);
        env.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
        // Keeps whatever the program stores as data inside the test's directory.
        env.insert(u"XDG_DATA_HOME"_qs, Dir.File(u"data"_qs));
        process.setProcessEnvironment(env);
        process.start(program.isEmpty() ? Program : program, arguments);
    }

    static ProcessRun Finish(QProcess& process)
    {
        ProcessRun run;
        // Waits up to two minutes; on a timeout the run keeps ExitCode -1 and no error lines.
        if (!process.waitForFinished(120000))
            return run;
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.ErrorLines =
            QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    ProcessRun Quillex(const QStringList& arguments, const QString& workingDirectory = {})
    {
        QProcess process;
        // Relative file names among the arguments resolve against this directory.
        if (!workingDirectory.isEmpty())
            process.setWorkingDirectory(workingDirectory);
        Start(process, arguments);
        return Finish(process);
    }

    ProgramDir Dir;
    // Dir is declared before Program, so it already exists when this initialiser runs.
    QString Program = Dir.File(u"Quillex"_qs);
};

TEST_F(HeadlessChronicle, RostersOfAFolderInEachFormat)
{
    // The output path comes first, then the folder.
    const ProcessRun csv = Quillex({u"--export-roster"_qs, Dir.File(u"r.csv"_qs), Chronicle()});
    EXPECT_EQ(csv.ExitCode, 0) << csv.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(csv.ErrorLines.isEmpty());
    const QByteArray bytes = TestData::ReadFile(Dir.File(u"r.csv"_qs));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte-order mark for spreadsheets";
    // mid(3) skips the three bytes of the byte-order mark.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_qs);
    // The roster ends with a CRLF, so the split leaves an empty last entry.
    ASSERT_EQ(lines.size(), 5); // header, three files, the empty end
    EXPECT_TRUE(lines[0].startsWith(u"file,name,player,clan,generation,"_qs));
    // Rows follow file-name order: future, ledger, mara.
    EXPECT_TRUE(lines[1].startsWith(u"future.qvx,"_qs));
    // The status, and the two later columns empty.
    EXPECT_TRUE(lines[1].endsWith(u",unreadable: a newer version (1.5),,"_qs))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[3].startsWith(u"mara.qvx,Mara Voss,Jo,Brujah,"_qs)) << lines[3].toStdString();

    // The output may also be given in the "--export-roster=path" form.
    const ProcessRun md = Quillex({u"--export-roster=" + Dir.File(u"r.md"_qs), Chronicle()});
    EXPECT_EQ(md.ExitCode, 0);
    EXPECT_TRUE(
        QString::fromUtf8(TestData::ReadFile(Dir.File(u"r.md"_qs))).contains(u"| Mara Voss |"_qs));

    const ProcessRun pdf = Quillex({u"--export-roster"_qs, Dir.File(u"r.pdf"_qs), Chronicle()});
    EXPECT_EQ(pdf.ExitCode, 0) << pdf.ErrorLines.join(u'\n').toStdString();
    // The PDF's contents are checked only where the PDF tools exist; the exit code is checked
    // either way.
    if (PdfFacts::ToolsAvailable()) {
        EXPECT_EQ(PdfFacts::ReadInfo(Dir.File(u"r.pdf"_qs)).Pages, 1);
        const QString text = PdfFacts::Text(Dir.File(u"r.pdf"_qs));
        EXPECT_TRUE(text.contains(u"Mara Voss"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"newer version"_qs));
        EXPECT_TRUE(text.contains(u"Will now"_qs)) << "the Willpower left in play has its column";
    }
}

TEST_F(HeadlessChronicle, FailuresOfTheRosterAndTheAward)
{
    // Each case gives the arguments, the expected exit code and text that must appear in the first
    // error line.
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
        {"a note with a character the file's code page lacks",
         {u"--award"_qs, u"2"_qs, u"--note"_qs, u"Elysium \u2192 the docks"_qs,
          Chronicle(u"mara.qvx"_qs)},
         2,
         u"\"\u2192\""},
        {"a note with an emoji",
         {u"--award"_qs, u"2"_qs, u"--note=Feast \U0001F377 night"_qs, Chronicle(u"mara.qvx"_qs)},
         2,
         u"\"\U0001F377\""},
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
    // None of the failing runs may change a file or leave a roster behind.
    EXPECT_EQ(TestData::ReadFile(Chronicle(u"mara.qvx"_qs)), mara);
    EXPECT_FALSE(QFile::exists(Dir.File(u"r.csv"_qs)));
}

// Each file that cannot take the award is named; the others are written.
TEST_F(HeadlessChronicle, AnAwardWritesWhatItCanAndNamesTheRest)
{
    const QByteArray future = TestData::ReadFile(Chronicle(u"future.qvx"_qs));
    // Names that are no regular file: a FIFO no one writes and endless bytes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Chronicle(u"fifo.qvx"_qs)).constData(), 0600), 0);
    // A symbolic link to /dev/zero, which never ends when read.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, Chronicle(u"zero.qvx"_qs)));
    const ProcessRun run = Quillex(
        {u"--award=-2"_qs, u"--note"_qs, u"Frenzy, at the feast"_qs, u"--date"_qs, u"2026-03-14"_qs,
         Chronicle(u"mara.qvx"_qs), Chronicle(u"future.qvx"_qs), Chronicle(u"ledger.qvx"_qs),
         Chronicle(u"gone.qvx"_qs), Chronicle(u"fifo.qvx"_qs), Chronicle(u"zero.qvx"_qs)});
    // 7 is the code of a run that skipped some files; the four reasons come out in the order the
    // files were named.
    EXPECT_EQ(run.ExitCode, 7);
    ASSERT_EQ(run.ErrorLines.size(), 4) << run.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(run.ErrorLines[0].contains(u"future.qvx\": a newer version"_qs));
    EXPECT_TRUE(run.ErrorLines[1].contains(u"gone.qvx\": cannot be read"_qs));
    EXPECT_TRUE(run.ErrorLines[2].contains(u"fifo.qvx\": not a regular file"_qs));
    EXPECT_TRUE(run.ErrorLines[3].contains(u"zero.qvx\": not a regular file"_qs));
    // The message shows if the FIFO's name turned into a regular file.
    EXPECT_FALSE(QFileInfo(Chronicle(u"fifo.qvx"_qs)).isFile()) << "the FIFO was replaced";
    EXPECT_EQ(TestData::ReadFile(Chronicle(u"future.qvx"_qs)), future);
    for (const QString& name : {u"mara.qvx"_qs, u"ledger.qvx"_qs})
        EXPECT_TRUE(TestData::ReadFile(Chronicle(name))
                        .contains("2026-03-14\r\n-2\r\nFrenzy, at the feast\r\n"))
            << name.toStdString();

    // An empty note is accepted.
    const ProcessRun clean =
        Quillex({u"--award"_qs, u"1"_qs, u"--note"_qs, u""_qs, Chronicle(u"mara.qvx"_qs)});
    EXPECT_EQ(clean.ExitCode, 0);
    EXPECT_TRUE(clean.ErrorLines.isEmpty());
}

// How many awards of that date, amount and note the file holds.
int AwardsIn(const QString& path, const QByteArray& award)
{
    // The award bytes must have a CRLF on both sides, so a longer note that merely starts the same
    // way is not counted.
    return int(TestData::ReadFile(path).count(QByteArray("\r\n" + award + "\r\n")));
}

// Two scripts give two awards to the same files at the same time: each file
// ends up with both.
TEST_F(HeadlessChronicle, TwoAwardsAtOnceBothArriveInEveryFile)
{
    const QByteArray mara = TestData::ReadFile(Chronicle(u"mara.qvx"_qs));
    ASSERT_TRUE(QDir(Chronicle()).mkdir(u"many"_qs));
    QStringList files;
    for (int i = 0; i < 200; ++i) {
        // Names run 000.qvx to 199.qvx, zero-padded to three digits.
        files.append(Chronicle(QStringLiteral("many/%1.qvx").arg(i, 3, 10, QChar(u'0'))));
        TestData::WriteFile(files.back(), mara);
    }
    QStringList backwards = files;
    // The second run goes through the files in reverse order, so the two runs meet in the middle
    // and both write the same files at the same time.
    std::reverse(backwards.begin(), backwards.end());
    QProcess first, second;
    Start(first, QStringList{u"--award"_qs, u"1"_qs, u"--note"_qs, u"first"_qs, u"--date"_qs,
                             u"2026-03-14"_qs} +
                     files);
    Start(second, QStringList{u"--award"_qs, u"2"_qs, u"--note"_qs, u"second"_qs, u"--date"_qs,
                              u"2026-03-14"_qs} +
                      backwards);
    // Both processes run at once; each Finish only waits for its own process.
    const ProcessRun one = Finish(first), two = Finish(second);
    EXPECT_EQ(one.ExitCode, 0) << one.ErrorLines.join(u'\n').toStdString();
    EXPECT_EQ(two.ExitCode, 0) << two.ErrorLines.join(u'\n').toStdString();
    QStringList lost;
    for (const QString& file : files) {
        // A file missing either award means one run's write replaced the other's.
        if (AwardsIn(file, "2026-03-14\r\n1\r\nfirst") != 1 ||
            AwardsIn(file, "2026-03-14\r\n2\r\nsecond") != 1)
            lost.append(QFileInfo(file).fileName());
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u' ').toStdString();
}

// One file named three more times: relative, as "./", through a link. It gets
// the award once; each other name is said, and the run succeeds. The roster
// lists a file once however many names it has in the folder.
TEST_F(HeadlessChronicle, OneFileUnderSeveralNamesIsAwardedAndListedOnce)
{
    // A relative link target, resolved inside the chronicle folder.
    ASSERT_TRUE(QFile::link(u"mara.qvx"_qs, Chronicle(u"link.qvx"_qs)));
    const QByteArray hard = QFile::encodeName(Chronicle(u"hardlink.qvx"_qs));
    // A hard link, a second directory entry for ledger.qvx.
    ASSERT_EQ(::link(QFile::encodeName(Chronicle(u"ledger.qvx"_qs)).constData(), hard.constData()),
              0);

    // Run from inside the folder, so the first three names are relative; all four name mara.qvx.
    const ProcessRun run =
        Quillex({u"--award"_qs, u"3"_qs, u"--note"_qs, u"Once"_qs, u"--date"_qs, u"2026-03-14"_qs,
                 u"mara.qvx"_qs, u"./mara.qvx"_qs, u"link.qvx"_qs, Chronicle(u"mara.qvx"_qs)},
                Chronicle());
    EXPECT_EQ(run.ExitCode, 0) << run.ErrorLines.join(u'\n').toStdString();
    EXPECT_EQ(AwardsIn(Chronicle(u"mara.qvx"_qs), "2026-03-14\r\n3\r\nOnce"), 1);
    EXPECT_TRUE(QFileInfo(Chronicle(u"link.qvx"_qs)).isSymLink());
    // The first name gets the award, and each of the three other names gets one line.
    ASSERT_EQ(run.ErrorLines.size(), 3) << run.ErrorLines.join(u'\n').toStdString();
    for (const QString& line : run.ErrorLines)
        EXPECT_TRUE(line.endsWith(u": the same file as \"mara.qvx\""_qs)) << line.toStdString();

    const ProcessRun roster = Quillex({u"--export-roster"_qs, Dir.File(u"r.csv"_qs), Chronicle()});
    EXPECT_EQ(roster.ExitCode, 0);
    QStringList files;
    for (const QString& line : QString::fromUtf8(TestData::ReadFile(Dir.File(u"r.csv"_qs)))
                                   .split(u"\r\n"_qs, Qt::SkipEmptyParts)
                                   .mid(1))
        files.append(line.section(u',', 0, 0));
    // Of each pair of names for one file, the roster keeps one row; standard error names the one
    // left out.
    EXPECT_EQ(files, (QStringList{u"future.qvx"_qs, u"hardlink.qvx"_qs, u"mara.qvx"_qs}));
    EXPECT_EQ(roster.ErrorLines,
              (QStringList{
                  u"Quillex: \"ledger.qvx\" is the same file as \"hardlink.qvx\": listed once"_qs,
                  u"Quillex: \"link.qvx\" is the same file as \"mara.qvx\": listed once"_qs}));
}

// A run cut short is run again: the files that got the award are named and
// left alone, the rest get it, and the run succeeds.
TEST_F(HeadlessChronicle, ARunAgainFinishesTheJobWithoutAwardingTwice)
{
    const QStringList award = {u"--award"_qs,   u"4"_qs,      u"--note"_qs,
                               u"The siege"_qs, u"--date"_qs, u"2026-03-14"_qs};
    const QByteArray given = "2026-03-14\r\n4\r\nThe siege";
    // A first run awards mara.qvx alone, as if a run had stopped partway.
    ASSERT_EQ(Quillex(award + QStringList{Chronicle(u"mara.qvx"_qs)}).ExitCode, 0);
    const QByteArray maraAwarded = TestData::ReadFile(Chronicle(u"mara.qvx"_qs));

    const QStringList both = {Chronicle(u"mara.qvx"_qs), Chronicle(u"ledger.qvx"_qs)};
    const ProcessRun again = Quillex(award + both);
    EXPECT_EQ(again.ExitCode, 0) << again.ErrorLines.join(u'\n').toStdString();
    // The file that already holds the award is named, left byte for byte as it was, and the run
    // still exits 0.
    EXPECT_EQ(again.ErrorLines,
              QStringList{u"Quillex: \"%1\": already holds this award"_qs.arg(both[0])});
    EXPECT_EQ(TestData::ReadFile(both[0]), maraAwarded);
    for (const QString& file : both)
        EXPECT_EQ(AwardsIn(file, given), 1) << file.toStdString();

    // Another amount or note on the same date is another award.
    const ProcessRun other = Quillex({u"--award"_qs, u"4"_qs, u"--note"_qs, u"The siege, again"_qs,
                                      u"--date"_qs, u"2026-03-14"_qs, both[0]});
    EXPECT_EQ(other.ExitCode, 0);
    EXPECT_TRUE(other.ErrorLines.isEmpty());
    // The new note "The siege, again" is followed by more text, not by the CRLF AwardsIn requires,
    // so the count of the first award stays 1.
    EXPECT_EQ(AwardsIn(both[0], given), 1);
}

// A file whose name is not valid UTF-8 (Latin-1 bytes, as an old system
// wrote it) is a row of the roster and is named by the award, with the reason.
TEST_F(HeadlessChronicle, AFileNameThatIsNotUtf8IsNamedWithTheReason)
{
    // The name is built from raw bytes; the 'e' is written as \x65 because a hex escape reads
    // every hex digit after it, so "\xe9e" would be one longer escape.
    const QByteArray latin1 = QFile::encodeName(Chronicle()) + "Ren\xe9\x65.qvx";
    const QByteArray mara = TestData::ReadFile(Chronicle(u"mara.qvx"_qs));
    {
        QFile file;
        // The file is created from the byte name with POSIX open, and O_EXCL makes it fail if the
        // name already exists; QFile takes the descriptor and closes it.
        const int handle = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(handle, 0);
        ASSERT_TRUE(file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        ASSERT_EQ(file.write(mara), mara.size());
    }
    const ProcessRun roster = Quillex({u"--export-roster"_qs, Dir.File(u"r.csv"_qs), Chronicle()});
    EXPECT_EQ(roster.ExitCode, 0);
    const QStringList lines =
        QString::fromUtf8(TestData::ReadFile(Dir.File(u"r.csv"_qs))).split(u"\r\n"_qs);
    // Header, four files and the empty end after the last CRLF.
    ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString(); // header, four files, the end
    // Found by the readable part of its name, since the rest of its bytes do not decode.
    const QString row = lines.filter(u"Ren"_qs).value(0);
    // The status, then the two later columns, empty for a file not read.
    EXPECT_TRUE(
        row.endsWith(u"unreadable: its name is not valid UTF-8: rename the file to read it,,"_qs))
        << row.toStdString();

    // The shell hands the name's bytes over as they are.
    QProcess award;
    award.setWorkingDirectory(Chronicle());
    // The shell gets the program as $0 and exec replaces the shell with it, so the exit code is
    // the program's; printf's octal escape puts the raw byte into the argument.
    Start(award,
          {u"-c"_qs, u"exec \"$0\" --award 2 --note x \"$(printf 'Ren\\351e.qvx')\""_qs, Program},
          u"/bin/sh"_qs);
    const ProcessRun run = Finish(award);
    // The one file is skipped, so the run exits 7.
    EXPECT_EQ(run.ExitCode, 7);
    ASSERT_EQ(run.ErrorLines.size(), 1) << run.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(
        run.ErrorLines[0].endsWith(u": its name is not valid UTF-8: rename the file to read it"_qs))
        << run.ErrorLines[0].toStdString();
    QFile file;
    // The file is opened again by its bytes to show the award left its contents as they were.
    const int handle = ::open(latin1.constData(), O_RDONLY);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(file.readAll(), mara);
}

} // namespace

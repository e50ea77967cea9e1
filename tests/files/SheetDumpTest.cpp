// Golden cases of the window: each character file is opened by sheetdump as
// Quillex opens a file named on its command line, and what the settled sheet
// shows must be the case's .dump file in sheet-cases/. The inputs are the file
// format's own cases (cases/) and a few of the window's (sheet-cases/).
//
// After a deliberate change, QUILLEX_UPDATE_GOLDEN=1 rewrites the .dump files;
// read what git diff shows before committing them.
#include "support/ProgramDir.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the sheetdump tool as a child process over a table of character files and compares its
// output with golden .dump files. Each DumpCase row names a file, its folder, answers passed as
// --answer pairs, and whether the file loads without error. SheetDump runs every row.
// SheetRoundTrip runs only the ReadToTheEnd rows: it writes the loaded sheet with --write, loads
// that copy, and requires the same sheet and identical bytes. RunSheetDump is the one launcher for
// all of these; it sets the working folder, forces the offscreen platform and can point
// XDG_DATA_HOME at a temporary home. The last three tests check that every dump file has a table
// row, that messages are printed first, and that house books are read.
struct DumpCase
{
    // Basename of the expected output in sheet-cases/ and, through CaseName, of the test instance;
    // rows that share one File, such as the two exclusive-pair rows, differ only here and in
    // Answers.
    const char* Name; // of the .dump file
    // Basename without the extension, which CaseFile appends as .qvx.
    const char* File; // the .qvx file, under tests/files/Folder
    // Subfolder of tests/files that holds File: cases for the file format's own inputs,
    // sheet-cases for the window's.
    const char* Folder;
    // Each entry becomes one --answer pair, in table order; with an empty list the program picks
    // the answer itself, which the exclusive-pair-kept row describes as the question's last
    // button.
    QStringList Answers; // sheetdump's --answer list
    // Only rows with true reach SheetRoundTrip, through ReadToTheEnd(); rows with false still run
    // in SheetDump.
    bool ReadToTheEnd;   // no load error: writing and reading again changes nothing
    // Passed to SCOPED_TRACE, so a failing instance says what it was meant to show.
    const char* Shows;
};

// clang-format off
const DumpCase Cases[] = {
    {"current-full", "current-full", "cases", {}, true, "every field of the current version"},
    {"sheet-full", "sheet-full", "sheet-cases", {}, true, "a character of the shipped game data, with merits, flaws and notes"},
    {"alpha-first-release", "alpha-first-release", "cases", {}, true, "\"Quillex v0.9Alpha\": the rest of the sheet as built"},
    {"alpha", "alpha", "cases", {}, true, "version 0.9Alpha with the later banner"},
    {"v1.0", "v1.0", "cases", {}, true, "rule settings, attributes and books as built"},
    {"v1.05-unknown", "v1.05-unknown", "cases", {}, true, "an unknown version on the ladder, without a warning"},
    {"v1.1", "v1.1", "cases", {}, true, "attributes and books"},
    {"v1.22", "v1.22", "cases", {}, true, "the dependency flags"},
    {"v1.33", "v1.33", "cases", {}, true, "the stored Humanity and Willpower ratings"},
    {"v1.36", "v1.36", "cases", {}, true, "the internal version's caption and the starting generation"},
    {"v1.4-elder-preset", "v1.4-elder-preset", "cases", {}, true, "elder rules switched on by the Elder preset"},
    {"v1.4-not-elder", "v1.4-not-elder", "cases", {}, true, "one box off the preset: elder rules as before"},
    {"v1.5-future", "v1.5-future", "cases", {}, true, "a later version read completely"},
    {"empty-file", "empty-file", "cases", {}, false, "nothing at all: the sheet as built"},
    {"old-banner", "old-banner", "cases", {}, false, "a \"Quillex v\" banner of another version"},
    {"lowercase-banner", "lowercase-banner", "cases", {}, false, "the banner compared exactly"},
    {"foreign-text", "foreign-text", "cases", {}, false, "a text file that is no character"},
    {"cost-comma", "cost-comma", "cases", {}, true, "\"0,5\" as written under a decimal-comma locale"},
    {"books-twice", "books-twice", "cases", {}, true, "book titles sorted, a title given twice kept once"},
    {"cut-after-priorities", "cut-after-priorities", "cases", {}, false, "the file ends at field 32"},
    {"cut-in-ability-rows", "cut-in-ability-rows", "cases", {}, false, "the file ends inside an ability row"},
    {"rating-comma", "rating-comma", "cases", {}, false, "\"0,5\" where a rating belongs"},
    {"cut-before-generation", "cut-before-generation", "sheet-cases", {}, false, "the file ends before the generation: the sheet's own stays"},
    {"priorities-odd", "priorities-odd", "cases", {}, true, "categories outside the values, kept as the file has them"},
    {"merits-full", "merits-full", "cases", {}, true, "all 20 merit rows and no flaw row"},
    {"exclusive-pair-remove", "exclusive-pair", "sheet-cases", {u"1"_qs}, true, "a merit and a flaw that exclude each other: the flaw removed"},
    {"exclusive-pair-kept", "exclusive-pair", "sheet-cases", {}, true, "the question's last button: the merit withdrawn"},
    {"sheet-experience", "sheet-experience", "sheet-cases", {}, true, "a character after creation: the ledger and the next dots' prices"},
    {"sheet-play", "sheet-play", "sheet-cases", {}, true, "a played character: blood above the pool shown as the pool, wounds and their penalty"},
    {"sheet-play-damaged", "sheet-play-damaged", "sheet-cases", {}, false, "a damaged play section: one warning, a fresh play state, the rest loaded"},
};
// clang-format on

void PrintTo(const DumpCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The bare name, not a path: sheetdump runs with CaseDir as its working folder, so it opens the
// file as a name given on a command line.
QString CaseFile(const DumpCase& c)
{
    return QLatin1String(c.File) + u".qvx";
}

// Resolved through TestData::SourcePath, the same root the golden .dump paths use.
QString CaseDir(const DumpCase& c)
{
    return TestData::SourcePath(u"tests/files/"_qs + QLatin1String(c.Folder));
}

// Runs sheetdump in dir, with the user's data folder in dataHome when given;
// its standard output.
QString RunSheetDump(const QString& dir, const QStringList& arguments,
                     const QString& dataHome = {})
{
    // Static, so one ProgramDir serves every run in this test binary; its Path is passed to each
    // run as --program-dir.
    static const ProgramDir program;
    QProcess process;
    process.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window be built without a display.
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    // Only when dataHome is given; otherwise the runner's own XDG_DATA_HOME comes through from the
    // system environment unchanged.
    if (!dataHome.isEmpty())
        env.insert(u"XDG_DATA_HOME"_qs, dataHome);
    process.setProcessEnvironment(env);
    process.start(TestData::BinPath(u"sheetdump"_qs),
                  QStringList{u"--program-dir"_qs, program.Path()} + arguments);
    // Waits up to 60 seconds; on a timeout this expectation fails, and whatever output was already
    // written is still returned.
    EXPECT_TRUE(process.waitForFinished(60000));
    // Standard error is printed only if the exit code is not 0, which keeps the failure beside its
    // cause.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The sheet without what depends on how it was opened.
QString SheetOnly(const QString& dump)
{
    // Splits on '\n' only; a trailing newline gives an empty last item, and join puts that newline
    // back.
    QStringList lines = dump.split(u'\n');
    lines.removeIf([](const QString& l) {
        // Message lines depend on how the file was opened, and CurrentFileName on its path, so
        // neither is part of the sheet being compared.
        return l.startsWith(u"message: ") || l.startsWith(u"CurrentFileName: ");
    });
    return lines.join(u'\n');
}

class SheetDump : public ::testing::TestWithParam<DumpCase>
{
};

TEST_P(SheetDump, OpeningTheFileGivesTheExpectedSheetAndMessages)
{
    const DumpCase& c = GetParam();
    SCOPED_TRACE(c.Shows);
    // Fails early on a mistyped table row, before sheetdump reports a load error that would hide
    // the real cause.
    ASSERT_TRUE(QFile::exists(CaseDir(c) + u'/' + CaseFile(c)));
    QStringList arguments;
    for (const QString& answer : c.Answers)
        arguments << u"--answer"_qs << answer;
    // The file name comes last, after any --answer pairs.
    const QString dump = RunSheetDump(CaseDir(c), arguments + QStringList{CaseFile(c)});

    const QString expectedPath =
        TestData::SourcePath(u"tests/files/sheet-cases/"_qs) + QLatin1String(c.Name) + u".dump";
    // With the variable set, the fresh dump is written as the golden file; the comparison below
    // then reads it back.
    if (qEnvironmentVariableIsSet("QUILLEX_UPDATE_GOLDEN"))
        TestData::WriteFile(expectedPath, dump.toUtf8());
    // Compared as std::string so gtest prints both dumps, with a diff, when they differ.
    EXPECT_EQ(dump.toStdString(), TestData::ReadFile(expectedPath).toStdString());
}

// Load, save, load: the second sheet is the first, and saving it again gives the
// very same file.
class SheetRoundTrip : public ::testing::TestWithParam<DumpCase>
{
};

TEST_P(SheetRoundTrip, SavingAndOpeningAgainChangesNothing)
{
    const DumpCase& c = GetParam();
    QTemporaryDir out;
    QStringList arguments;
    for (const QString& answer : c.Answers)
        arguments << u"--answer"_qs << answer;
    // The first run answers any question as the table says and writes one.qvx into the temporary
    // folder.
    const QString first =
        RunSheetDump(CaseDir(c), arguments + QStringList{u"--write"_qs, out.filePath(u"one.qvx"_qs),
                                                         CaseFile(c)});
    // The second run opens the copy from the temporary folder and writes two.qvx, with no --answer
    // pairs.
    const QString second =
        RunSheetDump(out.path(), {u"--write"_qs, out.filePath(u"two.qvx"_qs), u"one.qvx"_qs});
    // The two files have different names and the first run may print messages, so only the sheet
    // lines are compared.
    EXPECT_EQ(SheetOnly(second).toStdString(), SheetOnly(first).toStdString());
    // Whatever the first run reported, a file it wrote must load without a single message.
    EXPECT_FALSE(second.contains(u"message: "_qs)) << second.toStdString();
    // A second write of the reloaded sheet must give the very same bytes.
    EXPECT_EQ(TestData::ReadFile(out.filePath(u"two.qvx"_qs)),
              TestData::ReadFile(out.filePath(u"one.qvx"_qs)));
}

// gtest allows only letters, digits and underscores in parameter names; for example
// "v1.05-unknown" becomes "v1_05_unknown".
std::string CaseName(const ::testing::TestParamInfo<DumpCase>& info)
{
    std::string name = info.param.Name;
    for (char& c : name) {
        // The cast to unsigned char is needed because isalnum on a negative char is undefined.
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

// Keeps the rows that load without error, in table order, for the round trip.
std::vector<DumpCase> ReadToTheEnd()
{
    std::vector<DumpCase> complete;
    for (const DumpCase& c : Cases) {
        if (c.ReadToTheEnd)
            complete.push_back(c);
    }
    return complete;
}

// Every row runs in SheetDump; both suites use the prefix Cases, and their test names tell them
// apart.
INSTANTIATE_TEST_SUITE_P(Cases, SheetDump, ::testing::ValuesIn(Cases), CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, SheetRoundTrip, ::testing::ValuesIn(ReadToTheEnd()), CaseName);

// Every expected dump belongs to a row of the table.
TEST(SheetDumpCases, EveryDumpFileHasATableRow)
{
    QStringList listed;
    for (const DumpCase& c : Cases)
        listed << QLatin1String(c.Name) + u".dump";
    // The folder also holds the sheet-cases inputs; the *.dump filter passes only the golden
    // files.
    const QDir dir(TestData::SourcePath(u"tests/files/sheet-cases"_qs));
    // Each dump file without a row fails on its own and is named in the message.
    for (const QString& file : dir.entryList({u"*.dump"_qs}, QDir::Files))
        EXPECT_TRUE(listed.contains(file)) << file.toStdString();
}

TEST(SheetDumpTool, PrintsTheMessagesFirstAndWritesOnlyWhenAsked)
{
    QTemporaryDir dir;
    // Text that is no character file, so the load fails with a known message.
    TestData::WriteFile(dir.filePath(u"x.qvx"_qs), "not a character\r\n");
    const QString dump = RunSheetDump(dir.path(), {u"x.qvx"_qs});
    // The message line comes before the first sheet field, Name, which stays empty after the
    // failed load.
    EXPECT_TRUE(dump.startsWith(u"message: Load error | Unknown data format\nName: \n"_qs))
        << dump.toStdString();
    // CurrentFileName keeps the name as given, a relative one here, and is followed by the play
    // fields.
    EXPECT_TRUE(dump.contains(u"CurrentFileName: x.qvx\nExperienceMode: 0\nBloodNow: "_qs));
    // Without --write, the folder still holds x.qvx alone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"x.qvx"_qs});
}

TEST(SheetDumpTool, ReadsTheHouseBooksAndPrintsTheMessageAboutSkippedOnes)
{
    QTemporaryDir home;
    // The books folder under the temporary data home that XDG_DATA_HOME points to.
    const QString books = home.filePath(u"Quillex/books"_qs);
    ASSERT_TRUE(QDir().mkpath(books));
    // One well-formed house book that loads.
    QFile::copy(TestData::SourcePath(u"content/examples/house-of-thorns.txt"_qs),
                books + u"/thorns.txt"_qs);
    TestData::WriteFile(books + u"/broken.txt"_qs, "---\n---\n*9100Broken\n\n");
    QTemporaryDir dir;
    TestData::WriteFile(dir.filePath(u"x.qvx"_qs), "not a character\r\n");
    const QString dump = RunSheetDump(dir.path(), {u"x.qvx"_qs}, home.path());
    // The message text carries literal \n escapes between its parts, and a real newline ends the
    // line; the books folder appears in it as an absolute path.
    EXPECT_TRUE(dump.contains(u"message: House books | One house book in "_qs + books +
                              u" was not read; the shipped books and the other house books are "
                              "in use.\\n\\nbroken.txt, line 3: the book marker has no entry "
                              "under it in this section; remove it or add an entry\n"_qs))
        << dump.toStdString();
}

} // namespace

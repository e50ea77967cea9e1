// Reading Quillex's command line: a file to open, or an option to run without a window.
#include "commandline/CommandLine.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace CommandLine;

// Puts "Quillex" in as argument 0 and splits the line on blanks, dropping empty pieces. A path
// with a blank cannot be written this way, so the tests that need one build the QStringList
// themselves.
Options ParseLine(const QString& line)
{
    return Parse(QStringList{u"Quillex"_qs} + line.split(u' ', Qt::SkipEmptyParts));
}

// The options, their values and the character file may come in any order. Sheet and Notes both
// default to true, and Paper stays empty unless --paper is given. --version or --help wins over
// any export on the same line, leaving Output and Input empty.
TEST(CommandLine, ExportsAndTheirChoices)
{
    const struct
    {
        const char16_t* Line;
        Action What;
        const char16_t* Output;
        const char16_t* Input;
        bool Sheet, Notes;
        // Empty when the line has no --paper.
        std::optional<QPageSize::PageSizeId> Paper;
    } cases[] = {
        {u"--export-pdf out.pdf a.qvx", Action::ExportPdf, u"out.pdf", u"a.qvx", true, true, {}},
        {u"a.qvx --export-pdf out.pdf --sheet-only",
         Action::ExportPdf,
         u"out.pdf",
         u"a.qvx",
         true,
         false,
         {}},
        {u"--notes-only --export-pdf out.pdf a.qvx --paper letter", Action::ExportPdf, u"out.pdf",
         u"a.qvx", false, true, QPageSize::Letter},
        {u"--export-pdf out.pdf --paper A4 a.qvx", Action::ExportPdf, u"out.pdf", u"a.qvx", true,
         true, QPageSize::A4},
        {u"--export-text out.md a.qvx", Action::ExportText, u"out.md", u"a.qvx", true, true, {}},
        {u"a.qvx --export-foundry out.json",
         Action::ExportFoundry,
         u"out.json",
         u"a.qvx",
         true,
         true,
         {}},
        {u"--export-text out.md a.qvx --version", Action::Version, u"", u"", true, true, {}},
        {u"--help --export-text", Action::Help, u"", u"", true, true, {}},
        {u"-h", Action::Help, u"", u"", true, true, {}},
        // A value after an equals sign, as with other tools.
        {u"--export-pdf=x.pdf f.qvx", Action::ExportPdf, u"x.pdf", u"f.qvx", true, true, {}},
        {u"f.qvx --export-text=out.md", Action::ExportText, u"out.md", u"f.qvx", true, true, {}},
        {u"--export-pdf=x.pdf --paper=Letter --sheet-only f.qvx", Action::ExportPdf, u"x.pdf",
         u"f.qvx", true, false, QPageSize::Letter},
        // Standard output, and a file whose name starts with a dash, said so.
        {u"--export-text - f.qvx", Action::ExportText, u"-", u"f.qvx", true, true, {}},
        {u"--export-pdf=-odd.pdf f.qvx", Action::ExportPdf, u"-odd.pdf", u"f.qvx", true, true, {}},
    };
    // Every field is checked for every case, and each failure message carries the line, so one bad
    // row in the table is easy to find.
    for (const auto& c : cases) {
        const Options o = ParseLine(QString::fromUtf16(c.Line));
        const std::string line = QString::fromUtf16(c.Line).toStdString();
        EXPECT_TRUE(o.Error.isEmpty()) << line << ": " << o.Error.toStdString();
        EXPECT_EQ(o.What, c.What) << line;
        EXPECT_EQ(o.Output, QString::fromUtf16(c.Output)) << line;
        EXPECT_EQ(o.Input, QString::fromUtf16(c.Input)) << line;
        EXPECT_EQ(o.Sheet, c.Sheet) << line;
        EXPECT_EQ(o.Notes, c.Notes) << line;
        EXPECT_EQ(o.Paper, c.Paper) << line;
    }
}

// A roster names a folder as its input. In the award line, "=-2" lets the amount be negative, and
// "--" ends the options, so "-c.qvx" after it counts as a file.
TEST(CommandLine, TheChroniclesCommands)
{
    const Options roster = ParseLine(u"--export-roster out.md /c/nights"_qs);
    EXPECT_EQ(roster.What, Action::ExportRoster);
    EXPECT_EQ(roster.Output, u"out.md"_qs);
    EXPECT_EQ(roster.Input, u"/c/nights"_qs);
    EXPECT_EQ(ParseLine(u"--export-roster - dir"_qs).What, Action::ExportRoster);

    const Options award =
        ParseLine(u"--award=-2 --note Frenzy --date 2026-03-14 a.qvx b.qvx -- -c.qvx"_qs);
    EXPECT_EQ(award.What, Action::Award) << award.Error.toStdString();
    EXPECT_EQ(award.AwardAmount, -2);
    EXPECT_EQ(award.AwardNote, u"Frenzy"_qs);
    EXPECT_EQ(award.AwardDate, QDate(2026, 3, 14));
    EXPECT_EQ(award.AwardFiles, (QStringList{u"a.qvx"_qs, u"b.qvx"_qs, u"-c.qvx"_qs}));
    // Without --date the award is dated today.
    const Options today = ParseLine(u"--award 5 --note x a.qvx"_qs);
    EXPECT_EQ(today.AwardDate, QDate::currentDate());
    EXPECT_EQ(today.AwardAmount, 5);
}

// When the line has no option, every argument after the program's own becomes Files, each piece
// kept as given. That includes the two halves of a path split at a blank. The "--" itself is
// dropped, and anything after it, even "--help", is a file name.
TEST(CommandLine, WithoutAnOptionTheLineIsTheFileToOpen)
{
    // A path with blanks that arrived unquoted, and one that merely looks like
    // an option, behind the "--" that ends the options.
    const std::pair<QStringList, QStringList> cases[] = {
        {{u"Quillex"_qs}, {}},
        {{u"Quillex"_qs, u"My"_qs, u"Vampire.qvx"_qs}, {u"My"_qs, u"Vampire.qvx"_qs}},
        {{u"Quillex"_qs, u"--"_qs, u"-export.qvx"_qs}, {u"-export.qvx"_qs}},
        {{u"Quillex"_qs, u"a.qvx"_qs, u"--"_qs, u"--help"_qs}, {u"a.qvx"_qs, u"--help"_qs}},
    };
    for (const auto& [args, files] : cases) {
        EXPECT_FALSE(HasOption(args)) << args.join(u' ').toStdString();
        const Options o = Parse(args);
        EXPECT_EQ(o.What, Action::Window) << args.join(u' ').toStdString();
        EXPECT_TRUE(o.Error.isEmpty()) << o.Error.toStdString();
        EXPECT_EQ(o.Files, files) << args.join(u' ').toStdString();
    }
}

// Every bad line turns into Action::Help, with an Error that holds the given fragment and fits on
// one line. Options are case-sensitive. A value that looks like an option is refused unless it
// comes after "=". A flag such as --sheet-only takes no value. Award amounts must be whole,
// non-zero and within -999 to 999, and the date must exist on the calendar. A refused note quotes
// the characters it may not hold, and a character that repeats is quoted once.
TEST(CommandLine, AWrongLineSaysWhatIsWrong)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"--export-pdf", u"needs the file to write"},
        {u"--export-pdf out.pdf", u"name the character file"},
        {u"--export-pdf out.pdf a.qvx b.qvx", u"one character file at a time"},
        {u"--export-pdf out.pdf --export-text out.md a.qvx", u"only one of"},
        {u"--export-foundry", u"needs the file to write"},
        {u"--export-foundry out.json", u"name the character file"},
        {u"--export-foundry out.json --export-pdf out.pdf a.qvx", u"only one of"},
        {u"--export-foundry out.json --notes-only a.qvx", u"go with --export-pdf"},
        {u"--export-foundry out.json --paper A4 a.qvx", u"go with --export-pdf"},
        {u"--export-pdf out.pdf --sheet-only --notes-only a.qvx", u"exclude each other"},
        {u"--export-text out.md --sheet-only a.qvx", u"go with --export-pdf"},
        {u"--export-pdf out.pdf --paper legal a.qvx", u"A4 or Letter"},
        {u"--export-pdf out.pdf --landscape a.qvx", u"unknown option --landscape"},
        // Each of these once opened the window, or wrote a file named after an option.
        {u"--EXPORT-PDF out.pdf a.qvx", u"unknown option --EXPORT-PDF"},
        {u"--bogus", u"unknown option --bogus"},
        {u"a.qvx --bogus", u"unknown option --bogus"},
        {u"--export-json out.json a.qvx", u"unknown option --export-json"},
        {u"-export.qvx", u"unknown option -export.qvx"},
        {u"-x a.qvx", u"unknown option -x"},
        {u"--sheet-only", u"say what to do"},
        {u"--sheet-only a.qvx", u"say what to do"},
        {u"--export-pdf --sheet-only good.qvx", u"not the option --sheet-only"},
        {u"--export-text --export-pdf a.qvx", u"not the option --export-pdf"},
        {u"--export-pdf -x.pdf a.qvx", u"not the option -x.pdf"},
        {u"--export-pdf= a.qvx", u"needs the file to write"},
        {u"--export-pdf x.pdf --sheet-only=yes a.qvx", u"--sheet-only takes no value"},
        {u"--export-pdf a.pdf --export-pdf b.pdf a.qvx", u"only one of"},
        {u"--paper", u"A4 or Letter"},
        {u"--export-roster", u"needs the file to write"},
        {u"--export-roster out.csv", u"name the folder"},
        {u"--export-roster out.csv a b", u"one folder at a time"},
        {u"--export-roster out.txt dir", u".csv, .md or .pdf"},
        {u"--export-roster out.pdf --paper A4 dir", u"go with --export-pdf"},
        {u"--export-roster out.csv --export-text o.md dir", u"only one of"},
        {u"--award", u"needs the amount"},
        {u"--award 3 a.qvx", u"needs --note"},
        {u"--award three --note x a.qvx", u"whole number"},
        {u"--award 1000 --note x a.qvx", u"-999 to 999"},
        {u"--award 0 --note x a.qvx", u"not 0"},
        {u"--award 2 --note x --date 2026-02-30 a.qvx", u"YYYY-MM-DD"},
        {u"--award 2 --note x", u"name the character files"},
        {u"--award 2 --note", u"--note needs"},
        {u"--award 2 --note \u00c9lys\u00e9e\u2192docks a.qvx", u"holds \"\u2192\""},
        {u"--award 2 --note=\U0001F377\u2603\U0001F377 a.qvx", u"holds \"\U0001F377\u2603\""},
        {u"--note x a.qvx", u"go with --award"},
        {u"--export-text o.md --date 2026-01-01 a.qvx", u"go with --award"},
    };
    // The usage line is a single line, so it can be printed under a one-line error.
    EXPECT_TRUE(UsageLine().startsWith(u"Usage: Quillex"_qs));
    EXPECT_FALSE(UsageLine().contains(u'\n'));
    for (const auto& [line, error] : cases) {
        const Options o = ParseLine(QString::fromUtf16(line));
        EXPECT_EQ(o.What, Action::Help) << QString::fromUtf16(line).toStdString();
        EXPECT_TRUE(o.Error.contains(QString::fromUtf16(error)))
            << QString::fromUtf16(line).toStdString() << ": " << o.Error.toStdString();
        EXPECT_FALSE(o.Error.contains(u'\n'));
    }
}

// HelpText must mention each option that Parse accepts.
TEST(CommandLine, HelpNamesEveryOption)
{
    const QString help = HelpText();
    for (const char16_t* option : {u"--export-pdf", u"--export-text", u"--export-foundry",
                                   u"--sheet-only", u"--notes-only", u"--paper", u"--export-roster",
                                   u"--award", u"--note", u"--date", u"--help", u"--version"})
        EXPECT_TRUE(help.contains(QString::fromUtf16(option)))
            << QString::fromUtf16(option).toStdString();
}

// Reads the manual page from the source tree. It checks that the OPTIONS section names every
// option the help text names, that EXIT STATUS lists each exit code, and that FILES names the
// paths the program uses.
TEST(CommandLine, TheManualPageHasEveryOptionExitStatusAndFile)
{
    QFile file(QStringLiteral(QUILLEX_SOURCE_DIR "/packaging/quillex.6"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page as a reader sees its words: groff's escaped dashes plain.
    const QString page = QString::fromUtf8(file.readAll()).replace(u"\\-"_qs, u"-"_qs);
    // Returns the text from the section's ".SH" heading up to the next ".SH", or to the end of the
    // page. The heading must stand alone on its line. A missing section gives an empty string, so
    // every check against it fails.
    const auto section = [&](const QString& name) {
        const qsizetype start = page.indexOf(u"\n.SH "_qs + name + u'\n');
        if (start < 0)
            return QString();
        const qsizetype end = page.indexOf(u"\n.SH "_qs, start + 1);
        return page.mid(start, end < 0 ? -1 : end - start);
    };
    const QString options = section(u"OPTIONS"_qs);
    // Matches one or two dashes followed by a lowercase word with hyphens. The lookbehind skips a
    // dash that follows a letter, digit or another dash, so hyphenated prose such as "sheet-only"
    // inside a sentence is not taken for an option.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    QStringList named;
    for (const QRegularExpressionMatch& m : option.globalMatch(HelpText()))
        named << m.captured();
    named.removeDuplicates();
    // At least eight distinct names must be found, so a pattern that matched almost nothing would
    // not pass the loop below vacuously.
    ASSERT_GE(named.size(), 8) << named.join(u' ').toStdString();
    for (const QString& name : named)
        EXPECT_TRUE(options.contains(name)) << name.toStdString();

    const QString status = section(u"EXIT STATUS"_qs);
    // Each code must appear as its number alone on a ".B" line.
    for (const ExitCode code : {Done, Failed, BadCommandLine, InputUnreadable, InputRejected,
                                OutputUnwritable, NothingToWrite, FilesSkipped})
        EXPECT_TRUE(status.contains(QStringLiteral("\n.B %1\n").arg(int(code)))) << int(code);

    const QString files = section(u"FILES"_qs);
    for (const char16_t* path :
         {u"Template.qvx", u"/books/", u"Quillex.ini", u"/usr/share/quillex/"})
        EXPECT_TRUE(files.contains(QString::fromUtf16(path)))
            << QString::fromUtf16(path).toStdString();
}

} // namespace

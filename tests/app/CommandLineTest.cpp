// Reading Quillex's command line: a file to open, or an option to run without a window.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using namespace CommandLine;

Options ParseLine(const QString& line)
{
    return Parse(QStringList{u"Quillex"_qs} + line.split(u' ', Qt::SkipEmptyParts));
}

TEST(CommandLine, ExportsAndTheirChoices)
{
    const struct
    {
        const char16_t* Line;
        Action What;
        const char16_t* Output;
        const char16_t* Input;
        bool Sheet, Notes;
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
    };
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

TEST(CommandLine, WithoutAnOptionTheLineIsTheFileToOpen)
{
    // A path with blanks that arrived unquoted, and one that merely looks odd.
    for (const QStringList& args :
         {QStringList{u"Quillex"_qs}, QStringList{u"Quillex"_qs, u"My"_qs, u"Vampire.qvx"_qs},
          QStringList{u"Quillex"_qs, u"-export.qvx"_qs}}) {
        EXPECT_FALSE(HasOption(args)) << args.join(u' ').toStdString();
        EXPECT_EQ(Parse(args).What, Action::Window);
    }
}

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
    };
    for (const auto& [line, error] : cases) {
        const Options o = ParseLine(QString::fromUtf16(line));
        EXPECT_TRUE(o.Error.contains(QString::fromUtf16(error)))
            << QString::fromUtf16(line).toStdString() << ": " << o.Error.toStdString();
        EXPECT_FALSE(o.Error.contains(u'\n'));
    }
}

TEST(CommandLine, HelpNamesEveryOption)
{
    const QString help = HelpText();
    for (const char16_t* option :
         {u"--export-pdf", u"--export-text", u"--export-foundry", u"--sheet-only", u"--notes-only",
          u"--paper", u"--help", u"--version"})
        EXPECT_TRUE(help.contains(QString::fromUtf16(option)))
            << QString::fromUtf16(option).toStdString();
}

} // namespace

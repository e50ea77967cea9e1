// The user guide: quilguide's markup, and the guide that the build ships.
#include "data/GameData.h"
#include "data/PickLists.h"
#include "platform/Rtf.h"
#include "rules/MeritsFlaws.h"
#include "support/TestData.h"

#include <QRegularExpression>

#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// ExitCode stays at -1 when the tool does not finish; Rtf is filled only when the tool exits with
// 0.
struct ToolRun
{
    int ExitCode = -1;
    QString Errors;
    QByteArray Rtf;
};

ToolRun RunQuilguide(const QByteArray& source)
{
    // The temporary folder and both files are deleted when this function returns, so the output is
    // read into memory before that.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("guide.txt"));
    const QString out = dir.filePath(QStringLiteral("guide.rtf"));
    TestData::WriteFile(in, source);
    QProcess tool;
    tool.start(TestData::BinPath(QStringLiteral("quilguide")), {in, out});
    ToolRun run;
    // waitForFinished gives up after its default thirty seconds, or at once if the process never
    // started; the run is then returned with ExitCode -1.
    if (!tool.waitForFinished())
        return run;
    run.ExitCode = tool.exitCode();
    run.Errors = QString::fromUtf8(tool.readAllStandardError());
    if (run.ExitCode == 0)
        run.Rtf = TestData::ReadFile(out);
    return run;
}

QString Family(const QTextFragment& fragment)
{
    // Gives the first font family of the run, or an empty string when the format names none.
    return fragment.charFormat().fontFamilies().toStringList().value(0);
}

TEST(Quilguide, TurnsTheMarkupIntoParagraphs)
{
    // The input covers a comment line, a title, a chapter, a CRLF ending, a paragraph wrapped over
    // two lines, a bullet item with a continuation line, a numbered step and an escaped star.
    const ToolRun run = RunQuilguide("; a comment\n"
                                     "# Title\n"
                                     "\n"
                                     "## Chapter\n"
                                     "Body with *bold* and _slanted_\r\n"
                                     "words over two lines.\n"
                                     "- first item\n"
                                     "  going on\n"
                                     "12. a step\n"
                                     "\n"
                                     "Escaped \\* star.\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QTextDocument doc;
    ASSERT_TRUE(Rtf::Read(run.Rtf, doc));

    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts.append(b.text());
    // Six paragraphs are expected: the comment and blank lines produce none, wrapped and
    // continuation lines are joined with a space, and list marks are followed by a tab.
    EXPECT_EQ(texts, (QStringList{u"Title"_qs, u"Chapter"_qs,
                                  u"Body with bold and slanted words over two lines."_qs,
                                  u"\u2022\tfirst item going on"_qs, u"12.\ta step"_qs,
                                  u"Escaped * star."_qs}));

    const QTextBlock title = doc.begin();
    const QTextBlock chapter = title.next();
    const QTextBlock body = chapter.next();
    // The mask discards the vertical alignment bits, so only horizontal centring is compared.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(Family(title.begin().fragment()), u"Lucida Blackletter");
    EXPECT_EQ(Family(chapter.begin().fragment()), u"Lucida Blackletter");
    EXPECT_GT(title.begin().fragment().charFormat().fontPointSize(),
              chapter.begin().fragment().charFormat().fontPointSize());

    QStringList bodyRuns;
    for (auto it = body.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        EXPECT_EQ(Family(it.fragment()), u"Times New Roman");
        // A weight above Medium counts as bold and is tagged "b:", italics are tagged "i:", so
        // each run's expected format is visible in one string.
        bodyRuns.append((f.fontWeight() > QFont::Medium ? u"b:"_qs : QString()) +
                        (f.fontItalic() ? u"i:"_qs : QString()) + it.fragment().text());
    }
    EXPECT_EQ(bodyRuns, (QStringList{u"Body with "_qs, u"b:bold"_qs, u" and "_qs, u"i:slanted"_qs,
                                     u" words over two lines."_qs}));

    // Items hang: the tab after the mark reaches the indent of the lines below.
    const QTextBlockFormat item = body.next().blockFormat();
    // A negative first-line indent equal to the tab stop distance puts the mark out in the margin
    // and starts the text after the tab at the indent of the following lines.
    EXPECT_LT(item.textIndent(), 0);
    EXPECT_EQ(-item.textIndent(), doc.defaultTextOption().tabStopDistance());
}

TEST(Quilguide, MarkupMistakesStopTheBuildAtTheirLine)
{
    // Each broken source is paired with the line number that the tool's error output must name.
    const struct
    {
        const char* Source;
        const char* Line;
    } cases[] = {
        {"# Title\n\nSome *bold text\nthat never ends.\n", "line 3"},
        {"# Title\n- an _item\n", "line 2"},
        {"Text\n#Heading without its blank\n", "line 2"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunQuilguide(c.Source);
        // A markup mistake must make the tool exit with code 1, not merely print a warning.
        EXPECT_EQ(run.ExitCode, 1) << c.Source;
        EXPECT_TRUE(run.Errors.contains(QLatin1String(c.Line))) << run.Errors.toStdString();
    }
}

// The shipped guide reads cleanly and explains each message the program shows.
TEST(ShippedGuide, ReadsCleanlyAndNamesEveryMessage)
{
    QTextDocument doc;
    QString error;
    // The reader's error text is passed along so that a failed read shows why.
    ASSERT_TRUE(Rtf::Read(TestData::ReadFile(TestData::BinPath(u"Quillex.rtf"_qs)), doc, &error))
        << error.toStdString();
    const QString text = doc.toPlainText();
    // These are the message texts the guide is checked for; each one only has to appear somewhere
    // in its plain text.
    const char* messages[] = {
        "Flaws exceed 7 pts",
        "Elder character should have 2 derangements",
        "Save changes?",
        "Detach Humanity or Path from Virtues?",
        "Detach Willpower from Virtues?",
        "is mutually exclusive",
        "Unknown data format",
        "Old dataformat not supported",
        "Data file is corrupt.",
        "Warning: Legacy dataformat",
        "Internal dataformat (1.36Beta)",
        "Could not find Template.qvx. Please restart Quillex to rebuild the file.",
        "This program needs a minimum resolution of 800 x 600 to run.",
        "I strongly suggest switching to 16bit color depth",
    };
    for (const char* message : messages)
        EXPECT_TRUE(text.contains(QLatin1String(message))) << message;
}

// What the guide says of merit and flaw names is what typing one does on a
// fresh sheet: its example completes, and neither the start of the name nor the
// name in other capitals does.
TEST(ShippedGuide, DescribesTheNameCompletionAsItWorks)
{
    QTextDocument doc;
    ASSERT_TRUE(Rtf::Read(TestData::ReadFile(TestData::BinPath(u"Quillex.rtf"_qs)), doc));
    const QString text = doc.toPlainText();
    const QRegularExpressionMatch example =
        QRegularExpression(u"typing \"([^\"]+)\" gives \"([^\"]+)\""_qs).match(text);
    ASSERT_TRUE(example.hasMatch()) << "the guide shows no completion";
    const QString typed = example.captured(1);
    const QString completed = example.captured(2);

    // The data file is descrambled into lines, and the lists are filtered with every book the data
    // itself collects, as on a fresh sheet.
    const QStringList lines =
        GameData::Descramble(TestData::ReadFile(TestData::BinPath(u"Quil1.dat"_qs)));
    PickLists lists;
    lists.ApplyBookFilter(lines, GameData::CollectBooks(lines).SelectedBooks, false);
    const QStringList& merits = lists.MeritList().List();
    const QStringList& flaws = lists.FlawList().List();

    // value_or turns a missing completion into "(none)", so a failure prints something comparable
    // with the expected name.
    EXPECT_EQ(CompleteEntry(typed, merits, flaws).value_or(u"(none)"_qs).toStdString(),
              completed.toStdString());
    // Every proper prefix, from the first character up to one short of the whole, must complete to
    // nothing.
    for (qsizetype n = 1; n < typed.size(); ++n)
        EXPECT_FALSE(CompleteEntry(typed.first(n), merits, flaws)) << typed.first(n).toStdString();
    // The same text in lower case must not complete, so matching depends on case.
    EXPECT_FALSE(CompleteEntry(typed.toLower(), merits, flaws));
    // The guide must not contain the wording that claims completion works from the start of a
    // name.
    EXPECT_FALSE(text.contains(u"start of a name and Quillex completes"_qs));
}

} // namespace

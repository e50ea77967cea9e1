// The PDF export read back with poppler's tools: what a reader of the file gets.
#include "export/PdfExport.h"
#include "print/PdfFacts.h"
#include "print/PrintFonts.h"
#include "print/SampleCharacter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

// Character starts as the longest sample, and tests may replace it before saving. Notes receive
// the long sample notes in SetUp, so every save that includes notes prints them unless a test
// clears them.
class PdfExportTest : public PrintFonts
{
protected:
    void SetUp() override
    {
        if (!PdfFacts::ToolsAvailable())
            GTEST_SKIP() << "poppler-utils are not installed";
        Notes.setPlainText(SampleCharacter::LongNotes());
    }

    // The result is checked with EXPECT, not ASSERT, so the path comes back even after a failed
    // save and later readers get empty output. Without a name, each call overwrites out.pdf.
    QString Save(const PdfContent& content, const QString& name = QStringLiteral("out.pdf"))
    {
        const QString path = Dir.filePath(name);
        QString error;
        EXPECT_TRUE(SavePdf(path, Character, Notes, content, &error)) << error.toStdString();
        return path;
    }

    SheetPageData Character = SampleCharacter::Longest();
    QTextDocument Notes;
    QTemporaryDir Dir;
};

// A name on the page, its leader and then its rating, which the PDF's text
// carries beside the dots.
void ExpectRated(const QString& text, const QString& name, int rating)
{
    // The pattern is the escaped name, any run of leader dots, optional whitespace, and then the
    // rating not followed by another digit. So rating 1 fails on "Strength.... 10", while rating
    // 10 matches it.
    const QRegularExpression row(QRegularExpression::escape(name) +
                                 QStringLiteral("\\.*\\s*%1(?!\\d)").arg(rating));
    EXPECT_TRUE(row.match(text).hasMatch()) << name.toStdString() << " " << rating;
}

TEST_F(PdfExportTest, TheTextHoldsTheHeaderEveryRatedTraitWithItsRatingAndTheNotes)
{
    // This is saved with a default PdfContent. The checks below expect both the sheet's text and
    // the notes in the result.
    const QString text = PdfFacts::Text(Save({}));
    EXPECT_TRUE(text.contains(u"Isolde Marchetti"_qs));
    EXPECT_TRUE(text.contains(u"Toreador"_qs));
    EXPECT_TRUE(text.contains(u"Restorer of ruined frescoes"_qs));

    // The names are paired by index with Character.Attributes, so this order has to follow the
    // order of that array.
    static const char16_t* const attributes[9] = {u"Strength",  u"Charisma",     u"Perception",
                                                  u"Dexterity", u"Manipulation", u"Intelligence",
                                                  u"Stamina",   u"Appearance",   u"Wits"};
    for (int i = 0; i < 9; ++i)
        ExpectRated(text, QString::fromUtf16(attributes[i]),
                    Character.Attributes[static_cast<std::size_t>(i)].Filled);
    int rated = 0;
    for (const auto* list : {&Character.Talents, &Character.Skills, &Character.Knowledges,
                             &Character.SecTalents, &Character.SecSkills, &Character.SecKnowledges,
                             &Character.Disciplines, &Character.Backgrounds}) {
        for (const SheetTrait& row : *list) {
            // Unnamed rows and rows without a dot are left out, so only traits that carry a rating
            // are checked and counted.
            if (row.Name.isEmpty() || row.Dots.Filled == 0)
                continue;
            ExpectRated(text, row.Name, row.Dots.Filled);
            ++rated;
        }
    }
    EXPECT_GT(rated, 130); // every list at its longest
    for (const SheetTrait& virtue : Character.Virtues)
        ExpectRated(text, virtue.Name, virtue.Dots.Filled);
    for (const QString& merit : Character.Merits + Character.Flaws)
        EXPECT_TRUE(text.contains(merit)) << merit.toStdString();

    // The notes, from the first entry to the last, across their pages.
    const QStringList notes = SampleCharacter::LongNotes().split(u'\n');
    // The second line, a middle one and the last are sampled. Simplifying both sides lets a line
    // that the page wrapped still match.
    for (const QString& line : {notes[1], notes[notes.size() / 2], notes.back()})
        EXPECT_TRUE(text.simplified().contains(line.simplified())) << line.toStdString();
}

TEST_F(PdfExportTest, ARatingBehindTenDotsStaysInItsOwnColumn)
{
    Character = SampleCharacter::Fresh();
    // The second number of each dot pair is the rating the expectations use: 10 and 7 for the
    // disciplines, 3 and 2 for the backgrounds.
    Character.Disciplines[0] = {QStringLiteral("Celerity"), {10, 10}, true};
    Character.Disciplines[1] = {QStringLiteral("Potence"), {10, 7}, true};
    Character.Backgrounds[0] = {QStringLiteral("Allies"), {5, 3}, false};
    Character.Backgrounds[1] = {QStringLiteral("Herd"), {5, 2}, false};
    Character.DisciplineRowCount = Character.BackgroundRowCount = 3;
    const QString text = PdfFacts::Text(Save({true, false, QPageSize::A4}));
    ExpectRated(text, QStringLiteral("Celerity"), 10);
    ExpectRated(text, QStringLiteral("Potence"), 7);
    // Each pattern needs the discipline's rating to be followed, after nothing but whitespace, by
    // the background beside it with its own rating. A two-digit 10 that ran into the next column
    // would break the match.
    for (const char16_t* row : {u"Celerity[.]*\\s*10\\s+Allies[.]*\\s*3(?!\\d)",
                                u"Potence[.]*\\s*7\\s+Herd[.]*\\s*2(?!\\d)"})
        EXPECT_TRUE(QRegularExpression(QString::fromUtf16(row)).match(text).hasMatch())
            << QString::fromUtf16(row).toStdString() << "\n"
            << text.left(3000).toStdString();
}

TEST_F(PdfExportTest, PagesFollowTheChoices)
{
    // The notes alone fix the expected count of notes pages, which the combined case adds to the
    // sheet's single page.
    const int notesPages = PdfFacts::ReadInfo(Save({false, true}, u"notes.pdf"_qs)).Pages;
    EXPECT_GE(notesPages, 2); // 10 KB of notes
    const struct
    {
        bool Sheet, Notes;
        int Pages;
    } cases[] = {{true, false, 1}, {false, true, notesPages}, {true, true, 1 + notesPages}};
    for (const auto& c : cases) {
        const QString path = Save({c.Sheet, c.Notes});
        EXPECT_EQ(PdfFacts::ReadInfo(path).Pages, c.Pages) << c.Sheet << c.Notes;
    }

    // Empty notes add no blank page to the sheet.
    Notes.clear();
    EXPECT_EQ(PdfFacts::ReadInfo(Save({true, true})).Pages, 1);
}

TEST_F(PdfExportTest, TheDocumentIsTitledFontsAreEmbeddedAndPicturesAreSharp)
{
    const QString path = Save({true, true, QPageSize::A4});
    const PdfFacts::Info info = PdfFacts::ReadInfo(path);
    EXPECT_EQ(info.Title, u"Isolde Marchetti"_qs);
    EXPECT_EQ(info.Creator, u"Quillex"_qs);
    // A4 is 210 x 297 mm, about 595 x 842 points at 72 points per inch.
    EXPECT_NEAR(info.PageSize.width(), 595, 1);
    EXPECT_NEAR(info.PageSize.height(), 842, 1);

    const std::vector<PdfFacts::Font> fonts = PdfFacts::Fonts(path);
    EXPECT_GE(fonts.size(), 3u); // the sheet's faces at least: real text, not pictures
    for (const PdfFacts::Font& font : fonts)
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();

    // The only pictures are the dividers' ornaments, not a page image.
    const std::vector<PdfFacts::Image> images = PdfFacts::Images(path);
    ASSERT_FALSE(images.empty());
    for (const PdfFacts::Image& image : images) {
        EXPECT_GE(image.XPpi, 300);
        EXPECT_GE(image.YPpi, 300);
        // Each picture needs at least 300 pixels per inch both ways and must be under 1000 pixels
        // high. At 300 ppi that is at most about 3.3 inches, far short of a page.
        EXPECT_LT(image.Height, 1000);
    }
}

// The Experience box, found by its captions' places: what is left under
// "Current" and what was earned under "Total", and nothing under either for a
// character still in creation.
TEST_F(PdfExportTest, TheExperienceBoxShowsWhatIsLeftAndWhatWasEarned)
{
    const struct
    {
        bool Mode;
        int Left, Earned;
    } cases[] = {{true, 17, 46}, {true, -13, 29}, {false, 17, 46}};
    // The cases are the mode on with a positive balance, on with a negative one, and off with the
    // same numbers as the first, which must then print nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Left << "/" << c.Earned);
        Character.ExperienceMode = c.Mode;
        Character.ExperienceLeft = c.Left;
        Character.ExperienceEarned = c.Earned;
        const std::vector<PdfFacts::Word> words = PdfFacts::Words(Save({true, false}), 1);
        // The words whose middle is below the caption's and within its width.
        auto under = [&](const QString& caption) {
            std::vector<const PdfFacts::Word*> found;
            for (const PdfFacts::Word& w : words) {
                if (w.Text == caption)
                    found.push_back(&w);
            }
            EXPECT_EQ(found.size(), 1u) << caption.toStdString() << " once on the page";
            QStringList below;
            if (found.size() != 1)
                return below;
            const QRectF label = found[0]->Box;
            // Every word whose centre lies below the caption's bottom and between its left and
            // right edges counts, all the way down the page. So the column under a caption must
            // hold the number and nothing else.
            for (const PdfFacts::Word& w : words) {
                if (w.Box.center().y() > label.bottom() && w.Box.center().x() > label.left() &&
                    w.Box.center().x() < label.right())
                    below.append(w.Text);
            }
            return below;
        };
        const auto expected = [&](int value) {
            return c.Mode ? QStringList{QString::number(value)} : QStringList();
        };
        // With -13 the expected word is "-13", so a negative balance must print with its sign.
        EXPECT_EQ(under(u"Current"_qs), expected(c.Left));
        EXPECT_EQ(under(u"Total"_qs), expected(c.Earned));
    }
}

TEST_F(PdfExportTest, LetterPaperOnRequestAndByLocale)
{
    const PdfFacts::Info info = PdfFacts::ReadInfo(Save({true, false, QPageSize::Letter}));
    EXPECT_NEAR(info.PageSize.width(), 612, 1);
    EXPECT_NEAR(info.PageSize.height(), 792, 1);

    // The C locale is expected to fall back to A4.
    const std::pair<QLocale, QPageSize::PageSizeId> locales[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::French, QLocale::Canada), QPageSize::Letter},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
        {QLocale::c(), QPageSize::A4},
    };
    for (const auto& [locale, paper] : locales)
        EXPECT_EQ(PaperForLocale(locale), paper) << locale.name().toStdString();
}

TEST_F(PdfExportTest, AFileThatCannotBeWrittenIsLeftAsItWas)
{
    // A file with known bytes sits in the same directory. The save then targets a chain of folders
    // that does not exist.
    const QString path = Dir.filePath(u"kept.pdf"_qs);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString error;
    // The save must fail with a message and leave no file at the target, and the file already
    // there keeps its three bytes.
    EXPECT_FALSE(SavePdf(Dir.filePath(u"no/such/folder/out.pdf"_qs), Character, Notes, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Dir.filePath(u"no/such/folder/out.pdf"_qs)));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

} // namespace

// The health boxes' marks read back from the PDF's text: each level's row ends
// with the mark of its box; an unplayed character's boxes hold none.
TEST_F(PdfExportTest, APlayedCharacterCarriesItsMarks)
{
    Character.ExtraHealthLevel = false;
    Character.Played = true;
    Character.Play = {true, 6, 2, 1, 1, 1};
    const std::vector<PdfFacts::Word> words = PdfFacts::Words(Save({true, false}), 1);
    // markBeside takes the first word equal to the level's name and joins every mark word to its
    // right on the same row, where a row means centres within half the name's height. Two marks
    // would come back as two characters and fail the check.
    auto markBeside = [&](const QString& level) {
        const PdfFacts::Word* name = nullptr;
        for (const PdfFacts::Word& w : words) {
            if (w.Text == level && !name)
                name = &w;
        }
        EXPECT_TRUE(name) << level.toStdString();
        QString mark;
        if (!name)
            return mark;
        for (const PdfFacts::Word& w : words) {
            const bool sameRow =
                std::abs(w.Box.center().y() - name->Box.center().y()) < name->Box.height() / 2;
            if (sameRow && w.Box.left() > name->Box.right() &&
                (w.Text == u"/" || w.Text == u"X" || w.Text == u"*"))
                mark += w.Text;
        }
        return mark;
    };
    EXPECT_EQ(markBeside(u"Bruised"_qs), u"*"_qs);
    EXPECT_EQ(markBeside(u"Hurt"_qs), u"X"_qs);
    EXPECT_EQ(markBeside(u"Injured"_qs), u"/"_qs);
    EXPECT_EQ(markBeside(u"Wounded"_qs), QString());
    Character.Played = false;
    const std::vector<PdfFacts::Word> unplayed =
        PdfFacts::Words(Save({true, false}, u"unplayed.pdf"_qs), 1);
    // Every word of the page is checked, not only the health rows, so no lone "/", "X" or "*" may
    // appear anywhere on an unplayed sheet.
    for (const PdfFacts::Word& w : unplayed)
        EXPECT_FALSE(w.Text == u"*" || w.Text == u"X" || w.Text == u"/") << w.Text.toStdString();
}

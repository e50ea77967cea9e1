// The notes page and the sheet's job, printed to PDF files and read back with
// poppler's tools.
#include "print/PagePrint.h"
#include "print/PdfFacts.h"
#include "print/PrintFonts.h"
#include "print/SampleCharacter.h"
#include "export/SheetPage.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Each case checks that the edges are the truncated 10% and 90% of the width and 7% and 93% of the
// height, with the far corner one pixel in because QRect's corner points are inclusive: for 1000 x
// 2000 that is x from 100 to 899 and y from 140 to 1859.
TEST(NotesPageRect, TakesTenPercentOffTheSidesAndSevenOffTopAndBottom)
{
    struct Case
    {
        QSize Page;
        QRect Expected;
    };
    // On a 9 x 9 page 0.9 and 0.63 truncate to 0, and 8.1 and 8.37 truncate to 8, so the rectangle
    // runs from 0 to 7 each way.
    const Case cases[] = {
        {{1000, 2000}, QRect(QPoint(100, 140), QPoint(900 - 1, 1860 - 1))},
        // 496.1, 4464.9, 491.12 and 6524.88 all truncate.
        {{4961, 7016}, QRect(QPoint(496, 491), QPoint(4464 - 1, 6524 - 1))},
        {{9, 9}, QRect(QPoint(0, 0), QPoint(8 - 1, 8 - 1))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotesPageRect(c.Page), c.Expected) << c.Page.width() << " x " << c.Page.height();
}

TEST(PrintJobTitles, NameTheCharacterAndThePage)
{
    EXPECT_EQ(NotesJobTitle(QStringLiteral("Isolde")), u"Quillex - Isolde (Notes)"_qs);
    EXPECT_EQ(SheetJobTitle(QStringLiteral("Isolde")), u"Quillex - Isolde (Sheet)"_qs);
    EXPECT_EQ(NotesJobTitle({}), u"Quillex -  (Notes)"_qs) << "two blanks without a name";
}

// Each test gets its own temporary directory for its PDFs, removed with the fixture. Every test is
// skipped when the poppler tools are missing, since all the checks read the files back through
// them.
class PdfPrintTest : public PrintFonts
{
protected:
    void SetUp() override
    {
        if (!PdfFacts::ToolsAvailable())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdfimages) are not installed";
        ASSERT_TRUE(Dir.isValid());
    }

    // A printer writing an A4 PDF, its coordinates from the paper's corner.
    std::unique_ptr<QPrinter> PdfPrinter(const QString& title, const QString& file)
    {
        // For PDF output the high resolution mode works at 1200 dots per inch, so the 210 mm width
        // of A4 comes to about 9921 device pixels. With the full page on, NotesPageRect is taken
        // from the whole paper's pixel size.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(Dir.filePath(file));
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setFullPage(true);
        printer->setDocName(title);
        return printer;
    }

    // Notes of the given number of paragraphs, each naming its number.
    static void FillNotes(QTextDocument& notes, int paragraphs)
    {
        // The cursor starts at the document's start, and a fresh document already holds one empty
        // block. On an empty document, inserting a block only before the second and later entries
        // gives exactly the requested number of paragraphs.
        QTextCursor cursor(&notes);
        for (int i = 1; i <= paragraphs; ++i) {
            if (i > 1)
                cursor.insertBlock();
            cursor.insertText(QStringLiteral("Entry %1: the coterie met beneath the old bridge and "
                                             "argued until the bells rang for matins.")
                                  .arg(i));
        }
    }

    // The notes of the character Isolde printed into file, with their footers.
    int PrintIsoldesNotes(const QTextDocument& notes, const QString& file)
    {
        const auto printer = PdfPrinter(NotesJobTitle(QStringLiteral("Isolde")), file);
        return PrintNotes(*printer, notes,
                          NotesPageRect(QSize(printer->width(), printer->height())),
                          QStringLiteral("Isolde"));
    }

    QTemporaryDir Dir;
};

TEST_F(PdfPrintTest, LongNotesRunOnOverPagesWithTheSameMargins)
{
    // A fixed 12 point face keeps the layout from depending on the default font. 120 paragraphs
    // are enough to need more than one page, which the ASSERT below requires before any page is
    // examined.
    QTextDocument notes;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    notes.setDefaultFont(font);
    FillNotes(notes, 120);
    const auto printer = PdfPrinter(NotesJobTitle(QStringLiteral("Isolde")), u"notes.pdf"_qs);
    const QRect rect = NotesPageRect(QSize(printer->width(), printer->height()));
    const int pages = PrintNotes(*printer, notes, rect);
    ASSERT_GT(pages, 1);

    const QString file = Dir.filePath(u"notes.pdf"_qs);
    const PdfFacts::Info info = PdfFacts::ReadInfo(file);
    EXPECT_EQ(info.Pages, pages);
    EXPECT_EQ(info.Title, u"Quillex - Isolde (Notes)"_qs);
    // Simplifying collapses the layout's padding and line breaks, so an entry wrapped over two
    // lines still matches as one phrase.
    const QString text = PdfFacts::Text(file).simplified();
    EXPECT_TRUE(text.contains(u"Entry 1: the coterie"));
    EXPECT_TRUE(text.contains(u"Entry 120: the coterie")) << "the whole document is printed";

    // Every word of every page inside the page rectangle, in points.
    const QSizeF paper = info.PageSize;
    // Word boxes from pdftotext are in points from the top-left corner. On A4, about 595 x 842
    // points, this is roughly 58.5 to 536.5 across and 58 to 784 down, with one point of slack on
    // each side.
    const QRectF inside(QPointF(0.1 * paper.width() - 1, 0.07 * paper.height() - 1),
                        QPointF(0.9 * paper.width() + 1, 0.93 * paper.height() + 1));
    for (int page = 1; page <= pages; ++page) {
        const std::vector<QRectF> words = PdfFacts::WordBoxes(file, page);
        ASSERT_FALSE(words.empty()) << "page " << page;
        qreal top = paper.height(), left = paper.width();
        for (const QRectF& w : words) {
            EXPECT_TRUE(inside.contains(w))
                << "page " << page << ": word at " << w.x() << ", " << w.y();
            top = std::min(top, w.top());
            left = std::min(left, w.left());
        }
        // Each page starts at the rectangle's corner, not further down.
        EXPECT_LT(top, 0.07 * paper.height() + 20) << "page " << page;
        EXPECT_LT(left, 0.1 * paper.width() + 5) << "page " << page;
    }
}

TEST_F(PdfPrintTest, EachNotesPageNamesItsCharacterAndItsNumber)
{
    QTextDocument notes;
    FillNotes(notes, 120);
    const int pages = PrintIsoldesNotes(notes, u"named.pdf"_qs);
    ASSERT_GT(pages, 1);
    const QString file = Dir.filePath(u"named.pdf"_qs);
    const QSizeF paper = PdfFacts::ReadInfo(file).PageSize;
    for (int page = 1; page <= pages; ++page) {
        // The expected footer comes from the function under test, so this loop checks that it
        // appears on every page with the right count. The format itself is pinned at the end.
        const QString footer = NotesPageFooter(u"Isolde"_qs, page, pages);
        EXPECT_TRUE(PdfFacts::Text(file, page).simplified().contains(footer)) << page;
        // Small, at the foot of the rectangle, below every line of the notes.
        qreal lowestText = 0, footerTop = 0;
        // Words whose top lies below 90% of the paper's height (about 758 points on A4) count as
        // the footer, and all others as notes. footerTop keeps the highest footer word, with 0
        // meaning none has been found yet.
        for (const QRectF& w : PdfFacts::WordBoxes(file, page)) {
            if (w.top() > 0.9 * paper.height())
                footerTop = footerTop == 0 ? w.top() : std::min(footerTop, w.top());
            else
                lowestText = std::max(lowestText, w.bottom());
        }
        EXPECT_GT(footerTop, lowestText) << page;
        EXPECT_LT(footerTop, 0.93 * paper.height()) << page;
    }
    EXPECT_EQ(NotesPageFooter(u"Isolde"_qs, 2, 5), u"Isolde - page 2 of 5"_qs);
    // A name of only spaces drops both the name and its separator, leaving just the page count.
    EXPECT_EQ(NotesPageFooter(u"  "_qs, 1, 1), u"page 1 of 1"_qs);
}

TEST_F(PdfPrintTest, NotesLongerThanTheLayoutsReachArePrintedWhole)
{
    // A line or two a page at 200 points: 9,000 lines reach past the 33 million
    // pixels that the text layout's fixed-point positions hold at 1200 dpi.
    QTextDocument notes;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(200);
    notes.setDefaultFont(font);
    QStringList lines;
    for (int i = 1; i <= 9000; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    notes.setPlainText(lines.join(u'\n'));
    // A 200 point line is about 3,333 device pixels at 1200 dpi. So 9,000 lines need over 30
    // million pixels before any line spacing is added.
    const int pages = PrintIsoldesNotes(notes, u"huge.pdf"_qs);
    ASSERT_GT(pages, 2800);
    const QString file = Dir.filePath(u"huge.pdf"_qs);
    EXPECT_EQ(PdfFacts::ReadInfo(file).Pages, pages);
    const QString last = PdfFacts::Text(file, pages).simplified();
    EXPECT_TRUE(last.contains(u"Line 9000"_qs)) << last.toStdString();
    EXPECT_TRUE(last.contains(NotesPageFooter(u"Isolde"_qs, pages, pages)));
    // A middle page is checked too, since blank pages before the end would not show on the last
    // page.
    const QString middle = PdfFacts::Text(file, pages / 2).simplified();
    EXPECT_TRUE(middle.contains(u"Line "_qs)) << "page " << pages / 2 << " is blank";
}

TEST_F(PdfPrintTest, PrintingLeavesTheEditorsDocumentAlone)
{
    // Both states of the modified flag are tried, so printing may neither set nor clear it.
    for (bool modified : {false, true}) {
        QTextEdit editor;
        FillNotes(*editor.document(), 40);
        editor.document()->setModified(modified);
        // The selection lies in block 7, anchored three characters in and reaching nine characters
        // further. A cursor moved by printing would therefore show.
        QTextCursor cursor(editor.document()->findBlockByNumber(7));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 9);
        editor.setTextCursor(cursor);
        const QString html = editor.document()->toHtml();
        const int revision = editor.document()->revision();
        const bool undo = editor.document()->isUndoAvailable();
        const QSizeF pageSize = editor.document()->pageSize();

        const auto printer = PdfPrinter(NotesJobTitle({}), u"alone.pdf"_qs);
        ASSERT_GT(PrintNotes(*printer, *editor.document(),
                             NotesPageRect(QSize(printer->width(), printer->height()))),
                  0);

        EXPECT_EQ(editor.document()->isModified(), modified);
        EXPECT_EQ(editor.document()->toHtml(), html);
        EXPECT_EQ(editor.document()->revision(), revision);
        EXPECT_EQ(editor.document()->isUndoAvailable(), undo);
        EXPECT_EQ(editor.document()->pageSize(), pageSize);
        EXPECT_EQ(editor.textCursor().anchor(), cursor.anchor());
        EXPECT_EQ(editor.textCursor().position(), cursor.position());
    }
}

TEST_F(PdfPrintTest, TheSheetIsOnePageFilledByTheOneBitImage)
{
    const SheetPageData data = SampleCharacter::Full();
    const QImage page = SheetPage(data).Compose();
    const auto printer = PdfPrinter(SheetJobTitle(data.Name), u"sheet.pdf"_qs);
    ASSERT_TRUE(PrintSheetImage(*printer, page));

    const QString file = Dir.filePath(u"sheet.pdf"_qs);
    const PdfFacts::Info info = PdfFacts::ReadInfo(file);
    EXPECT_EQ(info.Pages, 1);
    EXPECT_EQ(info.Title, u"Quillex - Isolde Marchetti (Sheet)"_qs);
    const std::vector<PdfFacts::Image> images = PdfFacts::Images(file);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Width, 4500);
    EXPECT_EQ(images[0].Height, page.height());
    EXPECT_EQ(images[0].BitsPerComponent, 1);
    // Stretched over the whole paper, each direction on its own.
    EXPECT_NEAR(images[0].XPpi, 4500 * 72 / info.PageSize.width(), 2);
    // For the width this is 4500 pixels over about 595.3 points, about 544 pixels per inch. Images
    // reads the resolutions as whole numbers, hence the tolerance of 2.
    EXPECT_NEAR(images[0].YPpi, page.height() * 72 / info.PageSize.height(), 2);
}

} // namespace

#include "export/NotesPage.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <memory>
#include <vector>

QRect NotesPageRect(QSize page)
{
    // Integer fractions truncate exactly where a product with 0.1 might not.
    const int left = page.width() / 10;
    const int right = 9 * page.width() / 10;
    const int top = 7 * page.height() / 100;
    const int bottom = 93 * page.height() / 100;
    return QRect(left, top, right - left, bottom - top);
}

QString NotesJobTitle(const QString& name)
{
    return QStringLiteral("Quillex - ") + name + QStringLiteral(" (Notes)");
}

QString NotesPageFooter(const QString& name, int page, int pages)
{
    const QString number = QStringLiteral("page %1 of %2").arg(page).arg(pages);
    return name.trimmed().isEmpty() ? number : name.trimmed() + QStringLiteral(" - ") + number;
}

namespace {

// Sizes in pixels are screen pixels, 96 to the inch, as the notes file writes
// them; laid out for a printer they would be printer pixels, a fraction of a
// point at 1200 dpi. The editor's default font, pasted text and runs without a
// size of their own have them.
constexpr qreal PointsPerScreenPixel = 72.0 / 96.0;

void SizeInPoints(QTextCharFormat& format)
{
    // With both sizes set, the one set last is the one shown.
    const QFont shown = format.font();
    format.clearProperty(QTextFormat::FontPixelSize);
    if (shown.pixelSize() > 0)
        format.setFontPointSize(shown.pixelSize() * PointsPerScreenPixel);
}

void SizesInPoints(QTextDocument& doc)
{
    QFont base = doc.defaultFont();
    if (base.pointSizeF() <= 0) {
        base.setPointSizeF(base.pixelSize() * PointsPerScreenPixel);
        doc.setDefaultFont(base);
    }
    // Found first, changed after: a change of format merges and splits fragments.
    struct Run
    {
        int Start, End;
        QTextCharFormat Format;
        bool Block; // the paragraph's own format, which sizes an empty line
    };
    std::vector<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().hasProperty(QTextFormat::FontPixelSize))
            runs.push_back({block.position(), block.position(), block.charFormat(), true});
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().hasProperty(QTextFormat::FontPixelSize))
                runs.push_back({fragment.position(), fragment.position() + fragment.length(),
                                fragment.charFormat(), false});
        }
    }
    QTextCursor cursor(&doc);
    for (Run& run : runs) {
        SizeInPoints(run.Format);
        cursor.setPosition(run.Start);
        if (run.Block) {
            cursor.setBlockCharFormat(run.Format);
            continue;
        }
        cursor.setPosition(run.End, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.Format);
    }
}

} // namespace

namespace {

// The text layout keeps positions in fixed point, 1/64 of a pixel in an int:
// past about 33 million pixels they wrap around. Notes that long at a
// printer's resolution (some 2,700 pages at 1200 dpi) are laid out at a
// fraction of it and drawn scaled up.
constexpr qreal LayoutLimit = 30'000'000;

// Whether the layout's positions run on steadily within the limit.
bool LaidOutWhole(const QTextDocument& doc)
{
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    qreal previous = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() < previous || box.bottom() > LayoutLimit)
            return false;
        previous = box.top();
    }
    return layout->documentSize().height() <= LayoutLimit;
}

// The foot of a notes page: a small line at the bottom of the rectangle.
QFont FooterFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(8);
    return font;
}

} // namespace

int PaintNotes(QPainter& p, QPagedPaintDevice& printer, const QTextDocument& notes,
               const QRect& pageRect, const QString& name)
{
    const QFont footerFont(FooterFont(), &printer);
    const qreal footerLine = QFontMetricsF(footerFont, &printer).height();
    const QRectF body(pageRect.left(), pageRect.top(), pageRect.width(),
                      pageRect.height() - 1.5 * footerLine);

    // Lay a copy out at the printer's resolution, one page the size of the
    // body; the layout breaks lines at page boundaries, never through them.
    // Laid out at a fraction of the resolution, the same pages are drawn scaled.
    const std::unique_ptr<QTextDocument> copy(notes.clone());
    SizesInPoints(*copy);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(0);
    copy->rootFrame()->setFrameFormat(frame);
    std::unique_ptr<QBuffer> scratch;
    std::unique_ptr<QPdfWriter> coarse;
    qreal scale = 1;
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setPageSize(body.size());
    copy->pageCount();
    while (!LaidOutWhole(*copy)) {
        scale *= 4;
        if (scale > 256)
            return 0;
        scratch = std::make_unique<QBuffer>();
        scratch->open(QIODevice::WriteOnly);
        coarse = std::make_unique<QPdfWriter>(scratch.get());
        coarse->setResolution(std::max(1, qRound(printer.logicalDpiY() / scale)));
        copy->documentLayout()->setPaintDevice(coarse.get());
        copy->setPageSize(body.size() / scale);
        copy->pageCount();
    }

    const int pages = copy->pageCount();
    const qreal height = body.height() / scale;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) {
            p.end();
            return 0;
        }
        const QRectF slice(0, page * height, body.width() / scale, height);
        p.save();
        p.translate(body.left(), body.top());
        p.scale(scale, scale);
        p.translate(0, -slice.top());
        p.setClipRect(slice);
        // The layout draws every line that touches its clip; a line that starts
        // exactly where the next page does belongs to that page alone.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice.adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&p, context);
        p.restore();

        p.save();
        p.setFont(footerFont);
        p.setPen(Qt::darkGray);
        p.drawText(QRectF(pageRect.left(), pageRect.bottom() + 1 - footerLine, pageRect.width(),
                          footerLine),
                   Qt::AlignRight | Qt::AlignBottom, NotesPageFooter(name, page + 1, pages));
        p.restore();
    }
    return pages;
}

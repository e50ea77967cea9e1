#include "print/NotesPage.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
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

int PrintNotes(QPrinter& printer, const QTextDocument& notes, const QRect& pageRect)
{
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const int pages = PaintNotes(p, printer, notes, pageRect);
    // The job is only sent when the painter ends: a printer's error shows there.
    const bool sent = p.isActive() && p.end();
    return sent ? pages : 0;
}

int PaintNotes(QPainter& p, QPagedPaintDevice& printer, const QTextDocument& notes,
               const QRect& pageRect)
{
    // Lay a copy out at the printer's resolution, one page the size of the
    // rectangle; the layout breaks lines at page boundaries, never through them.
    const std::unique_ptr<QTextDocument> copy(notes.clone());
    SizesInPoints(*copy);
    copy->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(0);
    copy->rootFrame()->setFrameFormat(frame);
    copy->setPageSize(pageRect.size());

    const int pages = copy->pageCount();
    const qreal height = pageRect.height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) {
            p.end();
            return 0;
        }
        const QRectF slice(0, page * height, pageRect.width(), height);
        p.save();
        p.translate(pageRect.left(), pageRect.top() - slice.top());
        p.setClipRect(slice);
        // The layout draws every line that touches its clip; a line that starts
        // exactly where the next page does belongs to that page alone.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice.adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&p, context);
        p.restore();
    }
    return pages;
}

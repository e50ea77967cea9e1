/*
 * Records painted shapes as runs of dark pixels and replays them as cleared bits on a one-bit
 * page. Draw renders a shape once in grayscale, and Press clips its runs to the page and hands
 * them to Ink. InkWriter shapes text with QTextLayout and presses one cached stamp per glyph,
 * keyed by face, size and glyph index.
 */
#include "export/PageInk.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>

namespace {

// Black is bit 0 of a Format_Mono row, the leftmost pixel the highest bit.
void Ink(uchar* row, int from, int to)
{
    // Bits before the first byte boundary are cleared one at a time, then whole bytes are zeroed,
    // then the tail is cleared bit by bit: from 5 to 20 clears pixels 5 to 7, zeroes byte 1
    // (pixels 8 to 15), then clears 16 to 19.
    while (from < to && (from & 7) != 0) {
        row[from >> 3] &= static_cast<uchar>(~(0x80 >> (from & 7)));
        ++from;
    }
    while (from + 8 <= to) {
        row[from >> 3] = 0;
        from += 8;
    }
    while (from < to) {
        row[from >> 3] &= static_cast<uchar>(~(0x80 >> (from & 7)));
        ++from;
    }
}

} // namespace

InkStamp InkStamp::Draw(const QRect& box, const std::function<void(QPainter&)>& draw)
{
    InkStamp stamp;
    // An empty box gives a stamp with no runs, which inks nothing.
    if (box.isEmpty())
        return stamp;
    QImage canvas(box.size(), QImage::Format_Grayscale8);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        // Maps box's top-left onto the canvas's first pixel, so the canvas is exactly box.
        p.translate(-box.topLeft());
        draw(p);
    }
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar* line = canvas.constScanLine(y);
        for (int x = 0; x < canvas.width();) {
            // A grey level below 128 counts as ink, a lighter one as paper.
            if (line[x] >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < canvas.width() && line[x] < 128)
                ++x;
            stamp.Runs.push_back({box.top() + y, box.left() + start, x - start});
        }
    }
    return stamp;
}

void InkStamp::Press(QImage& page, QPoint at) const
{
    const int width = page.width();
    const int height = page.height();
    for (const Run& run : Runs) {
        const int y = at.y() + run.Y;
        if (y < 0 || y >= height)
            continue;
        const int from = std::max(0, at.x() + run.X);
        const int to = std::min(width, at.x() + run.X + run.Length);
        if (from < to)
            Ink(page.scanLine(y), from, to);
    }
}

const InkStamp& InkWriter::Letter(const QRawFont& font, quint32 glyph)
{
    const QString key = font.familyName() + u'|' + font.styleName() + u'|' +
                        QString::number(font.pixelSize()) + u'|' + QString::number(glyph);
    auto it = Letters.find(key);
    if (it == Letters.end()) {
        const QPainterPath outline = font.pathForGlyph(glyph);
        // The outline is relative to the glyph's origin on the baseline; the box grows by a pixel
        // on each side so that no edge pixel of the fill is cut off.
        const QRect box = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        it = Letters.insert(
            key, InkStamp::Draw(box, [&outline](QPainter& p) { p.fillPath(outline, Qt::black); }));
    }
    return *it;
}

void InkWriter::Write(int x, int y, const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return;
    QTextLayout layout(text, font, &Page);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Glyph positions are measured from the line's top-left, so each origin lands on the
            // baseline, rounded to a whole pixel.
            const QPoint origin(x + static_cast<int>(std::lround(positions[i].x())),
                                y + static_cast<int>(std::lround(positions[i].y())));
            Letter(raw, glyphs[i]).Press(Page, origin);
        }
    }
}

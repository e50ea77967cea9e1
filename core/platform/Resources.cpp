/*
 * Paints the program's pictures at run time into transparent ARGB images. Each public function
 * makes its canvas with Blank, paints a background or frame, and places the shared ankh with
 * DrawAnkh, which maps the unit-square shape from AnkhPath into a given box. Colours come from the
 * four constants below. AnkhCursor builds its cursor once and keeps it for the rest of the
 * process.
 */
#include "platform/Resources.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Resources {

namespace {

const QColor Blood(150, 12, 18);
const QColor DeepBlood(60, 0, 6);
const QColor Bone(236, 222, 190);
const QColor Gold(201, 162, 74);

// An ankh standing in the square (0,0)-(1,1), as a path to fill.
QPainterPath AnkhPath()
{
    // The loop spans y 0.02 to 0.40, overlapping the stem from 0.34 and reaching the arms at 0.40,
    // so the union is one connected shape.
    QPainterPath loop;
    loop.addEllipse(QRectF(0.30, 0.02, 0.40, 0.38));
    QPainterPath hole;
    hole.addEllipse(QRectF(0.40, 0.10, 0.20, 0.24));
    QPainterPath body;
    body.addRect(QRectF(0.43, 0.34, 0.14, 0.64)); // stem
    body.addRect(QRectF(0.14, 0.40, 0.72, 0.12)); // arms
    QPainterPath ankh = loop.united(body);
    // The hole is cut after the union, so the stem's top cannot fill it in again.
    return ankh.subtracted(hole);
}

void DrawAnkh(QPainter& p, const QRectF& box, const QColor& fill, const QColor& edge, qreal edgeWidth)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width(), box.height());
    // The pen is scaled with the painter, so its width is divided by the box width: 2 in a box
    // 25.6 wide gives 0.078 units, 2 pixels across a vertical edge; a horizontal edge thickens by
    // height / width.
    p.setPen(QPen(edge, edgeWidth / box.width()));
    p.setBrush(fill);
    p.drawPath(AnkhPath());
    p.restore();
}

QImage Blank(int width, int height, qreal ratio)
{
    // Pixel size is logical size times ratio, truncated; with the ratio set on the image, painters
    // draw in logical units, so 240 at ratio 2 is a 480-pixel image drawn with the same
    // coordinates.
    QImage image(int(width * ratio), int(height * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so the fill is needed before painting.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage AnkhCursorImage(int size)
{
    QImage image = Blank(size, size, 1.0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is centred across: 0.1 + 0.8 / 2 = 0.5. The edge is at least 1 pixel; at 32 it is 2.
    DrawAnkh(p, QRectF(size * 0.1, 0, size * 0.8, size), Gold, Qt::black, qMax(1.0, size / 16.0));
    return image;
}

// Built on first call and kept; the hot spot (16, 1) sits at the centre line and at the loop's
// top, 0.02 × 32 ≈ 0.6 pixels down.
const QCursor& AnkhCursor()
{
    // The hot spot is the top of the loop.
    static const QCursor cursor(QPixmap::fromImage(AnkhCursorImage(32)), 16, 1);
    return cursor;
}

QImage SplashPicture(qreal ratio)
{
    QImage image = Blank(240, 240, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Centred a little above the middle, behind the ankh; a corner lies about 181 pixels from
    // (120, 105), beyond the radius of 150, so corners take the last colour flat.
    QRadialGradient glow(QPointF(120, 105), 150);
    glow.setColorAt(0.0, QColor(70, 8, 12));
    glow.setColorAt(0.7, QColor(22, 4, 6));
    glow.setColorAt(1.0, QColor(8, 2, 3));
    p.fillRect(QRectF(0, 0, 240, 240), glow);

    p.setPen(QPen(Gold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 5, 230, 230));
    p.setPen(QPen(Gold.darker(160), 1));
    p.drawRect(QRectF(10, 10, 220, 220));

    // Centred at 78 + 84 / 2 = 120 and ending at y 154, just above the title box at 160.
    DrawAnkh(p, QRectF(78, 26, 84, 128), Blood, Gold, 2.5);

    QFont title(QStringLiteral("serif"));
    title.setPixelSize(34);
    title.setItalic(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(title);
    p.setPen(Bone);
    p.drawText(QRectF(0, 160, 240, 40), Qt::AlignCenter, QStringLiteral("Quillex"));

    QFont sub(QStringLiteral("serif"));
    sub.setPixelSize(12);
    p.setFont(sub);
    p.setPen(Gold);
    p.drawText(QRectF(0, 198, 240, 20), Qt::AlignCenter, QStringLiteral("Character Generator"));
    return image;
}

QImage ApplicationIcon(int size)
{
    QImage image = Blank(size, size, 1.0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, size);
    back.setColorAt(0, Blood);
    back.setColorAt(1, DeepBlood);
    p.setPen(QPen(Gold, qMax(1.0, size / 32.0)));
    p.setBrush(back);
    // Inset half a pixel so a 1-pixel pen falls on whole pixels rather than across two.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    // Centred across: 0.22 + 0.56 / 2 = 0.5.
    DrawAnkh(p, QRectF(size * 0.22, size * 0.12, size * 0.56, size * 0.78), Bone, Gold,
             qMax(1.0, size / 48.0));
    return image;
}

QImage CharacterFileIcon(int size)
{
    QImage image = Blank(size, size, 1.0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet of parchment with a folded corner and a small ankh seal.
    const qreal s = size;
    QPainterPath sheet;
    // The top edge stops at 0.64 and the diagonal to (0.84, 0.24) cuts off the corner that the
    // fold triangle below fills.
    sheet.moveTo(s * 0.16, s * 0.04);
    sheet.lineTo(s * 0.64, s * 0.04);
    sheet.lineTo(s * 0.84, s * 0.24);
    sheet.lineTo(s * 0.84, s * 0.96);
    sheet.lineTo(s * 0.16, s * 0.96);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 70, 40), qMax(1.0, s / 40)));
    p.setBrush(Bone);
    p.drawPath(sheet);
    p.setBrush(Bone.darker(120));
    QPainterPath fold;
    fold.moveTo(s * 0.64, s * 0.04);
    fold.lineTo(s * 0.64, s * 0.24);
    fold.lineTo(s * 0.84, s * 0.24);
    fold.closeSubpath();
    p.drawPath(fold);
    p.setPen(QPen(QColor(120, 100, 70), qMax(1.0, s / 48)));
    for (int i = 0; i < 4; ++i) {
        // Four ruled lines at 0.34, 0.43, 0.52 and 0.61 of the size.
        const qreal y = s * (0.34 + i * 0.09);
        p.drawLine(QPointF(s * 0.26, y), QPointF(s * 0.74, y));
    }
    // The seal spans 0.66 to 0.94 down, below the last ruled line at 0.61.
    DrawAnkh(p, QRectF(s * 0.52, s * 0.66, s * 0.22, s * 0.28), Blood, DeepBlood, qMax(1.0, s / 64));
    return image;
}

} // namespace Resources

/*
 * Draws each picture of the window's skin in code with QPainter, into a fresh image made by Canvas
 * at the device pixel ratio held in Ratio. SetPixelRatio has to run before the picture functions,
 * because each image takes the ratio that is current when it is made and keeps it. The file-local
 * helpers add the seeded grain, the double gold frame and the diamond ornaments. The
 * command-family buttons start from DialogSkin::CommandFace and draw their marks over it. All
 * drawing uses logical coordinates, so the same numbers give a sharper image at a higher ratio.
 */
#include "skin/Skin.h"

#include "skin/DialogSkin.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace Skin {

namespace {

// Scale from logical to device pixels, used by Canvas; it stays 1 until SetPixelRatio is called.
qreal Ratio = 1.0;

const QColor Gold(188, 150, 72);
const QColor DimGold(120, 92, 44);
const QColor Leather(34, 20, 20);
const QColor Shadow(10, 6, 6);

QImage Canvas(int width, int height, const QColor& fill = Qt::transparent)
{
    // The buffer is sized in device pixels and rounded, so a ratio of 1.25 turns a height of 31
    // into 39 rows (38.75 rounded). Setting the same ratio on the image lets painters keep drawing
    // in logical coordinates.
    QImage image(qRound(width * Ratio), qRound(height * Ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    image.fill(fill);
    return image;
}

QFont Blackletter(int pixels)
{
    QFont font(QStringLiteral("Lucida Blackletter"));
    font.setPixelSize(pixels);
    return font;
}

// A fine grain over a flat colour, the same every run.
void Grain(QPainter& p, const QRectF& area, int dots, int alpha, quint32 seed)
{
    // A fixed seed gives the same dot pattern on every call, so a picture made again looks
    // identical. Each dot picks light or dark from bounded(2).
    QRandomGenerator random(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < dots; ++i) {
        const qreal x = area.left() + random.bounded(area.width());
        const qreal y = area.top() + random.bounded(area.height());
        const bool light = random.bounded(2) == 0;
        p.setBrush(light ? QColor(255, 240, 220, alpha) : QColor(0, 0, 0, alpha));
        // A one-pixel square in logical units, which covers 2 x 2 device pixels at a ratio of 2.
        p.drawRect(QRectF(x, y, 1, 1));
    }
    p.restore();
}

// A double line frame in gold, the outer line brighter.
void GoldFrame(QPainter& p, const QRectF& r)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1));
    // The half-pixel insets centre the one-pixel pens on pixel rows so the lines stay sharp: the
    // bright line runs along the edge of r and the dim one three pixels further in.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(DimGold, 1));
    p.drawRect(r.adjusted(3.5, 3.5, -3.5, -3.5));
    p.restore();
}

// A square turned on its corner, its points radius away from centre along the axes, filled with no
// outline.
void Diamond(QPainter& p, QPointF centre, qreal radius, const QColor& fill)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - radius);
    path.lineTo(centre.x() + radius, centre.y());
    path.lineTo(centre.x(), centre.y() + radius);
    path.lineTo(centre.x() - radius, centre.y());
    path.closeSubpath();
    p.fillPath(path, fill);
}

} // namespace

void SetPixelRatio(qreal ratio)
{
    // A zero or negative ratio falls back to 1; otherwise Canvas would size images as qRound(width
    // * 0) = 0 and give empty pictures.
    Ratio = ratio > 0 ? ratio : 1.0;
}

qreal PixelRatio()
{
    return Ratio;
}

QImage Background()
{
    // The positions below line up with widgets the main window places over this picture, such as
    // the About, Minimise and Close hot spots at x 747, 762 and 777 and the scroll strip at (610,
    // 60, 20 x 502).
    QImage image = Canvas(800, 572, Leather);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The corners lie 477 to 507 pixels from the centre (400, 260), inside the 520 radius, so they
    // come close to the darkest colour without reaching it.
    QRadialGradient glow(QPointF(400, 260), 520);
    glow.setColorAt(0, QColor(52, 24, 24));
    glow.setColorAt(1, QColor(18, 10, 10));
    p.fillRect(QRectF(0, 0, 800, 572), glow);
    // Grain goes on after the glow, since the glow's fillRect would cover any dots drawn before
    // it.
    Grain(p, QRectF(0, 0, 800, 572), 9000, 18, 7);

    // Title bar with the program's name.
    QLinearGradient bar(0, 0, 0, 25);
    bar.setColorAt(0, QColor(70, 12, 16));
    bar.setColorAt(1, QColor(30, 6, 8));
    p.fillRect(QRectF(0, 0, 800, 25), bar);
    p.setPen(QPen(Gold, 1));
    // At y 24.5 the one-pixel gold line fills the bottom row of the 25-pixel bar.
    p.drawLine(QPointF(0, 24.5), QPointF(800, 24.5));
    p.setFont(Blackletter(18));
    p.setPen(QColor(230, 210, 170));
    p.drawText(QRectF(0, 0, 800, 25), Qt::AlignCenter, QStringLiteral("Quillex"));

    // The three small buttons of the title bar: About, Minimise, Close.
    p.setPen(QPen(Gold, 1));
    p.setBrush(QColor(40, 10, 12));
    // Drawn with the gold pen and the brush set just above; the italic "i" inside it marks the
    // About button.
    p.drawEllipse(QRectF(747.5, 7.5, 13, 13));
    p.setFont(QFont(QStringLiteral("Times New Roman"), -1, QFont::Bold));
    QFont about(QStringLiteral("Times New Roman"));
    about.setPixelSize(11);
    about.setBold(true);
    about.setItalic(true);
    p.setFont(about);
    p.drawText(QRectF(747, 7, 14, 14), Qt::AlignCenter, QStringLiteral("i"));
    // Minimise: a square with a short bar near its bottom.
    p.drawRect(QRectF(762.5, 7.5, 13, 13));
    p.drawLine(QPointF(765, 17.5), QPointF(773, 17.5));
    p.setBrush(QColor(90, 10, 14));
    // Close: a red box crossed by two lines in a thicker light pen.
    p.drawRect(QRectF(779.5, 5.5, 16, 15));
    p.setPen(QPen(QColor(240, 220, 190), 1.6));
    p.drawLine(QPointF(783.5, 9.5), QPointF(791.5, 16.5));
    p.drawLine(QPointF(791.5, 9.5), QPointF(783.5, 16.5));

    // Outer frame of the window.
    GoldFrame(p, QRectF(0, 0, 800, 572));

    // The recess that holds the panels, and the one of the side panel.
    p.fillRect(QRectF(6, 57, 600, 508), Shadow);
    // The frame's rectangle is two pixels larger on each side than the recess, so its bright line
    // falls outside the shadow and its dim line inside it.
    GoldFrame(p, QRectF(4, 55, 604, 512));
    p.fillRect(QRectF(635, 57, 159, 351), Shadow);
    GoldFrame(p, QRectF(633, 55, 163, 355));

    // Scroll track column beside the panels.
    p.fillRect(QRectF(610, 60, 20, 502), QColor(22, 12, 12));
    Diamond(p, QPointF(714, 418), 3, DimGold);
    return image;
}

QImage TabButton(int width)
{
    QImage image = Canvas(width, 31);
    QPainter p(&image);
    // The face is drawn first and the two small diamonds go over it, 7 pixels in from each end at
    // the vertical centre of the 31-pixel height.
    DialogSkin::CommandFace(p, width);
    Diamond(p, QPointF(7, 15.5), 2, DimGold);
    Diamond(p, QPointF(width - 7, 15.5), 2, DimGold);
    return image;
}

QImage HistoryButton(bool redo, bool enabled)
{
    constexpr qreal W = 24;
    QImage image = Canvas(int(W), 31);
    QPainter p(&image);
    DialogSkin::CommandFace(p, W);

    // The arrow is drawn for Undo and mirrored for Redo.
    if (redo) {
        // Translating by W before scaling by -1 maps each x to W - x, so the hook that starts at x
        // 8 for Undo starts at x 16 for Redo. Scaling first would throw the arrow off the image.
        p.translate(W, 0);
        p.scale(-1, 1);
    }
    // A disabled button draws its arrow in a dim ink instead of Caption.
    const QColor ink = enabled ? Caption : QColor(64, 72, 62);
    QPainterPath hook;
    hook.moveTo(8, 12);
    hook.cubicTo(12, 7.5, 18.5, 9, 18.5, 15);
    hook.cubicTo(18.5, 19.5, 14.5, 22, 10, 21.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(hook);
    QPainterPath head;
    head.moveTo(4.5, 8.5);
    head.lineTo(11, 9.5);
    head.lineTo(6.5, 15);
    head.closeSubpath();
    p.fillPath(head, ink);
    return image;
}

QImage SaveAsButton()
{
    constexpr qreal W = 24;
    QImage image = Canvas(int(W), 31);
    QPainter p(&image);
    DialogSkin::CommandFace(p, W);
    // Antialiasing is switched on only after the face is drawn, so it smooths just the page and
    // pen marks.
    p.setRenderHint(QPainter::Antialiasing);
    // A page with a folded corner, and a pen writing a new name on it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Caption, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath page;
    page.moveTo(6.5, 7.5);
    page.lineTo(13.5, 7.5);
    page.lineTo(16.5, 10.5);
    page.lineTo(16.5, 23.5);
    page.lineTo(6.5, 23.5);
    page.closeSubpath();
    p.drawPath(page);
    p.drawLine(QPointF(8.5, 13.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(8.5, 17), QPointF(12, 17));
    p.setPen(QPen(Caption, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19.5, 12.5), QPointF(12.5, 21.5));
    return image;
}

QImage PresetButton(QSize size)
{
    const qreal w = size.width(), h = size.height();
    QImage image = Canvas(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0, QColor(222, 208, 176));
    face.setColorAt(1, QColor(192, 172, 134));
    // The corner radius follows the height: the 49-pixel Rules face gets 6 and the 24-pixel Books
    // face gets 4. A large face's inner line is inset 3 pixels, with a radius 2 smaller.
    const qreal radius = h > 30 ? 6 : 4;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    p.fillPath(shape, face);
    p.setPen(QPen(QColor(120, 90, 50), 1));
    p.drawPath(shape);
    if (h > 30) { // a large face carries an inner line
        p.setPen(QPen(QColor(120, 90, 50, 110), 1));
        p.drawRoundedRect(QRectF(3.5, 3.5, w - 7, h - 7), radius - 2, radius - 2);
    }
    return image;
}

QImage Divider()
{
    // Filled with parchment so the strip is opaque on the sheet. The gradient's alpha rises from 0
    // over the first fifth (about 119 of 594 pixels) and falls over the last fifth, so both rules
    // fade out at their ends.
    QImage image = Canvas(594, 31, Parchment);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient line(0, 0, 594, 0);
    line.setColorAt(0, QColor(120, 20, 24, 0));
    line.setColorAt(0.2, QColor(120, 20, 24));
    line.setColorAt(0.8, QColor(120, 20, 24));
    line.setColorAt(1, QColor(120, 20, 24, 0));
    p.setPen(QPen(QBrush(line), 1.2));
    p.drawLine(QPointF(20, 13.5), QPointF(574, 13.5));
    p.drawLine(QPointF(40, 17.5), QPointF(554, 17.5));
    Diamond(p, QPointF(297, 15.5), 6, DarkRed);
    // A small parchment diamond over the large red one leaves a hollow centre.
    Diamond(p, QPointF(297, 15.5), 2.5, Parchment);
    Diamond(p, QPointF(272, 15.5), 3, DarkRed);
    Diamond(p, QPointF(322, 15.5), 3, DarkRed);
    return image;
}

namespace {

QImage CheckBox(bool ticked)
{
    // The image is one row taller than the 11-pixel box drawn from y 1.5, which lets the tick's
    // end at y 0.5 rise above the box.
    QImage image = Canvas(12, 13);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(250, 244, 228));
    p.drawRect(QRectF(0.5, 1.5, 11, 11));
    if (ticked) {
        QPainterPath tick;
        tick.moveTo(2.5, 7);
        tick.lineTo(5, 10.5);
        tick.lineTo(11.5, 0.5);
        p.setPen(QPen(DarkRed, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

} // namespace

// Each call draws a new image. Callers that compare pictures by cacheKey, as the rules panel does,
// need to keep one copy of each.
QImage Checked()
{
    return CheckBox(true);
}

QImage UnChecked()
{
    return CheckBox(false);
}

QImage Thumb()
{
    QImage image = Canvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre sits up and to the left of the ellipse's centre (10, 10), which gives
    // the stone its highlight.
    QRadialGradient stone(QPointF(8, 7), 12);
    stone.setColorAt(0, QColor(200, 40, 44));
    stone.setColorAt(1, QColor(80, 6, 10));
    p.setBrush(stone);
    p.setPen(QPen(Gold, 1));
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    return image;
}

QImage SidePanel()
{
    // Seed 11 gives a grain pattern that differs from the background's seed 7.
    QImage image = Canvas(153, 345);
    QPainter p(&image);
    QLinearGradient back(0, 0, 0, 345);
    back.setColorAt(0, QColor(30, 40, 22));
    back.setColorAt(1, QColor(16, 20, 12));
    p.fillRect(QRectF(0, 0, 153, 345), back);
    Grain(p, QRectF(0, 0, 153, 345), 1400, 20, 11);
    return image;
}

// The label takes box as its geometry instead of being sized to its text; its colour goes through
// the palette's WindowText role.
QLabel* Label(QWidget* parent, const QString& text, const QFont& font, const QRect& box,
              const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setGeometry(box);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

} // namespace Skin

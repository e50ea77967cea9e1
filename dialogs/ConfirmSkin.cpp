/*
 * Paints the small dialogs' background and button face into transparent images sized for the
 * screen's pixel ratio. Both draw onto a Canvas, so callers give logical sizes while the pixels
 * scale with the ratio. The background adds a radial glow, a fixed fine grain and a double gold
 * frame; the button is a rounded gradient face with a faint top highlight.
 */
#include "dialogs/ConfirmSkin.h"

#include "sheet/Skin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace ConfirmSkin {

namespace {

const QColor Gold(188, 150, 72);
const QColor DimGold(120, 92, 44);

QImage Canvas(int width, int height)
{
    // At ratio 2, a 200 x 143 call makes a 400 x 286 pixel image that still paints as 200 x 143.
    const qreal ratio = Skin::PixelRatio();
    QImage image(qRound(width * ratio), qRound(height * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Starts transparent, so whatever is left unpainted, such as the button's rounded corners,
    // shows what lies behind it.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage Background(int width, int height)
{
    QImage image = Canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(width / 2.0, height / 2.5), width);
    glow.setColorAt(0, QColor(52, 24, 24));
    glow.setColorAt(1, QColor(14, 8, 8));
    p.fillRect(QRectF(0, 0, width, height), glow);

    // The same fine grain every time.
    QRandomGenerator random(23);
    p.setPen(Qt::NoPen);
    // One speck per 40 logical pixels: 200 x 143 gives 715 one-pixel squares, half light and half
    // dark, each at low alpha.
    for (int i = 0; i < width * height / 40; ++i) {
        const bool light = random.bounded(2) == 0;
        p.setBrush(light ? QColor(255, 240, 220, 16) : QColor(0, 0, 0, 16));
        p.drawRect(QRectF(random.bounded(width), random.bounded(height), 1, 1));
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1));
    // The half-pixel offsets put 1-pixel lines on pixel centres so they stay sharp; the inner
    // frame sits 3 pixels inside the outer one.
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    p.setPen(QPen(DimGold, 1));
    p.drawRect(QRectF(3.5, 3.5, width - 7, height - 7));
    return image;
}

QImage Button(int width, int height)
{
    QImage image = Canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, QColor(58, 30, 30));
    face.setColorAt(0.5, QColor(34, 16, 16));
    face.setColorAt(1, QColor(20, 8, 8));
    QPainterPath shape;
    // Inset by 1 at the sides and 2 at the top and bottom, so the outline and its antialiasing
    // stay inside the image.
    shape.addRoundedRect(QRectF(1, 2, width - 2, height - 4), 5, 5);
    p.fillPath(shape, face);
    p.setPen(QPen(DimGold, 1));
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 230, 200, 40), 1));
    // A faint highlight along the top, 6 pixels in from each side.
    p.drawLine(QPointF(6, 4.5), QPointF(width - 6, 4.5));
    return image;
}

} // namespace ConfirmSkin

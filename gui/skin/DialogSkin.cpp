/*
 * Draws the dialogs' pictures with QPainter at the main skin's pixel ratio, and adds two helpers
 * for the question dialogs' keyboard and screen-reader behaviour. Every picture starts from
 * Canvas, so each is sized in logical pixels but holds device pixels. Background, Button and the
 * check marks are drawn anew on each call, and nothing is cached.
 */
#include "skin/DialogSkin.h"

#include "export/PageArt.h"

#include "controls/FocusMark.h"
#include "skin/Skin.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace DialogSkin {

namespace {

const QColor Gold(188, 150, 72);
const QColor DimGold(120, 92, 44);

// Setting the ratio lets painters work in logical pixels: a 200 x 31 canvas at ratio 2 is 400 x 62
// pixels.
QImage Canvas(int width, int height, const QColor& fill = Qt::transparent)
{
    const qreal ratio = Skin::PixelRatio();
    QImage image(qRound(width * ratio), qRound(height * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

} // namespace

QImage Background(int width, int height)
{
    const qreal w = width;
    const qreal h = height;
    QImage image = Canvas(width, height, Leather);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow's radius grows with the width: 150 at the default 200, and 193.5 at 258.
    QRadialGradient glow(QPointF(w / 2, 60), 150 * w / 200);
    glow.setColorAt(0, QColor(56, 26, 26));
    glow.setColorAt(1, QColor(16, 9, 9));
    p.fillRect(QRectF(0, 0, w, h), glow);

    // The same fine grain as the main window's leather.
    QRandomGenerator random(23);
    p.setPen(Qt::NoPen);
    // The specks scale with area: 900 at the default 200 x 143. At 386 x 213, 900 × 82218 / 28600
    // rounds down to 2587.
    for (int i = 0; i < 900 * width * height / (200 * 143); ++i) {
        const bool light = random.bounded(2) == 0;
        p.setBrush(light ? QColor(255, 240, 220, 16) : QColor(0, 0, 0, 16));
        p.drawRect(QRectF(random.bounded(w), random.bounded(h), 1, 1));
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1));
    // Half-pixel offsets put the 1-pixel lines on pixel centres so they stay sharp. An inner dim
    // frame sits 3 pixels inside the outer gold one.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.setPen(QPen(DimGold, 1));
    p.drawRect(QRectF(3.5, 3.5, w - 7, h - 7));

    // A rule under the title with a small diamond at its middle.
    QLinearGradient rule(12, 0, w - 12, 0);
    rule.setColorAt(0, QColor(188, 150, 72, 0));
    rule.setColorAt(0.5, Gold);
    rule.setColorAt(1, QColor(188, 150, 72, 0));
    p.setPen(QPen(QBrush(rule), 1));
    p.drawLine(QPointF(12, 37.5), QPointF(w - 12, 37.5));
    p.fillPath(PageArt::Diamond(QPointF(w / 2, 37.5), 4, 3), Gold);
    return image;
}

void CommandFace(QPainter& p, qreal width)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 31);
    face.setColorAt(0, QColor(58, 30, 30));
    face.setColorAt(0.5, QColor(34, 16, 16));
    face.setColorAt(1, QColor(20, 8, 8));
    QPainterPath shape;
    // The shape runs from 2 to 29 within the 31-pixel height, leaving a pixel of room for the
    // outline at the top and bottom.
    shape.addRoundedRect(QRectF(1, 2, width - 2, 27), 5, 5);
    p.fillPath(shape, face);
    p.setPen(QPen(DimGold, 1));
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 230, 200, 40), 1));
    p.drawLine(QPointF(6, 4.5), QPointF(width - 6, 4.5));
}

QImage Button(int width)
{
    QImage image = Canvas(width, 31);
    QPainter p(&image);
    CommandFace(p, width);
    // One diamond sits 7 pixels in from each edge, at the face's vertical centre.
    p.fillPath(PageArt::Diamond(QPointF(7, 15.5), 2, 2), DimGold);
    p.fillPath(PageArt::Diamond(QPointF(width - 7, 15.5), 2, 2), DimGold);
    return image;
}

namespace {

// The box is drawn in both states; only the ticked state adds the stroke, in the caption colour
// lightened by 25%.
QImage CheckMark(bool ticked)
{
    QImage image = Canvas(13, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(DimGold, 1));
    p.setBrush(QColor(14, 8, 8));
    p.drawRoundedRect(QRectF(0.5, 1.5, 12, 12), 2, 2);
    if (ticked) {
        QPainterPath tick;
        tick.moveTo(3, 7.5);
        tick.lineTo(5.5, 11);
        tick.lineTo(12, 1);
        p.setPen(QPen(Caption.lighter(125), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

} // namespace

QImage GreenChecked()
{
    return CheckMark(true);
}

QImage GreenUnchecked()
{
    return CheckMark(false);
}

} // namespace DialogSkin

namespace {

class TEnterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Swallows Return and Enter key presses before the watched widget sees them; every other event
    // passes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace DialogSkin {

void Speak(QDialog& dialog, const QString& title, const QString& text)
{
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(title);
    dialog.setAccessibleDescription(text);
    FocusMark::SetGround(dialog, Leather);
}

void KeepEnterFrom(QWidget& button)
{
    // The filter is a child of the button, so it is deleted along with the button.
    button.installEventFilter(new TEnterFilter(&button));
}

} // namespace DialogSkin

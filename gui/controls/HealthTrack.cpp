/*
 * Draws a column of square boxes, one for each entry in Tops at that top, and marks each box: one
 * diagonal for bashing, a cross for lethal, and a cross with an upright plus for aggravated. A
 * left press on a box passes its index to OnClick.
 */
#include "controls/HealthTrack.h"

#include <QMouseEvent>
#include <QPainter>

THealthTrack::THealthTrack(QWidget* parent) : QWidget(parent) {}

void THealthTrack::SetBoxes(const std::vector<int>& tops, int size)
{
    Tops = tops;
    Size = size;
    // The widget ends one pixel past the last box, because the box outline reaches Size. Example:
    // tops {0, 14} and size 12 give 13 by 27; no boxes give height 0.
    const int bottom = Tops.empty() ? 0 : Tops.back() + Size + 1;
    resize(Size + 1, bottom);
    update();
}

void THealthTrack::SetState(const PlayState& state)
{
    // An unchanged state skips the repaint.
    if (state == State)
        return;
    State = state;
    update();
}

QRect THealthTrack::BoxRect(int index) const
{
    return QRect(0, Tops[index], Size, Size);
}

int THealthTrack::BoxAt(QPoint point) const
{
    for (int i = 0; i < int(Tops.size()); ++i) {
        // One extra pixel takes in the outline's right and bottom edges; where boxes touch, the
        // earlier one wins.
        if (BoxRect(i).adjusted(0, 0, 1, 1).contains(point))
            return i;
    }
    return -1;
}

void THealthTrack::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(std::max(8, Size - 2));
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < int(Tops.size()); ++i) {
        const QRect box = BoxRect(i);
        p.setPen(QColor(60, 30, 24));
        p.setBrush(QColor(250, 244, 228));
        p.drawRect(box);
        const HealthMark mark = MarkAt(i);
        if (mark == HealthMark::None)
            continue;
        p.setPen(QPen(QColor(120, 10, 16), std::max(1.0, Size / 8.0)));
        // The inset keeps the strokes inside the outline.
        const QRectF in = QRectF(box).adjusted(2.5, 2.5, -2, -2);
        if (mark == HealthMark::Bashing || mark == HealthMark::Lethal)
            p.drawLine(in.bottomLeft(), in.topRight());
        if (mark == HealthMark::Lethal)
            p.drawLine(in.topLeft(), in.bottomRight());
        if (mark == HealthMark::Aggravated) {
            p.drawLine(in.bottomLeft(), in.topRight());
            p.drawLine(in.topLeft(), in.bottomRight());
            p.drawLine(QPointF(in.center().x(), in.top()), QPointF(in.center().x(), in.bottom()));
            p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right(), in.center().y()));
        }
    }
}

void THealthTrack::mousePressEvent(QMouseEvent* event)
{
    const int box = BoxAt(event->position().toPoint());
    // Presses on the gaps between boxes, or with other buttons, do nothing.
    if (box >= 0 && event->button() == Qt::LeftButton && OnClick)
        OnClick(box);
}

#include "export/PageArt.h"

#include <QPainter>

namespace PageArt {

namespace {

// A long thin blade from the tip at x = tip to the root at x = root, thickest
// (height) at the root, centred on y.
QPainterPath Blade(qreal tip, qreal root, qreal y, qreal height)
{
    const qreal bulge = tip + (root - tip) * 0.55;
    QPainterPath path;
    path.moveTo(tip, y);
    path.quadTo(bulge, y - height * 0.62, root, y - height / 2);
    path.lineTo(root, y + height / 2);
    path.quadTo(bulge, y + height * 0.62, tip, y);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath Diamond(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - ry);
    path.lineTo(centre.x() + rx, centre.y());
    path.lineTo(centre.x(), centre.y() + ry);
    path.lineTo(centre.x() - rx, centre.y());
    path.closeSubpath();
    return path;
}

QImage Divider()
{
    const int w = 2350, h = 120;
    const qreal mid = w / 2.0, y = h / 2.0;
    QImage image(w, h, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Two blades reaching out from the centre piece, with a hairline above and
    // below each that ends in a small dot.
    for (int side : {-1, 1}) {
        const qreal tip = mid + side * 1120;
        const qreal root = mid + side * 120;
        p.fillPath(Blade(tip, root, y, 16), Qt::black);
        p.setPen(QPen(Qt::black, 3));
        for (qreal dy : {-22.0, 22.0}) {
            const qreal end = mid + side * 720;
            p.drawLine(QPointF(mid + side * 150, y + dy), QPointF(end, y + dy));
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(end + side * 12, y + dy), 5, 5);
        }
        p.setPen(Qt::NoPen);
        p.fillPath(Diamond(QPointF(mid + side * 92, y), 20, 20), Qt::black);
        p.fillPath(Diamond(QPointF(mid + side * 92, y), 8, 8), Qt::white);
    }

    // The centre piece: a large diamond with a white heart and a black eye,
    // flanked by two slim points.
    p.fillPath(Diamond(QPointF(mid, y), 56, 54), Qt::black);
    p.fillPath(Diamond(QPointF(mid, y), 36, 34), Qt::white);
    p.fillPath(Diamond(QPointF(mid, y), 17, 16), Qt::black);
    for (int side : {-1, 1})
        p.fillPath(Diamond(QPointF(mid + side * 140, y), 14, 6), Qt::white);
    return image;
}

} // namespace PageArt

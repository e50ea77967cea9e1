#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>

// The printed sheet's ornaments, drawn in code; the dialogs' gold diamonds are
// cut from the same shape.
namespace PageArt {

// A diamond around centre, rx wide and ry high on each side.
QPainterPath Diamond(QPointF centre, qreal rx, qreal ry);

// The ornament between the sections of the printed sheet: black on white,
// 2350 x 120 pixels, drawn stretched over the page's width.
QImage Divider();

} // namespace PageArt

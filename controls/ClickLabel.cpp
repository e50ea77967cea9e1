#include "controls/ClickLabel.h"

#include <QMouseEvent>
#include <QPainter>

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TClickLabel::SetColor(const QColor& color)
{
    QPalette p = palette();
    if (p.color(QPalette::WindowText) == color)
        return;
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TClickLabel::Color() const
{
    return palette().color(QPalette::WindowText);
}

void TClickLabel::mousePressEvent(QMouseEvent* event)
{
    Pressed = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        OnMouseDown(event->button());
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        Pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    Pressed = false;
    if (click && OnClick)
        OnClick();
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TImage::SetPicture(const QImage& image)
{
    Image = image;
    resize(image.deviceIndependentSize().toSize());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!Image.isNull())
        QPainter(this).drawImage(QPoint(0, 0), Image);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    Pressed = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        OnMouseDown(event->button());
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        Pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    Pressed = false;
    if (click && OnClick)
        OnClick();
}

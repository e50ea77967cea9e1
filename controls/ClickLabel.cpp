#include "controls/ClickLabel.h"

#include "controls/RatingKeys.h"

#include <QKeyEvent>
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

void TClickLabel::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->modifiers() == Qt::NoModifier &&
                       (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                        event->key() == Qt::Key_Enter);
    if (press && OnClick) {
        event->accept();
        OnClick();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (hasFocus())
        RatingKeys::PaintFocusMark(*this);
}

void TClickLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
}

void TClickLabel::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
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

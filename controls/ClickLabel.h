#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

// A caption of the skin that reacts to the mouse: every press fires OnMouseDown,
// a left release over it after a press fires OnClick.
class TClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TClickLabel(const QString& text = {}, QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnClick;

    int Tag() const { return TagValue; }
    void SetTag(int tag) { TagValue = tag; }

    // Text colour, as the skin's captions change it (red while a command runs).
    void SetColor(const QColor& color);
    QColor Color() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Once the owner gives the caption a focus policy, Space and Enter click it
    // and the skin marks it while it has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int TagValue = 0;
    bool Pressed = false;
};

// A picture of the skin: paints its image at its top left, fires the same
// events as a TClickLabel.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnClick;

    int Tag() const { return TagValue; }
    void SetTag(int tag) { TagValue = tag; }

    const QImage& Picture() const { return Image; }
    void SetPicture(const QImage& image); // also sizes the widget to it

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage Image;
    int TagValue = 0;
    bool Pressed = false;
};

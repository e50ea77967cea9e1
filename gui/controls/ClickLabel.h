#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

// A caption of the skin that reacts to the mouse: every press fires OnMouseDown,
// a left release over it after a press fires OnClick.
//
// From the keyboard, once its owner gives it a focus policy: Space and Enter do
// what a left click does (OnClick where there is one, else a left OnMouseDown),
// the skin marks it while it has the focus, and a screen reader hears a button,
// or a switch when IsOn tells whether it is on. A caption whose right press
// opens a list sets OnListKey: the keys that open a box's list (Menu,
// Shift+F10, Alt+Down) hand it that press. (Elsewhere a right press may act,
// so those keys do nothing there.)
class TClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TClickLabel(const QString& text = {}, QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnClick;
    std::function<bool()> IsOn;
    // Set on a page tab: whether its page is the one shown. A reader hears a
    // tab, selected or not.
    std::function<bool()> IsCurrent;
    std::function<void(TClickLabel*, const std::function<void()>& press)> OnListKey;

    // The left click from the keyboard or a screen reader.
    void Press();

    int Tag() const { return TagValue; }
    void SetTag(int tag) { TagValue = tag; }

    // Text colour, as the skin's captions change it (red while a command runs).
    void SetColor(const QColor& color);
    QColor Color() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int TagValue = 0;
    bool Pressed = false;
};

// A picture of the skin: paints its image at its top left (nothing without
// one: a hot spot of the background), fires the same events and takes the same
// keys as a TClickLabel.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnClick;
    std::function<bool()> IsOn;

    void Press();

    int Tag() const { return TagValue; }
    void SetTag(int tag) { TagValue = tag; }

    const QImage& Picture() const { return Image; }
    void SetPicture(const QImage& image); // also sizes the widget to it

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage Image;
    int TagValue = 0;
    bool Pressed = false;
};

// Tells a screen reader of every switch (a caption or picture with IsOn, a tab
// with IsCurrent) whose state changed since it was last told. A switch's own
// press tells it by itself; the window calls this once it has settled after a
// change, for switches the program flipped.
void TellSwitchChanges();

// The strip that holds a row of page tabs (captions with IsCurrent set): a tab
// list to a screen reader.
class TTabList : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

/*
 * Makes the skin's captions and pictures act as buttons for the mouse, the keyboard and a screen
 * reader. Both widgets remember a left press in Pressed and fire OnClick on a matching release.
 * Press, reached from Space or Enter and from a reader's press action, fires OnClick or, failing
 * that, OnMouseDown with the left button. A factory installed at load gives both classes
 * TPressAccessible, whose role, state and actions follow the widget's focus policy and its IsOn
 * callback.
 */
#include "controls/ClickLabel.h"

#include "controls/RatingKeys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Space or Enter on control: its click; true when the key was taken.
template <typename Control>
bool PressedByKey(Control& control, QKeyEvent& key)
{
    // Only an unmodified key counts, so Shift+Enter or Ctrl+Space go on to the base class.
    const bool press = key.modifiers() == Qt::NoModifier &&
                       (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return ||
                        key.key() == Qt::Key_Enter);
    // With neither handler set the key is not taken, so the base widget still receives it.
    if (!press || !(control.OnClick || control.OnMouseDown))
        return false;
    key.accept();
    control.Press();
    return true;
}

// A keyboard or reader press is a click where OnClick exists, else a left press, so a control that
// listens only to presses still answers.
void PressWith(const std::function<void()>& click,
               const std::function<void(Qt::MouseButton)>& mouseDown)
{
    if (click)
        click();
    else if (mouseDown)
        mouseDown(Qt::LeftButton);
}

// A caption or picture as a screen reader sees it: once it takes the focus, a
// button, or a check box while its owner says whether it is on.
class TPressAccessible : public QAccessibleWidget
{
public:
    explicit TPressAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    // Only what the keyboard reaches acts for a reader; the rest is text or a picture.
    QAccessible::Role role() const override
    {
        // Without Tab focus a caption reads as static text and a picture as a graphic; with it,
        // the widget reads as a check box while IsOn is set, else as a button.
        if (!(widget()->focusPolicy() & Qt::TabFocus))
            return qobject_cast<TClickLabel*>(widget()) ? QAccessible::StaticText
                                                        : QAccessible::Graphic;
        return IsOn() ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Checkable and checked are set only while the owner supplies IsOn, which gives the
        // current value on each query.
        if (const std::function<bool()>& on = IsOn()) {
            s.checkable = true;
            s.checked = on();
        }
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        QString words = QAccessibleWidget::text(t);
        // An unnamed caption is named by its own text, with line breaks and runs of spaces
        // collapsed by simplified.
        if (t == QAccessible::Name && words.isEmpty()) {
            if (auto* label = qobject_cast<TClickLabel*>(widget()))
                words = label->text().simplified();
        }
        return words;
    }
    QStringList actionNames() const override
    {
        if (!(widget()->focusPolicy() & Qt::TabFocus))
            return QAccessibleWidget::actionNames();
        return QStringList{IsOn() ? toggleAction() : pressAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Unknown actions and SetFocus go to the base class; the press or toggle action clicks the
        // widget through Press, as Space would.
        if (!actionNames().contains(action) || action == setFocusAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (auto* label = qobject_cast<TClickLabel*>(widget()))
            label->Press();
        else if (auto* image = qobject_cast<TImage*>(widget()))
            image->Press();
    }

private:
    // Returns a reference, so the static empty function is what widgets of neither class get.
    const std::function<bool()>& IsOn() const
    {
        static const std::function<bool()> none;
        if (auto* label = qobject_cast<TClickLabel*>(widget()))
            return label->IsOn;
        if (auto* image = qobject_cast<TImage*>(widget()))
            return image->IsOn;
        return none;
    }
};

QAccessibleInterface* PressFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Any other widget gets nullptr here, which leaves it to Qt's own interfaces.
    if (widget && (className == u"TClickLabel" || className == u"TImage"))
        return new TPressAccessible(widget);
    return nullptr;
}

// Runs during static initialisation, so the factory is installed before any of these widgets
// exists.
const bool FactoryInstalled = [] {
    QAccessible::installFactory(PressFactory);
    return true;
}();

} // namespace

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TClickLabel::SetColor(const QColor& color)
{
    QPalette p = palette();
    // Skips setPalette when the colour is already set, so no palette change or repaint follows.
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
    // A click needs both the left press and the release on the label: pressing, dragging off and
    // releasing outside fires nothing.
    const bool click =
        Pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    Pressed = false;
    if (click && OnClick)
        OnClick();
}

void TClickLabel::Press()
{
    PressWith(OnClick, OnMouseDown);
}

void TClickLabel::keyPressEvent(QKeyEvent* event)
{
    // A list key is handed to OnListKey together with a callback that fires OnMouseDown with the
    // right button, as a right press would.
    if (RatingKeys::OpensList(*event) && OnListKey && OnMouseDown) {
        event->accept();
        OnListKey(this, [this] { OnMouseDown(Qt::RightButton); });
        return;
    }
    if (!PressedByKey(*this, *event))
        QLabel::keyPressEvent(event);
}

void TClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // The focus mark is drawn after the text so it lies on top of it.
    RatingKeys::PaintFocusMark(*this);
}

void TClickLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Repaints so the focus mark appears or vanishes with the focus.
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
    // The size is taken in device-independent pixels, so a high-resolution image keeps its logical
    // size.
    resize(image.deviceIndependentSize().toSize());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!Image.isNull())
        QPainter(this).drawImage(QPoint(0, 0), Image);
    RatingKeys::PaintFocusMark(*this);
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

void TImage::Press()
{
    PressWith(OnClick, OnMouseDown);
}

void TImage::keyPressEvent(QKeyEvent* event)
{
    if (!PressedByKey(*this, *event))
        QWidget::keyPressEvent(event);
}

void TImage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TImage::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

/*
 * Gives the skin's clickable captions and pictures their mouse, keyboard and screen-reader
 * behaviour. A mouse press, Space or Enter, and a reader's action all end in OnClick or
 * OnMouseDown. A click counts only when a left press is followed by a left release inside the
 * widget. An accessibility factory, installed as the program loads, gives TClickLabel, TImage and
 * TTabList their reader interfaces, whose role and state follow the focus policy and the IsOn and
 * IsCurrent callbacks. One TSwitchStates registry keeps the state last told to a reader for each
 * control and sends a state change when it differs.
 */
#include "controls/ClickLabel.h"

#include "controls/FocusMark.h"
#include "controls/RatingKeys.h"
#include "controls/ReaderEvents.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Space or Enter on control: its click; true when the key was taken.
template <typename Control> bool PressedByKey(Control& control, QKeyEvent& key)
{
    // Only unmodified Space, Return or keypad Enter count; Shift+Space and the like go on to the
    // base class.
    const bool press =
        key.modifiers() == Qt::NoModifier &&
        (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
    // Returning false makes the caller hand the key to its base class.
    if (!press || !(control.OnClick || control.OnMouseDown))
        return false;
    key.accept();
    control.Press();
    return true;
}

// Exactly one handler runs: OnClick if set, else OnMouseDown with the left button, never both.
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
    // The role given here is only a starting point; role() below decides it at each query.
    explicit TPressAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    // Only what the keyboard reaches acts for a reader; the rest is text or a picture.
    QAccessible::Role role() const override
    {
        // A picture without a name is decoration (the face behind a caption,
        // a tick beside the switch's caption, an ornament): whitespace.
        if (!(widget()->focusPolicy() & Qt::TabFocus)) {
            // A caption without keyboard focus is read as text, whether it has a name or not.
            if (qobject_cast<TClickLabel*>(widget()))
                return QAccessible::StaticText;
            return widget()->accessibleName().isEmpty() ? QAccessible::Whitespace
                                                        : QAccessible::Graphic;
        }
        // IsCurrent is tested first, so a tab that also has IsOn is still read as a tab.
        if (IsCurrent())
            return QAccessible::PageTab;
        return IsOn() ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A set IsOn makes the control checkable and its present answer the checked state; an
        // unset one leaves the base state as it is.
        if (const std::function<bool()>& on = IsOn()) {
            s.checkable = true;
            s.checked = on();
        }
        if (const std::function<bool()>& current = IsCurrent()) {
            s.selectable = true;
            s.selected = current();
        }
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        QString words = QAccessibleWidget::text(t);
        // A caption with no accessible name is read by its visible text, with whitespace
        // collapsed.
        if (t == QAccessible::Name && words.isEmpty()) {
            if (auto* label = qobject_cast<TClickLabel*>(widget()))
                words = label->text().simplified();
        }
        return words;
    }
    QStringList actionNames() const override
    {
        // Controls that cannot take the focus offer no press or toggle, in line with role().
        if (!(widget()->focusPolicy() & Qt::TabFocus))
            return QAccessibleWidget::actionNames();
        return QStringList{IsOn() ? toggleAction() : pressAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Unknown actions and setFocus go to the base class; a listed press or toggle runs Press.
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
    const std::function<bool()>& IsCurrent() const
    {
        // The static empty function keeps the returned reference valid for widgets that are
        // neither a caption nor a picture.
        static const std::function<bool()> none;
        if (auto* label = qobject_cast<TClickLabel*>(widget()))
            return label->IsCurrent;
        return none;
    }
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

class TTabListAccessible : public QAccessibleWidget
{
public:
    explicit TTabListAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::PageTabList)
    {
    }
};

QAccessibleInterface* PressFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && (className == u"TClickLabel" || className == u"TImage"))
        return new TPressAccessible(widget);
    if (widget && className == u"TTabList")
        return new TTabListAccessible(widget);
    // Null leaves other classes to the other factories or the default interfaces.
    return nullptr;
}

// Runs during static initialisation, so the factory is in place before any of these widgets
// exists.
const bool FactoryInstalled = [] {
    QAccessible::installFactory(PressFactory);
    return true;
}();

// The switches tell a screen reader when they flip, by a key, a click or the
// program itself (a preset, a loaded character): after a switch's own press, and
// whenever the window has settled after a change (TellSwitchChanges), every
// switch whose state differs from the one last told sends a state change.
// Without a reader nothing is kept or sent.
class TSwitchStates
{
public:
    static TSwitchStates& Instance()
    {
        static TSwitchStates states;
        return states;
    }

    void Add(QWidget* control, const std::function<bool()>* isOn,
             const std::function<bool()>* isCurrent = nullptr)
    {
        // Both remembered states start Unknown, so a control's first Tell only records its state
        // and sends nothing.
        Controls.insert(control, {isOn, isCurrent, Unknown, Unknown});
        // The stored pointers point into the widget, so its entry is dropped when it is destroyed.
        QObject::connect(control, &QObject::destroyed, control,
                         [control] { Instance().Controls.remove(control); });
    }

    // After a press: told once its handler (and what the handler's change asks
    // for) has run.
    void TellSoon()
    {
        // Posted folds several presses made before the queue runs into one Tell; without an
        // application there is no queue to post to.
        if (Posted || !QCoreApplication::instance())
            return;
        Posted = true;
        // Queued, the Tell runs after the press's handlers have returned, so it sees the state
        // they left.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { Instance().Tell(); }, Qt::QueuedConnection);
    }

    void Tell()
    {
        Posted = false;
        const bool active = ReaderEvents::Heard();
        for (auto it = Controls.begin(); it != Controls.end(); ++it) {
            Heard& heard = it.value();
            // Without a reader every state is forgotten, so when a reader starts listening, its
            // first Tell records states rather than announcing old changes.
            if (!active) {
                heard.On = heard.Current = Unknown;
                continue;
            }
            Compare(it.key(), heard.IsOn, heard.On, false);
            Compare(it.key(), heard.IsCurrent, heard.Current, true);
        }
    }

private:
    static constexpr int Unknown = -1;
    struct Heard
    {
        const std::function<bool()>* IsOn;
        const std::function<bool()>* IsCurrent;
        int On;
        int Current;
    };

    // Compares what state tells now with heard, and tells a reader of a change.
    static void Compare(QWidget* control, const std::function<bool()>* state, int& heard,
                        bool selection)
    {
        // A missing or unset callback leaves nothing to compare, so the state is forgotten.
        if (!state || !*state) {
            heard = Unknown;
            return;
        }
        const int now = (*state)() ? 1 : 0;
        // Example: a switch last told as 0 whose callback now returns true sends a checked change
        // and records 1; a second Tell with no change sends nothing.
        if (heard != Unknown && heard != now) {
            QAccessible::State changes;
            if (selection)
                changes.selected = true;
            else
                changes.checked = true;
            QAccessibleStateChangeEvent changed(control, changes);
            ReaderEvents::Send(changed);
            // Only the tab that becomes current sends Selection; the tab that lost it sends just
            // its state change.
            if (selection && now) {
                // The tab list's selection moved to this tab.
                QAccessibleEvent selected(control, QAccessible::Selection);
                ReaderEvents::Send(selected);
            }
        }
        heard = now;
    }

    QHash<QWidget*, Heard> Controls;
    bool Posted = false; // a Tell is in the queue
};

} // namespace

void TellSwitchChanges()
{
    TSwitchStates::Instance().Tell();
}

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    TSwitchStates::Instance().Add(this, &IsOn, &IsCurrent);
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
    // Pressed remembers a left press, so that a release can tell a click from one that began
    // elsewhere.
    Pressed = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        OnMouseDown(event->button());
    // Any button's press may flip a switch through OnMouseDown, so each press queues a Tell.
    if (IsOn || IsCurrent)
        TSwitchStates::Instance().TellSoon();
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Example: a press inside, a drag out and a release outside fail contains, so there is no
    // click.
    const bool click =
        Pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    Pressed = false;
    if (click && OnClick)
        OnClick();
    if (click && (IsOn || IsCurrent))
        TSwitchStates::Instance().TellSoon();
}

void TClickLabel::Press()
{
    PressWith(OnClick, OnMouseDown);
    if (IsOn || IsCurrent)
        TSwitchStates::Instance().TellSoon();
}

void TClickLabel::keyPressEvent(QKeyEvent* event)
{
    // Without OnListKey or OnMouseDown these keys fall through PressedByKey, which never takes
    // them, to QLabel.
    if (RatingKeys::OpensList(*event) && OnListKey && OnMouseDown) {
        event->accept();
        // The owner gets a callback that makes the right press and decides when to run it.
        OnListKey(this, [this] { OnMouseDown(Qt::RightButton); });
        return;
    }
    if (!PressedByKey(*this, *event))
        QLabel::keyPressEvent(event);
}

void TClickLabel::paintEvent(QPaintEvent* event)
{
    // The mark is painted after the label, so it lies over the text.
    QLabel::paintEvent(event);
    FocusMark::Paint(*this);
}

void TClickLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Repainting on each focus change makes the mark appear or vanish at once.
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
    // A picture registers only IsOn; it has no IsCurrent.
    TSwitchStates::Instance().Add(this, &IsOn);
}

void TImage::SetPicture(const QImage& image)
{
    Image = image;
    // The size is in device-independent pixels: a 96 by 48 image at ratio 2 makes a 48 by 24
    // widget.
    resize(image.deviceIndependentSize().toSize());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    // With no image only the focus mark is drawn, so the parent shows through.
    if (!Image.isNull())
        QPainter(this).drawImage(QPoint(0, 0), Image);
    FocusMark::Paint(*this);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    Pressed = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        OnMouseDown(event->button());
    if (IsOn)
        TSwitchStates::Instance().TellSoon();
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        Pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    Pressed = false;
    if (click && OnClick)
        OnClick();
    if (click && (IsOn))
        TSwitchStates::Instance().TellSoon();
}

void TImage::Press()
{
    PressWith(OnClick, OnMouseDown);
    if (IsOn)
        TSwitchStates::Instance().TellSoon();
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

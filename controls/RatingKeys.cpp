#include "controls/RatingKeys.h"

#include "controls/VampireDots.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

// The dark red of the skin's ink, a shade lighter so it stands out of the
// dot leaders.
const QColor FocusMarkColor(176, 32, 40);

Qt::KeyboardModifiers Modifiers(const QKeyEvent& key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

// Sets the rating to k as a click on slot k would, unless it is there already
// (a click on the top filled dot would lower it).
void PressTo(TVampireDots& dots, int k)
{
    k = std::clamp(k, dots.MinDots(), dots.MaxDots());
    if (k == dots.Filled())
        return;
    // After a lowered maximum the control may remember a higher request; a key
    // asks for k itself.
    dots.SetSelected(dots.Filled());
    dots.PressRating(k);
}

bool MarkShown = false;

void ShowMark(bool shown)
{
    if (MarkShown == shown)
        return;
    MarkShown = shown;
    if (QWidget* focused = QApplication::focusWidget())
        focused->update();
}

// Keys that type into a text box are no sign of keyboard use; keys that move
// the focus or act on a control are.
bool UsesKeyboard(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || RatingKeys::Rates(key) ||
        RatingKeys::OpensList(key) || RatingKeys::OpensDotsList(key))
        return true;
    QWidget* focused = QApplication::focusWidget();
    if (!focused || qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused) ||
        qobject_cast<QAbstractSpinBox*>(focused) ||
        qobject_cast<QAbstractSpinBox*>(focused->parentWidget()))
        return false;
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

class TKeyboardUseWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (UsesKeyboard(*static_cast<QKeyEvent*>(event)))
                ShowMark(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ShowMark(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace RatingKeys {

bool Rates(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = Modifiers(key);
    // Plus sits on a shifted key on many keyboards.
    if (!(mods & Qt::ControlModifier) || (mods & ~(Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    const bool shifted = mods & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Up:
        return !shifted;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return true;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        return !shifted;
    default:
        return !shifted && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9;
    }
}

bool Apply(TVampireDots& dots, const QKeyEvent& key)
{
    if (!Rates(key))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        PressTo(dots, dots.Filled() + 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        if (dots.Filled() > dots.MinDots()) {
            // The click on the top filled dot.
            dots.SetSelected(dots.Filled());
            dots.PressRating(dots.Filled());
        }
        break;
    default:
        PressTo(dots, key.key() - Qt::Key_0);
        break;
    }
    return true;
}

bool OpensList(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = Modifiers(key);
    return (key.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
           (key.key() == Qt::Key_Down && mods == Qt::AltModifier);
}

bool OpensDotsList(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Right && Modifiers(key) == Qt::AltModifier;
}

void Speak(QWidget& control, TVampireDots* dots, const QString& spoken)
{
    if (control.accessibleName() != spoken)
        control.setAccessibleName(spoken);
    if (dots && dots->accessibleName() != spoken)
        dots->setAccessibleName(spoken);
}

void PaintFocusMark(QWidget& widget)
{
    if (!widget.hasFocus() || !MarkShown)
        return;
    // Dotted, so that it never reads as one of the skin's solid highlight frames.
    QPainter canvas(&widget);
    canvas.setPen(QPen(FocusMarkColor, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}

void WatchForKeyboardUse()
{
    static QPointer<TKeyboardUseWatch> watch;
    if (watch || !qApp)
        return;
    watch = new TKeyboardUseWatch(qApp);
    qApp->installEventFilter(watch);
}

bool FocusMarkShown()
{
    return MarkShown;
}

} // namespace RatingKeys

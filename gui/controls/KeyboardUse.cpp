/*
 * Switches the focus mark on at keys that show keyboard use and off at mouse presses. A single
 * filter on the whole application does this, classifying each key through UsesKeyboard.
 */
#include "controls/KeyboardUse.h"

#include "controls/FocusMark.h"
#include "controls/RatingKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// Keys that type into a text box are no sign of keyboard use; keys that move
// the focus or act on a control are.
bool UsesKeyboard(const QKeyEvent& key)
{
    // These count even inside a text box, since they move the focus or act rather than type.
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || RatingKeys::Rates(key) ||
        RatingKeys::OpensList(key) || RatingKeys::OpensDotsList(key))
        return true;
    QWidget* focused = QApplication::focusWidget();
    // With no focus widget, or a text-editing one, other keys are typing. The parent check catches
    // a spin box's inner line edit.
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
        // ShortcutOverride is checked too, since a key taken as a shortcut need not arrive as a
        // KeyPress.
        case QEvent::ShortcutOverride:
            if (UsesKeyboard(*static_cast<QKeyEvent*>(event)))
                FocusMark::SetShown(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            FocusMark::SetShown(false);
            break;
        default:
            break;
        }
        // Events are only observed, never consumed.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace KeyboardUse {

void Watch()
{
    // The QPointer turns null when the filter dies with its application, so a later application
    // gets a new one.
    static QPointer<TKeyboardUseWatch> watch;
    if (watch || !qApp)
        return;
    watch = new TKeyboardUseWatch(qApp);
    qApp->installEventFilter(watch);
}

} // namespace KeyboardUse

/*
 * Keeps an item view's current cell only while the view has the keyboard. A filter parented to the
 * view, and so deleted with it, watches its focus events. It parks the current index in a
 * persistent index on leaving and sets it back on return. This happens before the view's own
 * handler runs, since the filter always passes the event on.
 */
#include "controls/KeyboardCurrent.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>

namespace {

class TKeyboardCurrent : public QObject
{
public:
    explicit TKeyboardCurrent(QAbstractItemView* view) : QObject(view), View(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusOut && type != QEvent::FocusIn)
            return false;
        // A view being destroyed clears its focus as a plain QWidget: the cast
        // fails then, and nothing of the view is touched.
        if (qobject_cast<QAbstractItemView*>(watched) != View || !View->selectionModel())
            return false;
        QItemSelectionModel& selection = *View->selectionModel();
        // Focus taken by a popup keeps the cell in place; NoUpdate leaves the selection as it is.
        if (type == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            Aside = View->currentIndex();
            if (Aside.isValid())
                selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        } else if (type == QEvent::FocusIn) {
            // A current cell set while the focus was away, as by a click, wins over the parked
            // one.
            if (Aside.isValid() && !View->currentIndex().isValid())
                selection.setCurrentIndex(Aside, QItemSelectionModel::NoUpdate);
            Aside = QPersistentModelIndex();
        }
        return false;
    }

private:
    QAbstractItemView* View;
    QPersistentModelIndex Aside;
};

} // namespace

void KeepCurrentWithKeyboard(QAbstractItemView* view)
{
    view->installEventFilter(new TKeyboardCurrent(view));
}

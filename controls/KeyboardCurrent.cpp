/*
 * Lets an item view show no current item while it lacks the focus. On a focus loss other than to a
 * popup the filter sets the current index aside and clears it without touching the selection. On
 * focus in it restores that index unless another one became current meanwhile.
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
        if (watched != View || !View->selectionModel())
            return false;
        QItemSelectionModel& selection = *View->selectionModel();
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // A persistent index follows row moves and turns invalid if its row is removed, so
            // nothing is restored then.
            Aside = View->currentIndex();
            if (Aside.isValid())
                selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        } else if (event->type() == QEvent::FocusIn) {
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
    // The filter is the view's child, so it is deleted with the view.
    view->installEventFilter(new TKeyboardCurrent(view));
}

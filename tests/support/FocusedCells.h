#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QStringList>

// The names of a view's cells that tell a screen reader they have the focus.
inline QStringList FocusedCells(QAbstractItemView* view)
{
    QStringList cells;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; reader && i < reader->childCount(); ++i) {
        QAccessibleInterface* cell = reader->child(i);
        if (cell && cell->state().focused)
            cells.append(cell->text(QAccessible::Name));
    }
    return cells;
}

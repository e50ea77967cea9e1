#pragma once

class QAbstractItemView;

// A screen reader hears an item view's current cell as the focus, even while
// the keyboard is elsewhere or the view is hidden. After this call the view
// holds a current cell only while it has the keyboard: when the focus leaves,
// the cell is put aside (the selection stays as it is); when the focus comes
// back, the cell is taken up again before the view sees the focus. A menu
// opened over the view leaves the cell where it is.
void KeepCurrentWithKeyboard(QAbstractItemView* view);

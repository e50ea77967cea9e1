/*
 * Constructs the box as its own top-level window with no system frame.
 */
#include "dialogs/SelectionBox.h"

TSelectionBox::TSelectionBox(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

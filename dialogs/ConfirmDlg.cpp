/*
 * Constructs the dialog as its own top-level window with no system frame.
 */
#include "dialogs/ConfirmDlg.h"

TConfirmDlg::TConfirmDlg(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

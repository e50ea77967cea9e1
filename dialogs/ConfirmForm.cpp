/*
 * Constructs the form as its own top-level window with no system frame.
 */
#include "dialogs/ConfirmForm.h"

TConfirmForm::TConfirmForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

#include "print/PrintForm.h"

TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

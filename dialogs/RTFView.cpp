#include "dialogs/RTFView.h"

TRTFView::TRTFView(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

// Shutdown of the main window.

#include "window/MainForm.h"

#include <QCloseEvent>

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // FormClose: the scratch file goes with the window.
    Scratch.Release();
    event->accept();
}

// Shutdown of the main window.

#include "sheet/MainForm.h"

#include <QCloseEvent>

void TMainForm::closeEvent(QCloseEvent* event)
{
    // FormClose: the scratch file goes with the window.
    Scratch.Release();
    event->accept();
}

// Shutdown of the main window, and the window as the pick-list popup's host.

#include "window/MainForm.h"

#include "controls/ClickLabel.h"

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

// ---- The pick-list popup's host -----------------------------------------------------------------

int TMainForm::SidePanelLeft() const
{
    return TechDock->mapToGlobal(QPoint(0, 0)).x();
}

void TMainForm::ShowDescription(const QImage& picture)
{
    TechDockImage->SetPicture(picture);
    TechDockImage->show();
    TechPanel->hide();
}

void TMainForm::HideDescription()
{
    TechDockImage->hide();
    TechPanel->show();
}

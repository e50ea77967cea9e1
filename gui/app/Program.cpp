/*
 * Builds the program's windows and ties them together. The constructor makes the main window
 * first, then the popups, and hands the main window plain pointers and callbacks into them. Run
 * shows the main window and runs the event loop. The destructor clears each pointer and callback
 * before destroying the window it refers to, and destroys the main window last.
 */
#include "app/Program.h"

#include "controls/NameBox.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/ConfirmForm.h"
#include "dialogs/RTFView.h"
#include "dialogs/SelectionBox.h"
#include "print/PrintForm.h"

#include <QApplication>

ProgramWindows::ProgramWindows(const StartupOptions& options)
    : MainForm(std::make_unique<TMainForm>(options)),
      SelectionBox(std::make_unique<TSelectionBox>(MainForm.get())),
      PrintForm(std::make_unique<TPrintForm>()), ConfirmForm(std::make_unique<TConfirmForm>()),
      ConfirmDlg(std::make_unique<TConfirmDlg>()), RTFView(std::make_unique<TRTFView>())
{
    MainForm->SelectionBox = SelectionBox.get();
    MainForm->PrintForm = PrintForm.get();
    PrintForm->MainForm = MainForm.get();
    MainForm->ConfirmForm = ConfirmForm.get();
    MainForm->ConfirmDlg = ConfirmDlg.get();
    // Places the guide viewer from the main window's geometry before any window is shown.
    RTFView->PlaceFrom(MainForm->frameGeometry()); // the main window's start-up place
    MainForm->OnOpenUserGuide = [this] {
        RTFView->ShowGuide(MainForm->ExeDir(), MainForm->frameGeometry());
    };
    // The lambda holds a plain pointer to the popup, so the destructor clears ShowList before it
    // destroys SelectionBox.
    MainForm->ShowList = [popup = SelectionBox.get()](TNameBox* target, const QStringList& items,
                                                      int kind) {
        popup->ShowList(target, items, kind);
    };
    // The main window is the program: no other window keeps the program running
    // once it has closed (the guide viewer is not modal and may still be open).
    for (QWidget* other :
         std::initializer_list<QWidget*>{SelectionBox.get(), PrintForm.get(), ConfirmForm.get(),
                                         ConfirmDlg.get(), RTFView.get()})
        other->setAttribute(Qt::WA_QuitOnClose, false);
}

int ProgramWindows::Run()
{
    // When start-up has already ended, this returns 0 without showing a window or running the
    // event loop.
    if (MainForm->StartEnded())
        return 0;
    MainForm->show();
    const int result = QApplication::exec();
    // These two windows do not quit the program when closed, so they may still be showing when the
    // loop ends; they are hidden here.
    for (QWidget* other : std::initializer_list<QWidget*>{SelectionBox.get(), RTFView.get()})
        other->hide();
    return result;
}

ProgramWindows::~ProgramWindows()
{
    RTFView.reset();
    // Each pointer is cleared before its window is destroyed, so the main window never holds a
    // dangling pointer during teardown.
    MainForm->ConfirmDlg = nullptr;
    MainForm->ConfirmForm = nullptr;
    ConfirmDlg.reset();
    ConfirmForm.reset();
    MainForm->PrintForm = nullptr;
    PrintForm.reset();
    MainForm->SelectionBox = nullptr;
    MainForm->ShowList = nullptr;
    MainForm->OnOpenUserGuide = nullptr;
    SelectionBox.reset();
    MainForm.reset();
}

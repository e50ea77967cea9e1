/*
 * Builds the main window and its helper windows, each owned by a unique_ptr, and wires raw
 * pointers and callbacks between them. The destructor clears each link on the main window before
 * destroying the helper it names, and destroys the main window last.
 */
#include "app/Program.h"

#include "controls/NameBox.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/ConfirmForm.h"
#include "dialogs/RTFView.h"
#include "dialogs/SelectionBox.h"
#include "print/PrintForm.h"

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
    // The guide window takes its first place from the main window's start-up frame.
    RTFView->PlaceFrom(MainForm->frameGeometry()); // the main window's start-up place
    MainForm->OnOpenUserGuide = [this] {
        RTFView->ShowGuide(MainForm->ExeDir(), MainForm->frameGeometry());
    };
    // The callback captures the selection box pointer rather than this, and forwards each request
    // to it.
    MainForm->ShowList = [popup = SelectionBox.get()](TNameBox* target, const QStringList& items,
                                                      int kind) {
        popup->ShowList(target, items, kind);
    };
}

// The main window's pointers are cleared before the objects they name are destroyed, so it never
// holds a dangling pointer while it lives.
ProgramWindows::~ProgramWindows()
{
    RTFView.reset();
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

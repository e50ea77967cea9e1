#pragma once

#include "window/MainForm.h"

#include <memory>

class TSelectionBox;
class TPrintForm;
class TConfirmForm;
class TConfirmDlg;
class TRTFView;

// The six windows of one run, created in this order and destroyed in reverse.
struct ProgramWindows
{
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TSelectionBox> SelectionBox;
    std::unique_ptr<TPrintForm> PrintForm;
    std::unique_ptr<TConfirmForm> ConfirmForm;
    std::unique_ptr<TConfirmDlg> ConfirmDlg;
    std::unique_ptr<TRTFView> RTFView;

    explicit ProgramWindows(const StartupOptions& options);
    ~ProgramWindows();

    // Shows the main window and runs the event loop until the main window has
    // closed; the other windows close with it. Returns at once, showing nothing,
    // when a start-up check ended the program.
    int Run();
};

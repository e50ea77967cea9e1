#pragma once

#include <QDialog>

class QLabel;
class TClickLabel;
class TImage;
class TMainForm;

// The print dialog: the user ticks the sheet, the notes or both and prints them
// on the default printer, each as a job of its own, the sheet first. Created
// once and shown again for every print; both choices are ticked at every opening.
class TPrintForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    // The window whose character and notes are printed and whose Print
    // caption is red while the dialog is open; set by whoever creates the windows.
    TMainForm* MainForm = nullptr;

    // Opens the dialog modally with both choices ticked.
    void ShowPrintDialog();
    void ShowCheckMarks();

    // The two choices; both true at every opening.
    bool PrintSheetChecked = true;
    bool PrintNotesChecked = true;

    // The two jobs. Each returns why its page was not printed, or nothing when
    // the job went to the printer.
    QString PrintSheetPage();
    QString PrintNotesPage();

    // Handlers.
    void SheetMouseDown();
    void NotesMouseDown();
    void PrintButtonClick();
    void CancelButtonClick();

    TImage* BGImage = nullptr;
    QLabel* Label2 = nullptr;
    TImage* Sheet = nullptr;
    TClickLabel* SheetLabel = nullptr;
    TImage* Notes = nullptr;
    TClickLabel* NotesLabel = nullptr;
    TImage* PrintButton = nullptr;
    TClickLabel* PrintButtonLabel = nullptr;
    TImage* CancelButton = nullptr;
    TClickLabel* CancelButtonLabel = nullptr;
    QLabel* Wait1 = nullptr;
    QLabel* Wait2 = nullptr;
    TImage* GreenChecked = nullptr;
    TImage* GreenUnchecked = nullptr;
    TImage* DividerImage = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override; // FormKeyDown

private:
    void ShowButtons(bool buttons);
};

#pragma once

#include <QDialog>
#include <QPageSize>

class QLabel;
class TClickLabel;
class TImage;
class TMainForm;

// The print dialog: the user ticks the sheet, the notes or both and prints them
// on the default printer, each as a job of its own, the sheet first, or saves
// them as one PDF; the character can also leave as Markdown text, copied or
// saved, or as an actor for Foundry VTT. Without a printer only Print is
// unavailable. Created once and shown again for every print; both choices are
// ticked at every opening.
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
    // Whether a printer was installed when the dialog opened.
    bool PrinterAvailable = true;
    // The name of the file the dialog saved last, told once it closes.
    QString SavedFile;
    // The PDF's paper: the locale's at the first opening, then as the user left it.
    QPageSize::PageSizeId Paper;

    // The two jobs. Each returns why its page was not printed, or nothing when
    // the job went to the printer.
    QString PrintSheetPage();
    QString PrintNotesPage();

    // Handlers.
    void SheetMouseDown();
    void NotesMouseDown();
    void PrintButtonClick();
    void CancelButtonClick();
    void SavePdfButtonClick();
    void CopyTextButtonClick();
    void SaveTextButtonClick();
    void SaveFoundryButtonClick();
    void PaperLabelClick();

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
    TImage* SavePdfButton = nullptr;
    TClickLabel* SavePdfButtonLabel = nullptr;
    TImage* SaveTextButton = nullptr;
    TClickLabel* SaveTextButtonLabel = nullptr;
    TImage* SaveFoundryButton = nullptr;
    TClickLabel* SaveFoundryButtonLabel = nullptr;
    TImage* CopyTextButton = nullptr;
    TClickLabel* CopyTextButtonLabel = nullptr;
    TClickLabel* PaperLabel = nullptr; // "Paper: A4" or "Paper: Letter"
    QLabel* Wait1 = nullptr;
    QLabel* Wait2 = nullptr;
    TImage* GreenChecked = nullptr;
    TImage* GreenUnchecked = nullptr;
    TImage* DividerImage = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override; // FormKeyDown
    void showEvent(QShowEvent* event) override;

private:
    void ShowButtons(bool buttons);
    void ShowPaper();
    // The file a save dialog returns for the character, proposing its name.
    QString ChooseFile(const QString& suffix, const QStringList& filters);
};

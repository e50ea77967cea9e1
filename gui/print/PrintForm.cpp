/*
 * Builds and runs the print dialog for the main window. The constructor lays out every picture and
 * caption once, and ShowPrintDialog resets the ticks, checks for a printer, runs the dialog
 * modally and afterwards tells the main window what was saved. Each button is a TImage face with a
 * TClickLabel caption laid over it, and both carry the same handler. Print sends the sheet and
 * then the notes as separate jobs through PrintJob and gathers each failure's reason into one
 * message. The export buttons read the character from MainForm, write it out, keep the saved
 * file's name in SavedFile and close the dialog; with MainForm unset they return without doing
 * anything.
 */
#include "print/PrintForm.h"

#include "controls/FocusMark.h"

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "skin/DialogSkin.h"
#include "export/PageArt.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "window/SheetFields.h"
#include "platform/WholeFile.h"
#include "interop/FoundryExport.h"
#include "platform/Rtf.h"
#include "print/PagePrint.h"
#include "export/PdfExport.h"
#include "print/PrintJob.h"
#include "export/SheetMarkdown.h"
#include "export/SheetPage.h"
#include "print/SheetSource.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

namespace {

// The captions' face and size, the same for every button.
QFont CaptionFont()
{
    return SheetFonts::Make(SheetFonts::Serif, 13);
}

// Makes a caption in the dialogs' font and colour, fixed to a box; the alignment places the text
// inside that box and is centred unless the caller says otherwise.
TClickLabel* Caption(QWidget* parent, const QString& text, const QRect& box,
                     Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* label = new TClickLabel(text, parent);
    label->setFont(CaptionFont());
    label->SetColor(DialogSkin::Caption);
    label->setAlignment(alignment);
    label->setGeometry(box);
    return label;
}

// Makes an image widget that shows the picture with its top-left corner at the given point.
TImage* Picture(QWidget* parent, const QImage& picture, QPoint at)
{
    auto* image = new TImage(parent);
    image->SetPicture(picture);
    image->move(at);
    return image;
}

// Greyed out: Print without a printer, darker than any caption that works.
const QColor Unavailable(70, 64, 58);

// A button's face as it looks when it cannot be pressed: sunk into the leather.
QImage DimmedFace(const QImage& face)
{
    // The canvas is cleared to transparent first, so parts the face leaves see-through stay
    // see-through once it is drawn at reduced opacity.
    QImage dimmed(face.size(), QImage::Format_ARGB32_Premultiplied);
    dimmed.fill(Qt::transparent);
    QPainter p(&dimmed);
    // Every pixel of the face keeps 35% of its alpha, so the dark leather under the button shows
    // through and the face looks sunk.
    p.setOpacity(0.35);
    p.drawImage(0, 0, face);
    return dimmed;
}

// The room the face's rims and diamonds take on either side of a caption.
constexpr int ButtonRims = 14;

// The captions are listed in the column's order from top to bottom. The constructor takes them by
// index, and ExportWidth measures all of them.
const QString ExportCaptions[] = {
    QStringLiteral("Save as PDF\u2026"), QStringLiteral("Save for Foundry VTT\u2026"),
    QStringLiteral("Save as text\u2026"), QStringLiteral("Copy as text")};

// The exports' column is as wide as its longest caption at the captions' size.
int ExportWidth()
{
    const QFontMetrics metrics(CaptionFont());
    // 107 is the default button width and acts as a floor, so the column is never narrower than
    // the Print and Cancel faces. A caption 150 pixels wide gives 150 + 2 × 14 = 178.
    int width = 107;
    for (const QString& caption : ExportCaptions)
        width = std::max(width, metrics.horizontalAdvance(caption) + 2 * ButtonRims);
    return width;
}

// The dialog: the choices and Print and Cancel on the left, the exports in a
// column of their own on the right.
constexpr int ExportLeft = 200;
// Leaves room for the four export rows: the last starts at 171 and is 31 high, so it ends at 202.
constexpr int DialogHeight = 213;

} // namespace

// Paper takes the locale's size in the member initializer, before the body runs. Later openings
// keep whatever size the user chose and reset only the ticks.
TPrintForm::TPrintForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Paper(PaperForLocale(PaperLocale()))
{
    setWindowTitle(QStringLiteral("Print"));
    // The focus mark stands out against the dialog's dark leather.
    FocusMark::SetGround(*this, DialogSkin::Leather);
    const int exportWidth = ExportWidth();
    // The left part takes 200 pixels and an 8-pixel margin follows the column. A 178-pixel column
    // gives 200 + 178 + 8 = 386.
    const int dialogWidth = ExportLeft + exportWidth + 8;
    setFixedSize(dialogWidth, DialogHeight);
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // The background is drawn at exactly the dialog's size, so its frame and title rule meet the
    // edges.
    BGImage = Picture(this, DialogSkin::Background(dialogWidth, DialogHeight), {0, 0});
    Label2 = Caption(this, QStringLiteral("Print"), QRect(0, 6, dialogWidth, 27));
    // Replaces the caption font Caption set with the larger title face.
    Label2->setFont(SheetFonts::Make(SheetFonts::Blackletter, 21));

    // These pictures stay hidden; ShowCheckMarks copies from the two tick pictures onto the
    // visible marks.
    GreenChecked = Picture(this, DialogSkin::GreenChecked(), {0, 0});
    GreenUnchecked = Picture(this, DialogSkin::GreenUnchecked(), {0, 0});
    DividerImage = new TImage(this);
    DividerImage->SetPicture(PageArt::Divider());
    for (TImage* hidden : {GreenChecked, GreenUnchecked, DividerImage})
        hidden->hide();

    // The choices: the mark and its caption both toggle, with any button.
    Sheet = Picture(this, DialogSkin::GreenChecked(), {16, 56});
    SheetLabel = Caption(this, QStringLiteral("Sheet"), QRect(32, 56, 50, 15), Qt::AlignLeft);
    Notes = Picture(this, DialogSkin::GreenChecked(), {16, 80});
    NotesLabel = Caption(this, QStringLiteral("Notes"), QRect(32, 80, 50, 15), Qt::AlignLeft);
    // adjustSize shrinks each label to its text after the fixed box placed it, so the clickable
    // area is only as wide as the caption.
    SheetLabel->adjustSize();
    NotesLabel->adjustSize();
    // The caption gets a copy of the mark's handler, so pressing either one toggles. The mouse
    // button argument is ignored.
    Sheet->OnMouseDown = [this](Qt::MouseButton) { SheetMouseDown(); };
    SheetLabel->OnMouseDown = Sheet->OnMouseDown;
    Notes->OnMouseDown = [this](Qt::MouseButton) { NotesMouseDown(); };
    NotesLabel->OnMouseDown = Notes->OnMouseDown;

    // The buttons: their captions cover the faces, so a click on either works.
    const QImage face = DialogSkin::Button();
    // Each caption box matches its 107 x 31 face exactly and lies on top of it.
    PrintButton = Picture(this, face, {85, 51});
    PrintButtonLabel = Caption(this, QStringLiteral("Print"), QRect(85, 51, 107, 31));
    CancelButton = Picture(this, face, {85, 91});
    CancelButtonLabel = Caption(this, QStringLiteral("Cancel"), QRect(85, 91, 107, 31));
    PrintButton->OnClick = [this] { PrintButtonClick(); };
    PrintButtonLabel->OnClick = PrintButton->OnClick;
    CancelButton->OnClick = [this] { CancelButtonClick(); };
    CancelButtonLabel->OnClick = CancelButton->OnClick;

    // Each row ties a button member and a caption member, by address, to its text, its top edge
    // and its handler, so one loop builds all four alike. The tops step by 40 from 51.
    const std::tuple<TImage**, TClickLabel**, QString, int, void (TPrintForm::*)()> exports[] = {
        {&SavePdfButton, &SavePdfButtonLabel, ExportCaptions[0], 51,
         &TPrintForm::SavePdfButtonClick},
        {&SaveFoundryButton, &SaveFoundryButtonLabel, ExportCaptions[1], 91,
         &TPrintForm::SaveFoundryButtonClick},
        {&SaveTextButton, &SaveTextButtonLabel, ExportCaptions[2], 131,
         &TPrintForm::SaveTextButtonClick},
        {&CopyTextButton, &CopyTextButtonLabel, ExportCaptions[3], 171,
         &TPrintForm::CopyTextButtonClick},
    };
    // Every caption at the captions' own size: the column is made wide enough.
    const QImage exportFace = DialogSkin::Button(exportWidth);
    // The lambda captures the member-function pointer by value, and the caption copies the
    // button's callback.
    for (const auto& [button, label, text, top, handler] : exports) {
        *button = Picture(this, exportFace, {ExportLeft, top});
        *label = Caption(this, text, QRect(ExportLeft, top, exportWidth, 31));
        (*button)->OnClick = [this, handler = handler] { (this->*handler)(); };
        (*label)->OnClick = (*button)->OnClick;
    }
    PaperLabel = Caption(this, QString(), QRect(16, 139, 160, 15), Qt::AlignLeft);
    PaperLabel->OnClick = [this] { PaperLabelClick(); };

    // Tab reaches the ticks and every button; Space or Enter presses the one it is on.
    SheetLabel->IsOn = [this] { return PrintSheetChecked; };
    NotesLabel->IsOn = [this] { return PrintNotesChecked; };
    for (TClickLabel* label :
         {SheetLabel, NotesLabel, PrintButtonLabel, CancelButtonLabel, SavePdfButtonLabel,
          SaveFoundryButtonLabel, SaveTextButtonLabel, CopyTextButtonLabel, PaperLabel})
        label->setFocusPolicy(Qt::TabFocus);
    // Fills the paper caption from Paper, which already holds the locale's size here.
    ShowPaper();

    // These two lines take the place of Print and Cancel while a job runs; ShowButtons swaps them.
    Wait1 = Caption(this, QStringLiteral("Printing..."), QRect(85, 51, 107, 24));
    Wait2 = Caption(this, QStringLiteral("Please wait."), QRect(85, 75, 107, 24));
    Wait1->hide();
    Wait2->hide();
}

void TPrintForm::ShowPrintDialog()
{
    PrintSheetChecked = true;
    PrintNotesChecked = true;
    ShowCheckMarks();
    // Without a printer the dialog still saves PDFs and text; Print is greyed.
    PrinterAvailable = PrintJob::Available();
    PrintButton->setEnabled(PrinterAvailable);
    PrintButtonLabel->setEnabled(PrinterAvailable);
    PrintButtonLabel->SetColor(PrinterAvailable ? DialogSkin::Caption : Unavailable);
    // Greyed means darker than the buttons that work: the face sunk, the caption
    // in our dim colour rather than the style's light disabled text (a label
    // draws with its Text role then), no etched highlight under it, and the
    // tool tip says why.
    PrintButton->SetPicture(PrinterAvailable ? DialogSkin::Button()
                                             : DimmedFace(DialogSkin::Button()));
    QPalette greyed = PrintButtonLabel->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        greyed.setColor(QPalette::Disabled, role, Unavailable);
    greyed.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    PrintButtonLabel->setPalette(greyed);
    // An empty string clears the tool tip left from an earlier opening that had no printer.
    const QString why = PrinterAvailable ? QString() : QStringLiteral("No printer is set up");
    for (QWidget* part : std::initializer_list<QWidget*>{PrintButton, PrintButtonLabel}) {
        part->setToolTip(why);
        part->setAccessibleDescription(why);
    }
    // The main window's Print caption stays marked while the dialog is open. repaint draws it at
    // once, before exec takes over.
    TClickLabel* caption = MainForm ? MainForm->PrintButtonLabel : nullptr;
    if (caption) {
        caption->SetColor(Skin::ActiveCaption);
        caption->repaint();
    }
    // Centred on the primary screen's full geometry; with no screen, the dialog keeps its last
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Cleared before exec, so a cancelled opening does not announce the file saved at an earlier
    // one.
    SavedFile.clear();
    exec();
    // The caption takes DialogSkin::Caption afterwards, whatever colour it had before the dialog
    // opened.
    if (caption)
        caption->SetColor(DialogSkin::Caption);
    // Once the dialog is gone, the control the window gives the focus back to
    // says what was saved.
    if (!SavedFile.isEmpty() && MainForm)
        MainForm->TellReader(QStringLiteral("Saved ") + SavedFile);
}

void TPrintForm::ShowCheckMarks()
{
    // Copies the stored picture that matches each flag, so callers must set the flags before
    // calling.
    Sheet->SetPicture((PrintSheetChecked ? GreenChecked : GreenUnchecked)->Picture());
    Notes->SetPicture((PrintNotesChecked ? GreenChecked : GreenUnchecked)->Picture());
    Sheet->repaint();
    Notes->repaint();
}

void TPrintForm::SheetMouseDown()
{
    PrintSheetChecked = !PrintSheetChecked;
    ShowCheckMarks();
}

void TPrintForm::NotesMouseDown()
{
    PrintNotesChecked = !PrintNotesChecked;
    ShowCheckMarks();
}

// true shows Print and Cancel with their captions; false hides them and shows the two wait lines
// in their place. The export column is not touched.
void TPrintForm::ShowButtons(bool buttons)
{
    for (QWidget* w : std::initializer_list<QWidget*>{PrintButton, CancelButton, PrintButtonLabel,
                                                      CancelButtonLabel})
        w->setVisible(buttons);
    Wait1->setVisible(!buttons);
    Wait2->setVisible(!buttons);
}

void TPrintForm::PrintButtonClick()
{
    // Returns at once when no printer was found at this opening, even if the handler is reached
    // through a caption.
    if (!PrinterAvailable)
        return;
    // The jobs run on this thread and no events are handled until they end, so the wait lines are
    // painted synchronously first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowButtons(false);
    repaint();
    // The sheet goes first, then the notes. A failed sheet does not stop the notes, and two
    // failures give a two-line message.
    QStringList failures;
    if (PrintSheetChecked) {
        const QString why = PrintSheetPage();
        if (!why.isEmpty())
            failures << QStringLiteral("The sheet was not printed. ") + why;
    }
    if (PrintNotesChecked) {
        const QString why = PrintNotesPage();
        if (!why.isEmpty())
            failures << QStringLiteral("The notes were not printed. ") + why;
    }
    // The dialog closes as accepted even when a job failed. The buttons are restored for the next
    // opening, and the error is shown over the main window because this dialog is already closed.
    done(QDialog::Accepted);
    ShowButtons(true);
    QApplication::restoreOverrideCursor();
    if (!failures.isEmpty())
        MessageBox::Show(MainForm, QStringLiteral("Error"), failures.join(u'\n'));
}

void TPrintForm::CancelButtonClick()
{
    done(QDialog::Rejected);
}

void TPrintForm::ShowPaper()
{
    // Any size other than Letter is shown as A4; PaperLabelClick switches only between these two.
    PaperLabel->setText(Paper == QPageSize::Letter ? QStringLiteral("Paper: Letter")
                                                   : QStringLiteral("Paper: A4"));
}

void TPrintForm::PaperLabelClick()
{
    Paper = Paper == QPageSize::Letter ? QPageSize::A4 : QPageSize::Letter;
    ShowPaper();
}

// Proposes the name CharacterFileName makes from the name box, plus the suffix, in MainForm's
// file-dialog folder. This needs MainForm set, which every caller checks first.
QString TPrintForm::ChooseFile(const QString& suffix, const QStringList& filters)
{
    return FileDialog::Choose(this, {FileDialog::Kind::Save,
                                     CharacterFileName(MainForm->Name->text()) + u'.' + suffix,
                                     filters, suffix, MainForm->FileDialogFolder()});
}

void TPrintForm::SavePdfButtonClick()
{
    // With neither tick set, the PDF would have no page, so no file dialog is shown.
    if (!MainForm || (!PrintSheetChecked && !PrintNotesChecked))
        return;
    const QString path = ChooseFile(QStringLiteral("pdf"), {QStringLiteral("PDF files (*.pdf)"),
                                                            QStringLiteral("All files (*)")});
    if (path.isEmpty())
        return;
    QString error;
    // The ticks decide which pages go into the PDF and Paper decides their size. On failure the
    // dialog stays open, so another file can be chosen.
    if (!SavePdf(path, ReadSheetPage(*MainForm), *MainForm->Notepad->document(),
                 {PrintSheetChecked, PrintNotesChecked, Paper}, &error)) {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("The PDF could not be saved as \"%1\".\n%2")
                             .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    // Only the file name, without its folder, is announced once the dialog closes.
    SavedFile = QFileInfo(path).fileName();
    done(QDialog::Accepted);
}

void TPrintForm::CopyTextButtonClick()
{
    if (!MainForm)
        return;
    // Copies the whole character as Markdown, notes included, whatever the ticks say. SavedFile
    // stays empty, so nothing is announced.
    QGuiApplication::clipboard()->setText(SheetMarkdown(ReadSheetText(*MainForm)));
    done(QDialog::Accepted);
}

void TPrintForm::SaveTextButtonClick()
{
    if (!MainForm)
        return;
    const QString path = ChooseFile(QStringLiteral("md"), {QStringLiteral("Markdown files (*.md)"),
                                                           QStringLiteral("All files (*)")});
    if (path.isEmpty())
        return;
    QString error;
    // The same Markdown as Copy as text, written as UTF-8. On failure the dialog stays open over
    // the error.
    if (!SaveWholeFile(path, SheetMarkdown(ReadSheetText(*MainForm)).toUtf8(), &error)) {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("The text could not be saved as \"%1\".\n%2")
                             .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    SavedFile = QFileInfo(path).fileName();
    done(QDialog::Accepted);
}

void TPrintForm::SaveFoundryButtonClick()
{
    if (!MainForm)
        return;
    const QString path =
        ChooseFile(QStringLiteral("json"), {QStringLiteral("Foundry VTT actors (*.json)"),
                                            QStringLiteral("All files (*)")});
    if (path.isEmpty())
        return;
    QString error;
    // The notes as the editor shows them.
    const QByteArray actor = Foundry::ExportActor(
        SheetRecord(*MainForm, Rtf::Write(*MainForm->Notepad->document())), MainForm->Lists);
    if (!SaveWholeFile(path, actor, &error)) {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("The Foundry VTT actor could not be saved as \"%1\".\n%2")
                             .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    SavedFile = QFileInfo(path).fileName();
    done(QDialog::Accepted);
}

void TPrintForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // No button has the keyboard until Tab gives it: Enter alone prints nothing.
    setFocus(Qt::OtherFocusReason);
}

void TPrintForm::keyPressEvent(QKeyEvent* event)
{
    // Only Escape is acted on, through CancelButtonClick. The key is never passed to QDialog's own
    // handler.
    if (event->key() == Qt::Key_Escape)
        CancelButtonClick();
    // Enter and every other key do nothing.
}

QString TPrintForm::PrintSheetPage()
{
    // An empty result means the page was printed, or that there was no MainForm and nothing was
    // tried.
    if (!MainForm)
        return {};
    const SheetPageData data = ReadSheetPage(*MainForm);
    // The page is composed as one image and then stretched over the printable page.
    const QImage page = SheetPage(data).Compose();
    // Open may hand the printer to the test redirect, which can send the job elsewhere.
    const std::unique_ptr<QPrinter> printer = PrintJob::Open(SheetJobTitle(data.Name));
    if (!PrintSheetImage(*printer, page))
        return PrintJob::FailureReason(*printer);
    return {};
}

QString TPrintForm::PrintNotesPage()
{
    if (!MainForm || !MainForm->Notepad)
        return {};
    // The notes are laid out in the rectangle NotesPageRect derives from the printer's page size
    // in device pixels.
    const std::unique_ptr<QPrinter> printer = PrintJob::Open(NotesJobTitle(MainForm->Name->text()));
    // Zero pages means the painter could not start or the printer reported an error when the job
    // ended.
    if (PrintNotes(*printer, *MainForm->Notepad->document(),
                   NotesPageRect(QSize(printer->width(), printer->height())),
                   MainForm->Name->text()) == 0)
        return PrintJob::FailureReason(*printer);
    return {};
}

// The main window's Print button and its caption.
void TMainForm::PrintButtonClick()
{
    // Does nothing until whoever creates the windows sets PrintForm.
    if (PrintForm)
        PrintForm->ShowPrintDialog();
}

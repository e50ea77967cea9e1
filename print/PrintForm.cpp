/*
 * Builds a frameless, fixed-size modal dialog out of skin pictures and clickable captions, and
 * prints the character sheet, the notes or both. ShowPrintDialog ticks both choices, turns the
 * main window's Print caption red, centres the dialog and runs it modally. A click on a mark or
 * its caption flips a flag, and ShowCheckMarks copies the matching picture from two hidden images.
 * Print swaps the buttons for a wait message, runs the sheet job and then the notes job, each on a
 * printer of its own, closes the dialog and reports every failure in one message.
 */
#include "print/PrintForm.h"

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "dialogs/DialogSkin.h"
#include "dialogs/MessageBox.h"
#include "print/NotesPage.h"
#include "print/PrintJob.h"
#include "print/SheetPage.h"
#include "print/SheetSource.h"
#include "sheet/MainForm.h"
#include "sheet/SheetFonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QScreen>
#include <QTextEdit>

namespace {

// Every caption gets the serif face at 13 and the skin's caption colour; a caller that wants
// another face, like the title, sets it afterwards.
TClickLabel* Caption(QWidget* parent, const QString& text, const QRect& box,
                     Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* label = new TClickLabel(text, parent);
    label->setFont(SheetFonts::Make(SheetFonts::Serif, 13));
    label->SetColor(DialogSkin::Caption);
    label->setAlignment(alignment);
    label->setGeometry(box);
    return label;
}

TImage* Picture(QWidget* parent, const QImage& picture, QPoint at)
{
    auto* image = new TImage(parent);
    image->SetPicture(picture);
    image->move(at);
    return image;
}

} // namespace

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Print"));
    setFixedSize(200, 143);
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // The background is created first because later sibling widgets stack above earlier ones, so
    // everything else is drawn over it.
    BGImage = Picture(this, DialogSkin::Background(), {0, 0});
    Label2 = Caption(this, QStringLiteral("Print"), QRect(0, 6, 200, 27));
    Label2->setFont(SheetFonts::Make(SheetFonts::Blackletter, 21));

    // These hidden images only hold the ticked and unticked pictures that ShowCheckMarks copies
    // onto the two marks.
    GreenChecked = Picture(this, DialogSkin::GreenChecked(), {0, 0});
    GreenUnchecked = Picture(this, DialogSkin::GreenUnchecked(), {0, 0});
    DividerImage = new TImage(this);
    DividerImage->SetPicture(DialogSkin::Divider());
    for (TImage* hidden : {GreenChecked, GreenUnchecked, DividerImage})
        hidden->hide();

    // The choices: the mark and its caption both toggle, with any button.
    Sheet = Picture(this, DialogSkin::GreenChecked(), {16, 56});
    SheetLabel = Caption(this, QStringLiteral("Sheet"), QRect(32, 56, 50, 15), Qt::AlignLeft);
    Notes = Picture(this, DialogSkin::GreenChecked(), {16, 80});
    NotesLabel = Caption(this, QStringLiteral("Notes"), QRect(32, 80, 50, 15), Qt::AlignLeft);
    // adjustSize sizes each caption to its text, so only the words themselves take clicks, not the
    // full width of 50.
    SheetLabel->adjustSize();
    NotesLabel->adjustSize();
    Sheet->OnMouseDown = [this](Qt::MouseButton) { SheetMouseDown(); };
    // The caption shares the mark's handler, so a click on either one toggles the same choice.
    SheetLabel->OnMouseDown = Sheet->OnMouseDown;
    Notes->OnMouseDown = [this](Qt::MouseButton) { NotesMouseDown(); };
    NotesLabel->OnMouseDown = Notes->OnMouseDown;

    // The buttons: their captions cover the faces, so a click on either works.
    const QImage face = DialogSkin::Button();
    PrintButton = Picture(this, face, {85, 51});
    // The caption covers the button face exactly and lies above it, so it gets most clicks; that
    // is why it is given the button's handler too.
    PrintButtonLabel = Caption(this, QStringLiteral("Print"), QRect(85, 51, 107, 31));
    CancelButton = Picture(this, face, {85, 91});
    CancelButtonLabel = Caption(this, QStringLiteral("Cancel"), QRect(85, 91, 107, 31));
    PrintButton->OnClick = [this] { PrintButtonClick(); };
    PrintButtonLabel->OnClick = PrintButton->OnClick;
    CancelButton->OnClick = [this] { CancelButtonClick(); };
    CancelButtonLabel->OnClick = CancelButton->OnClick;

    // The wait captions sit where the buttons are; ShowButtons shows one set or the other.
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
    // With no main window there is no caption to colour, and the colour is neither set nor
    // restored.
    TClickLabel* caption = MainForm ? MainForm->PrintButtonLabel : nullptr;
    if (caption) {
        caption->SetColor(QColor(255, 0, 0));
        // An immediate repaint shows the red caption before exec starts the modal loop.
        caption->repaint();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    exec();
    // exec returns only once the dialog has closed, so the caption stays red for the whole time
    // the dialog is open.
    if (caption)
        caption->SetColor(DialogSkin::Caption);
}

void TPrintForm::ShowCheckMarks()
{
    // The marks take a copy of the picture from the hidden ticked or unticked image rather than a
    // picture of their own.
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

void TPrintForm::ShowButtons(bool buttons)
{
    // The list names its element type explicitly because TImage* and TClickLabel* cannot be
    // deduced as one type from a braced list.
    for (QWidget* w : std::initializer_list<QWidget*>{PrintButton, CancelButton, PrintButtonLabel,
                                                      CancelButtonLabel})
        w->setVisible(buttons);
    Wait1->setVisible(!buttons);
    Wait2->setVisible(!buttons);
}

void TPrintForm::PrintButtonClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowButtons(false);
    // Printing blocks the event loop, so the wait captions and cursor are painted now or not at
    // all until the jobs end.
    repaint();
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
    // The dialog closes as accepted even when a job fails, and the buttons come back ready for the
    // next opening.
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

void TPrintForm::keyPressEvent(QKeyEvent* event)
{
    // Only Escape closes the dialog; every other key is swallowed.
    if (event->key() == Qt::Key_Escape)
        CancelButtonClick();
    // Enter and every other key do nothing.
}

QString TPrintForm::PrintSheetPage()
{
    // With no main window nothing is printed and no failure is reported.
    if (!MainForm)
        return {};
    const SheetPageData data = ReadSheetPage(*MainForm);
    const QImage page = SheetPage(data).Compose();
    const std::unique_ptr<QPrinter> printer = PrintJob::Open(SheetJobTitle(data.Name));
    if (!PrintSheetImage(*printer, page))
        return PrintJob::FailureReason(*printer);
    return {};
}

QString TPrintForm::PrintNotesPage()
{
    if (!MainForm || !MainForm->Notepad)
        return {};
    const std::unique_ptr<QPrinter> printer = PrintJob::Open(NotesJobTitle(MainForm->Name->text()));
    // The page rectangle is taken from the printer's own pixels: at a width of 4800, for example,
    // the text runs from 480 to 4320, and 0 pages means the job failed.
    if (PrintNotes(*printer, *MainForm->Notepad->document(),
                   NotesPageRect(QSize(printer->width(), printer->height()))) == 0)
        return PrintJob::FailureReason(*printer);
    return {};
}

// The main window's Print button and its caption.
void TMainForm::PrintButtonClick()
{
    // The dialog may not exist yet, and then the button does nothing.
    if (PrintForm)
        PrintForm->ShowPrintDialog();
}

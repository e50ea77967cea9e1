// The print dialog driven as a user drives it, its jobs caught as PDF files.
#include "print/PrintForm.h"
#include "dialogs/MessageBox.h"
#include "print/PdfFacts.h"
#include "print/PrintJob.h"
#include "export/SheetPage.h"
#include "print/PagePrint.h"
#include "sheet/SheetFixture.h"
#include "skin/Skin.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

namespace {

// The colour the main window's Print caption must return to once the dialog has closed.
const QColor Normal(96, 160, 128);

// Fixture for printing with jobs caught as files. At each job, the redirect records the job's
// title and whether the wait captions and hourglass were showing, then sends the job to a numbered
// PDF in Out. These records let a test check what the dialog looked like while a job was running.
class PrintDialogTest : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        Dialog = std::make_unique<TPrintForm>();
        Dialog->MainForm = Form.get();
        Form->PrintForm = Dialog.get();
        Form->Notepad->setPlainText(QStringLiteral("Owes the harpy a favour."));
        Form->Name->setText(QStringLiteral("Isolde"));
        // The redirect is handed each job's printer before anything is drawn, so the dialog's
        // state read here is its state during the job.
        PrintJob::SetRedirect([this](QPrinter& printer) {
            Jobs << printer.docName();
            WaitShown.push_back(Dialog->Wait1->isVisible() && Dialog->Wait2->isVisible() &&
                                !Dialog->PrintButton->isVisible() &&
                                !Dialog->CancelButtonLabel->isVisible());
            const QCursor* cursor = QApplication::overrideCursor();
            WaitCursor.push_back(cursor && cursor->shape() == Qt::WaitCursor);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // JobCount grows across openings, so the files are 1.pdf, 2.pdf and so on, and no job
            // overwrites another.
            printer.setOutputFileName(Out.filePath(QString::number(++JobCount) + u".pdf"));
        });
    }

    void TearDown() override
    {
        // The redirect is cleared so that later tests print normally.
        PrintJob::SetRedirect({});
        if (Form)
            Form->PrintForm = nullptr;
        Dialog.reset();
        SheetFixture::TearDown();
    }

    // Opens the dialog with the main window's Print button as a click does,
    // runs inside once the dialog is up, and returns the dialog's result when
    // it has closed. A dialog still open after ten seconds is closed with -1.
    int OpenAnd(const std::function<void()>& inside, bool byCaption = true)
    {
        QTimer::singleShot(0, Dialog.get(), [this, inside] {
            // Recorded before inside runs, this shows whether the dialog opened with both choices
            // ticked and both marks showing the ticked picture, whatever the last opening left.
            OpenedTicked = Dialog->isVisible() && Dialog->PrintSheetChecked &&
                           Dialog->PrintNotesChecked &&
                           Dialog->Sheet->Picture() == Dialog->GreenChecked->Picture() &&
                           Dialog->Notes->Picture() == Dialog->GreenChecked->Picture();
            CaptionWhileOpen = Form->PrintButtonLabel->Color();
            inside();
        });
        // A ten-second guard, so a test that never closes the dialog fails instead of hanging.
        QTimer::singleShot(10000, Dialog.get(), [this] {
            if (Dialog->isVisible())
                Dialog->done(-1);
        });
        if (byCaption)
            Form->PrintButtonLabel->OnClick();
        else
            Form->PrintButton->OnClick();
        return Dialog->result();
    }

    std::unique_ptr<TPrintForm> Dialog;
    QTemporaryDir Out;
    QStringList Jobs; // titles of the jobs of the last opening
    int JobCount = 0;
    // One entry per job, in job order, kept side by side.
    std::vector<bool> WaitShown, WaitCursor;
    bool OpenedTicked = false;
    QColor CaptionWhileOpen;
};

TEST_F(PrintDialogTest, OpensWithBothChoicesTickedAndTheCaptionRed)
{
    // Untick both last time, then cancel.
    EXPECT_EQ(OpenAnd([this] {
                  // Both choices are unticked before cancelling, so the next opening shows whether
                  // choices carry over.
                  Click(Dialog->Sheet);
                  Click(Dialog->Notes);
                  ASSERT_FALSE(Dialog->PrintSheetChecked);
                  Click(Dialog->CancelButton);
              }),
              QDialog::Rejected);
    EXPECT_TRUE(OpenedTicked);

    // Reset so the second opening is judged on its own.
    OpenedTicked = false;
    // Opened with the button's picture this time.
    EXPECT_EQ(OpenAnd([this] { Click(Dialog->CancelButtonLabel); }, false), QDialog::Rejected);
    EXPECT_TRUE(OpenedTicked) << "the choices are not kept from one opening to the next";
    // While the dialog is open the main window's caption takes the active colour; after it closes
    // the caption returns to Normal.
    EXPECT_EQ(CaptionWhileOpen, Skin::ActiveCaption);
    EXPECT_EQ(Form->PrintButtonLabel->Color(), Normal);
    EXPECT_TRUE(Jobs.isEmpty());
}

TEST_F(PrintDialogTest, MarksAndCaptionsToggleWithAnyButton)
{
    // Each case names the widget to press, the choice it flips and the mark that must show that
    // choice.
    struct Case
    {
        const char* Label;
        QWidget* (*Target)(TPrintForm&);
        bool TPrintForm::*Choice;
        TImage* (*Mark)(TPrintForm&);
    };
    const Case cases[] = {
        {"Sheet mark", [](TPrintForm& d) -> QWidget* { return d.Sheet; },
         &TPrintForm::PrintSheetChecked, [](TPrintForm& d) { return d.Sheet; }},
        {"Sheet caption", [](TPrintForm& d) -> QWidget* { return d.SheetLabel; },
         &TPrintForm::PrintSheetChecked, [](TPrintForm& d) { return d.Sheet; }},
        {"Notes mark", [](TPrintForm& d) -> QWidget* { return d.Notes; },
         &TPrintForm::PrintNotesChecked, [](TPrintForm& d) { return d.Notes; }},
        {"Notes caption", [](TPrintForm& d) -> QWidget* { return d.NotesLabel; },
         &TPrintForm::PrintNotesChecked, [](TPrintForm& d) { return d.Notes; }},
    };
    for (const Case& c : cases) {
        OpenAnd([&] {
            TPrintForm& d = *Dialog;
            QWidget* target = c.Target(d);
            // The choice and mark are checked between press and release, so each button must
            // toggle on the press. Two presses leave the choice where it started.
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
                const bool before = d.*c.Choice;
                QTest::mousePress(target, button, Qt::NoModifier, target->rect().center());
                EXPECT_EQ(d.*c.Choice, !before) << c.Label << ", button " << button;
                EXPECT_EQ(c.Mark(d)->Picture(),
                          (d.*c.Choice ? d.GreenChecked : d.GreenUnchecked)->Picture())
                    << c.Label;
                QTest::mouseRelease(target, button, Qt::NoModifier, target->rect().center());
            }
            // The other choice was never touched and opened ticked, so it must still be ticked.
            const bool other = &TPrintForm::PrintSheetChecked == c.Choice ? d.PrintNotesChecked
                                                                          : d.PrintSheetChecked;
            EXPECT_TRUE(other) << c.Label << " leaves the other choice alone";
            Click(d.CancelButton);
        });
    }
}

TEST_F(PrintDialogTest, EscapeAndCancelCloseWithoutPrinting)
{
    const std::pair<const char*, std::function<void(TPrintForm&)>> ways[] = {
        {"Escape", [](TPrintForm& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Cancel button", [](TPrintForm& d) { Click(d.CancelButton); }},
        {"Cancel caption", [](TPrintForm& d) { Click(d.CancelButtonLabel); }},
    };
    for (const auto& [label, close] : ways) {
        EXPECT_EQ(OpenAnd([&] {
                      // Return is sent before each way of closing. The dialog has no default
                      // button, so Return alone must neither print nor close it.
                      QTest::keyClick(Dialog.get(), Qt::Key_Return); // does nothing
                      EXPECT_TRUE(Dialog->isVisible()) << label;
                      close(*Dialog);
                  }),
                  QDialog::Rejected)
            << label;
        EXPECT_FALSE(Dialog->isVisible()) << label;
        // The caption's colour is restored however the dialog was closed.
        EXPECT_EQ(Form->PrintButtonLabel->Color(), Normal) << label;
    }
    EXPECT_TRUE(Jobs.isEmpty());
}

TEST_F(PrintDialogTest, TabReachesTheTicksAndButtonsAndSpaceOrEnterPressesThem)
{
    auto key = [this](Qt::Key k) {
        // Keys go to the focused widget, falling back to the dialog when nothing has focus.
        QWidget* focused = Dialog->focusWidget();
        QTest::keyClick(focused ? focused : Dialog.get(), k);
    };
    EXPECT_EQ(OpenAnd([&] {
                  // The dialog must be the active window before keys are sent; otherwise no widget
                  // holds focus.
                  ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
                  key(Qt::Key_Return);
                  EXPECT_TRUE(Dialog->isVisible()) << "Enter alone prints nothing";
                  key(Qt::Key_Tab);
// The focus order runs Sheet caption, Notes caption, Print caption, Cancel caption. The first Tab
// from the opening focus reaches the Sheet caption.
ASSERT_TRUE(Dialog->SheetLabel->hasFocus());
                  // The Sheet caption presents itself to accessibility tools as a check box whose
                  // checked state follows the choice.
                  QAccessibleInterface* sheet =
                      QAccessible::queryAccessibleInterface(Dialog->SheetLabel);
                  EXPECT_EQ(sheet->role(), QAccessible::CheckBox);
                  EXPECT_TRUE(sheet->state().checked);
                  key(Qt::Key_Space);
                  EXPECT_FALSE(Dialog->PrintSheetChecked);
                  EXPECT_FALSE(sheet->state().checked);
                  EXPECT_TRUE(Dialog->PrintNotesChecked);
                  // Two more Tabs pass the Notes caption and land on Print, where Return prints
                  // the notes alone.
                  key(Qt::Key_Tab);
                  key(Qt::Key_Tab);
                  ASSERT_TRUE(Dialog->PrintButtonLabel->hasFocus());
                  key(Qt::Key_Return);
              }),
              QDialog::Accepted);
    EXPECT_EQ(Jobs.size(), 1) << "the notes alone";

    EXPECT_EQ(OpenAnd([&] {
                  ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
                  // Four Tabs reach Cancel, and Space on Cancel rejects the dialog.
                  for (int i = 0; i < 4; ++i)
                      key(Qt::Key_Tab);
                  ASSERT_TRUE(Dialog->CancelButtonLabel->hasFocus());
                  key(Qt::Key_Space);
              }),
              QDialog::Rejected);
}

TEST_F(PrintDialogTest, PrintMakesOneJobPerTickedChoiceSheetFirst)
{
    struct Case
    {
        bool Sheet, Notes;
        QStringList Jobs;
    };
    const Case cases[] = {
        {true, true, {u"Quillex - Isolde (Sheet)"_qs, u"Quillex - Isolde (Notes)"_qs}},
        {false, true, {u"Quillex - Isolde (Notes)"_qs}},
        {true, false, {u"Quillex - Isolde (Sheet)"_qs}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        // The fixture's records build up across openings, so they are cleared for each case.
        Jobs.clear();
        WaitShown.clear();
        WaitCursor.clear();
        EXPECT_EQ(OpenAnd([&] {
                      if (!c.Sheet)
                          Click(Dialog->SheetLabel);
                      if (!c.Notes)
                          Click(Dialog->NotesLabel);
                      Click(Dialog->PrintButtonLabel);
                  }),
                  QDialog::Accepted);
        // The order of titles is checked too: the sheet's job comes before the notes'. With
        // nothing ticked, Print makes no job, yet the dialog still closes accepted.
        EXPECT_EQ(Jobs, c.Jobs);
        for (std::size_t i = 0; i < WaitShown.size(); ++i) {
            EXPECT_TRUE(WaitShown[i]) << "job " << i << ": the wait captions replace the buttons";
            EXPECT_TRUE(WaitCursor[i]) << "job " << i << ": the hourglass is up";
        }
        EXPECT_FALSE(Dialog->isVisible());
        // The dialog is hidden by now, so isVisibleTo checks that the Print button and wait
        // captions were put back for the next opening.
        EXPECT_TRUE(Dialog->PrintButton->isVisibleTo(Dialog.get()));
        EXPECT_FALSE(Dialog->Wait1->isVisibleTo(Dialog.get()));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Form->PrintButtonLabel->Color(), Normal);
    }
    // The jobs reached their files.
    ASSERT_EQ(JobCount, 4);
    for (int i = 1; i <= JobCount; ++i)
        EXPECT_TRUE(QFileInfo::exists(Out.filePath(QString::number(i) + u".pdf"))) << i;
}

// Notes print at the point sizes they show on screen, whatever gave them their
// size: the editor's default font (empty notes typed into, plain-text notes, a
// rich-text run without a size), text pasted with a size in pixels, a size
// chosen in the size box. The job is laid out for a 1200-dpi printer; the height
// of each printed word is measured in the PDF.
TEST_F(PrintDialogTest, NotesPrintAtTheSizesTheyShowOnScreenWhateverTheirSource)
{
    if (!PdfFacts::ToolsAvailable())
        GTEST_SKIP() << "poppler-utils (pdftotext) are not installed";
    struct Case
    {
        const char* Source;
        std::function<void(TMainForm&)> Write;
        const char* Word;
        qreal Points;
    };
    const Case cases[] = {
        {"typed into empty notes",
         [](TMainForm& f) {
             f.Notepad->clear();
             f.Notepad->setCurrentCharFormat({}); // as a fresh editor types
             QTest::keyClicks(f.Notepad, u"Typed notes"_qs);
         },
         "Typed", 9.75}, // 13 pixels at 96 to the inch
        {"plain-text notes from a file", [](TMainForm& f) { f.LoadNotes("Plain notes\r\n"); },
         "Plain", 9.75},
        {"a rich-text run without a size",
         [](TMainForm& f) { f.LoadNotes("{\\rtf1\\ansi Unsized notes\\par}"); }, "Unsized", 9.75},
        {"text pasted with a size in pixels",
         [](TMainForm& f) {
             f.Notepad->clear();
             auto* mime = new QMimeData;
             mime->setHtml(u"<p><span style=\"font-size:20px\">Pasted notes</span></p>"_qs);
             // The clipboard takes ownership of the MIME data. The 20 pixels are 20 × 72 / 96 = 15
             // points, the size expected below.
             QGuiApplication::clipboard()->setMimeData(mime);
             f.Notepad->paste();
         },
         "Pasted", 15},
        {"a size from the size box",
         [](TMainForm& f) {
             f.Notepad->clear();
             // The size is set before typing, so the typed words carry 14 points.
             f.FontSize->setText(u"14"_qs);
             QTest::keyClicks(f.Notepad, u"Sized notes"_qs);
         },
         "Sized", 14},
    };
    int resolution = 0;
    QString file;
    // This redirect replaces the fixture's for this test. It keeps only the last job's resolution
    // and file, which the checks after each opening read.
    PrintJob::SetRedirect([&](QPrinter& printer) {
        resolution = printer.resolution();
        printer.setOutputFormat(QPrinter::PdfFormat);
        file = Out.filePath(QString::number(++JobCount) + u".pdf");
        printer.setOutputFileName(file);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        c.Write(*Form);
        // The write must have taken effect before printing; otherwise the word looked up in the
        // PDF would not be there.
        ASSERT_TRUE(Form->Notepad->toPlainText().startsWith(QString::fromLatin1(c.Word)))
            << Form->Notepad->toPlainText().toStdString();
        OpenAnd([this] {
            // With the sheet unticked, page 1 of the file is the notes.
            Click(Dialog->SheetLabel); // the notes alone
            Click(Dialog->PrintButtonLabel);
        });
        EXPECT_EQ(resolution, 1200);
        const std::vector<PdfFacts::Word> words = PdfFacts::Words(file, 1);
        const auto word = std::find_if(words.begin(), words.end(), [&](const PdfFacts::Word& w) {
            return w.Text == QString::fromLatin1(c.Word);
        });
        ASSERT_NE(word, words.end()) << "the word is not printed";
        // A word's box spans the face's ascent and descent: a little more than
        // its size in points, never a fraction of it.
        const qreal ratio = word->Box.height() / c.Points;
        EXPECT_GT(ratio, 0.9) << "printed " << word->Box.height() << " pt high";
        EXPECT_LT(ratio, 1.4) << "printed " << word->Box.height() << " pt high";
    }
}

// A job that fails is never silent: one message says which page was not printed
// and why, after the dialog has closed.
TEST_F(PrintDialogTest, AFailedJobSaysWhichPageWasNotPrintedAndWhy)
{
    // What the redirect makes of each page's job: printed to a file, left without a file, or sent
    // to a path that cannot be written.
    enum class Outcome
    {
        Printed,
        NoPrinter,
        Unwritable
    };
    struct Case
    {
        Outcome Sheet, Notes;
        QStringList Messages;
    };
    // The folder "missing" does not exist, so a job sent here cannot be written.
    const QString unwritable = Out.filePath(u"missing/notes.pdf"_qs);
    const QString noPrinter = u"No default printer is set up."_qs;
    const QString cannotWrite =
        u"The file \""_qs + QDir::toNativeSeparators(unwritable) + u"\" could not be written."_qs;
    // Two failures in one print come as a single message, with one line per page, sheet first.
    const Case cases[] = {
        {Outcome::NoPrinter,
         Outcome::NoPrinter,
         {u"The sheet was not printed. "_qs + noPrinter + u"\nThe notes were not printed. "_qs +
          noPrinter}},
        {Outcome::Printed, Outcome::Unwritable, {u"The notes were not printed. "_qs + cannotWrite}},
        {Outcome::Unwritable, Outcome::Printed, {u"The sheet was not printed. "_qs + cannotWrite}},
        {Outcome::Printed, Outcome::Printed, {}},
    };
    QStringList messages;
    // Each message must come after the dialog has closed and the hourglass is gone. Messages are
    // kept as "caption: text".
    MessageBox::SetAnswerer([&](const QString& caption, const QString& text, const QStringList&) {
        EXPECT_FALSE(Dialog->isVisible()) << "the message comes after the dialog has closed";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
        messages << caption + u": "_qs + text;
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Sheet)) + ", " + std::to_string(int(c.Notes)));
        messages.clear();
        PrintJob::SetRedirect([&](QPrinter& printer) {
            // The job's title suffix tells which page is printing, so each page can be given its
            // own outcome.
            const Outcome outcome = printer.docName().endsWith(u"(Sheet)") ? c.Sheet : c.Notes;
            // A no-printer job keeps the PDF format but gets no file name, the state the PrintJob
            // test below shows Qt gives without a printer.
            printer.setOutputFormat(QPrinter::PdfFormat); // what Qt makes without a printer
            if (outcome == Outcome::Printed)
                printer.setOutputFileName(Out.filePath(QString::number(++JobCount) + u".pdf"));
            else if (outcome == Outcome::Unwritable)
                printer.setOutputFileName(unwritable);
        });
        // Failed jobs do not change the dialog's result; it still closes accepted.
        EXPECT_EQ(OpenAnd([this] { Click(Dialog->PrintButtonLabel); }), QDialog::Accepted);
        QStringList expected;
        for (const QString& m : c.Messages)
            expected << u"Error: "_qs + m;
        // Joined into std::string so a mismatch shows both full lists.
        EXPECT_EQ(messages.join(u" | ").toStdString(), expected.join(u" | ").toStdString());
    }
    // The answerer is cleared so that later tests show messages normally.
    MessageBox::SetAnswerer({});
}

// Without any printer, Qt's printer is a PDF writer with no file, and the job
// fails as the test above makes it fail.
TEST(PrintJob, WithoutAPrinterTheJobIsAPdfWriterWithoutAFile)
{
    // Only without a default printer does Qt give this printer with no output file.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    const std::unique_ptr<QPrinter> printer = PrintJob::Open(u"Quillex - x (Sheet)"_qs);
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(printer->outputFileName().isEmpty());
    // Printing an image to a printer with no output file reports failure.
    EXPECT_FALSE(PrintSheetImage(*printer, QImage(10, 10, QImage::Format_Mono)));
    // FailureReason gives the same text that the failure messages above carry.
    EXPECT_EQ(PrintJob::FailureReason(*printer), u"No default printer is set up."_qs);
}

} // namespace

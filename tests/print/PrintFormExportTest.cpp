// The print dialog's exports, driven as a user drives them on a machine
// without any printer: the save dialogs and messages answered by their hooks.
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "export/SheetMarkdown.h"
#include "print/PdfFacts.h"
#include "print/PrintForm.h"
#include "print/SheetSource.h"
#include "sheet/SheetFixture.h"
#include "support/PageControls.h"
#include "support/TestData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

namespace {

// Fixture for the printerless exports. It links a TPrintForm and the main form both ways and gives
// the character a name and notes for every export to carry. It also records each message box as
// "caption | text" in Messages instead of showing it, so a test can check that a save stayed
// silent or failed with exactly one error.
class PrintFormExportTest : public SheetFixture
{
protected:
    void SetUp() override
    {
        // The whole suite depends on the state with no printer, where Print is greyed and the
        // dialog saves files instead. A machine with a printer skips every test here.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "a printer is installed here";
        // The base SetUp runs only after the skip check, so a skipped test has no main form.
        // TearDown still runs after a skip, which is why it tests Form before touching it.
        SheetFixture::SetUp();
        Dialog = std::make_unique<TPrintForm>();
        Dialog->MainForm = Form.get();
        Form->PrintForm = Dialog.get();
        // The colon, quotes and question mark are in the name on purpose. The proposed file names
        // checked below drop them ("Isolde the Red.pdf"), while the PDF title and the JSON name
        // keep the text whole.
        Form->Name->setText(QStringLiteral("Isolde: \"the\" Red?"));
        PageControl<QTextEdit>(Form->Notes, "Notepad")
            ->setPlainText(QStringLiteral("Owes the harpy a favour."));
        // The answer 0 is returned at once, so no modal box ever waits for a click during a test.
        MessageBox::SetAnswerer(
            [this](const QString& caption, const QString& text, const QStringList&) {
                Messages << caption + u" | " + text;
                return 0;
            });
    }

    void TearDown() override
    {
        MessageBox::SetAnswerer({});
        // Each Choose call takes one name queued by SetNextFileName. Draining the queue here stops
        // a test that failed before its save from handing its file name to the next test.
        while (FileDialog::PendingFileNames() > 0)
            FileDialog::Choose(nullptr, {});
        // The form's pointer is cleared before the dialog is destroyed, so the form never holds a
        // pointer to a deleted dialog.
        if (Form)
            Form->PrintForm = nullptr;
        Dialog.reset();
        SheetFixture::TearDown();
    }

    // Opens the dialog with the main window's Print caption, runs inside once
    // it is up, and returns its result when it has closed (-1 when inside left
    // it open).
    int OpenAnd(const std::function<void()>& inside)
    {
        // A zero-delay timer fires inside the event loop that the click starts. Using the dialog
        // as context drops the callback if the dialog is gone first. Any dialog that inside leaves
        // open is closed with -1, so OpenAnd always returns.
        QTimer::singleShot(0, Dialog.get(), [this, inside] {
            inside();
            if (Dialog->isVisible())
                Dialog->done(-1);
        });
        Form->PrintButtonLabel->OnClick();
        return Dialog->result();
    }

    std::unique_ptr<TPrintForm> Dialog;
    QTemporaryDir Out;
    QStringList Messages;
};

TEST_F(PrintFormExportTest, WithoutAPrinterThePrintButtonOpensADialogThatSavesPdfs)
{
    // ReadInfo and Text read the saved PDF with the poppler tools, so without them nothing can be
    // checked.
    if (!PdfFacts::ToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    ASSERT_TRUE(Form->PrintButtonLabel->isVisible());
    const QString path = Out.filePath(u"isolde.pdf"_qs);
    const int result = OpenAnd([&] {
        EXPECT_FALSE(Dialog->PrintButton->isEnabled());
        EXPECT_FALSE(Dialog->PrintButtonLabel->isEnabled());
        EXPECT_TRUE(Dialog->SavePdfButtonLabel->isEnabled());
        // A click on the greyed Print does nothing: the dialog stays.
        Click(Dialog->PrintButtonLabel);
        // OnClick is also called directly, so the greyed caption is shown to ignore a call as well
        // as a click.
        Dialog->PrintButtonLabel->OnClick();
        EXPECT_TRUE(Dialog->isVisible());

        // Unticking the notes leaves only the sheet, which is why the PDF checked below has one
        // page.
        Click(Dialog->Notes); // the sheet alone
        // The name is queued before the click, so the save dialog's hook answers with it and no
        // window appears.
        FileDialog::SetNextFileName(path);
        Click(Dialog->SavePdfButtonLabel);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const FileDialog::Request& asked = FileDialog::LastRequest();
    EXPECT_EQ(asked.DialogKind, FileDialog::Kind::Save);
    EXPECT_EQ(asked.Proposal, u"Isolde the Red.pdf"_qs);
    EXPECT_EQ(asked.DefaultSuffix, u"pdf"_qs);
    const PdfFacts::Info info = PdfFacts::ReadInfo(path);
    EXPECT_EQ(info.Pages, 1);
    EXPECT_EQ(info.Title, u"Isolde: \"the\" Red?"_qs);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();

    // Both choices, on the other paper.
    const QString both = Out.filePath(u"both.pdf"_qs);
    // The paper in use before the click, used to tell which width the second file must have.
    const QPageSize::PageSizeId first = Dialog->Paper;
    OpenAnd([&] {
        Click(Dialog->PaperLabel);
        EXPECT_NE(Dialog->Paper, first);
        EXPECT_TRUE(Dialog->PaperLabel->text().startsWith(u"Paper: "_qs));
        FileDialog::SetNextFileName(both);
        // The picture button saves just as its caption does. This opening starts with both choices
        // ticked again, giving the two pages checked below.
        Click(Dialog->SavePdfButton);
    });
    const PdfFacts::Info bothInfo = PdfFacts::ReadInfo(both);
    EXPECT_EQ(bothInfo.Pages, 2);
    // A first paper of A4 means the click chose a 612-point-wide page (US Letter). Any other first
    // paper means the click chose A4, 595 points wide. One point of slack is allowed.
    EXPECT_NEAR(bothInfo.PageSize.width(), first == QPageSize::A4 ? 612 : 595, 1);
    EXPECT_TRUE(PdfFacts::Text(both).contains(u"Owes the harpy a favour."_qs));
}

// Without a printer Print looks greyed, darker than the buttons that work, and
// its tool tip says why; every button's caption stands whole on its face at the
// captions' one size.
TEST_F(PrintFormExportTest, AGreyedPrintLooksGreyedAndEveryCaptionIsWholeAtOneSize)
{
    OpenAnd([&] {
        // The mean and the brightest luminance of a button as drawn in the dialog.
        const auto light = [&](const QWidget* face) {
            const QImage image = Dialog->grab(face->geometry()).toImage();
            double sum = 0;
            int brightest = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int l = qGray(image.pixel(x, y));
                    sum += l;
                    brightest = std::max(brightest, l);
                }
            return std::pair{sum / (image.width() * image.height()), brightest};
        };
        const auto [greyedMean, greyedBrightest] = light(Dialog->PrintButton);
        // The greyed button must be darker than both working buttons, in the mean and in its
        // brightest pixel.
        for (const QWidget* working : {Dialog->CancelButton, Dialog->SavePdfButton}) {
            const auto [mean, brightest] = light(working);
            EXPECT_LT(greyedMean, mean);
            EXPECT_LT(greyedBrightest, brightest);
        }
        EXPECT_EQ(Dialog->PrintButtonLabel->toolTip(), u"No printer is set up"_qs);
        EXPECT_EQ(Dialog->PrintButton->toolTip(), u"No printer is set up"_qs);
        // Only the greyed Print carries the explanation; a working button's caption has no tool
        // tip.
        EXPECT_TRUE(Dialog->CancelButtonLabel->toolTip().isEmpty());

        const QFont size = Dialog->CancelButtonLabel->font();
        for (const QLabel* label : {Dialog->PrintButtonLabel, Dialog->CancelButtonLabel,
                                    Dialog->SavePdfButtonLabel, Dialog->SaveFoundryButtonLabel,
                                    Dialog->SaveTextButtonLabel, Dialog->CopyTextButtonLabel}) {
            SCOPED_TRACE(label->text().toStdString());
            // Both sizes are compared because Qt reports -1 for whichever unit the font was not
            // set in. One comparison alone could pass for two different fonts.
            EXPECT_EQ(label->font().pixelSize(), size.pixelSize());
            EXPECT_EQ(label->font().pointSize(), size.pointSize());
            // Clear of the face's rims and diamonds on both sides.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()) + 2 * 12,
                      label->width());
            EXPECT_TRUE(Dialog->rect().contains(label->geometry()));
        }
    });
}

TEST_F(PrintFormExportTest, CopyAsTextAndSaveAsTextGiveTheMarkdown)
{
    // The expected text comes from the same sheet reading and conversion as the export, so the
    // test checks delivery, not the Markdown format. The asserts pin the heading and the notes
    // section.
    const QString expected = SheetMarkdown(ReadSheetText(*Form));
    ASSERT_TRUE(expected.startsWith(u"# Isolde: \"the\" Red?\n"_qs));
    ASSERT_TRUE(expected.endsWith(u"\n## Notes\n\nOwes the harpy a favour.\n"_qs));

    // The clipboard is cleared first, so text left over from an earlier run cannot pass the check.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(OpenAnd([&] { Click(Dialog->CopyTextButtonLabel); }), QDialog::Accepted);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    const QString path = Out.filePath(u"isolde.md"_qs);
    EXPECT_EQ(OpenAnd([&] {
                  FileDialog::SetNextFileName(path);
                  Click(Dialog->SaveTextButtonLabel);
              }),
              QDialog::Accepted);
    EXPECT_EQ(FileDialog::LastRequest().Proposal, u"Isolde the Red.md"_qs);
    EXPECT_EQ(FileDialog::LastRequest().DefaultSuffix, u"md"_qs);
    // The file must hold exactly the Markdown encoded as UTF-8, with nothing added.
    EXPECT_EQ(TestData::ReadFile(path), expected.toUtf8());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(PrintFormExportTest, AnUnnamedCharacterIsProposedAVisibleName)
{
    Form->Name->setText(QString());
    // Each pair is a member pointer to a save caption and the name it must propose when the
    // character has no name.
    for (const auto& [button, proposal] :
         {std::pair{&TPrintForm::SavePdfButtonLabel, u"Character.pdf"_qs},
          std::pair{&TPrintForm::SaveTextButtonLabel, u"Character.md"_qs}}) {
        OpenAnd([&] {
            // An empty name cancels the save; only the proposal made is checked, and OpenAnd then
            // closes the dialog with -1.
            FileDialog::SetNextFileName(QString()); // cancelled
            Click(Dialog.get()->*button);
        });
        EXPECT_EQ(FileDialog::LastRequest().Proposal, proposal);
    }
}

TEST_F(PrintFormExportTest, SaveForFoundryWritesTheCharacterAsAnActor)
{
    const QString path = Out.filePath(u"isolde.json"_qs);
    EXPECT_EQ(OpenAnd([&] {
                  FileDialog::SetNextFileName(path);
                  Click(Dialog->SaveFoundryButtonLabel);
              }),
              QDialog::Accepted);
    EXPECT_EQ(FileDialog::LastRequest().Proposal, u"Isolde the Red.json"_qs);
    EXPECT_EQ(FileDialog::LastRequest().DefaultSuffix, u"json"_qs);
    const QJsonObject actor = QJsonDocument::fromJson(TestData::ReadFile(path)).object();
    EXPECT_EQ(actor.value(u"name"_qs), u"Isolde: \"the\" Red?"_qs);
    EXPECT_EQ(actor.value(u"type"_qs), u"Vampire"_qs);
    // The notes reach the actor wrapped as one HTML paragraph.
    EXPECT_EQ(actor.value(u"system"_qs).toObject().value(u"notes"_qs).toString().toStdString(),
              "<p>Owes the harpy a favour.</p>");
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(PrintFormExportTest, ACancelledOrFailedSaveKeepsTheDialogOpen)
{
    // The folders on this path do not exist, so every save to it fails.
    const QString nowhere = Out.filePath(u"no/such/folder/out"_qs);
    for (TClickLabel* TPrintForm::*button :
         {&TPrintForm::SavePdfButtonLabel, &TPrintForm::SaveTextButtonLabel,
          &TPrintForm::SaveFoundryButtonLabel}) {
        Messages.clear();
        bool stayedOpen = false;
        OpenAnd([&] {
            // A cancel must neither close the dialog nor raise a message. The failing save that
            // follows is then the only source of the one message checked below.
            FileDialog::SetNextFileName(QString()); // cancelled
            Click(Dialog.get()->*button);
            EXPECT_TRUE(Dialog->isVisible());
            EXPECT_TRUE(Messages.isEmpty());
            FileDialog::SetNextFileName(nowhere);
            Click(Dialog.get()->*button);
            stayedOpen = Dialog->isVisible();
        });
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].startsWith(u"Error | "_qs)) << Messages[0].toStdString();
        EXPECT_TRUE(Messages[0].contains(u"could not be saved"_qs)) << Messages[0].toStdString();
        // A failed save leaves no partial file behind.
        EXPECT_FALSE(QFile::exists(nowhere));
    }
}

} // namespace

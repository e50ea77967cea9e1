// Printing through a real print queue: a CUPS queue that writes PDF files is
// made the default printer, Quillex prints a character's sheet and notes the way
// its Print button does, and the PDF files that arrive are read back.
//
// The suite needs the CUPS scheduler and the CUPS PDF printer (the packages
// cups and printer-driver-cups-pdf) and the rights to run them: root, as on the
// build machines. It starts the scheduler when it is not running and stops it
// again afterwards, and it removes its queue. Where that cannot be done, every
// test says why and is skipped.
#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "print/PdfFacts.h"
#include "print/PrintForm.h"
#include "support/PageControls.h"
#include "support/ProgramDir.h"
#include "window/MainForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

const QString Queue = QStringLiteral("QuillexPDF");
// The CUPS PDF printer reads the settings of a queue named cups-pdf:/NAME here.
const QString QueueSettings = QStringLiteral("/etc/cups/cups-pdf-QuillexPDF.conf");

QString Find(const QString& tool)
{
    QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            tool, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

struct Result
{
    int ExitCode = -1;
    QString Out, Err;
    bool Ok() const { return ExitCode == 0; }
};

Result Command(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(Find(tool), arguments);
    Result r;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
        r.ExitCode = process.exitCode();
    r.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    r.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return r;
}

bool SchedulerRunning()
{
    return Command(QStringLiteral("lpstat"), {QStringLiteral("-r")}).Out.contains(u"is running");
}

// Waits up to timeoutMs for done to hold, checking every quarter second.
bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(250);
    }
    return true;
}

class PrintQueueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SkipReason = Prepare(); }
    static void TearDownTestSuite() { CleanUp(); }

    void SetUp() override
    {
        if (!SkipReason.isEmpty())
            GTEST_SKIP() << SkipReason.toStdString();
    }

    // The PDF files in the queue's output folder once the queue has finished
    // its jobs, at most two minutes from now.
    static QStringList Arrived(int expected)
    {
        QStringList files;
        WaitFor(
            [&] {
                files = QDir(Output->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
                const bool idle = Command(QStringLiteral("lpstat"), {QStringLiteral("-o"), Queue})
                                      .Out.trimmed()
                                      .isEmpty();
                return idle && files.size() >= expected;
            },
            120000);
        for (QString& f : files)
            f = Output->filePath(f);
        return files;
    }

    static inline QString SkipReason;

private:
    // Sets the queue up; the reason why not if it cannot.
    static QString Prepare()
    {
        for (const char* tool : {"cupsd", "lpadmin", "lpstat", "lpoptions", "lpinfo"})
            if (Find(QString::fromLatin1(tool)).isEmpty())
                return QStringLiteral("CUPS is not installed (%1 is missing); "
                                      "tools/install-deps.sh installs it")
                    .arg(QString::fromLatin1(tool));
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral(
                "the CUPS PDF printer (printer-driver-cups-pdf) is not installed");
        if (!PdfFacts::ToolsAvailable())
            return QStringLiteral("poppler-utils (pdfinfo, pdftotext) are not installed");
        if (geteuid() != 0)
            return QStringLiteral("setting up a print queue needs root");

        if (!SchedulerRunning()) {
            Scheduler = std::make_unique<QProcess>();
            Scheduler->start(Find(QStringLiteral("cupsd")), {QStringLiteral("-f")});
            if (!Scheduler->waitForStarted(10000) || !WaitFor(SchedulerRunning, 15000))
                return QStringLiteral("the CUPS scheduler cannot run here: ") +
                       QString::fromLocal8Bit(Scheduler->readAllStandardError()).trimmed();
        }

        // A fresh output folder where the CUPS PDF printer may write.
        QDir().mkpath(QStringLiteral("/var/spool/cups-pdf"));
        Output = std::make_unique<QTemporaryDir>(
            QStringLiteral("/var/spool/cups-pdf/QuillexTest-XXXXXX"));
        if (!Output->isValid())
            return QStringLiteral("no output folder under /var/spool/cups-pdf");
        QFile::setPermissions(Output->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther);
        QFile settings(QueueSettings);
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + QueueSettings;
        settings.write(("Out " + Output->path() + "\nLabel 0\n").toLocal8Bit());
        settings.close();

        QString model;
        for (const QString& line :
             Command(QStringLiteral("lpinfo"), {QStringLiteral("-m")}).Out.split(u'\n'))
            if (line.contains(u"CUPS-PDF") && (model.isEmpty() || line.contains(u"noopt")))
                model = line.section(u' ', 0, 0);
        if (model.isEmpty())
            return QStringLiteral("CUPS knows no driver for the CUPS PDF printer");

        // Poppler's cairo renderer keeps the text of the jobs searchable in the PDF.
        const Result added =
            Command(QStringLiteral("lpadmin"),
                    {QStringLiteral("-p"), Queue, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/") + Queue, QStringLiteral("-m"), model,
                     QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")});
        if (!added.Ok())
            return QStringLiteral("cannot add the PDF queue: ") + added.Err.trimmed();
        QueueAdded = true;

        const QString previous = Command(QStringLiteral("lpstat"), {QStringLiteral("-d")}).Out;
        if (previous.contains(u": "))
            PreviousDefault = previous.section(QStringLiteral(": "), 1).trimmed();
        const Result madeDefault =
            Command(QStringLiteral("lpoptions"), {QStringLiteral("-d"), Queue});
        if (!madeDefault.Ok())
            return QStringLiteral("cannot make the PDF queue the default printer: ") +
                   madeDefault.Err.trimmed();
        return {};
    }

    static void CleanUp()
    {
        if (QueueAdded) {
            if (!PreviousDefault.isEmpty() && PreviousDefault != Queue)
                Command(QStringLiteral("lpoptions"), {QStringLiteral("-d"), PreviousDefault});
            Command(QStringLiteral("lpadmin"), {QStringLiteral("-x"), Queue});
            QueueAdded = false;
        }
        QFile::remove(QueueSettings);
        Output.reset();
        if (Scheduler) {
            Scheduler->terminate();
            if (!Scheduler->waitForFinished(10000))
                Scheduler->kill();
            Scheduler.reset();
        }
    }

    static inline std::unique_ptr<QProcess> Scheduler; // only when this suite started it
    static inline std::unique_ptr<QTemporaryDir> Output;
    static inline bool QueueAdded = false;
    static inline QString PreviousDefault;
};

// Three short entries, each on a page of its own.
void WriteNotes(QTextDocument& notes)
{
    QTextCursor cursor(&notes);
    const QStringList entries = {
        QStringLiteral("Sired on the night the glassworks burned."),
        QStringLiteral("Owes the harpy Lucienne a minor boon."),
        QStringLiteral("Hunts only among the patrons of the late galleries."),
    };
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            QTextBlockFormat page;
            page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(page);
        }
        cursor.insertText(entries[i]);
    }
}

// cups-pdf writes the job's title in parentheses.
QString TitleOf(const PdfFacts::Info& info)
{
    QString title = info.Title;
    if (title.startsWith(u'(') && title.endsWith(u')'))
        title = title.mid(1, title.size() - 2);
    return title;
}

// With a printer on the system the window offers printing; the queue's own page
// is the one the notes are laid out on.
TEST_F(PrintQueueTest, WithAPrinterTheWindowShowsThePrintCommand)
{
    ProgramDir dir;
    TMainForm::SetAnimationsEnabled(false);
    TMainForm form({dir.Path(), {dir.File(QStringLiteral("Quillex"))}});
    form.show();
    EXPECT_TRUE(form.PrintButton->isVisible());
    EXPECT_TRUE(form.PrintButtonLabel->isVisible());
}

TEST_F(PrintQueueTest, SheetAndNotesArriveAsTwoPdfJobs)
{
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), Queue);

    ProgramDir dir;
    TMainForm::SetAnimationsEnabled(false);
    TMainForm form({dir.Path(), {dir.File(QStringLiteral("Quillex"))}});
    form.Name->setText(QStringLiteral("Isolde Marchetti"));
    form.Clan->setText(QStringLiteral("Toreador"));
    form.Strength->SetFilled(3);
    WriteNotes(*PageControl<QTextEdit>(form.Notes, "Notepad")->document());

    TPrintForm dialog;
    dialog.MainForm = &form;
    ASSERT_TRUE(dialog.PrintSheetChecked && dialog.PrintNotesChecked);
    dialog.PrintButtonClick();

    const QStringList files = Arrived(2);
    ASSERT_EQ(files.size(), 2)
        << "jobs that did not arrive: "
        << Command(QStringLiteral("lpstat"), {QStringLiteral("-o")}).Out.toStdString();
    std::map<QString, QString> byTitle;
    for (const QString& file : files)
        byTitle[TitleOf(PdfFacts::ReadInfo(file))] = file;

    const QString sheet = byTitle[QStringLiteral("Quillex - Isolde Marchetti (Sheet)")];
    const QString notesFile = byTitle[QStringLiteral("Quillex - Isolde Marchetti (Notes)")];
    ASSERT_FALSE(sheet.isEmpty()) << "no PDF titled as the sheet's job";
    ASSERT_FALSE(notesFile.isEmpty()) << "no PDF titled as the notes' job";

    EXPECT_EQ(PdfFacts::ReadInfo(sheet).Pages, 1);
    EXPECT_EQ(PdfFacts::ReadInfo(notesFile).Pages, 3);
    const QString text = PdfFacts::Text(notesFile).simplified();
    EXPECT_TRUE(text.contains(u"Sired on the night the glassworks burned.")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Owes the harpy Lucienne a minor boon.")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"patrons of the late galleries.")) << text.toStdString();
}

} // namespace

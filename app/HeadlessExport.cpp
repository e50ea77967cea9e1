#include "app/HeadlessExport.h"

#include "app/Fonts.h"
#include "dialogs/MessageBox.h"
#include "files/OutputFile.h"
#include "files/RecordTarget.h"
#include "files/WholeFile.h"
#include "print/PdfExport.h"
#include "print/SheetMarkdown.h"
#include "print/SheetSource.h"
#include "sheet/MainForm.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <exception>

namespace {

using namespace CommandLine;

// One line on standard error, however many lines the message had.
void Say(const QString& text)
{
    const QString line = text.simplified();
    std::fprintf(stderr, "Quillex: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString Quoted(const QString& path)
{
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// The character file's lines, or the exit code with its line said.
std::optional<QStringList> ReadLines(const QString& path, int* code)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        Say(QStringLiteral("cannot read %1: it is a folder").arg(Quoted(path)));
        *code = InputUnreadable;
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Say(QStringLiteral("cannot read %1: %2").arg(Quoted(path), file.errorString()));
        *code = InputUnreadable;
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Say(QStringLiteral("cannot read %1: %2").arg(Quoted(path), file.errorString()));
        *code = InputUnreadable;
        return std::nullopt;
    }
    return SplitCharacterFile(bytes);
}

// "warning: " and the message, the caption's own "Warning" said once.
QString WarningLine(const FileMessage& message)
{
    QString caption = message.Caption;
    caption.remove(QRegularExpression(QStringLiteral("^Warning(: |:?$)")));
    return caption.isEmpty() ? QStringLiteral("warning: ") + message.Text
                             : QStringLiteral("warning: %1: %2").arg(caption, message.Text);
}

// Whether the window will take the file: the reader run once on a plain record
// tells a rejected or damaged file apart from a good one, and gives the old
// version's warning.
bool CheckCharacterFile(const QStringList& lines, const QString& path)
{
    CharacterRecord record = DefaultCharacter(QString());
    const RecordReading reading =
        ReadCharacterInto(record, lines, path, RowLeaders{PlaceholderRowName, QString()});
    switch (reading.Outcome.Status) {
    case ReadStatus::Read:
        for (const FileMessage& message : reading.Messages)
            Say(WarningLine(message));
        return true;
    case ReadStatus::Rejected:
        Say(QStringLiteral("%1 is not a character file: %2")
                .arg(Quoted(path),
                     reading.Messages.isEmpty() ? QString() : reading.Messages.front().Text));
        return false;
    case ReadStatus::Corrupt:
        Say(QStringLiteral("%1 is damaged: line %2 does not hold what it should")
                .arg(Quoted(path))
                .arg(reading.Outcome.StoppedAtLine));
        return false;
    }
    return false;
}

// Lets the idle pass run until the sheet has taken in everything the file set.
void Settle(const TMainForm& form)
{
    QString previous;
    for (int round = 0; round < 50; ++round) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        QString now = SheetMarkdown(ReadSheetText(form));
        if (now == previous)
            return;
        previous = std::move(now);
    }
}

// A PDF of the notes alone needs notes to show.
bool HasNotes(const QTextDocument& notes)
{
    return !notes.toPlainText().trimmed().isEmpty();
}

int Export(const Options& options, const TMainForm& form)
{
    QString error;
    QByteArray bytes;
    if (options.What == Action::ExportPdf) {
        const QTextDocument& notes = *form.Notepad->document();
        if (!options.Sheet && !HasNotes(notes)) {
            Say(QStringLiteral("%1 has no notes: --notes-only has nothing to write")
                    .arg(Quoted(options.Input)));
            return NothingToWrite;
        }
        PdfContent content;
        content.Sheet = options.Sheet;
        content.Notes = options.Notes;
        content.Paper = options.Paper.value_or(PaperForLocale(PaperLocale()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!WritePdf(buffer, ReadSheetPage(form), notes, content, &error)) {
            Say(QStringLiteral("cannot write %1: %2").arg(Quoted(options.Output), error));
            return OutputUnwritable;
        }
    } else {
        bytes = SheetMarkdown(ReadSheetText(form)).toUtf8();
    }
    if (!WriteOutput(options.Output, bytes, &error)) {
        Say(QStringLiteral("cannot write %1: %2").arg(Quoted(options.Output), error));
        return OutputUnwritable;
    }
    return Done;
}

} // namespace

void SilenceQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

int RunHeadlessExport(const Options& options, const Paths::ProgramPaths& paths)
{
    int code = Done;
    // Writing onto the character file would lose the character.
    if (SameFile(options.Input, options.Output)) {
        Say(QStringLiteral("%1 is the character file itself: name another file to write")
                .arg(Quoted(options.Output)));
        return BadCommandLine;
    }
    const std::optional<QStringList> lines = ReadLines(options.Input, &code);
    if (!lines)
        return code;
    if (!CheckCharacterFile(*lines, options.Input))
        return InputRejected;

    // The window reads the file as it reads the file it is started with; what
    // it has to say was said above.
    MessageBox::SetAnswerer([](const QString&, const QString&, const QStringList& buttons) {
        return static_cast<int>(buttons.size()) - 1;
    });
    const Fonts::Registration fonts = Fonts::RegisterProgramFonts(paths.DataDir);
    TMainForm::SetAnimationsEnabled(false);
    try {
        TMainForm form({paths.DataDir,
                        {QCoreApplication::applicationFilePath(), options.Input},
                        std::nullopt,
                        paths.TemplateDir,
                        paths.ScratchDir});
        Settle(form);
        code = Export(options, form);
    } catch (const std::exception& error) {
        Say(QString::fromStdString(error.what()));
        code = Failed;
    }
    MessageBox::SetAnswerer({});
    Fonts::RemoveProgramFonts(fonts);
    return code;
}

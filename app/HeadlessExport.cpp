#include "app/HeadlessExport.h"

#include "app/Fonts.h"
#include "data/GameData.h"
#include "dialogs/MessageBox.h"
#include "files/RecordTarget.h"
#include "files/WholeFile.h"
#include "interop/FoundryExport.h"
#include "print/PdfExport.h"
#include "print/SheetMarkdown.h"
#include "print/SheetSource.h"
#include "sheet/MainForm.h"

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

// Whether the window will take the file: the reader run once on a plain record
// tells a rejected or damaged file apart from a good one, and gives the old
// version's warning. The record read is left in *read when given.
bool CheckCharacterFile(const QStringList& lines, const QString& path,
                        CharacterRecord* read = nullptr)
{
    CharacterRecord own = DefaultCharacter(QString());
    CharacterRecord& record = read ? *read : own;
    const RecordReading reading =
        ReadCharacterInto(record, lines, path, RowLeaders{PlaceholderRowName, QString()});
    switch (reading.Outcome.Status) {
    case ReadStatus::Read:
        for (const FileMessage& message : reading.Messages) {
            QString caption = message.Caption;
            caption.remove(QRegularExpression(QStringLiteral("^Warning: ")));
            Say(QStringLiteral("warning: %1: %2").arg(caption, message.Text));
        }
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

int Export(const Options& options, const TMainForm& form)
{
    QString error;
    bool written = false;
    if (options.What == Action::ExportPdf) {
        PdfContent content;
        content.Sheet = options.Sheet;
        content.Notes = options.Notes;
        content.Paper = options.Paper.value_or(PaperForLocale(QLocale()));
        written = SavePdf(options.Output, ReadSheetPage(form), *form.Notepad->document(), content,
                          &error);
    } else {
        written =
            SaveWholeFile(options.Output, SheetMarkdown(ReadSheetText(form)).toUtf8(), &error);
    }
    if (!written) {
        Say(QStringLiteral("cannot write %1: %2").arg(Quoted(options.Output), error));
        return OutputUnwritable;
    }
    return Done;
}

// The Foundry VTT actor of a character file: the record as the reader gives
// it and the game data's names, no window at all.
int ExportFoundry(const Options& options, const Paths::ProgramPaths& paths)
{
    int code = Done;
    const std::optional<QStringList> lines = ReadLines(options.Input, &code);
    if (!lines)
        return code;
    CharacterRecord record = DefaultCharacter(QString());
    if (!CheckCharacterFile(*lines, options.Input, &record))
        return InputRejected;
    QByteArray json;
    try {
        json = Foundry::ExportActor(record, Foundry::ListsOfEveryBook(GameData::ReadGameData(
                                                paths.DataDir + QStringLiteral("Quil1.dat"))));
    } catch (const std::exception& error) {
        Say(QString::fromStdString(error.what()));
        return Failed;
    }
    QString error;
    if (!SaveWholeFile(options.Output, json, &error)) {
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
    if (options.What == Action::ExportFoundry)
        return ExportFoundry(options, paths);
    int code = Done;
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

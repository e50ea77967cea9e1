#include "app/HeadlessExport.h"

#include "platform/Fonts.h"
#include "data/GameDataSet.h"
#include "files/OutputFile.h"
#include "files/RecordTarget.h"
#include "platform/WholeFile.h"
#include "interop/FoundryExport.h"
#include "platform/QuietDocument.h"
#include "platform/Rtf.h"
#include "export/PdfExport.h"
#include "export/RecordSource.h"
#include "character/SettledCharacter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>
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

// "warning: " and the message, the caption's own "Warning" said once.
QString WarningLine(const FileMessage& message)
{
    QString caption = message.Caption;
    caption.remove(QRegularExpression(QStringLiteral("^Warning(: |:?$)")));
    return caption.isEmpty() ? QStringLiteral("warning: ") + message.Text
                             : QStringLiteral("warning: %1: %2").arg(caption, message.Text);
}

// The character file's lines, or the exit code with its line said.
std::optional<QStringList> ReadLines(const QString& path, int* code)
{
    const WholeFileRead read = ReadRegularFile(path, CharacterFileCap);
    if (!read.Bytes) {
        Say(read.Reason == u"a folder"
                ? QStringLiteral("cannot read %1: it is a folder").arg(Quoted(path))
                : QStringLiteral("cannot read %1: %2").arg(Quoted(path), read.Reason));
        *code = InputUnreadable;
        return std::nullopt;
    }
    CharacterText text = DecodeCharacterFile(*read.Bytes);
    if (text.ReadAsUtf8 && CheckBanner(text.Lines, FileTitle(path)).Accepted)
        Say(WarningLine(Utf8FileMessage(path)));
    return std::move(text.Lines);
}

// The character as the window would load it: the reader run on a plain record
// tells a rejected or damaged file apart from a good one, and gives the old
// version's warning. A record starts as a new character does, with the default
// books ticked (an old file may not say which).
std::optional<CharacterRecord> ReadRecord(const QStringList& lines, const QString& path,
                                          const GameDataSet& data)
{
    CharacterRecord record = DefaultCharacter(QString());
    record.SelectedBooks = data.DefaultBooks;
    const RecordReading reading =
        ReadCharacterInto(record, lines, path, RowLeaders{PlaceholderRowName, QString()});
    switch (reading.Outcome.Status) {
    case ReadStatus::Read:
        for (const FileMessage& message : reading.Messages)
            Say(WarningLine(message));
        return record;
    case ReadStatus::Rejected:
        Say(QStringLiteral("%1 is not a character file: %2")
                .arg(Quoted(path),
                     reading.Messages.isEmpty() ? QString() : reading.Messages.front().Text));
        return std::nullopt;
    case ReadStatus::Corrupt:
        Say(QStringLiteral("%1 is damaged: line %2 does not hold what it should")
                .arg(Quoted(path))
                .arg(reading.Outcome.StoppedAtLine));
        return std::nullopt;
    }
    return std::nullopt;
}

// A PDF of the notes alone needs notes to show.
bool HasNotes(const QTextDocument& notes)
{
    return !notes.toPlainText().trimmed().isEmpty();
}

// Writes the export from the record and its totals: no window is built.
int Export(const Options& options, const CharacterRecord& record, const GameDataSet& data,
           const Paths::ProgramPaths& paths)
{
    const PickLists lists = data.ListsFor(record.SelectedBooks, record.ElderRules);
    const TotalsData totalsData{&lists};
    // Every output shows the character as the window shows it after Load.
    const SettledCharacter settled = SettleCharacter(record, totalsData);
    const CharacterRecord& named = settled.Record;
    const CharacterTotals& totals = settled.Totals;
    QString error;
    QByteArray bytes;
    if (options.What == Action::ExportFoundry) {
        // The actor names every book's clans and paths, whatever the character ticked.
        bytes = Foundry::ExportActor(named, Foundry::ListsOfEveryBook(data.DataLines));
    } else if (options.What == Action::ExportPdf) {
        // The notes as the window reads them: what damaged rich text still holds.
        QuietDocument notes;
        Rtf::Read(named.Notes, notes);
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
        const Fonts::Registration fonts = Fonts::RegisterProgramFonts(paths.DataDir);
        const bool drawn =
            WritePdf(buffer, PageOfRecord(named, totals, totalsData), notes, content, &error);
        Fonts::RemoveProgramFonts(fonts);
        if (!drawn) {
            Say(QStringLiteral("cannot write %1: %2").arg(Quoted(options.Output), error));
            return OutputUnwritable;
        }
    } else {
        bytes = SheetMarkdown(TextOfRecord(named, totals, totalsData)).toUtf8();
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
    try {
        const GameDataSet data =
            GameDataSet::Read(paths.DataDir + QStringLiteral("Quil1.dat"), Paths::HouseBooksDir());
        const std::optional<CharacterRecord> record = ReadRecord(*lines, options.Input, data);
        if (!record)
            return InputRejected;
        return Export(options, *record, data, paths);
    } catch (const std::exception& error) {
        Say(QString::fromStdString(error.what()));
        return Failed;
    }
}

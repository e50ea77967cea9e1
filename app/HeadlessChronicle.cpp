/*
 * Runs two tasks without a window. The first reads a folder of character files into a roster and
 * writes it as Markdown, PDF or CSV. The second gives an experience award to a list of files. Both
 * report failures on standard error through Say and return one of the CommandLine exit codes.
 */
#include "app/HeadlessChronicle.h"

#include "app/Fonts.h"
#include "chronicle/ChronicleFolder.h"
#include "chronicle/GroupAward.h"
#include "chronicle/Roster.h"
#include "files/OutputFile.h"
#include "print/PdfExport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>

namespace {

using namespace CommandLine;

void Say(const QString& text)
{
    // simplified() folds a message of many lines into a single line before it is printed.
    std::fprintf(stderr, "Quillex: %s\n", text.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
}

QString Quoted(const QString& path)
{
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

} // namespace

int RunHeadlessRoster(const Options& options, const Paths::ProgramPaths& paths)
{
    const QFileInfo folder(options.Input);
    // The path must be a folder, readable as an entry and readable as a listing. The message then
    // tells a missing path apart from an unreadable one.
    if (!folder.isDir() || !folder.isReadable() || !QDir(options.Input).isReadable()) {
        Say(QStringLiteral("cannot read the folder %1: %2")
                .arg(Quoted(options.Input), folder.exists()
                                                ? QStringLiteral("not a readable folder")
                                                : QStringLiteral("it does not exist")));
        return InputUnreadable;
    }
    try {
        // The game data is read inside the try block, so a throw from reading it ends as Failed.
        auto data = std::make_shared<const GameDataSet>(
            GameDataSet::Read(paths.DataDir + QStringLiteral("Quil1.dat"), Paths::HouseBooksDir()));
        ChronicleReader reader(data);
        const std::vector<ChronicleRow> rows = ReadFolder(options.Input, reader);
        // The last segment of the absolute path, so "." is titled with the folder's own name.
        const QString title = folder.absoluteFilePath().section(u'/', -1);
        QByteArray bytes;
        QString error;
        // Standard output always gets CSV. Otherwise the output's format decides, and Unknown
        // falls through to CSV.
        switch (IsStandardOutput(options.Output) ? RosterFormat::Csv
                                                 : RosterFormatOf(options.Output)) {
        case RosterFormat::Markdown:
            bytes = RosterMarkdown(rows, title);
            break;
        case RosterFormat::Pdf: {
            // The PDF is drawn into memory and written by WriteOutput like the other formats. The
            // fonts are registered only for the drawing and removed before the result is checked.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            const Fonts::Registration fonts = Fonts::RegisterProgramFonts(paths.DataDir);
            const bool drawn =
                WriteRosterPdf(rows, title, PaperForLocale(PaperLocale()), buffer, &error);
            Fonts::RemoveProgramFonts(fonts);
            if (!drawn) {
                Say(QStringLiteral("cannot write %1: %2").arg(Quoted(options.Output), error));
                return OutputUnwritable;
            }
            break;
        }
        case RosterFormat::Csv:
        case RosterFormat::Unknown:
            bytes = RosterCsv(rows);
            break;
        }
        if (!WriteOutput(options.Output, bytes, &error)) {
            Say(QStringLiteral("cannot write %1: %2").arg(Quoted(options.Output), error));
            return OutputUnwritable;
        }
        return Done;
    } catch (const std::exception& error) {
        Say(QString::fromStdString(error.what()));
        return Failed;
    }
}

int RunHeadlessAward(const Options& options)
{
    QList<AwardFile> files;
    for (const QString& path : options.AwardFiles)
        files.append({path, QByteArray()});
    const AwardReport report = GiveAward(
        files, ExperienceAward{options.AwardDate, options.AwardAmount, options.AwardNote});
    for (const SkippedFile& skipped : report.Skipped)
        Say(QStringLiteral("skipped %1: %2").arg(Quoted(skipped.Path), skipped.Reason));
    // Each skipped file gets its own line, and any skipped file makes the exit code differ from
    // Done.
    return report.Skipped.isEmpty() ? Done : FilesSkipped;
}

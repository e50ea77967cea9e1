/*
 * Runs the chronicle's two window-free commands and reports each problem as one line on standard
 * error. RunHeadlessRoster checks the folder, reads the game data with the user's house books,
 * reads the folder's characters into rows, and writes those rows in a format chosen from the
 * output name. It registers the program's fonts only around drawing a PDF. RunHeadlessAward passes
 * the named files to GiveAward and turns the noted and skipped files it reports into lines and an
 * exit code.
 */
#include "app/HeadlessChronicle.h"

#include "platform/Fonts.h"
#include "chronicle/ChronicleFolder.h"
#include "chronicle/GroupAward.h"
#include "chronicle/Roster.h"
#include "files/OutputFile.h"
#include "export/PdfExport.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>

namespace {

using namespace CommandLine;

void Say(const QString& text)
{
    // simplified() folds a message's newlines and runs of spaces into single spaces, so each
    // message is one line. The flush puts it out at once.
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
    // This runs before any game data is read. A missing path, a plain file or a folder that cannot
    // be listed all stop here, and the reason only tells a missing path apart from the rest.
    if (!folder.isDir() || !folder.isReadable() || !QDir(options.Input).isReadable()) {
        Say(QStringLiteral("cannot read the folder %1: %2")
                .arg(Quoted(options.Input), folder.exists()
                                                ? QStringLiteral("not a readable folder")
                                                : QStringLiteral("it does not exist")));
        return InputUnreadable;
    }
    try {
        auto data = std::make_shared<const GameDataSet>(
            GameDataSet::Read(paths.DataDir + QStringLiteral("Quil1.dat"), Paths::HouseBooksDir()));
        ChronicleReader reader(data);
        QStringList sameNames;
        const std::vector<ChronicleRow> rows = ReadFolder(options.Input, reader, &sameNames);
        // A name that appears more than once is only reported; it does not change the exit code.
        for (const QString& same : sameNames)
            Say(same + QStringLiteral(": listed once"));
        // The title is the last part of the absolute path, so "." still gives the folder's real
        // name, e.g. "/home/st/Chronicle" gives "Chronicle".
        const QString title = folder.absoluteFilePath().section(u'/', -1);
        // Standard output always gets CSV; otherwise the output's name picks the format.
        const RosterFormat format =
            IsStandardOutput(options.Output) ? RosterFormat::Csv : RosterFormatOf(options.Output);
        QString error;
        std::optional<QByteArray> bytes;
        {
            // The PDF's faces are the program's own.
            std::optional<Fonts::Registration> fonts;
            // The fonts are removed right after RosterBytes, whether or not it made any bytes.
            if (format == RosterFormat::Pdf)
                fonts = Fonts::RegisterProgramFonts(paths.DataDir);
            bytes = RosterBytes(rows, title, format, PaperForLocale(PaperLocale()), &error);
            if (fonts)
                Fonts::RemoveProgramFonts(*fonts);
        }
        if (!bytes) {
            Say(QStringLiteral("cannot write %1: %2").arg(Quoted(options.Output), error));
            return OutputUnwritable;
        }
        if (!WriteOutput(options.Output, *bytes, &error)) {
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
    // Noted files are reported but leave the exit code alone; only skipped files give
    // FilesSkipped.
    for (const SkippedFile& noted : report.Noted)
        Say(QStringLiteral("%1: %2").arg(Quoted(noted.Path), noted.Reason));
    for (const SkippedFile& skipped : report.Skipped)
        Say(QStringLiteral("skipped %1: %2").arg(Quoted(skipped.Path), skipped.Reason));
    return report.Skipped.isEmpty() ? Done : FilesSkipped;
}

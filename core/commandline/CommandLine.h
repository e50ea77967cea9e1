#pragma once

#include <QDate>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>

// The options of Quillex's command line. Without any of them the command line
// is the character file to open, as it always was; with one, Quillex runs
// without a window: it exports a character file and quits, or prints its help
// or its version.
namespace CommandLine {

inline const QString Version = QStringLiteral("1.45");

// Exit codes of the headless runs, one for each kind of failure.
enum ExitCode
{
    Done = 0,
    Failed = 1, // the program itself could not start (game data, fonts)
    BadCommandLine = 2,
    InputUnreadable = 3, // missing, a folder, no permission
    InputRejected = 4,   // not a character file, or a damaged one
    OutputUnwritable = 5,
    NothingToWrite = 6, // the export would be empty (--notes-only without notes)
    FilesSkipped = 7,   // an award left out one file or more; the others were written
};

enum class Action
{
    Window, // the usual program
    ExportPdf,
    ExportText,
    ExportFoundry, // the character as a Foundry VTT actor (JSON)
    ExportRoster,  // a folder of characters as a roster (CSV, Markdown or PDF)
    Award,         // experience given to each of several character files
    Help,
    Version,
};

struct Options
{
    Action What = Action::Window;
    QStringList Files; // the window's: the file to open, possibly in pieces
    QString Output;
    QString Input; // the character file, or the folder of a roster
    QStringList AwardFiles;
    int AwardAmount = 0;
    QString AwardNote;
    QDate AwardDate;   // today when not given
    bool Sheet = true; // the PDF's parts
    bool Notes = true;
    std::optional<QPageSize::PageSizeId> Paper; // none: from the locale
    QString Error; // a wrong command line, as one line for standard error
};

// Whether the arguments (argument 0 being the program) name an option: the
// program then needs no display. Everything after "--" is a file name.
bool HasOption(const QStringList& arguments);

// Reads the arguments (argument 0 being the program). "--option=value" is the
// same as "--option value"; any word starting with "-" before "--" is an
// option, and an unknown one is an error, as is an option where a file name
// belongs. "-" as an export's output is standard output.
Options Parse(const QStringList& arguments);

// The one line that says how Quillex is called, for standard error after a
// wrong command line.
QString UsageLine();

QString HelpText();

} // namespace CommandLine

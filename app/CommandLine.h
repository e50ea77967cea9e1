#pragma once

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
};

enum class Action
{
    Window, // the usual program
    ExportPdf,
    ExportText,
    ExportFoundry, // the character as a Foundry VTT actor (JSON)
    Help,
    Version,
};

struct Options
{
    Action What = Action::Window;
    QString Output;
    QString Input;
    bool Sheet = true; // the PDF's parts
    bool Notes = true;
    std::optional<QPageSize::PageSizeId> Paper; // none: from the locale
    QString Error; // a wrong command line, as one line for standard error
};

// Whether the arguments (argument 0 being the program) name an option: the
// program then needs no display.
bool HasOption(const QStringList& arguments);

Options Parse(const QStringList& arguments);

QString HelpText();

} // namespace CommandLine

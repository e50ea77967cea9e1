#include "app/CommandLine.h"

namespace CommandLine {

namespace {

const QStringList ActionOptions = {QStringLiteral("--export-pdf"),
                                   QStringLiteral("--export-text"),
                                   QStringLiteral("--export-foundry"),
                                   QStringLiteral("--help"),
                                   QStringLiteral("-h"),
                                   QStringLiteral("--version")};

Options Wrong(const QString& error)
{
    Options options;
    options.What = Action::Help;
    options.Error = error;
    return options;
}

} // namespace

bool HasOption(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (ActionOptions.contains(arguments[i]))
            return true;
    return false;
}

Options Parse(const QStringList& arguments)
{
    Options options;
    if (!HasOption(arguments)) {
        options.What = Action::Window;
        return options;
    }
    bool sheetOnly = false;
    bool notesOnly = false;
    QStringList files;
    std::optional<Action> action;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == u"--help" || a == u"-h" || a == u"--version") {
            // Help and version win over everything else on the line.
            options = Options();
            options.What = a == u"--version" ? Action::Version : Action::Help;
            return options;
        }
        if (a == u"--export-pdf" || a == u"--export-text" || a == u"--export-foundry") {
            if (action)
                return Wrong(QStringLiteral(
                    "only one of --export-pdf, --export-text and --export-foundry at a time"));
            if (!hasValue || arguments[i + 1].isEmpty())
                return Wrong(a + QStringLiteral(" needs the file to write"));
            action = a == u"--export-pdf"    ? Action::ExportPdf
                     : a == u"--export-text" ? Action::ExportText
                                             : Action::ExportFoundry;
            options.Output = arguments[++i];
        } else if (a == u"--sheet-only") {
            sheetOnly = true;
        } else if (a == u"--notes-only") {
            notesOnly = true;
        } else if (a == u"--paper") {
            const QString paper = hasValue ? arguments[++i].toLower() : QString();
            if (paper == u"a4")
                options.Paper = QPageSize::A4;
            else if (paper == u"letter")
                options.Paper = QPageSize::Letter;
            else
                return Wrong(QStringLiteral("--paper takes A4 or Letter"));
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return Wrong(QStringLiteral("unknown option ") + a);
        } else {
            files << a;
        }
    }
    if (!action)
        return Wrong(
            QStringLiteral("say what to do: --export-pdf, --export-text or --export-foundry"));
    if (files.size() != 1)
        return Wrong(files.isEmpty() ? QStringLiteral("name the character file to export")
                                     : QStringLiteral("one character file at a time"));
    if (sheetOnly && notesOnly)
        return Wrong(QStringLiteral("--sheet-only and --notes-only exclude each other"));
    if ((sheetOnly || notesOnly || options.Paper) && *action != Action::ExportPdf)
        return Wrong(QStringLiteral("--sheet-only, --notes-only and --paper go with --export-pdf"));
    options.What = *action;
    options.Input = files.front();
    options.Sheet = !notesOnly;
    options.Notes = !sheetOnly;
    return options;
}

QString HelpText()
{
    return QStringLiteral(
        "Usage: Quillex [FILE.qvx]\n"
        "       Quillex --export-pdf OUT.pdf [--sheet-only | --notes-only] [--paper A4|Letter] "
        "FILE.qvx\n"
        "       Quillex --export-text OUT.md FILE.qvx\n"
        "       Quillex --export-foundry OUT.json FILE.qvx\n"
        "\n"
        "Without options Quillex opens its window with the character file, if one is named.\n"
        "The export options need no display and show no window: they read the character\n"
        "file as Load does, write OUT as a whole (or not at all) and quit.\n"
        "\n"
        "  --export-pdf OUT    the sheet and the notes as a PDF, as they would print\n"
        "  --sheet-only        only the sheet page in the PDF\n"
        "  --notes-only        only the notes pages in the PDF\n"
        "  --paper A4|Letter   the PDF's paper; the usual paper of your locale by default\n"
        "  --export-text OUT   the character as Markdown text (UTF-8)\n"
        "  --export-foundry OUT\n"
        "                      the character as an actor of Foundry VTT's \"World of\n"
        "                      Darkness 20th edition\" system (JSON), for Import Data\n"
        "  --help              this text\n"
        "  --version           the version of Quillex\n"
        "\n"
        "Exit status: 0 done, 1 Quillex could not start, 2 wrong command line,\n"
        "3 the character file cannot be read, 4 it is no character file or is damaged,\n"
        "5 OUT cannot be written.\n");
}

} // namespace CommandLine

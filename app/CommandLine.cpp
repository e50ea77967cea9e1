/*
 * Turns the program's arguments into an Options value. Help and version are picked out first; then
 * QCommandLineParser checks the option words, and each rule of combination is tested in turn. The
 * first broken rule returns an Options with Action::Help and an Error line. Without any option
 * word, the positional arguments are kept as the files for the window. Only the words before "--"
 * are looked at as options by the checks here, while the parser itself is given the whole argument
 * list.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <algorithm>

namespace CommandLine {

namespace {

// Option names without dashes: they register the options with the parser, and "--" plus the name
// gives the spelling used in the messages.
const QString ExportPdf = QStringLiteral("export-pdf");
const QString ExportText = QStringLiteral("export-text");
const QString ExportFoundry = QStringLiteral("export-foundry");
const QString SheetOnly = QStringLiteral("sheet-only");
const QString NotesOnly = QStringLiteral("notes-only");
const QString Paper = QStringLiteral("paper");

// The error rides on a Help action, so main prints it with a pointer to --help and exits with
// BadCommandLine instead of showing the help text.
Options Wrong(const QString& error)
{
    Options options;
    options.What = Action::Help;
    options.Error = error;
    return options;
}

// The words before "--", which ends the options.
QStringList OptionWords(const QStringList& arguments)
{
    // mid(1) drops argument 0, the program. For {"quillex", "--paper", "A4", "--", "-x.qvx"} the
    // result is {"--paper", "A4"}.
    QStringList words = arguments.mid(1);
    const qsizetype end = words.indexOf(QStringLiteral("--"));
    return end < 0 ? words : words.first(end);
}

bool LooksLikeOption(const QString& word)
{
    // A lone "-" is not an option, because more than one character is required, so "-" stays a
    // file name (standard output for an export).
    return word.size() > 1 && word.startsWith(u'-');
}

// The option's name as it was typed, without a value given with "=".
QString Typed(const QString& word)
{
    // "--export-pdf=out.pdf" gives "--export-pdf"; a word without "=" comes back whole.
    return word.section(u'=', 0, 0);
}

// Help and version win over everything else on the line, wrong words included.
std::optional<Action> HelpOrVersion(const QStringList& words)
{
    // Only exact words count, so "--help=x" is not help. A "--help" after "--" is never seen here,
    // since the words stop there.
    for (const QString& word : words) {
        if (word == u"--help" || word == u"-h")
            return Action::Help;
        if (word == u"--version")
            return Action::Version;
    }
    return std::nullopt;
}

// What is wrong with a line the parser refused, said in our own words.
QString Refusal(const QCommandLineParser& parser, const QStringList& words,
                const QStringList& known)
{
    // First pass: a word is reported as unknown, as it was typed, when its name is not one of the
    // known names or when it has only one dash. For example, "-paper" is refused even though
    // "paper" is known.
    for (const QString& word : words) {
        if (!LooksLikeOption(word))
            continue;
        // Strips two dashes from a "--" word and one from any other before the name is compared.
        const QString name = Typed(word).mid(word.startsWith(u"--") ? 2 : 1);
        if (!known.contains(name) || !word.startsWith(u"--"))
            return QStringLiteral("unknown option ") + Typed(word);
    }
    // Second pass: a value option as the last word, with no "=", lacks its value, and --paper gets
    // its own wording. A flag given "=value" is refused.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString typed = Typed(words[i]);
        const bool takesValue = typed == u"--" + ExportPdf || typed == u"--" + ExportText ||
                                typed == u"--" + ExportFoundry || typed == u"--" + Paper;
        if (takesValue && !words[i].contains(u'=') && i + 1 == words.size())
            return typed == u"--" + Paper ? QStringLiteral("--paper takes A4 or Letter")
                                          : typed + QStringLiteral(" needs the file to write");
        if (!takesValue && LooksLikeOption(words[i]) && words[i].contains(u'='))
            return typed + QStringLiteral(" takes no value");
    }
    // When neither pass found anything, the parser's own text is used, with its final full stop
    // dropped and its first letter lowered to match the other messages. An empty text stays empty.
    QString text = parser.errorText();
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.isEmpty() ? text : text.front().toLower() + text.mid(1);
}

// The file an export writes: never an option that was meant as one. A value
// given as "--export-pdf=-x.pdf" is taken as it stands.
QString OutputError(const QString& option, const QString& output, const QStringList& words)
{
    // An empty value, as in "--export-pdf=", is reported the same way as a missing one.
    if (output.isEmpty())
        return option + QStringLiteral(" needs the file to write");
    // The value counts as joined when it came after "=", and then a leading dash is meant.
    // "--export-pdf -x" is refused as "not the option -x", while "--export-pdf=-x" keeps "-x". A
    // lone "-" is not option-like, so it passes either way.
    const bool joined = std::any_of(words.begin(), words.end(), [&](const QString& word) {
        return word.startsWith(option + u'=');
    });
    if (LooksLikeOption(output) && !joined)
        return option + QStringLiteral(" needs the file to write, not the option ") + Typed(output);
    return QString();
}

} // namespace

// True when any word before "--" looks like an option; the words after "--" are all files.
bool HasOption(const QStringList& arguments)
{
    const QStringList words = OptionWords(arguments);
    return std::any_of(words.begin(), words.end(), LooksLikeOption);
}

Options Parse(const QStringList& arguments)
{
    Options options;
    const QStringList words = OptionWords(arguments);
    // Help and version are settled before parsing, so they win even on a line the parser would
    // refuse.
    if (const std::optional<Action> shown = HelpOrVersion(words)) {
        options.What = *shown;
        return options;
    }

    QCommandLineParser parser;
    // A one-dash word is split into single letters, none of which is a registered option, so the
    // parse fails and Refusal names the word as it was typed.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options may follow the file, so "FILE.qvx --export-pdf out.pdf" parses like the usual order.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QStringList known = {ExportPdf, ExportText, ExportFoundry, SheetOnly, NotesOnly, Paper};
    parser.addOptions({{ExportPdf, QString(), QStringLiteral("OUT")},
                       {ExportText, QString(), QStringLiteral("OUT")},
                       {ExportFoundry, QString(), QStringLiteral("OUT")},
                       {SheetOnly, QString()},
                       {NotesOnly, QString()},
                       {Paper, QString(), QStringLiteral("SIZE")}});
    // The parser skips its first word as the program name. An empty list is given one empty word
    // so that the parser still has a name to skip.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QString()} : arguments))
        return Wrong(Refusal(parser, words, known));
    options.Files = parser.positionalArguments();
    // A line with no option word is the window's line, and the positional arguments are the files
    // it opens.
    if (!HasOption(arguments))
        return options; // the window, with the file to open

    const QStringList pdf = parser.values(ExportPdf);
    const QStringList text = parser.values(ExportText);
    const QStringList foundry = parser.values(ExportFoundry);
    // Repeats count too: "--export-pdf a --export-pdf b" gives two values and is refused.
    if (pdf.size() + text.size() + foundry.size() > 1)
        return Wrong(QStringLiteral(
            "only one of --export-pdf, --export-text and --export-foundry at a time"));
    if (pdf.isEmpty() && text.isEmpty() && foundry.isEmpty())
        return Wrong(
            QStringLiteral("say what to do: --export-pdf, --export-text or --export-foundry"));
    // At most one list is non-empty here, and that list picks the action.
    const Action action = !pdf.isEmpty()    ? Action::ExportPdf
                          : !text.isEmpty() ? Action::ExportText
                                            : Action::ExportFoundry;
    const QString name = action == Action::ExportPdf    ? ExportPdf
                         : action == Action::ExportText ? ExportText
                                                        : ExportFoundry;
    const QString option = QStringLiteral("--") + name;
    options.Output = parser.value(name);
    if (const QString error = OutputError(option, options.Output, words); !error.isEmpty())
        return Wrong(error);

    // The size is matched without regard to case, so "a4" and "LETTER" are both taken.
    if (parser.isSet(Paper)) {
        const QString paper = parser.value(Paper).toLower();
        if (paper == u"a4")
            options.Paper = QPageSize::A4;
        else if (paper == u"letter")
            options.Paper = QPageSize::Letter;
        else
            return Wrong(QStringLiteral("--paper takes A4 or Letter"));
    }
    const bool sheetOnly = parser.isSet(SheetOnly);
    const bool notesOnly = parser.isSet(NotesOnly);
    if (options.Files.size() != 1)
        return Wrong(options.Files.isEmpty() ? QStringLiteral("name the character file to export")
                                             : QStringLiteral("one character file at a time"));
    if (sheetOnly && notesOnly)
        return Wrong(QStringLiteral("--sheet-only and --notes-only exclude each other"));
    // An optional converts to true once --paper has set it, so a paper size without --export-pdf
    // is refused.
    if ((sheetOnly || notesOnly || options.Paper) && action != Action::ExportPdf)
        return Wrong(QStringLiteral("--sheet-only, --notes-only and --paper go with --export-pdf"));
    options.What = action;
    // The one file moves into Input and Files is emptied, so Files is non-empty only for the
    // window.
    options.Input = options.Files.front();
    options.Files.clear();
    // With neither flag set, both parts of the PDF are written.
    options.Sheet = !notesOnly;
    options.Notes = !sheetOnly;
    return options;
}

QString UsageLine()
{
    return QStringLiteral(
        "Usage: Quillex [FILE.qvx] | --export-pdf OUT.pdf [--sheet-only | --notes-only] "
        "[--paper A4|Letter] FILE.qvx | --export-text OUT.md FILE.qvx | "
        "--export-foundry OUT.json FILE.qvx | --help | --version");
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
        "file as Load does, write OUT as a whole (or not at all) and quit. OUT may not be\n"
        "the character file itself; \"-\" writes to standard output. An option's value may\n"
        "also follow an equals sign (--export-pdf=OUT.pdf); after \"--\" every word is a file.\n"
        "\n"
        "  --export-pdf OUT    the sheet and the notes as a PDF, as they would print\n"
        "  --sheet-only        only the sheet page in the PDF\n"
        "  --notes-only        only the notes pages in the PDF\n"
        "  --paper A4|Letter   the PDF's paper; by default the usual paper of LC_PAPER\n"
        "                      (or of LC_ALL or LANG when it is not set)\n"
        "  --export-text OUT   the character as Markdown text (UTF-8)\n"
        "  --export-foundry OUT\n"
        "                      the character as an actor of Foundry VTT's \"World of\n"
        "                      Darkness 20th edition\" system (JSON), for Import Data\n"
        "  -h, --help          this text\n"
        "  --version           the version of Quillex\n"
        "\n"
        "Exit status: 0 done, 1 Quillex could not start (no display, no game data),\n"
        "2 wrong command line, 3 the character file cannot be read, 4 it is no character\n"
        "file or is damaged, 5 OUT cannot be written, 6 nothing to write (--notes-only\n"
        "and the character has no notes).\n");
}

} // namespace CommandLine

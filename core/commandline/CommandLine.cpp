/*
 * Parses the program's arguments into one Options value: open the window, run a headless export,
 * roster or award, or show help or the version. Parse first keeps only the words before "--" and
 * lets help and version win outright. It then hands the full list to QCommandLineParser and checks
 * the combination of options found, passing roster and award lines to their own parsers. Every
 * refusal comes back through Wrong as a Help action with a one-line Error, so a wrong line differs
 * from a plain --help only by its non-empty Error. UsageLine and HelpText are fixed texts.
 */
#include "commandline/CommandLine.h"

#include "chronicle/GroupAward.h"

#include <QCommandLineParser>
#include <algorithm>

namespace CommandLine {

namespace {

// Option names without their dashes. The same strings register the options with the parser, fill
// the list of known names and are matched by TakesValue, so a new option must be added in each of
// those places.
const QString ExportPdf = QStringLiteral("export-pdf");
const QString ExportText = QStringLiteral("export-text");
const QString ExportFoundry = QStringLiteral("export-foundry");
const QString SheetOnly = QStringLiteral("sheet-only");
const QString NotesOnly = QStringLiteral("notes-only");
const QString Paper = QStringLiteral("paper");
const QString ExportRoster = QStringLiteral("export-roster");
const QString Award = QStringLiteral("award");
const QString Note = QStringLiteral("note");
const QString AwardDate = QStringLiteral("date");

// Options that take a value.
bool TakesValue(const QString& typed)
{
    // Only the long "--name" spelling counts here. A single-dash word such as "-paper" has already
    // been called unknown by Refusal's first pass.
    for (const QString& name :
         {ExportPdf, ExportText, ExportFoundry, Paper, ExportRoster, Award, Note, AwardDate}) {
        if (typed == u"--" + name)
            return true;
    }
    return false;
}

Options Wrong(const QString& error)
{
    Options options;
    // A refusal is a Help action with a non-empty Error; a plain --help leaves Error empty, and
    // that is what tells the two apart.
    options.What = Action::Help;
    options.Error = error;
    return options;
}

// The words before "--", which ends the options.
QStringList OptionWords(const QStringList& arguments)
{
    // Argument 0 is the program, and only the first "--" ends the options. For example,
    // ["quillex", "--export-pdf", "a.pdf", "--", "-x.qvx"] gives ["--export-pdf", "a.pdf"], which
    // leaves "-x.qvx" to be a file.
    QStringList words = arguments.mid(1);
    const qsizetype end = words.indexOf(QStringLiteral("--"));
    return end < 0 ? words : words.first(end);
}

bool LooksLikeOption(const QString& word)
{
    // A lone "-" is not an option, so it can stand as an export's output meaning standard output.
    return word.size() > 1 && word.startsWith(u'-');
}

// The option's name as it was typed, without a value given with "=".
QString Typed(const QString& word)
{
    // "--paper=A4" gives "--paper"; a word without "=" comes back whole.
    return word.section(u'=', 0, 0);
}

// Help and version win over everything else on the line, wrong words included.
std::optional<Action> HelpOrVersion(const QStringList& words)
{
    // The first match in word order wins, so "--version --help" shows the version. Words after
    // "--" have already been cut, so a file named "--help" there is not taken as help.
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
    // First pass: the first option word that is unknown, or written with a single dash even when
    // its name is known, is reported as unknown. Both "-paper" and "--colour" end up here.
    for (const QString& word : words) {
        if (!LooksLikeOption(word))
            continue;
        // Strips two dashes or one, and any "=value": "--note=hi" gives "note".
        const QString name = Typed(word).mid(word.startsWith(u"--") ? 2 : 1);
        if (!known.contains(name) || !word.startsWith(u"--"))
            return QStringLiteral("unknown option ") + Typed(word);
    }
    // Second pass, reached only when every option is known and long. A value-taking option that is
    // the last word, with no "=", lacks its value and gets its own message; all the export options
    // say they need the file.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString typed = Typed(words[i]);
        const bool takesValue = TakesValue(typed);
        if (takesValue && !words[i].contains(u'=') && i + 1 == words.size()) {
            if (typed == u"--" + Paper)
                return QStringLiteral("--paper takes A4 or Letter");
            if (typed == u"--" + Award)
                return QStringLiteral("--award needs the amount of experience");
            if (typed == u"--" + Note)
                return QStringLiteral("--note needs the award's note");
            if (typed == u"--" + AwardDate)
                return QStringLiteral("--date needs a date as YYYY-MM-DD");
            return typed + QStringLiteral(" needs the file to write");
        }
        // A flag given a value, such as "--sheet-only=yes", is refused under its typed name.
        if (!takesValue && LooksLikeOption(words[i]) && words[i].contains(u'='))
            return typed + QStringLiteral(" takes no value");
    }
    // When nothing above matched, the parser's own text is used, reshaped to match these messages:
    // a trailing period is dropped and the first letter is lowered. The isEmpty test keeps front()
    // from being called on an empty text.
    QString text = parser.errorText();
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.isEmpty() ? text : text.front().toLower() + text.mid(1);
}

// The file an export writes: never an option that was meant as one. A value
// given as "--export-pdf=-x.pdf" is taken as it stands.
QString OutputError(const QString& option, const QString& output, const QStringList& words)
{
    if (output.isEmpty())
        return option + QStringLiteral(" needs the file to write");
    // Whether the option was written as option=value; only then may the value start with a dash.
    const bool joined = std::any_of(words.begin(), words.end(), [&](const QString& word) {
        return word.startsWith(option + u'=');
    });
    // Without "=", the parser takes the next word as the value. So "--export-pdf --sheet-only
    // x.qvx" yields the output "--sheet-only" and is refused here. A lone "-" passes, because
    // LooksLikeOption refuses it.
    if (LooksLikeOption(output) && !joined)
        return option + QStringLiteral(" needs the file to write, not the option ") + Typed(output);
    return QString();
}

Options ParseRoster(const QCommandLineParser& parser, const QStringList& words, Options options)
{
    const QString option = QStringLiteral("--") + ExportRoster;
    options.Output = parser.value(ExportRoster);
    if (const QString error = OutputError(option, options.Output, words); !error.isEmpty())
        return Wrong(error);
    if (options.Files.size() != 1)
        return Wrong(options.Files.isEmpty() ? QStringLiteral("name the folder of the roster")
                                             : QStringLiteral("one folder at a time"));
    // Standard output takes the CSV.
    const QString suffix = options.Output.section(u'.', -1).toLower();
    // The suffix is the text after the last dot, lowercased. Without the contains('.') test, an
    // output named just "csv" would pass, since section returns the whole word when there is no
    // dot.
    const QStringList known = {QStringLiteral("csv"), QStringLiteral("md"),
                               QStringLiteral("markdown"), QStringLiteral("pdf")};
    if (options.Output != u"-" && (!options.Output.contains(u'.') || !known.contains(suffix)))
        return Wrong(QStringLiteral("--export-roster writes a .csv, .md or .pdf file"));
    // The folder moves from Files to Input, as the file does for the other headless actions, which
    // leaves Files empty.
    options.What = Action::ExportRoster;
    options.Input = options.Files.front();
    options.Files.clear();
    return options;
}

Options ParseAward(const QCommandLineParser& parser, Options options)
{
    bool number = false;
    const QString amount = parser.value(Award);
    options.AwardAmount = amount.toInt(&number);
    // Accepted amounts are 1 to 999 and -999 to -1. A failed toInt leaves number false, so "ten"
    // is refused along with "0" and "1000", each quoted as typed.
    if (!number || options.AwardAmount == 0 || options.AwardAmount < -999 ||
        options.AwardAmount > 999)
        return Wrong(QStringLiteral("--award takes a whole number from -999 to 999, not 0: ") +
                     amount);
    if (!parser.isSet(Note))
        return Wrong(QStringLiteral("--award needs --note TEXT"));
    options.AwardNote = parser.value(Note);
    // Refused before any file is touched: written, the character would be a "?".
    if (const QString lacking = CharactersAFileCannotHold(options.AwardNote); !lacking.isEmpty())
        return Wrong(
            QStringLiteral("--note holds \"%1\", which a character file cannot hold").arg(lacking));
    // The award date is today unless --date is given. A given date must match yyyy-MM-dd and be a
    // real day; otherwise fromString yields an invalid QDate.
    options.AwardDate = QDate::currentDate();
    if (parser.isSet(AwardDate)) {
        options.AwardDate =
            QDate::fromString(parser.value(AwardDate), QStringLiteral("yyyy-MM-dd"));
        if (!options.AwardDate.isValid())
            return Wrong(QStringLiteral("--date needs a date as YYYY-MM-DD, not ") +
                         parser.value(AwardDate));
    }
    // At least one file is needed. Any number is accepted, and a file named twice is passed on as
    // given.
    if (options.Files.isEmpty())
        return Wrong(QStringLiteral("name the character files of the award"));
    options.What = Action::Award;
    options.AwardFiles = options.Files;
    options.Files.clear();
    return options;
}

} // namespace

bool HasOption(const QStringList& arguments)
{
    // Looks only before "--", so "quillex -- -odd.qvx" has no option and opens the window.
    const QStringList words = OptionWords(arguments);
    return std::any_of(words.begin(), words.end(), LooksLikeOption);
}

Options Parse(const QStringList& arguments)
{
    Options options;
    const QStringList words = OptionWords(arguments);
    // Help and version are settled before the parser runs, so an unknown option beside --help does
    // not turn the line into an error.
    if (const std::optional<Action> shown = HelpOrVersion(words)) {
        options.What = *shown;
        return options;
    }

    QCommandLineParser parser;
    // A single-dash word is read as several short flags in a row. None is registered, and Refusal
    // calls any single-dash option unknown.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options may follow files, so "x.qvx --export-pdf out.pdf" parses like the usual order.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QStringList known = {ExportPdf, ExportText,   ExportFoundry, SheetOnly, NotesOnly,
                               Paper,     ExportRoster, Award,         Note,      AwardDate};
    parser.addOptions({{ExportPdf, QString(), QStringLiteral("OUT")},
                       {ExportText, QString(), QStringLiteral("OUT")},
                       {ExportFoundry, QString(), QStringLiteral("OUT")},
                       {SheetOnly, QString()},
                       {NotesOnly, QString()},
                       {Paper, QString(), QStringLiteral("SIZE")},
                       {ExportRoster, QString(), QStringLiteral("OUT")},
                       {Award, QString(), QStringLiteral("AMOUNT")},
                       {Note, QString(), QStringLiteral("TEXT")},
                       {AwardDate, QString(), QStringLiteral("DATE")}});
    // The parser takes the list's first entry as the program name, so it gets the full arguments
    // rather than words. An empty list is given one empty name so that slot exists. The parser
    // itself stops reading options at "--".
    if (!parser.parse(arguments.isEmpty() ? QStringList{QString()} : arguments))
        return Wrong(Refusal(parser, words, known));
    options.Files = parser.positionalArguments();
    if (!HasOption(arguments))
        return options; // the window, with the file to open

    const QStringList pdf = parser.values(ExportPdf);
    const QStringList text = parser.values(ExportText);
    const QStringList foundry = parser.values(ExportFoundry);
    const QStringList roster = parser.values(ExportRoster);
    const QStringList award = parser.values(Award);
    // Counting values also refuses a repeat: "--export-pdf a --export-pdf b" counts 2.
    if (pdf.size() + text.size() + foundry.size() + roster.size() + award.size() > 1)
        return Wrong(QStringLiteral("only one of --export-pdf, --export-text, --export-foundry, "
                                    "--export-roster and --award at a time"));
    if ((parser.isSet(Note) || parser.isSet(AwardDate)) && award.isEmpty())
        return Wrong(QStringLiteral("--note and --date go with --award"));
    // --sheet-only, --notes-only and --paper only shape a PDF export, so roster and award lines
    // refuse them here, before their own checks.
    if (!roster.isEmpty() || !award.isEmpty()) {
        if (parser.isSet(SheetOnly) || parser.isSet(NotesOnly) || parser.isSet(Paper))
            return Wrong(
                QStringLiteral("--sheet-only, --notes-only and --paper go with --export-pdf"));
        return roster.isEmpty() ? ParseAward(parser, options) : ParseRoster(parser, words, options);
    }
    // Options are present but none chooses an action, as in "--sheet-only x.qvx".
    if (pdf.isEmpty() && text.isEmpty() && foundry.isEmpty())
        return Wrong(QStringLiteral("say what to do: --export-pdf, --export-text, "
                                    "--export-foundry, --export-roster or --award"));
    // Exactly one of the three lists holds a value here, so the order of the tests never decides
    // between two.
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

    if (parser.isSet(Paper)) {
        // Matched case-insensitively, so "LETTER" and "a4" both work. Without --paper, Paper stays
        // unset.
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
    // The file count is checked before the PDF-only flags, so a line with both a wrong count and
    // clashing flags reports the count.
    if (options.Files.size() != 1)
        return Wrong(options.Files.isEmpty() ? QStringLiteral("name the character file to export")
                                             : QStringLiteral("one character file at a time"));
    if (sheetOnly && notesOnly)
        return Wrong(QStringLiteral("--sheet-only and --notes-only exclude each other"));
    // options.Paper is set only by --paper above, so here it stands for that option.
    if ((sheetOnly || notesOnly || options.Paper) && action != Action::ExportPdf)
        return Wrong(QStringLiteral("--sheet-only, --notes-only and --paper go with --export-pdf"));
    options.What = action;
    options.Input = options.Files.front();
    options.Files.clear();
    // Both parts are on by default, and each only-flag turns the other part off: --sheet-only
    // gives Sheet true and Notes false.
    options.Sheet = !notesOnly;
    options.Notes = !sheetOnly;
    return options;
}

QString UsageLine()
{
    return QStringLiteral(
        "Usage: Quillex [FILE.qvx] | --export-pdf OUT.pdf [--sheet-only | --notes-only] "
        "[--paper A4|Letter] FILE.qvx | --export-text OUT.md FILE.qvx | "
        "--export-foundry OUT.json FILE.qvx | --export-roster OUT.csv|OUT.md|OUT.pdf DIR | "
        "--award AMOUNT --note TEXT [--date YYYY-MM-DD] FILE.qvx... | --help | --version");
}

QString HelpText()
{
    // The exit statuses listed here are the values of ExitCode; a change to either needs the same
    // change to the other.
    return QStringLiteral(
        "Usage: Quillex [FILE.qvx]\n"
        "       Quillex --export-pdf OUT.pdf [--sheet-only | --notes-only] [--paper A4|Letter] "
        "FILE.qvx\n"
        "       Quillex --export-text OUT.md FILE.qvx\n"
        "       Quillex --export-foundry OUT.json FILE.qvx\n"
        "       Quillex --export-roster OUT.csv|OUT.md|OUT.pdf DIR\n"
        "       Quillex --award AMOUNT --note TEXT [--date YYYY-MM-DD] FILE.qvx...\n"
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
        "  --export-roster OUT the characters of the folder DIR as a roster, one line\n"
        "                      each: CSV (UTF-8), Markdown or a PDF page, by OUT's ending;\n"
        "                      files that cannot be read are listed with the reason\n"
        "  --award AMOUNT      gives AMOUNT experience (-999 to 999) to each FILE, written\n"
        "                      into its experience section; nothing else in a file changes;\n"
        "                      a file that already holds it, or is named twice, gets it once\n"
        "  --note TEXT         the award's note (needed with --award)\n"
        "  --date YYYY-MM-DD   the award's date; today when not given\n"
        "  -h, --help          this text\n"
        "  --version           the version of Quillex\n"
        "\n"
        "Exit status: 0 done, 1 Quillex could not start (no display, no game data),\n"
        "2 wrong command line, 3 the character file cannot be read, 4 it is no character\n"
        "file or is damaged, 5 OUT cannot be written, 6 nothing to write (--notes-only\n"
        "and the character has no notes), 7 --award skipped a file (each skipped file is\n"
        "named on standard error with the reason; the others were written). For\n"
        "--export-roster, 3 means the folder cannot be read.\n");
}

} // namespace CommandLine

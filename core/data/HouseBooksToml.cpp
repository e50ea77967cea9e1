// House books in TOML: a title and arrays of tables, one array per kind of
// entry, read with toml++ into the lines of the text format, so that both
// formats meet one check. Each line remembers the line of the file it comes
// from, for the messages.

#include "data/HouseBooks.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <string_view>

#include <toml++/toml.h>

namespace HouseBooks {

namespace {

using GameData::SectionCount;

// The code a book's marker carries when its TOML names none: Assemble writes "*" and the code as
// four digits before the title. ToToml writes a code line only when the marker's code differs from
// this one, so reading its output back gives the same marker again.
constexpr int DefaultCode = 9000;

// The tables a book may hold, each with the section it fills and its keys.
struct TableKind
{
    // The root key that holds this kind's array of tables, as "merit" holds the [[merit]] tables.
    std::string_view Name;
    int Section; // counted from 0
    // The only keys a table of this kind may hold. KeysKnown refuses any other key, while which of
    // them are required is decided per kind in ReadEntry.
    std::initializer_list<std::string_view> Keys;
};

// Fifteen kinds fill fifteen of the seventeen sections. Sections 1 and 3 have no kind, so a TOML
// book never puts lines in them and Assemble writes only their section ends. Section 15 is listed
// here for its key, but its lines come from ResolvePairs, not from ReadEntry's switch.
const std::array<TableKind, 15>& TableKinds()
{
    static const std::array<TableKind, 15> kinds = {{
        {"clan", 0, {"name", "disciplines", "description", "weakness"}},
        {"nature", 2, {"name", "description"}},
        {"talent", 4, {"name"}},
        {"skill", 5, {"name"}},
        {"knowledge", 6, {"name"}},
        {"secondary_talent", 7, {"name"}},
        {"secondary_skill", 8, {"name"}},
        {"secondary_knowledge", 9, {"name"}},
        {"background", 10, {"name", "description"}},
        {"discipline", 11, {"name", "powers", "description"}},
        {"path", 12, {"name", "description", "sins"}},
        {"merit", 13, {"name", "points", "description"}},
        {"flaw", 14, {"name", "points", "description"}},
        {"exclusion", 15, {"names"}},
        {"virtue_set", 16, {"name", "virtues"}},
    }};
    return kinds;
}

// The keys an inline power table may hold. ReadDiscipline requires level and name; path and
// description may be left out.
constexpr std::array<std::string_view, 4> PowerKeys = {"level", "name", "path", "description"};
// A path lists exactly this many sins, numbered from 10 down to 1, so sins[0] becomes "10: ..."
// and sins[9] becomes "1: ...".
constexpr int PathSinCount = 10;

// toml++ hands keys and strings over as UTF-8 views, which this turns into QStrings. The explicit
// size means the view needs no ending zero byte.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The line the library records for a node, counted from 1. Every message and every entry of
// SourceLines uses it.
int LineOf(const toml::node& node)
{
    return static_cast<int>(node.source().begin.line);
}

// Joins the keys as a message reads them: {"name", "points", "description"} gives "name, points
// and description", and a single key comes back alone. Every caller passes at least one key, which
// takeLast needs.
QString KeyList(std::initializer_list<std::string_view> keys)
{
    QStringList names;
    for (const std::string_view key : keys)
        names.append(Q(key));
    if (names.size() == 1)
        return names[0];
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Where a text in quotes opens and is never closed, read as TOML reads it:
// comments skipped, basic texts with their escapes, literal ones, each on one
// line or between triple quotes. Columns count letters, not bytes.
struct Spot
{
    int Line = 0;
    int Column = 0;
};
// Walks the bytes as TOML reads them. A # outside a text skips to the line's end, and a quote
// opens a text that runs to its matching quote; the start of the first text that never closes is
// returned. step moves one byte and counts a column only at a byte that is not a UTF-8
// continuation byte, so "é" advances the column once.
std::optional<Spot> UnclosedText(QByteArrayView text)
{
    int line = 1;
    int column = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto step = [&] {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
        ++i;
    };
    while (i < n) {
        const char c = text[i];
        if (c == '#') {
            while (i < n && text[i] != '\n')
                step();
            continue;
        }
        if (c != '"' && c != '\'') {
            step();
            continue;
        }
        const Spot start{line, column};
        // Three equal quotes open a multi-line text that may cross line ends, and one quote opens
        // a text that must close on its own line. Two quotes followed by anything else are an
        // empty text, closed by the second quote at once.
        const bool triple = i + 2 < n && text[i + 1] == c && text[i + 2] == c;
        for (int k = 0; k < (triple ? 3 : 1); ++k)
            step();
        bool closed = false;
        while (i < n && !closed) {
            // A one-line text that reaches a line end is unclosed, so its opening spot is returned
            // even if a quote appears on a later line.
            if (!triple && text[i] == '\n')
                return start;
            // In a basic text a backslash takes the next byte with it, so the escaped quotes in
            // "say \"hi\"" do not close the text. Literal texts in single quotes have no escapes.
            if (c == '"' && text[i] == '\\' && i + 1 < n) {
                step();
                step();
            } else if (triple && text[i] == c && i + 2 < n && text[i + 1] == c &&
                       text[i + 2] == c) {
                step();
                step();
                step();
                while (i < n && text[i] == c) // up to two quotes may end the text
                    step();
                closed = true;
            } else if (!triple && text[i] == c) {
                step();
                closed = true;
            } else {
                step();
            }
        }
        // Reaching the end of the file inside a text, of either kind, also counts as unclosed.
        if (!closed)
            return start;
    }
    return std::nullopt;
}

// The library's complaint about the book's syntax, in our words where we know
// a plainer way to say it.
Problem SyntaxProblem(const toml::parse_error& error, QByteArrayView text)
{
    const int line = static_cast<int>(error.source().begin.line);
    if (const std::optional<Spot> open = UnclosedText(text); open && open->Line <= line)
        return Problem{open->Line, QStringLiteral("the text that starts here has no closing quote"),
                       open->Column};
    return Problem{line,
                   QStringLiteral("this is not TOML as a house book is written: %1")
                       .arg(Q(error.description())),
                   static_cast<int>(error.source().begin.column)};
}

// The first line that is not UTF-8, counted from 1; 0 when all are.
int FirstLineNotUtf8(QByteArrayView text)
{
    // Splits at LF only, since ParseToml has already turned every lone CR into LF. Each piece is
    // decoded with a fresh stateless decoder, so a broken sequence cannot spill into the next
    // line; LF never occurs inside a UTF-8 sequence, so no letter is cut. Because start may equal
    // the size, text ending in LF also decodes an empty last piece, which never errs; empty text
    // gives 0.
    int number = 1;
    for (qsizetype start = 0; start <= text.size(); ++number) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(text.sliced(start, end - start));
        if (decoder.hasError())
            return number;
        start = end + 1;
    }
    return 0;
}

// The reading of one file. A fault spoils its entry; the reading goes on with
// the next, so that every fault is found.
class TomlReader
{
public:
    // Both references must outlive the reader: known is only read, and out is written by Run.
    TomlReader(const Known& known, Parsed& out) : Before(known), Out(out) {}

    // ResolvePairs runs only when ReadTop found nothing wrong, so OwnMerits and OwnFlaws are
    // complete when a pair is looked up. Assemble runs only when both steps succeeded, so on any
    // fault Out.Lines and Out.SourceLines stay as ParseToml reset them.
    std::optional<Problem> Run(const toml::table& root)
    {
        ReadTop(root);
        if (!Fault)
            ResolvePairs();
        if (!Fault)
            Assemble();
        // The tables are read by kind, not as they stand: the faults are told in
        // the order of the lines.
        std::stable_sort(Faults.begin(), Faults.end(),
                         [](const Problem& a, const Problem& b) { return a.Line < b.Line; });
        // Once the faults are sorted, Fault becomes the one on the earliest line rather than the
        // first one found. The stable sort keeps two faults of one line in the order they were
        // met.
        if (!Faults.isEmpty())
            Fault = Faults.front();
        // Further takes every fault after the first; with no faults, mid(1) gives an empty list.
        Out.Further = Faults.mid(1);
        return Fault;
    }

private:
    // One line of the text format together with the book line it comes from, so Assemble can fill
    // Out.SourceLines in step with Out.Lines.
    struct Line
    {
        QString Text;
        int At;
    };

    // An [[exclusion]]'s two names as written, with their lines, kept until ResolvePairs replaces
    // them with listed entries.
    struct PairLine
    {
        std::array<QString, 2> Names;
        std::array<int, 2> At;
    };

    // A problem found twice, with the same line and text, is kept once; the column is always 0
    // here. Fault keeps the first problem met until Run sorts the list.
    void Fail(int line, const QString& what)
    {
        const Problem problem{line, what};
        if (!Fault)
            Fault = problem;
        if (!Faults.contains(problem))
            Faults.append(problem);
    }

    // Each root key is handled on its own, and a bad key does not stop the others, so the faults
    // of every table are collected. The checks on the book as a whole run only when no entry
    // failed, so a book with broken entries is not also told that it has no title.
    void ReadTop(const toml::table& root)
    {
        for (auto&& [key, node] : root) {
            const std::string_view name = key.str();
            if (name == "title") {
                TitleLine = LineOf(node);
                if (!node.is_string()) {
                    Fail(TitleLine, QStringLiteral("the title is a text in quotes, like "
                                                   "title = \"Nights of Glass\""));
                    continue;
                }
                // The title is trimmed, so title = "  Nights  " yields the title "Nights". A title
                // of blanks only ends up empty and is refused below.
                Title = Q(node.as_string()->get()).trimmed();
                continue;
            }
            if (name == "code") {
                const auto code = node.value<std::int64_t>();
                // The code must be an integer node whose value lies from 0 to 9999, the four
                // digits a marker holds. code = 12000 or code = "9001" is refused at its line, and
                // Code keeps 9000.
                if (!node.is_integer() || !code || *code < 0 || *code > 9999) {
                    Fail(LineOf(node), QStringLiteral("the code is a number from 0 to "
                                                      "9999, like code = 9001"));
                    continue;
                }
                Code = static_cast<int>(*code);
                continue;
            }
            const TableKind* kind = nullptr;
            for (const TableKind& k : TableKinds()) {
                if (k.Name == name)
                    kind = &k;
            }
            if (!kind) {
                Fail(LineOf(node), UnknownTable(Q(name)));
                continue;
            }
            const toml::array* entries = node.as_array();
            // Only an array of tables is accepted, whether written as [[merit]] blocks or as merit
            // = [ { ... } ]. A single [merit] table or a plain value gets the message about two
            // brackets.
            if (!entries || !entries->is_array_of_tables()) {
                Fail(LineOf(node),
                     QStringLiteral("write each %1 as a table under its own [[%1]] line "
                                    "(two brackets)")
                         .arg(Q(name)));
                continue;
            }
            for (const toml::node& entry : *entries)
                ReadEntry(*kind, *entry.as_table());
        }
        if (Fault)
            return;
        if (TitleLine == 0)
            return Fail(1, QStringLiteral("the book has no title; begin it with a line like "
                                          "title = \"Nights of Glass\""));
        if (Title.isEmpty())
            return Fail(TitleLine, QStringLiteral("the title is empty"));
        // An exclusion alone counts as an entry: its names wait in PairLines, and section 15 is
        // still empty at this point.
        bool any = !PairLines.isEmpty();
        for (const QList<Line>& section : Sections)
            any = any || !section.isEmpty();
        if (!any)
            Fail(TitleLine, QStringLiteral("the book has no entries; add at least one, like a "
                                           "[[merit]] table"));
    }

    // Lists every kind in TableKinds order, as "[[clan]], [[nature]], ...", so the message shows
    // what the key could have been.
    QString UnknownTable(const QString& name) const
    {
        QStringList kinds;
        for (const TableKind& k : TableKinds())
            kinds.append(QStringLiteral("[[%1]]").arg(Q(k.Name)));
        return QStringLiteral("\"%1\" is not part of a house book; a book has a title and the "
                              "tables %2")
            .arg(Quotable(name), kinds.join(QStringLiteral(", ")));
    }

    // Every key of table is one of keys.
    bool KeysKnown(const toml::table& table, const QString& what,
                   std::initializer_list<std::string_view> keys)
    {
        // Stops at the first unknown key, so a table with two stray keys is reported once, at the
        // first one met.
        for (auto&& [key, node] : table) {
            if (std::find(keys.begin(), keys.end(), key.str()) == keys.end()) {
                Fail(LineOf(node), QStringLiteral("\"%1\" is not a key of %2; its keys are %3")
                                       .arg(Quotable(Q(key.str())), what, KeyList(keys)));
                return false;
            }
        }
        return true;
    }

    // A text value; a multi-line text becomes one line.
    bool Text(const toml::table& table, std::string_view key, const QString& what, Line& out,
              bool required = true)
    {
        // A missing optional key returns false without a fault. Callers tell that case from a bad
        // value by comparing Faults.size() with an earlier count.
        const toml::node* node = table.get(key);
        if (!node) {
            if (required)
                Fail(LineOf(table), QStringLiteral("%1 has no \"%2\"").arg(what, Q(key)));
            return false;
        }
        if (!node->is_string()) {
            Fail(LineOf(*node), QStringLiteral("\"%1\" of %2 is a text in quotes, like %1 = "
                                               "\"...\"")
                                    .arg(Q(key), what));
            return false;
        }
        QString text = Q(node->as_string()->get());
        if (text.contains(u'\n')) {
            // CR LF is replaced before LF, so a line break in a multi-line text becomes one space,
            // not two: "a\r\nb" gives "a b". The text is then trimmed; an empty result is allowed
            // here and is judged by the caller.
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            text.replace(u'\n', u' ');
        }
        out = {text.trimmed(), LineOf(*node)};
        return true;
    }

    bool Number(const toml::table& table, std::string_view key, const QString& what, int low,
                int high, Line& out)
    {
        const toml::node* node = table.get(key);
        if (!node) {
            Fail(LineOf(table), QStringLiteral("%1 has no \"%2\"").arg(what, Q(key)));
            return false;
        }
        const auto value = node->value<std::int64_t>();
        if (!node->is_integer() || !value || *value < low || *value > high) {
            Fail(LineOf(*node), QStringLiteral("\"%1\" of %2 is a whole number from %3 to %4")
                                    .arg(Q(key), what)
                                    .arg(low)
                                    .arg(high));
            return false;
        }
        // The value is kept as decimal text for the entry's line, so points = 2 gives "2". points
        // = 12, checked against a range of 0 to 9, is refused at the value's line.
        out = {QString::number(*value), LineOf(*node)};
        return true;
    }

    // An array of exactly count texts.
    bool Texts(const toml::table& table, std::string_view key, const QString& what, int count,
               const QString& example, QList<Line>& out)
    {
        const toml::node* node = table.get(key);
        if (!node) {
            Fail(LineOf(table), QStringLiteral("%1 has no \"%2\"").arg(what, Q(key)));
            return false;
        }
        const toml::array* items = node->as_array();
        const QString shape = QStringLiteral("\"%1\" of %2 is a list of %3 texts, like %4")
                                  .arg(Q(key), what)
                                  .arg(count)
                                  .arg(example);
        // The list must hold exactly count items, and each item must be a text. Either mistake
        // gets the same message with its example, at the list's line or the item's. Items are
        // trimmed one by one.
        if (!items || static_cast<int>(items->size()) != count) {
            Fail(LineOf(*node), shape);
            return false;
        }
        out.clear();
        for (const toml::node& item : *items) {
            if (!item.is_string()) {
                Fail(LineOf(item), shape);
                return false;
            }
            out.append({Q(item.as_string()->get()).trimmed(), LineOf(item)});
        }
        return true;
    }

    void ReadEntry(const TableKind& kind, const toml::table& table)
    {
        // Counted so that the optional keys read later, which return false without a fault when
        // absent, can be told from keys that failed.
        const qsizetype faultsBefore = Faults.size();
        const QString what = QStringLiteral("a [[%1]]").arg(Q(kind.Name));
        if (!KeysKnown(table, what, kind.Keys))
            return;
        QList<Line>& lines = Sections[static_cast<std::size_t>(kind.Section)];
        // An exclusion's names cannot be looked up yet, since this book's own merits and flaws may
        // come in later tables. They wait in PairLines for ResolvePairs.
        if (kind.Section == 15) {
            QList<Line> names;
            if (Texts(table, "names", what, 2,
                      QStringLiteral("names = [\"Iron Will\", "
                                     "\"Nightmares\"]"),
                      names))
                PairLines.append({{names[0].Text, names[1].Text}, {names[0].At, names[1].At}});
            return;
        }
        Line name;
        if (!Text(table, "name", what, name))
            return;
        // A name of blanks only is empty after trimming and is refused, so no entry starts with an
        // empty line.
        if (name.Text.isEmpty()) {
            Fail(name.At, QStringLiteral("the name of %1 is empty; write it between the quotes, "
                                         "like name = \"Iron Will\"")
                              .arg(what));
            return;
        }
        const QString named =
            QStringLiteral("the [[%1]] \"%2\"").arg(Q(kind.Name), Quotable(name.Text));
        switch (kind.Section) {
        case 0: {
            QList<Line> disciplines;
            Line description, weakness;
            if (!Texts(table, "disciplines", named, 3,
                       QStringLiteral("disciplines = [\"Auspex\", \"Fortitude\", \"Presence\"]"),
                       disciplines) ||
                !Text(table, "description", named, description) ||
                !Text(table, "weakness", named, weakness))
                return;
            // A clan takes six lines in this order: its name, its three disciplines, its
            // description and its weakness. ToToml reads a clan back as the same six lines, and
            // all four keys are required.
            lines << name << disciplines << description << weakness;
            return;
        }
        case 11:
            ReadDiscipline(table, name, named, lines);
            return;
        case 12: {
            Line description;
            QList<Line> sins;
            if (!Text(table, "description", named, description) ||
                !Texts(table, "sins", named, PathSinCount,
                       QStringLiteral("sins = [\"...\", ...], from the rating 10 down to 1"), sins))
                return;
            // A path takes twelve lines: its name, its description and the ten sins numbered from
            // the top. sins = ["Turning a guest away", ...] gives "10: Turning a guest away" first
            // and ends with "1: ...".
            lines << name << description;
            for (int i = 0; i < PathSinCount; ++i)
                lines.append(
                    {QStringLiteral("%1: %2").arg(PathSinCount - i).arg(sins[i].Text), sins[i].At});
            return;
        }
        case 13:
        case 14: {
            Line points, description;
            // Points from 0 to 9 are one digit, so every merit or flaw line ends in a blank, the
            // digit and ")". Resolve and ToToml strip or read these four letters by position:
            // "Steady Hands" with points = 1 becomes "Steady Hands (1)".
            if (!Number(table, "points", named, 0, 9, points))
                return;
            const bool described = Text(table, "description", named, description, false);
            // A description that is present but is not a text is a fault. The fault count shows it
            // even though Text returned false, as it does for an absent key.
            if (Faults.size() > faultsBefore)
                return;
            const QString entry = QStringLiteral("%1 (%2)").arg(name.Text, points.Text);
            lines.append({entry, name.At});
            // The description is keyed by the whole entry with its points, as the pick list shows
            // it; an empty description is not stored.
            if (described && !description.Text.isEmpty())
                Out.Descriptions.insert(entry, description.Text);
            (kind.Section == 13 ? OwnMerits : OwnFlaws).append(entry);
            return;
        }
        case 16: {
            QList<Line> virtues;
            if (!Texts(table, "virtues", named, 3,
                       QStringLiteral("virtues = [\"Conviction\", \"Instinct\", \"Courage\"]"),
                       virtues))
                return;
            // A virtue set becomes one line, such as "Hearth (Conscience, Self-Control &
            // Courage)", the shape ToToml's pattern splits back into a name and three virtues.
            lines.append({QStringLiteral("%1 (%2, %3 & %4)")
                              .arg(name.Text, virtues[0].Text, virtues[1].Text, virtues[2].Text),
                          name.At});
            return;
        }
        default: {
            // Natures and backgrounds may say what they are; abilities take a name only.
            Line description;
            // Abilities have only the name key, so KeysKnown has already refused a description on
            // them, and Text finds none.
            const bool described = Text(table, "description", named, description, false);
            if (Fault)
                return;
            lines.append(name);
            // Natures and backgrounds are described under their bare name, since their pick-list
            // entry is the name itself.
            if (described && !description.Text.isEmpty())
                Out.Descriptions.insert(name.Text, description.Text);
            return;
        }
        }
    }

    void ReadDiscipline(const toml::table& table, const Line& name, const QString& named,
                        QList<Line>& lines)
    {
        const qsizetype faultsBefore = Faults.size();
        const toml::node* node = table.get("powers");
        if (!node)
            return Fail(LineOf(table), QStringLiteral("%1 has no \"powers\"").arg(named));
        const toml::array* powers = node->as_array();
        const QString shape =
            QStringLiteral("\"powers\" of %1 is a list of powers, like powers = [ { level = 1, "
                           "name = \"Glass Sight\" } ]")
                .arg(named);
        // The powers must form a non-empty list of tables, written inline or as
        // [[discipline.powers]] blocks. A discipline with no powers is refused.
        if (!powers || powers->empty() || !powers->is_array_of_tables())
            return Fail(LineOf(*node), shape);
        Line description;
        const bool described = Text(table, "description", named, description, false);
        if (Fault)
            return;
        // The discipline's name line comes first, and each power's line follows it, as the text
        // format lists them.
        lines.append(name);
        if (described && !description.Text.isEmpty())
            Out.Descriptions.insert(name.Text, description.Text);
        for (const toml::node& item : *powers) {
            const toml::table& power = *item.as_table();
            const QString what = QStringLiteral("a power of %1").arg(named);
            Line level, powerName, path, description;
            // The four power keys are checked first, then a level from 1 to MaxPowerLevel and a
            // name are required. The first bad power ends the reading of the discipline.
            if (!KeysKnown(power, what, {PowerKeys[0], PowerKeys[1], PowerKeys[2], PowerKeys[3]}) ||
                !Number(power, "level", what, 1, MaxPowerLevel, level) ||
                !Text(power, "name", what, powerName))
                return;
            const bool onPath = Text(power, "path", what, path, false);
            const bool described = Text(power, "description", what, description, false);
            if (Faults.size() > faultsBefore)
                return;
            // A power becomes "level: name", with its path added in parentheses when given. Level
            // 1 with the name "Glass Sight" gives "1: Glass Sight", which is also the key its
            // description is stored under.
            QString text = QStringLiteral("%1: %2").arg(level.Text, powerName.Text);
            if (onPath)
                text += QStringLiteral(" (%1)").arg(path.Text);
            lines.append({text, powerName.At});
            if (described && !description.Text.isEmpty())
                Out.Descriptions.insert(text, description.Text);
        }
    }

    // The listed entry a pair's name means: with or without its points, in any
    // case; empty when none.
    QString Resolve(const QString& name, bool& isMerit) const
    {
        const QString key = name.toLower();
        // A name that ends in ")" with a blank four letters from the end is taken as written with
        // points. "iron will (2)" has a blank at index 9 of its 13 letters; "iron will" has none.
        const bool withPoints = key.endsWith(u')') && key.size() > 4 && key[key.size() - 4] == u' ';
        // This book's own entries are searched first, matching with or without their last four
        // letters. Known entries come next, by their lower-case key: looked up directly when
        // points were written, or else any key exactly four letters longer that starts with the
        // name and ends in ")", so "nightmares" finds "nightmares (1)".
        auto find = [&](const QHash<QString, QString>& known, const QStringList& own) {
            for (const QString& entry : own) {
                const QString lower = entry.toLower();
                if (lower == key || (!withPoints && lower.first(lower.size() - 4) == key))
                    return entry;
            }
            if (withPoints)
                return known.value(key);
            for (auto it = known.cbegin(); it != known.cend(); ++it) {
                if (it.key().size() == key.size() + 4 && it.key().startsWith(key) &&
                    it.key().endsWith(u')'))
                    return it.value();
            }
            return QString();
        };
        // Merits are searched before flaws, and isMerit tells which list gave the answer. A name
        // found in neither gives an empty result.
        QString entry = find(Before.Merits, OwnMerits);
        isMerit = !entry.isEmpty();
        if (entry.isEmpty())
            entry = find(Before.Flaws, OwnFlaws);
        return entry;
    }

    // A pair is written without order: the merit goes first, as the sheet
    // reads it.
    void ResolvePairs()
    {
        // Each name is replaced by the entry in its listed spelling. The first name found nowhere
        // ends the resolving with one fault at its line.
        for (PairLine& pair : PairLines) {
            std::array<bool, 2> merit{};
            for (int i = 0; i < 2; ++i) {
                const QString entry = Resolve(pair.Names[i], merit[i]);
                if (entry.isEmpty())
                    return Fail(pair.At[i],
                                QStringLiteral("\"%1\" is neither a merit nor a flaw of the "
                                               "shipped data, of an installed book or of this "
                                               "one")
                                    .arg(Quotable(pair.Names[i])));
                pair.Names[i] = entry;
            }
            // Only a flaw written before a merit is swapped, with its line. Two merits or two
            // flaws keep the order they were written in.
            if (!merit[0] && merit[1]) {
                std::swap(pair.Names[0], pair.Names[1]);
                std::swap(pair.At[0], pair.At[1]);
            }
            // Each pair adds two consecutive lines to section 15, which ToToml reads back two at a
            // time.
            QList<Line>& lines = Sections[15];
            lines.append({pair.Names[0], pair.At[0]});
            lines.append({pair.Names[1], pair.At[1]});
        }
    }

    void Assemble()
    {
        // Code 42 and the title "Nights of Glass" give the marker "*0042Nights of Glass".
        const QString marker = QStringLiteral("*%1").arg(Code, 4, 10, QChar(u'0')) + Title;
        for (int s = 0; s < SectionCount; ++s) {
            const QList<Line>& lines = Sections[static_cast<std::size_t>(s)];
            // A marker opens only a non-empty section whose GameData::Sections entry has Markers
            // set. Every section, empty or not, still ends with the section end line, so the lines
            // hold all SectionCount sections in order.
            if (!lines.isEmpty() && GameData::Sections[static_cast<std::size_t>(s)].Markers) {
                Out.Lines.append(marker);
                // Every append to Out.Lines is matched by one to Out.SourceLines, which keeps the
                // two lists the same length for Check. A marker points at the title's line; a
                // section end points at the section's last line, or at the title's line when the
                // section is empty.
                Out.SourceLines.append(TitleLine);
            }
            for (const Line& line : lines) {
                Out.Lines.append(line.Text);
                Out.SourceLines.append(line.At);
            }
            Out.Lines.append(GameData::SectionEnd.toString());
            Out.SourceLines.append(lines.isEmpty() ? TitleLine : lines.last().At);
        }
    }

    // The names from the shipped data and from the books accepted before this one; used here only
    // to resolve pairs.
    const Known& Before;
    Parsed& Out;
    std::optional<Problem> Fault; // the first of Faults
    QList<Problem> Faults;
    QString Title;
    int TitleLine = 0;
    // Replaced by the book's code key when that key is valid.
    int Code = DefaultCode;
    // Indexed by section number; section 15 is filled only by ResolvePairs.
    std::array<QList<Line>, SectionCount> Sections;
    QList<PairLine> PairLines;
    // This book's merits, with their points, in reading order.
    QStringList OwnMerits;
    QStringList OwnFlaws;
};

// A TOML basic string.
QString Quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out + u'"';
}

QString QuotedList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& item : items)
        quoted.append(Quoted(item));
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

// Whether lines are a path's ten sins, "10: ..." down to "1: ...".
bool SinsOf(const QStringList& lines, QStringList& sins)
{
    sins.clear();
    // Line i must start with the number 10 − i, a colon and a blank, and what follows becomes
    // sins[i]: "10: Lying" gives "Lying". The first line out of place ends the check with false.
    for (int i = 0; i < lines.size(); ++i) {
        const QString prefix = QStringLiteral("%1: ").arg(PathSinCount - i);
        if (!lines[i].startsWith(prefix))
            return false;
        sins.append(lines[i].mid(prefix.size()));
    }
    return true;
}

// Where TOML has a letter outside the ASCII range that is in no string and no
// comment, which no TOML allows; nothing when there is none. The parser is not
// handed such text: on some of it the library's own tables fail.
struct StrayPlace
{
    int Line = 1;
    int Column = 1;
};

std::optional<StrayPlace> StrayLetter(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    enum class In
    {
        Nothing,
        Comment,
        Basic,
        Literal,
        MultiBasic,
        MultiLiteral
    };
    // Tracks whether the byte at hand lies outside everything, in a comment, or in one of the four
    // kinds of TOML text. A byte of 0x80 or more is a fault only outside all of them, since TOML
    // allows such letters only in texts and comments.
    In in = In::Nothing;
    StrayPlace at;
    const auto ahead = [&](qsizetype i, const char* three) {
        return i + 3 <= text.size() && text.sliced(i, 3) == QByteArrayView(three);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A line end closes a comment and a one-line text, while multi-line texts go on; the
        // column starts again at 1.
        if (c == '\n') {
            ++at.Line;
            at.Column = 1;
            if (in == In::Comment || in == In::Basic || in == In::Literal)
                in = In::Nothing; // an unclosed string is the parser's to report
            continue;
        }
        switch (in) {
        case In::Nothing:
            if (static_cast<unsigned char>(c) >= 0x80)
                return at;
            if (c == '#') {
                in = In::Comment;
            } else if (c == '"') {
                in = ahead(i, "\"\"\"") ? In::MultiBasic : In::Basic;
                // i moves past the other two quotes of an opening triple, so they are not read as
                // its closing.
                i += in == In::MultiBasic ? 2 : 0;
            } else if (c == '\'') {
                in = ahead(i, "'''") ? In::MultiLiteral : In::Literal;
                i += in == In::MultiLiteral ? 2 : 0;
            }
            break;
        case In::Comment:
            break;
        case In::Basic:
        case In::MultiBasic:
            if (c == '\\') {
                ++i; // an escaped letter, whatever it is
            } else if (in == In::Basic && c == '"') {
                in = In::Nothing;
            } else if (in == In::MultiBasic && ahead(i, "\"\"\"")) {
                in = In::Nothing;
                i += 2;
            }
            break;
        case In::Literal:
            if (c == '\'')
                in = In::Nothing;
            break;
        case In::MultiLiteral:
            if (ahead(i, "'''")) {
                in = In::Nothing;
                i += 2;
            }
            break;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++at.Column; // one more letter, counted at its first byte
    }
    return std::nullopt;
}

} // namespace

std::optional<Problem> ParseToml(QByteArrayView bytes, const Known& known, Parsed& out)
{
    // out is cleared first, so nothing from an earlier book stays behind on failure.
    out = {};
    if (auto problem = TakeFileBytes(bytes))
        return problem;
    // Old Mac files end their lines with a lone CR, which TOML does not take.
    QByteArray text = bytes.toByteArray();
    // A lone CR becomes LF in place, leaving the length and every other byte as they were: "a\rb"
    // becomes "a\nb", while CR LF is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            text[i] = '\n';
    }
    // Checked before any decoding, so the QString::fromUtf8 below only sees valid UTF-8, and the
    // message names the first bad line.
    if (const int line = FirstLineNotUtf8(text))
        return Problem{line, NotUtf8()};
    // First the book's shape, with every letter beyond ASCII written as a plain
    // one (lines and columns stay where they are): only a book whose shape is
    // TOML, and whose other letters all stand in strings and comments, reaches
    // the parser as it is.
    const bool plain = std::all_of(text.cbegin(), text.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!plain) {
        QByteArray shape;
        // Each letter beyond ASCII is written as one "x". A letter outside the basic plane, which
        // takes two UTF-16 units, also gives one "x", because its low half is skipped. So name =
        // "Café" is parsed as name = "Cafx", with the same lines and with columns counted in
        // letters.
        for (const QChar c : QString::fromUtf8(text)) {
            if (c.isLowSurrogate())
                continue;
            shape += c.unicode() < 0x80 ? char(c.unicode()) : 'x';
        }
        // Only a failure of this parse matters; its result is thrown away.
        try {
            (void)toml::parse(std::string_view(shape.constData(), std::size_t(shape.size())));
        } catch (const toml::parse_error& error) {
            // The error is matched against the real text, whose lines are those of the parsed
            // shape, since the line ends are kept.
            return SyntaxProblem(error, text);
        }
        // The shape parsed, so what remains is a letter beyond ASCII where TOML allows none. naé =
        // 1 is read as nax = 1 and passes above, and it is reported here at its line and column.
        if (const std::optional<StrayPlace> stray = StrayLetter(text))
            return Problem{stray->Line,
                           QStringLiteral("this is not TOML as a house book is written: a letter "
                                          "outside quotes and comments must be a plain ASCII one"),
                           stray->Column};
    }
    toml::table root;
    try {
        root =
            toml::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    } catch (const toml::parse_error& error) {
        return SyntaxProblem(error, text);
    }
    return TomlReader(known, out).Run(root);
}

QString ToToml(const QStringList& lines, QString& error)
{
    error.clear();
    QString title;
    int code = DefaultCode;
    // The title and code come from the markers. Every marker must name the same title, compared
    // without case, and the code of the last marker is kept: the letters 1 to 4 of "*9001..." give
    // 9001.
    for (const QString& line : lines) {
        if (!GameData::IsMarker(line))
            continue;
        const QString t = GameData::MarkerTitle(line);
        if (!title.isEmpty() && t.compare(title, Qt::CaseInsensitive) != 0) {
            error = QStringLiteral("the file holds the books \"%1\" and \"%2\"; a TOML book has "
                                   "one title, so split the file first")
                        .arg(title, t);
            return {};
        }
        title = t;
        code = line.mid(1, 4).toInt();
    }
    QString text = QStringLiteral("title = %1\n").arg(Quoted(title));
    // The default code is left out, and ParseToml sets it again when the output is read back.
    if (code != DefaultCode)
        text += QStringLiteral("code = %1\n").arg(code, 4, 10, QChar(u'0'));

    // The sections one by one; markers are dropped, the title says it all.
    QList<QStringList> sections(SectionCount);
    // Lines are sorted into sections by counting section end lines. Marker lines are left out, and
    // anything after the last section's end is ignored.
    int s = 0;
    for (const QString& line : lines) {
        if (line == GameData::SectionEnd) {
            if (++s >= SectionCount)
                break;
        } else if (!GameData::IsMarker(line)) {
            sections[s].append(line);
        }
    }
    // The table name a section's entries are written under, found by searching TableKinds for the
    // section number.
    const auto tableOf = [](int section) {
        for (const TableKind& k : TableKinds()) {
            if (k.Section == section)
                return Q(k.Name);
        }
        return QString();
    };
    // Matches "Hearth (Conscience, Self-Control & Courage)": a name with at least one non-blank
    // letter, then three virtues split by ", " and " & ", none holding a comma, an ampersand or a
    // parenthesis. The pattern is compiled once.
    static const QRegularExpression virtueSet(
        QStringLiteral("^(.*\\S.*) \\(([^,&()]+), ([^,&()]+) & ([^,&()]+)\\)$"));
    for (s = 0; s < SectionCount; ++s) {
        const QStringList& in = sections[s];
        const QString header = QStringLiteral("\n[[%1]]\n").arg(tableOf(s));
        qsizetype i = 0;
        while (i < in.size()) {
            switch (s) {
            case 0:
                // A clan spans six lines, as ReadEntry writes them; value gives an empty text for
                // a line past the end.
                text += header + QStringLiteral("name = %1\ndisciplines = %2\ndescription = "
                                                "%3\nweakness = %4\n")
                                     .arg(Quoted(in[i]), QuotedList(in.mid(i + 1, 3)),
                                          Quoted(in.value(i + 4)), Quoted(in.value(i + 5)));
                i += 6;
                break;
            case 11: {
                text += header + QStringLiteral("name = %1\npowers = [\n").arg(Quoted(in[i]));
                // The powers are the lines after the name for which GameData::LeadingInteger gives
                // a non-zero value, so the next discipline's name ends the list. Each power is
                // split at its first ": " into level and name: "2: Pall of Fear" gives level = 2
                // and name = "Pall of Fear".
                for (++i; i < in.size() && GameData::LeadingInteger(in[i]) != 0; ++i) {
                    const qsizetype colon = in[i].indexOf(QStringLiteral(": "));
                    text += QStringLiteral("  { level = %1, name = %2 },\n")
                                .arg(in[i].left(colon).toInt())
                                .arg(Quoted(in[i].mid(colon + 2)));
                }
                text += QStringLiteral("]\n");
                break;
            }
            case 12: {
                QStringList sins;
                // A path's ten sins follow its name and description. If they are not numbered 10
                // down to 1, the conversion stops with error set and an empty result.
                if (!SinsOf(in.mid(i + 2, PathSinCount), sins)) {
                    error = QStringLiteral("the path \"%1\" does not list its ten sins as "
                                           "\"10: ...\" down to \"1: ...\", which a TOML book "
                                           "needs")
                                .arg(in[i]);
                    return {};
                }
                text += header + QStringLiteral("name = %1\ndescription = %2\nsins = [\n")
                                     .arg(Quoted(in[i]), Quoted(in.value(i + 1)));
                for (const QString& sin : std::as_const(sins))
                    text += QStringLiteral("  %1,\n").arg(Quoted(sin));
                text += QStringLiteral("]\n");
                // Name, description and ten sins, so the next path starts twelve lines on.
                i += 2 + PathSinCount;
                break;
            }
            case 13:
            case 14:
                // The name drops the last four letters, and the points are the letter two from the
                // end: "Steady Hands (1)" gives the name "Steady Hands" and points = 1, which
                // holds for points of one digit.
                text += header + QStringLiteral("name = %1\npoints = %2\n")
                                     .arg(Quoted(in[i].first(in[i].size() - 4)))
                                     .arg(in[i][in[i].size() - 2]);
                ++i;
                break;
            case 15:
                // An exclusion spans two lines, the two entries with their points, written out as
                // names = [...]. ParseToml accepts names written with points.
                text += header + QStringLiteral("names = %1\n").arg(QuotedList(in.mid(i, 2)));
                i += 2;
                break;
            case 16: {
                const QRegularExpressionMatch m = virtueSet.match(in[i]);
                text +=
                    header + QStringLiteral("name = %1\nvirtues = %2\n")
                                 .arg(Quoted(m.captured(1)),
                                      QuotedList({m.captured(2), m.captured(3), m.captured(4)}));
                ++i;
                break;
            }
            default:
                // Natures, backgrounds and abilities are written by name only. Descriptions are
                // not part of the lines, so they do not appear in the output.
                text += header + QStringLiteral("name = %1\n").arg(Quoted(in[i]));
                ++i;
                break;
            }
        }
    }
    return text;
}

QString TomlSkeleton(const QString& title)
{
    // The title goes through Quoted, so a title holding a quote or a backslash stays a valid TOML
    // text. The skeleton sets no code, so it gets the default code when read.
    return QStringLiteral(
               "# A house book for Quillex. Lines starting with # are comments.\n"
               "# Each [[...]] line starts one entry; keep the tables you need and\n"
               "# remove the others. The guide's chapter on house books lists every key.\n"
               "\n"
               "title = %1\n"
               "\n"
               "[[clan]]\n"
               "name = \"Lamia\"\n"
               "disciplines = [\"Deimos\", \"Fortitude\", \"Potence\"]\n"
               "description = \"Guardians of an old cult, kept apart from the other clans.\"\n"
               "weakness = \"Their touch carries a wasting sickness to mortals.\"\n"
               "\n"
               "[[discipline]]\n"
               "name = \"Deimos\"\n"
               "description = \"The art of fear, passed down by the Lamia.\"\n"
               "powers = [\n"
               "  { level = 1, name = \"Dread Gaze\", description = \"A look that makes a "
               "mortal step back.\" },\n"
               "  { level = 2, name = \"Pall of Fear\" },\n"
               "]\n"
               "\n"
               "[[path]]\n"
               "name = \"Path of the Hearth\"\n"
               "description = \"A road of hospitality: the guest is sacred, the home "
               "defended.\"\n"
               "# The ten sins, from the rating 10 down to 1.\n"
               "sins = [\n"
               "  \"Turning a guest away\", \"Speaking ill of a host\", \"Lying to a guest\",\n"
               "  \"Stealing from a host\", \"Feeding on a guest\", \"Leaving a home "
               "undefended\",\n"
               "  \"Harming a guest\", \"Burning a home\", \"Killing a host\", \"Killing a "
               "guest\",\n"
               "]\n"
               "\n"
               "[[nature]]\n"
               "name = \"Wayfarer\"\n"
               "description = \"Never stays long anywhere. Regains Willpower on reaching a "
               "new place.\"\n"
               "\n"
               "[[talent]]\n"
               "name = \"Storytelling\"\n"
               "\n"
               "[[skill]]\n"
               "name = \"Falconry\"\n"
               "\n"
               "[[knowledge]]\n"
               "name = \"Local Lore\"\n"
               "\n"
               "[[background]]\n"
               "name = \"Library\"\n"
               "description = \"Books and papers to research in, kept at the haven.\"\n"
               "\n"
               "[[merit]]\n"
               "name = \"Steady Hands\"\n"
               "points = 1\n"
               "description = \"Fine work never trembles, even under fire.\"\n"
               "\n"
               "[[flaw]]\n"
               "name = \"Shaky Hands\"\n"
               "points = 1\n"
               "description = \"Fine work is two dice harder.\"\n"
               "\n"
               "# A merit and a flaw a character may not have together.\n"
               "[[exclusion]]\n"
               "names = [\"Steady Hands\", \"Shaky Hands\"]\n"
               "\n"
               "[[virtue_set]]\n"
               "name = \"Hearth\"\n"
               "virtues = [\"Conscience\", \"Self-Control\", \"Courage\"]\n")
        .arg(Quoted(title));
}

} // namespace HouseBooks

namespace HouseBooks {

namespace {

// The lines of bytes, a leading byte-order mark dropped, line ends of any kind.
QList<QByteArrayView> RawLines(QByteArrayView bytes)
{
    // A CR or an LF each ends a line, so CR LF leaves an empty line between: "a\r\nb" gives "a",
    // "" and "b", and both callers pass over empty lines. A final line end adds no empty line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines.append(bytes.sliced(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The trimmed line must start with key and, after any blanks, go on with "=". "  title = \"X\""
// matches, while "titles = 1" and "title.x = 1" do not.
bool IsTomlKeyLine(QByteArrayView line, std::string_view key)
{
    const QByteArray trimmed = line.toByteArray().trimmed();
    if (!trimmed.startsWith(QByteArrayView(key.data(), qsizetype(key.size()))))
        return false;
    return trimmed.mid(qsizetype(key.size())).trimmed().startsWith('=');
}

} // namespace

// The first line that is neither blank nor a comment decides: a title or code key, or a "[[" table
// line, means TOML. An empty file, or one of only blanks and comments, is not TOML.
bool LooksLikeToml(QByteArrayView bytes)
{
    for (const QByteArrayView line : RawLines(bytes)) {
        const QByteArray trimmed = line.toByteArray().trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        return IsTomlKeyLine(trimmed, "title") || IsTomlKeyLine(trimmed, "code") ||
               trimmed.startsWith("[[");
    }
    return false;
}

QStringList TitlesOf(const QString& fileName, QByteArrayView bytes)
{
    QStringList titles;
    if (fileName.endsWith(QStringLiteral(".toml"), Qt::CaseInsensitive)) {
        // The title's line read alone, so that a mistake elsewhere leaves it known.
        for (const QByteArrayView line : RawLines(bytes)) {
            if (!IsTomlKeyLine(line, "title"))
                continue;
            // The line is parsed alone. A title written on one line gives its trimmed text, while
            // a line that does not parse alone, or a title that is not a text, gives none. The
            // search stops at the first title line either way.
            try {
                const toml::table table =
                    toml::parse(std::string_view(line.data(), std::size_t(line.size())));
                if (const auto title = table["title"].value<std::string>())
                    titles.append(Q(*title).trimmed());
            } catch (const toml::parse_error&) {
            }
            break;
        }
    } else {
        QStringList lines;
        // SplitLines gives no problem on success, so markers are read only from a text file that
        // splits cleanly. The titles are trimmed and kept once each, compared without case, in
        // their first spelling.
        if (!SplitLines(bytes, lines)) {
            for (const QString& line : std::as_const(lines)) {
                if (!GameData::IsMarker(line))
                    continue;
                const QString title = GameData::MarkerTitle(line).trimmed();
                if (!title.isEmpty() && !titles.contains(title, Qt::CaseInsensitive))
                    titles.append(title);
            }
        }
    }
    // A TOML title of blanks only is trimmed to an empty text and removed here.
    titles.removeAll(QString());
    return titles;
}

} // namespace HouseBooks

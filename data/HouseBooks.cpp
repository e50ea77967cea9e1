/*
 * Reads house books, text files that add entries to the shipped game data, checks each one and
 * splices the accepted ones into the shipped lines. ReadFolder collects the .txt files in name
 * order for ReadFiles, which decodes each file with SplitLines, runs a Checker against a shared
 * Known and, on success, adds the file's titles, clans, paths, merits and flaws to it. Known thus
 * grows from file to file, so each book is checked against the shipped data and every book
 * accepted before it. Rejected files land in Skipped with a Problem naming the line; Merge appends
 * each accepted book's entries to the matching shipped section.
 */
#include "data/HouseBooks.h"

#include "data/GameData.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <array>

namespace HouseBooks {

using GameData::IsMarker;
using GameData::SectionCount;
using GameData::SectionEnd;

namespace {

// This is the source stored for every shipped title; it is shown when a book's title clashes with
// one of them.
const QString ShippedSource = QStringLiteral("the shipped data");

// Section numbers, counted from 0.
enum Section : int
{
    Clans = 0,
    Generations = 1,
    BasicAbilities = 3,
    Talents = 4,
    Disciplines = 11,
    Paths = 12,
    Merits = 13,
    Flaws = 14,
    Exclusions = 15,
    VirtueSets = 16,
};

QString SectionName(int s)
{
    // Users see sections numbered from 1, so index 4 is shown as "section 5", with its name taken
    // from GameData::Sections.
    return QStringLiteral("section %1 (%2)")
        .arg(s + 1)
        .arg(QString::fromUtf16(GameData::Sections[s].Name));
}

// The example of each kind of one-line entry, for the messages.
QString EntryExample(int s)
{
    switch (s) {
    case Merits:
        return QStringLiteral("a merit needs its points in parentheses, like \"Iron Will (3)\"");
    case Flaws:
        return QStringLiteral("a flaw needs its points in parentheses, like \"Nightmares (1)\"");
    default:
        return {};
    }
}

const QRegularExpression& PowerPattern()
{
    // The level is one or two digits and cannot start with 0, so "0: X" and "100: X" fail here,
    // and the name after ": " must hold a non-blank character. The real upper limit is checked
    // separately against MaxPowerLevel.
    static const QRegularExpression re(QStringLiteral("^([1-9][0-9]?): (.*\\S.*)$"));
    return re;
}

const QRegularExpression& VirtueSetPattern()
{
    // The set's name must hold a non-blank character and is followed by a blank and parentheses
    // holding three names separated by ", " and " & ". None of the three may contain a comma, an
    // ampersand or a parenthesis, which keeps the separators unambiguous.
    static const QRegularExpression re(
        QStringLiteral("^(.*\\S.*) \\(([^,&()]+), ([^,&()]+) & ([^,&()]+)\\)$"));
    return re;
}

bool IsMeritOrFlaw(const QString& line)
{
    const qsizetype n = line.size();
    // The line needs a name with a non-blank character, then exactly " (d)" with a single digit:
    // "Iron Will (3)" passes, while "Iron Will (10)" and "Iron Will(3)" fail. The shortest line
    // that passes is five characters long, as in "A (3)".
    return n >= 5 && line[n - 4] == u' ' && line[n - 3] == u'(' && line[n - 2] >= u'0' &&
           line[n - 2] <= u'9' && line[n - 1] == u')' && !line.first(n - 4).trimmed().isEmpty();
}

// The index of every section's first line, and one past the last "---" as the
// 18th entry; only for lines whose 17 sections are all closed.
std::array<qsizetype, SectionCount + 1> SectionStarts(const QStringList& lines)
{
    // starts[0] stays 0, so section 0 begins at the first line.
    std::array<qsizetype, SectionCount + 1> starts{};
    int s = 0;
    for (qsizetype i = 0; i < lines.size() && s < SectionCount; ++i) {
        if (lines[i] == SectionEnd)
            starts[++s] = i + 1;
    }
    // If fewer than SectionCount "---" lines were found, every later start is the line count,
    // which leaves those sections empty; when all of them were found, this loop does nothing.
    for (++s; s <= SectionCount; ++s)
        starts[s] = lines.size();
    return starts;
}

// These are the names a check collects; Check receives them only when the whole file passed, so a
// failing file adds nothing to Known.
struct Found
{
    QStringList Titles;
    QStringList Clans;
    QStringList Paths;
    QStringList MeritsAndFlaws;
};

// Walks a house file section by section and stops at the first fault.
class Checker
{
public:
    // The Checker holds references to the lines and to Known, so both must outlive it; Known is
    // only read here.
    Checker(const QStringList& lines, const Known& known) : Lines(lines), Before(known) {}

    std::optional<Problem> Run(Found& found)
    {
        // Sections are checked strictly in order, each starting at Pos, where the previous section
        // stopped just past its "---".
        for (int s = 0; s < SectionCount && !Fault; ++s)
            CheckSection(s);
        if (!Fault && Pos < Lines.size())
            Fail(Pos, QStringLiteral("there is text after the \"---\" that closes the last "
                                     "section; a house book has exactly %1 sections")
                          .arg(SectionCount));
        // This is reached only when the structure is sound, so every recorded pair index points at
        // lines that were already checked.
        if (!Fault)
            CheckPairs();
        if (Fault)
            return Fault;
        // Out is handed over only on success; after any fault the caller's Found stays as it was.
        found = std::move(Out);
        return std::nullopt;
    }

private:
    void Fail(qsizetype index, const QString& what)
    {
        // Only the first fault is kept and later calls are ignored; the stored line number is
        // counted from 1.
        if (!Fault)
            Fault = Problem{static_cast<int>(index + 1), what};
    }

    // The end of the lines counts as a section end too, so loops stop there and CheckSection then
    // reports the missing "---".
    bool AtSectionEnd() const { return Pos >= Lines.size() || Lines[Pos] == SectionEnd; }

    // Whether the line at index may stand in a house book at all.
    bool CharactersFit(qsizetype index)
    {
        const QString& line = Lines[index];
        if (line.isEmpty()) {
            Fail(index, QStringLiteral("an empty line; remove it (a section ends only at its "
                                       "\"---\" line, and an empty section is that line alone)"));
            return false;
        }
        if (line.size() > MaxLineLength) {
            Fail(index, QStringLiteral("the line is longer than %1 characters").arg(MaxLineLength));
            return false;
        }
        for (const QChar c : line) {
            // Below 0x20 covers tab, carriage return and the other C0 controls; 0x7F is DEL.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                Fail(index, QStringLiteral("the line holds a control character (a tab, for "
                                           "instance); use blanks instead"));
                return false;
            }
            // A negative result from CodePage::Windows1252Byte is taken to mean the character has
            // no byte; U+0080 to U+009F are rejected as well.
            if (CodePage::Windows1252Byte(c) < 0 || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
                Fail(index, QStringLiteral("the character \"%1\" cannot be saved in a character "
                                           "file, which holds only the letters and signs of "
                                           "Western European languages")
                                .arg(c.isSurrogate() ? QStringLiteral("?") : QString(c)));
                return false;
            }
        }
        return true;
    }

    void CheckSection(int s)
    {
        if (Pos >= Lines.size()) {
            Fail(Lines.size() - 1 + (Lines.isEmpty() ? 1 : 0),
                 QStringLiteral("the file ends before %1; a house book needs all %2 sections, "
                                "each closed by a \"---\" line (an empty section is that line "
                                "alone)")
                     .arg(SectionName(s))
                     .arg(SectionCount));
            return;
        }
        const qsizetype first = Pos;
        // Both flags start false in every section, so each section needs its own book marker, and
        // powers need a discipline name after the latest marker.
        bool inBook = false;
        bool inDiscipline = false;
        while (!AtSectionEnd() && !Fault) {
            if (!CharactersFit(Pos))
                return;
            const QString& line = Lines[Pos];
            // Any line at all in these two sections is a fault, so each of them can only be its
            // "---" alone.
            if (s == Generations || s == BasicAbilities) {
                Fail(Pos, s == Generations
                              ? QStringLiteral("%1 must be empty in a house book: the "
                                               "generations cannot be changed")
                                    .arg(SectionName(s))
                              : QStringLiteral("%1 must be empty in a house book: the basic "
                                               "abilities cannot be changed; add new talents, "
                                               "skills and knowledges in sections 5 to 7")
                                    .arg(SectionName(s)));
                return;
            }
            if (IsMarker(line)) {
                if (s == Exclusions) {
                    Fail(Pos, QStringLiteral("%1 takes no book marker: the pairs belong to no "
                                             "book")
                                  .arg(SectionName(s)));
                    return;
                }
                // CheckMarker moves Pos past the marker itself and checks that an entry follows
                // it.
                CheckMarker();
                inBook = true;
                inDiscipline = false;
                continue;
            }
            if (s == Exclusions) {
                // Exclusion lines stand without a marker; CheckPair consumes two lines at a time.
                CheckPair();
                continue;
            }
            if (!inBook) {
                Fail(Pos, QStringLiteral("\"%1\" stands before any book marker; put your book's "
                                         "marker above it, like \"*9001My Chronicle\"")
                              .arg(line));
                return;
            }
            // Each check below either moves Pos past what it accepted or records a fault, and a
            // fault ends the loop.
            switch (s) {
            case Clans:
                CheckClan();
                break;
            case Disciplines:
                CheckDisciplineLine(inDiscipline);
                break;
            case Paths:
                CheckPath();
                break;
            default:
                CheckOneLine(s);
                break;
            }
        }
        if (Fault)
            return;
        // Leaving the loop without a fault puts Pos either at a "---" or past the end, and past
        // the end means the section was never closed.
        if (Pos >= Lines.size()) {
            Fail(first, QStringLiteral("%1, which begins here, is not closed by a \"---\" line")
                            .arg(SectionName(s)));
            return;
        }
        ++Pos; // the "---"
    }

    void CheckMarker()
    {
        const QString& line = Lines[Pos];
        // This runs only on lines IsMarker accepted; the four characters after the first must be
        // digits, and at least one more character must follow.
        bool wellFormed = line.size() >= 5;
        for (int i = 1; i <= 4 && wellFormed; ++i)
            wellFormed = line[i] >= u'0' && line[i] <= u'9';
        if (!wellFormed) {
            Fail(Pos, QStringLiteral("a book marker is \"*\", four digits and the book's title, "
                                     "like \"*9001My Chronicle\""));
            return;
        }
        const QString title = line.mid(5);
        if (title.trimmed().isEmpty()) {
            Fail(Pos, QStringLiteral("the book marker has no title after its four digits"));
            return;
        }
        if (title.size() > MaxTitleLength) {
            Fail(Pos,
                 QStringLiteral("a book title may have at most %1 characters").arg(MaxTitleLength));
            return;
        }
        // Titles compare without regard to case, so "My Chronicle" clashes with "my chronicle"
        // from the shipped data or from an earlier book.
        const QString key = title.toLower();
        if (const auto other = Before.TitleSources.constFind(key);
            other != Before.TitleSources.constEnd()) {
            Fail(Pos, QStringLiteral("there is already a book called \"%1\" (in %2); give yours "
                                     "a title of its own")
                          .arg(title, *other));
            return;
        }
        // Repeating the same marker in later sections of this file is allowed; the title is
        // recorded once, in its first spelling.
        if (!OwnTitles.contains(key)) {
            OwnTitles.insert(key);
            Out.Titles.append(title);
        }
        ++Pos;
        // A marker followed directly by "---", by the end of the lines or by another marker has no
        // entry, and the fault points back at the marker.
        if (AtSectionEnd() || IsMarker(Lines[Pos]))
            Fail(Pos - 1, QStringLiteral("the book marker has no entry under it in this section; "
                                         "remove it or add an entry"));
    }

    // The lines of a record after its first: none may be missing.
    bool TakeRecord(int count, const QString& shortText)
    {
        // count includes the first line, which CheckSection has already passed through
        // CharactersFit. On success Pos is one past the record: a clan at index 10 leaves Pos at
        // 16.
        const qsizetype first = Pos;
        ++Pos;
        for (int i = 1; i < count; ++i, ++Pos) {
            // A record that runs into "---", into the end or into the next marker is cut short,
            // and the fault points at the record's first line.
            if (AtSectionEnd() || IsMarker(Lines[Pos])) {
                Fail(first, shortText);
                return false;
            }
            if (!CharactersFit(Pos))
                return false;
        }
        return true;
    }

    void CheckClan()
    {
        const qsizetype at = Pos;
        const QString name = Lines[Pos];
        if (!TakeRecord(6, QStringLiteral("the clan \"%1\" is cut short: a clan takes six lines, "
                                          "its name, its three disciplines, a description and its "
                                          "weakness")
                               .arg(name)))
            return;
        // Only the first line is a name that must be unique; the other five are free text, checked
        // only for their characters.
        CheckNewName(at, name, Before.Clans, OwnClans, QStringLiteral("clan"), Out.Clans);
    }

    void CheckPath()
    {
        const qsizetype at = Pos;
        const QString name = Lines[Pos];
        if (!TakeRecord(12, QStringLiteral("the path \"%1\" is cut short: a path takes twelve "
                                           "lines, its name, a description and ten more lines")
                                .arg(name)))
            return;
        CheckNewName(at, name, Before.Paths, OwnPaths, QStringLiteral("path"), Out.Paths);
    }

    void CheckNewName(qsizetype at, const QString& name, const SortedStringList& before,
                      SortedStringList& own, const QString& kind, QStringList& out)
    {
        // A negative result from Add is taken to mean the name is already in this file's list, so
        // a name repeated within the file fails just like one known before.
        if (before.Contains(name) || own.Add(name) < 0) {
            Fail(at, QStringLiteral("there is already a %1 called \"%2\"; a house book can add "
                                    "new %1s but not change one")
                         .arg(kind, name));
            return;
        }
        out.append(name);
    }

    void CheckDisciplineLine(bool& inDiscipline)
    {
        const QString& line = Lines[Pos];
        // A line counts as a power when it begins with a digit or when GameData::LeadingInteger
        // reads a non-zero number from it; any other line is a discipline name.
        const bool powerLike = line[0].isDigit() || GameData::LeadingInteger(line) != 0;
        if (!powerLike) {
            if (!CheckNoEndDot(Pos))
                return;
            // A discipline line opens a discipline for the powers below it, until the next marker.
            // Its name is not compared with known disciplines, so it may name an existing one.
            inDiscipline = true;
            ++Pos;
            return;
        }
        const QRegularExpressionMatch m = PowerPattern().match(line);
        if (!m.hasMatch()) {
            Fail(Pos, QStringLiteral("a power is its level, a colon, a blank and its name, like "
                                     "\"2: Dread Gaze\""));
            return;
        }
        // The pattern allows levels up to 99, so the actual upper limit comes from MaxPowerLevel.
        if (m.captured(1).toInt() > MaxPowerLevel) {
            Fail(Pos, QStringLiteral("a power's level goes from 1 to %1").arg(MaxPowerLevel));
            return;
        }
        if (!inDiscipline) {
            Fail(Pos, QStringLiteral("the power \"%1\" needs the name of its discipline on a line "
                                     "above it, right after the book marker")
                          .arg(line));
            return;
        }
        ++Pos;
    }

    // Names shown on a row of the sheet are padded with dots; one ending in a
    // dot would lose it.
    bool CheckNoEndDot(qsizetype at)
    {
        if (Lines[at].endsWith(u'.')) {
            Fail(at, QStringLiteral("a name may not end with a dot: the sheet fills the rest of "
                                    "its row with dots"));
            return false;
        }
        return true;
    }

    void CheckOneLine(int s)
    {
        const QString& line = Lines[Pos];
        if (s == Merits || s == Flaws) {
            if (!IsMeritOrFlaw(line)) {
                Fail(Pos, EntryExample(s));
                return;
            }
            // Merits and flaws are kept with their points, as in "Iron Will (3)", because pairs
            // must match that exact text.
            Out.MeritsAndFlaws.append(line);
        } else if (s == VirtueSets) {
            if (!VirtueSetPattern().match(line).hasMatch()) {
                Fail(Pos, QStringLiteral("a virtue set is its name and its three virtues, like "
                                         "\"Road of the Hunt (Conviction, Instinct & Courage)\""));
                return;
            }
        } else if (s >= Talents && !CheckNoEndDot(Pos)) {
            return;
        }
        ++Pos;
    }

    void CheckPair()
    {
        const qsizetype first = Pos;
        if (!TakeRecord(2, QStringLiteral("an excluding pair takes two lines, one merit or flaw on "
                                          "each")))
            return;
        // Both lines must have the shape of a merit or flaw here; whether they actually exist is
        // left to CheckPairs.
        for (qsizetype i = first; i < first + 2; ++i) {
            if (!IsMeritOrFlaw(Lines[i])) {
                Fail(i, QStringLiteral("each line of an excluding pair is a merit or a flaw with "
                                       "its points, like \"Iron Will (3)\""));
                return;
            }
        }
        // Only the first index is kept, since a pair is always that line and the one after it.
        Pairs.append(first);
    }

    // Pairs may name the merits and flaws of this very file, so they are looked
    // at once the whole file has been read.
    void CheckPairs()
    {
        SortedStringList own;
        for (const QString& entry : std::as_const(Out.MeritsAndFlaws))
            own.Add(entry);
        for (const qsizetype first : std::as_const(Pairs)) {
            for (qsizetype i = first; i < first + 2; ++i) {
                // A pair line must match a known entry exactly, points included, so "Iron Will
                // (2)" does not match "Iron Will (3)".
                if (!Before.MeritsAndFlaws.Contains(Lines[i]) && !own.Contains(Lines[i])) {
                    Fail(i, QStringLiteral("\"%1\" is neither a merit nor a flaw of the shipped "
                                           "data, of an earlier house book or of this one; write "
                                           "it exactly as it is listed")
                                .arg(Lines[i]));
                    return;
                }
            }
        }
    }

    // These refer to the caller's lines and Known; the Checker copies neither.
    const QStringList& Lines;
    const Known& Before;
    // Index of the next line to check; every check function moves it forward.
    qsizetype Pos = 0;
    std::optional<Problem> Fault;
    Found Out;
    QSet<QString> OwnTitles;
    SortedStringList OwnClans;
    SortedStringList OwnPaths;
    // The first line index of each excluding pair, in file order.
    QList<qsizetype> Pairs;
};

} // namespace

QString Problem::Text() const
{
    return Line > 0 ? QStringLiteral("line %1: %2").arg(Line).arg(What) : What;
}

Known KnownFrom(const QStringList& dataLines)
{
    Known known;
    const auto starts = SectionStarts(dataLines);
    // The walk goes through one section of the shipped data, skipping markers and taking the first
    // line of each record, then jumping a whole record: a clan at index i is added and the walk
    // resumes at i + 6. The shipped data is not checked, so its records must have exactly these
    // lengths.
    auto names = [&](int s, int linesPerRecord, SortedStringList& into) {
        qsizetype i = starts[s];
        // One line before the next section's start is the "---" itself, which is not part of the
        // section's body.
        const qsizetype end = starts[s + 1] - 1;
        while (i < end) {
            if (IsMarker(dataLines[i])) {
                ++i;
                continue;
            }
            into.Add(dataLines[i]);
            i += linesPerRecord;
        }
    };
    names(Clans, 6, known.Clans);
    names(Paths, 12, known.Paths);
    // Merits and flaws share one list, so a pair can name either kind.
    names(Merits, 1, known.MeritsAndFlaws);
    names(Flaws, 1, known.MeritsAndFlaws);
    for (const QString& line : dataLines) {
        if (IsMarker(line))
            known.TitleSources.insert(GameData::MarkerTitle(line).toLower(), ShippedSource);
    }
    return known;
}

std::optional<Problem> SplitLines(QByteArrayView bytes, QStringList& lines)
{
    lines.clear();
    // The size cap applies to the raw bytes, before any decoding.
    if (bytes.size() > MaxFileBytes)
        return Problem{0, QStringLiteral("the file is larger than %1 kB; a house book is much "
                                         "smaller, so this is not one")
                              .arg(MaxFileBytes / 1024)};
    // A UTF-8 byte order mark is dropped so that it does not end up in the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView raw = bytes.sliced(start, end - start);
        // Lines ended by CR LF lose the CR, so such files read the same as LF-only ones.
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A fresh stateless decoder for each line ties every decoding error to its own line and
        // stops a partial sequence from carrying over to the next one.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            const int number = static_cast<int>(lines.size() + 1);
            // On failure no lines are returned, and the number given is the line that failed,
            // counted from 1.
            lines.clear();
            return Problem{number, QStringLiteral("the file is not UTF-8 text; save it as UTF-8 "
                                                  "in your editor")};
        }
        lines.append(std::move(line));
        start = end + 1;
    }
    // Blank lines after the last "---" are dropped so they do not trip the empty-line check; a
    // final newline makes no empty line anyway, because the loop stops once start reaches the end.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return std::nullopt;
}

QByteArray FileText(const QStringList& lines)
{
    QByteArray text;
    // Every line, the last one included, is written as UTF-8 and followed by '\n'.
    for (const QString& line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return text;
}

std::optional<Problem> Check(const QStringList& lines, Known& known, const QString& source)
{
    Found found;
    // The Checker only reads known, and known is updated below only when the file passed, so a
    // rejected book leaves no trace in it.
    if (auto problem = Checker(lines, known).Run(found))
        return problem;
    for (const QString& title : std::as_const(found.Titles))
        known.TitleSources.insert(title.toLower(), source);
    for (const QString& clan : std::as_const(found.Clans))
        known.Clans.Add(clan);
    for (const QString& path : std::as_const(found.Paths))
        known.Paths.Add(path);
    for (const QString& entry : std::as_const(found.MeritsAndFlaws))
        known.MeritsAndFlaws.Add(entry);
    return std::nullopt;
}

Reading ReadFiles(const QList<std::pair<QString, QByteArray>>& files,
                  const QStringList& shippedLines)
{
    Reading reading;
    Known known = KnownFrom(shippedLines);
    for (const auto& [name, bytes] : files) {
        // The lines are kept in the Book so that Merge can splice them in later.
        Book book{name, {}, {}};
        std::optional<Problem> problem = SplitLines(bytes, book.Lines);
        if (!problem)
            problem = Check(book.Lines, known, QStringLiteral("the house book %1").arg(name));
        if (problem) {
            reading.Skipped.append({name, *problem});
            continue;
        }
        for (const QString& line : std::as_const(book.Lines)) {
            if (IsMarker(line)) {
                const QString title = GameData::MarkerTitle(line);
                // Titles are listed once each, compared without regard to case, in the order and
                // spelling in which they are first seen.
                if (!book.Titles.contains(title, Qt::CaseInsensitive))
                    book.Titles.append(title);
            }
        }
        reading.Books.append(std::move(book));
    }
    return reading;
}

Reading ReadFolder(const QString& folder, const QStringList& shippedLines)
{
    QList<std::pair<QString, QByteArray>> files;
    QList<Skipped> unreadable;
    const QDir dir(folder);
    // Only .txt files are read, hidden ones included, sorted by name; this is the order in which
    // the books are checked and later merged.
    const QStringList names = dir.entryList(
        {QStringLiteral("*.txt")}, QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            unreadable.append(
                {name, {0, QStringLiteral("the file cannot be read: %1").arg(file.errorString())}});
            continue;
        }
        // One byte more than a book may have is enough to tell it is too big.
        files.append({name, file.read(MaxFileBytes + 1)});
    }
    Reading reading = ReadFiles(files, shippedLines);
    // Files that could not be opened are listed after those that failed their check.
    reading.Skipped += unreadable;
    return reading;
}

QStringList Merge(const QStringList& shippedLines, const QList<Book>& books)
{
    // Without books the shipped lines come back unchanged.
    if (books.isEmpty())
        return shippedLines;
    const auto shipped = SectionStarts(shippedLines);
    std::vector<std::array<qsizetype, SectionCount + 1>> starts;
    qsizetype total = shippedLines.size();
    for (const Book& book : books) {
        // Each book's sections are found from its "---" lines, which every accepted book has in
        // full.
        starts.push_back(SectionStarts(book.Lines));
        total += book.Lines.size();
    }
    QStringList merged;
    merged.reserve(total);
    for (int s = 0; s < SectionCount; ++s) {
        // Each section without its "---", then the books' entries, then the "---".
        const qsizetype end = shipped[s + 1] - 1;
        for (qsizetype i = shipped[s]; i < end; ++i)
            merged.append(shippedLines[i]);
        for (std::size_t b = 0; b < starts.size(); ++b) {
            const QStringList& lines = books[static_cast<qsizetype>(b)].Lines;
            for (qsizetype i = starts[b][s]; i < starts[b][s + 1] - 1; ++i)
                merged.append(lines[i]);
        }
        merged.append(SectionEnd.toString());
    }
    // Anything after the shipped data's last "---" is kept, unchanged, at the end.
    for (qsizetype i = shipped[SectionCount]; i < shippedLines.size(); ++i)
        merged.append(shippedLines[i]);
    return merged;
}

QString SkippedMessage(const QList<Skipped>& skipped, const QString& folder)
{
    if (skipped.isEmpty())
        return {};
    // The heading is singular for one file and gives the count otherwise.
    QString text = skipped.size() == 1
                       ? QStringLiteral("One house book in %1 was not read; the shipped books "
                                        "and the other house books are in use.\n")
                             .arg(folder)
                       : QStringLiteral("%1 house books in %2 were not read; the shipped books "
                                        "and the other house books are in use.\n")
                             .arg(skipped.size())
                             .arg(folder);
    for (const Skipped& s : skipped)
        text += QStringLiteral("\n%1, %2").arg(s.FileName, s.Why.Text());
    return text;
}

QString Skeleton(const QString& title)
{
    // Builds the text of a starter book. Each inner list is one section, in order, written line by
    // line with a "---" after it, and every list that carries entries under a book starts with the
    // title's marker.
    const QString marker = u"*9001" + title;
    // Sections 2 and 4 stay empty, as the generations and the basic abilities must. The excluding
    // pair has no marker and names this book's own merit and flaw, which CheckPairs accepts.
    const QStringList sections[SectionCount] = {
        {marker, QStringLiteral("Lamia"), QStringLiteral("Deimos"), QStringLiteral("Fortitude"),
         QStringLiteral("Potence"),
         QStringLiteral("Guardians of an old cult, kept apart from the other clans."),
         QStringLiteral("Their touch carries a wasting sickness to mortals.")},
        {},
        {marker, QStringLiteral("Wanderer")},
        {},
        {marker, QStringLiteral("Storytelling")},
        {marker, QStringLiteral("Falconry")},
        {marker, QStringLiteral("Local Lore")},
        {marker, QStringLiteral("Haggling")},
        {marker, QStringLiteral("Boating")},
        {marker, QStringLiteral("Heraldry")},
        {marker, QStringLiteral("Library")},
        {marker, QStringLiteral("Deimos"), QStringLiteral("1: Dread Gaze"),
         QStringLiteral("2: Pall of Fear"), QStringLiteral("Potence"),
         QStringLiteral("6: Crushing Grip")},
        {marker, QStringLiteral("Path of the Hearth"),
         QStringLiteral("A road of hospitality: the guest is sacred, the home defended."),
         QStringLiteral("10: Turning a guest away"), QStringLiteral("9: Speaking ill of a host"),
         QStringLiteral("8: Lying to a guest"), QStringLiteral("7: Stealing from a host"),
         QStringLiteral("6: Feeding on a guest"), QStringLiteral("5: Leaving a home undefended"),
         QStringLiteral("4: Harming a guest"), QStringLiteral("3: Burning a home"),
         QStringLiteral("2: Killing a host"), QStringLiteral("1: Killing a guest")},
        {marker, QStringLiteral("Steady Hands (1)")},
        {marker, QStringLiteral("Shaky Hands (1)")},
        {QStringLiteral("Steady Hands (1)"), QStringLiteral("Shaky Hands (1)")},
        {marker, QStringLiteral("Hearth (Conscience, Self-Control & Courage)")},
    };
    QString text;
    for (const QStringList& section : sections) {
        for (const QString& line : section)
            text += line + u'\n';
        text += QStringLiteral("---\n");
    }
    return text;
}

} // namespace HouseBooks

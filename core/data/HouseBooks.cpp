/*
 * Reads, checks and merges house books, which are user files that add entries to the 17 sections
 * of the shipped game data. Each file becomes a list of lines, through SplitLines or, for .toml
 * files, ParseToml. A Checker then walks those lines section by section against a Known table of
 * names, titles and spellings built from the shipped lines. A book that passes adds its names to
 * that same table, so books are checked in the order given, and each may use, and must not repeat,
 * what the books before it added. A failing book is skipped and adds nothing. Merge then puts
 * every passed book's entries into each shipped section, before its closing "---".
 */
#include "data/HouseBooks.h"

#include "data/GameData.h"
#include "platform/WholeFile.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace HouseBooks {

using GameData::IsMarker;
using GameData::SectionCount;
using GameData::SectionEnd;

namespace {

// The source named in messages when an entry or title clashes with one of the shipped lines.
const QString ShippedSource = QStringLiteral("the shipped data");

// Section numbers, counted from 0.
enum Section : int
{
    // The values must match the positions in GameData::Sections; only the sections that the checks
    // treat specially are named.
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
    // Numbers shown to the user count from 1, so SectionName(11) gives "section 12 (disciplines)".
    return QStringLiteral("section %1 (%2)")
        .arg(s + 1)
        .arg(QString::fromUtf16(GameData::Sections[s].Name));
}

// The example of each kind of one-line entry, for the messages.
QString EntryExample(int s)
{
    // Only merits and flaws get an example here, and CheckOneLine calls this for just those two
    // sections.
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
    // A level of one or two digits with no leading zero, a colon, one blank and a name that holds
    // a non-blank. "2: Dread Gaze" matches with level "2"; "02: x" and "2:Dread" do not. The upper
    // limit is MaxPowerLevel, which is checked separately.
    static const QRegularExpression re(QStringLiteral("^([1-9][0-9]?): (.*\\S.*)$"));
    return re;
}

const QRegularExpression& VirtueSetPattern()
{
    // The name, " (", then three virtues without commas, ampersands or parentheses, separated by
    // ", " and " & ", and a closing parenthesis at the very end.
    static const QRegularExpression re(
        QStringLiteral("^(.*\\S.*) \\(([^,&()]+), ([^,&()]+) & ([^,&()]+)\\)$"));
    return re;
}

bool IsMeritOrFlaw(const QString& line)
{
    // The last four characters must be a blank, "(", one digit and ")", with a non-blank name
    // before them. "Iron Will (3)" passes; "Iron Will (10)" and "(3)" do not.
    const qsizetype n = line.size();
    return n >= 5 && line[n - 4] == u' ' && line[n - 3] == u'(' && line[n - 2] >= u'0' &&
           line[n - 2] <= u'9' && line[n - 1] == u')' && !line.first(n - 4).trimmed().isEmpty();
}

// The index of every section's first line, and one past the last "---" as the
// 18th entry; only for lines whose 17 sections are all closed.
std::array<qsizetype, SectionCount + 1> SectionStarts(const QStringList& lines)
{
    // starts[0] stays 0, and each "---" at index i opens the next section at i + 1. So section s
    // without its "---" runs from starts[s] up to starts[s + 1] - 1. Example: a first "---" at
    // index 7 gives starts[1] = 8.
    std::array<qsizetype, SectionCount + 1> starts{};
    int s = 0;
    for (qsizetype i = 0; i < lines.size() && s < SectionCount; ++i) {
        if (lines[i] == SectionEnd)
            starts[++s] = i + 1;
    }
    // When fewer than 17 sections are closed, the remaining entries point at the end of the lines;
    // with all 17 closed, this loop does nothing.
    for (++s; s <= SectionCount; ++s)
        starts[s] = lines.size();
    return starts;
}

// The word for an entry of section s in the messages.
const QString& KindWord(int s)
{
    static const std::array<QString, SectionCount> words = {
        QStringLiteral("clan"),
        QStringLiteral("generation"),
        QStringLiteral("nature"),
        QStringLiteral("basic ability"),
        QStringLiteral("talent"),
        QStringLiteral("skill"),
        QStringLiteral("knowledge"),
        QStringLiteral("secondary talent"),
        QStringLiteral("secondary skill"),
        QStringLiteral("secondary knowledge"),
        QStringLiteral("background"),
        QStringLiteral("discipline"),
        QStringLiteral("path"),
        QStringLiteral("merit"),
        QStringLiteral("flaw"),
        QStringLiteral("excluding pair"),
        QStringLiteral("virtue set"),
    };
    // The list follows the order of GameData::Sections, so s must lie from 0 to 16.
    return words[static_cast<std::size_t>(s)];
}

// Merits and flaws share one table of names.
int NameSlot(int s)
{
    // So no flaw may take the name of a merit, or the reverse, whatever their points: "Steady
    // Hands (1)" and "Steady Hands (2)" clash.
    return s == Flaws ? Merits : s;
}

// A merit's or flaw's name without " (N)"; a virtue set's without its virtues.
QString BareName(int s, const QString& entry)
{
    // An entry not in the " (N)" form keeps its whole text, so the comparison falls back to the
    // full line.
    if (s == Merits || s == Flaws)
        return IsMeritOrFlaw(entry) ? entry.first(entry.size() - 4).trimmed() : entry;
    if (s == VirtueSets) {
        // The cut is at the first " (" past the first character, so "Hearth (Conscience,
        // Self-Control & Courage)" gives "Hearth".
        const qsizetype open = entry.indexOf(QStringLiteral(" ("));
        return open > 0 ? entry.first(open) : entry;
    }
    return entry;
}

// A new name that a passing file adds, with the file line it stands on, for Check to record in
// Known.
struct NamedAt
{
    int Section;
    QString Name; // as written
    int Line;     // in the file
};

// What a file adds once it passes; Run hands it out only when there is no mistake at all.
struct Found
{
    QStringList Titles;
    QList<NamedAt> Names;
    QStringList Merits;
    QStringList Flaws;
};

// Walks a house file section by section. A mistake is noted and the walk goes
// on after it (past the line, or the record, it spoils), so that one check
// finds every mistake of a book.
class Checker
{
public:
    // sourceLines, when given, maps each line index to a line of the file the lines were made
    // from. The caller keeps lines, known and sourceLines alive while the Checker runs.
    Checker(const QStringList& lines, const Known& known, const QList<int>* sourceLines)
        : Lines(lines), Before(known), SourceLines(sourceLines)
    {
    }

    // Every mistake, as the walk meets them line by line, then those of the
    // checks across the file (clans' disciplines, excluding pairs); none when
    // the file passes.
    QList<Problem> Run(Found& found)
    {
        // CutShort stops the walk, because the sections after a missing or unclosed one cannot be
        // found.
        for (int s = 0; s < SectionCount && !CutShort; ++s)
            CheckSection(s);
        if (!CutShort && Pos < Lines.size())
            Fail(Pos, QStringLiteral("there is text after the \"---\" that closes the last "
                                     "section; a house book has exactly %1 sections")
                          .arg(SectionCount));
        // The checks across the file run even after mistakes; they only look at clans and pairs
        // whose records were complete.
        CheckClanDisciplines();
        CheckPairs();
        if (Faults.isEmpty())
            found = std::move(Out);
        return Faults;
    }

private:
    // The line of the file that line index comes from.
    int FileLine(qsizetype index) const
    {
        // Without a map, or for an index outside it, the line number is the index counted from 1.
        if (SourceLines && index >= 0 && index < SourceLines->size())
            return (*SourceLines)[index];
        return static_cast<int>(index + 1);
    }

    void Fail(qsizetype index, const QString& what)
    {
        // Failed tells CheckSection to skip what the mistake spoils; an identical problem is
        // reported only once.
        Failed = true;
        const Problem problem{FileLine(index), what};
        if (!Faults.contains(problem))
            Faults.append(problem);
    }

    // Running off the end counts as a section end, so every loop stops there; CheckSection tells
    // the two cases apart afterwards.
    bool AtSectionEnd() const { return Pos >= Lines.size() || Lines[Pos] == SectionEnd; }

    // Whether the line at index may stand in a house book at all.
    bool CharactersFit(qsizetype index)
    {
        const QString& line = Lines[index];
        if (line.isEmpty()) {
            // With a line map, the line came from a value in another file form, so the message
            // speaks of an empty name or text instead of a line to remove.
            Fail(index, SourceLines ? QStringLiteral("a name or a text is empty")
                                    : QStringLiteral("an empty line; remove it (a section ends "
                                                     "only at its \"---\" line, and an empty "
                                                     "section is that line alone)"));
            return false;
        }
        if (line.size() > MaxLineLength) {
            Fail(index, QStringLiteral("the line is longer than %1 characters").arg(MaxLineLength));
            return false;
        }
        for (const QChar c : line) {
            // Any character below 0x20, or 0x7F, rejects the line at its first occurrence.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                Fail(index, QStringLiteral("\"%1\" holds a control character (a tab, for "
                                           "instance); use blanks instead")
                                .arg(Quotable(line)));
                return false;
            }
            // A negative Windows1252Byte result is rejected, and so is any character from U+0080
            // to U+009F. A lone surrogate half is shown as "?" because it cannot be quoted on its
            // own.
            if (CodePage::Windows1252Byte(c) < 0 || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
                Fail(index, QStringLiteral("the character \"%1\" cannot be saved in a character "
                                           "file, which holds only the letters and signs of "
                                           "Western European languages")
                                .arg(c.isSurrogate() ? QStringLiteral("?") : Quotable(QString(c))));
                return false;
            }
        }
        return true;
    }

    void CheckSection(int s)
    {
        if (Pos >= Lines.size()) {
            CutShort = true;
            // The previous section's "---" was the last line, so the fault goes on the last line,
            // or on index 0 when there are no lines at all.
            Fail(Lines.size() - 1 + (Lines.isEmpty() ? 1 : 0),
                 QStringLiteral("the file ends before %1; a house book needs all %2 sections, "
                                "each closed by a \"---\" line (an empty section is that line "
                                "alone)")
                     .arg(SectionName(s))
                     .arg(SectionCount));
            return;
        }
        const qsizetype first = Pos;
        bool inBook = false;
        bool inDiscipline = false;
        while (!AtSectionEnd()) {
            const qsizetype at = Pos;
            // Failed is cleared for each entry, so one entry's mistake does not make the next
            // entry skip.
            Failed = false;
            CheckEntry(s, inBook, inDiscipline);
            if (Failed)
                SkipSpoilt(s, at, inBook);
        }
        if (Pos >= Lines.size()) {
            CutShort = true;
            // The fault goes on the section's first line, because the missing "---" has no line of
            // its own.
            Fail(first, QStringLiteral("%1, which begins here, is not closed by a \"---\" line")
                            .arg(SectionName(s)));
            return;
        }
        ++Pos; // the "---"
    }

    // Past what a mistake at line at spoils: a one-line entry alone; the rest of
    // a record; lines before any marker and a section that must stay empty up to
    // the next marker or the section's end.
    void SkipSpoilt(int s, qsizetype at, bool inBook)
    {
        // A spoilt marker spoils only itself. Any other entry spoils its whole record: six lines
        // for clans, twelve for paths, two for pairs, one otherwise. Example: a clan at index 10
        // cut off at index 12 skips to index 16, unless a marker or "---" comes first.
        qsizetype next = at + 1;
        if (!IsMarker(Lines[at]))
            next = at + (s == Clans ? 6 : s == Paths ? 12 : s == Exclusions ? 2 : 1);
        // Sections that must stay empty, and lines before any book marker, are skipped up to the
        // next marker, so one message covers the run. The pairs section is excepted, since it
        // takes no markers.
        const bool toMarker =
            s == Generations || s == BasicAbilities || (!inBook && s != Exclusions);
        // At least one line is always passed, so the walk never loops on a line that keeps
        // failing.
        Pos = std::max(Pos, at + 1);
        // A marker always stops the skip and is checked anew, so the next part of a book starts
        // cleanly.
        while (!AtSectionEnd() && !IsMarker(Lines[Pos]) && (toMarker || Pos < next))
            ++Pos;
    }

    // One entry (or a marker) of section s at Pos, which it moves past.
    void CheckEntry(int s, bool& inBook, bool& inDiscipline)
    {
        {
            if (!CharactersFit(Pos))
                return;
            const QString& line = Lines[Pos];
            // This test comes before the marker test, so even a marker in these two sections is a
            // mistake.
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
                CheckMarker();
                // inBook is set even when the marker is faulty, so the entries under it are still
                // checked. Each marker also starts a new discipline context.
                inBook = true;
                inDiscipline = false;
                return;
            }
            if (s == Exclusions) {
                CheckPair();
                return;
            }
            if (!inBook) {
                Fail(Pos, QStringLiteral("\"%1\" stands before any book marker; put your book's "
                                         "marker above it, like \"*9001My Chronicle\"")
                              .arg(Quotable(line)));
                return;
            }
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
    }

    void CheckMarker()
    {
        // IsMarker guarantees the "*" at index 0, and indexes 1 to 4 must be digits.
        const QString& line = Lines[Pos];
        bool wellFormed = line.size() >= 5;
        for (int i = 1; i <= 4 && wellFormed; ++i)
            wellFormed = line[i] >= u'0' && line[i] <= u'9';
        if (!wellFormed) {
            Fail(Pos, QStringLiteral("a book marker is \"*\", four digits and the book's title, "
                                     "like \"*9001My Chronicle\""));
            return;
        }
        // Titles are compared without regard to case against the shipped data and earlier books.
        // The same title may repeat within this file, once per section its book appears in.
        const QString title = line.mid(5).trimmed();
        if (title.isEmpty()) {
            Fail(Pos, QStringLiteral("the book marker has no title after its four digits"));
            return;
        }
        if (title.size() > MaxTitleLength) {
            Fail(Pos,
                 QStringLiteral("a book title may have at most %1 characters").arg(MaxTitleLength));
            return;
        }
        const QString key = title.toLower();
        if (const auto other = Before.TitleSources.constFind(key);
            other != Before.TitleSources.constEnd()) {
            Fail(Pos, QStringLiteral("there is already a book called \"%1\" (in %2); give yours "
                                     "a title of its own")
                          .arg(Quotable(title), *other));
            return;
        }
        if (!OwnTitles.contains(key)) {
            OwnTitles.insert(key);
            Out.Titles.append(title);
        }
        // The marker is passed first so the check below looks at the line under it; the fault is
        // then placed back on the marker.
        ++Pos;
        if (AtSectionEnd() || IsMarker(Lines[Pos]))
            Fail(Pos - 1, QStringLiteral("the book marker has no entry under it in this section; "
                                         "remove it or add an entry"));
    }

    // The lines of a record after its first: none may be missing.
    bool TakeRecord(int count, const QString& shortText)
    {
        // CheckEntry already checked the first line; the others are checked here. A "---" or a
        // marker before count lines fails the record at its first line and leaves Pos at the
        // interrupting line. Example: a clan of four lines before "---" fails with Pos on that
        // "---".
        const qsizetype first = Pos;
        ++Pos;
        for (int i = 1; i < count; ++i, ++Pos) {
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
                               .arg(Quotable(name))))
            return;
        // Only clans with new names are kept for CheckClanDisciplines. A complete record
        // guarantees that lines at + 1 to at + 3 exist.
        if (Claim(Clans, at, name))
            ClanLines.append(at);
    }

    void CheckPath()
    {
        const qsizetype at = Pos;
        const QString name = Lines[Pos];
        if (!TakeRecord(12, QStringLiteral("the path \"%1\" is cut short: a path takes twelve "
                                           "lines, its name, a description and ten more lines")
                                .arg(Quotable(name))))
            return;
        Claim(Paths, at, name);
    }

    // A new name of section s: neither known before nor earlier in this file.
    bool Claim(int s, qsizetype at, const QString& entry)
    {
        // Earlier sources are searched before this file, so the message points at the first place
        // a name appeared. Merits and flaws are compared by their bare names in the shared slot.
        const QString name = BareName(s, entry);
        const QString key = name.toLower();
        const int slot = NameSlot(s);
        const auto& before = Before.Names[static_cast<std::size_t>(slot)];
        Place place;
        if (const auto other = before.constFind(key); other != before.constEnd())
            place = *other;
        else if (const auto own = Own[static_cast<std::size_t>(slot)].constFind(key);
                 own != Own[static_cast<std::size_t>(slot)].constEnd())
            place = {own->Kind, QStringLiteral("this book"), own->Line};
        // A default Place has an empty Kind, which means no clash was found.
        if (!place.Kind.isEmpty()) {
            Fail(at, QStringLiteral("there is already a %1 called \"%2\" (%3); a house book can "
                                    "add new entries but not repeat or change one")
                         .arg(place.Kind, Quotable(name), place.Where()));
            return false;
        }
        Own[static_cast<std::size_t>(slot)].insert(key, {KindWord(s), FileLine(at)});
        Out.Names.append({s, name, FileLine(at)});
        return true;
    }

    void CheckDisciplineLine(bool& inDiscipline)
    {
        const QString& line = Lines[Pos];
        // A line counts as a power candidate if it begins with a digit or has a non-zero leading
        // integer. So " 3: Gaze" or "-1: x" is judged as a power, not as a name.
        const bool powerLike = line[0].isDigit() || GameData::LeadingInteger(line) != 0;
        if (!powerLike) {
            if (!CheckNoEndDot(Pos))
                return;
            // A name with a digit followed by a colon anywhere in it, like "Level 2: Gaze", is
            // taken for a misplaced power.
            if (LooksLikePower().match(line).hasMatch()) {
                Fail(Pos, QStringLiteral("\"%1\" stands where a discipline's name belongs but "
                                         "looks like a power; a power is its level, a colon, a "
                                         "blank and its name, like \"2: Dread Gaze\", under the "
                                         "name of its discipline")
                              .arg(Quotable(line)));
                return;
            }
            // A known discipline takes more powers; a new one is a name of its own.
            const QString key = line.toLower();
            // A name may appear only once per file, even if it was known before, so its powers
            // must stand together under it.
            if (const auto own = OwnDisciplines.constFind(key); own != OwnDisciplines.constEnd()) {
                Fail(Pos, QStringLiteral("the discipline \"%1\" is already on line %2 of this "
                                         "book; give all its powers there")
                              .arg(Quotable(line))
                              .arg(*own));
                return;
            }
            // Discipline names bypass Claim. A known name is allowed and only adds powers; a new
            // one is recorded with its spelling for CheckClanDisciplines and for Check.
            OwnDisciplines.insert(key, FileLine(Pos));
            if (!Before.Disciplines.contains(key)) {
                DisciplineSpelling.insert(key, line);
                Out.Names.append({Disciplines, line, FileLine(Pos)});
            }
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
        // The pattern allows levels up to 99, so the real limit is checked here.
        if (m.captured(1).toInt() > MaxPowerLevel) {
            Fail(Pos, QStringLiteral("a power's level goes from 1 to %1").arg(MaxPowerLevel));
            return;
        }
        // inDiscipline is cleared at each marker, so a power right under a marker has no
        // discipline.
        if (!inDiscipline) {
            Fail(Pos, QStringLiteral("the power \"%1\" needs the name of its discipline on a line "
                                     "above it, right after the book marker")
                          .arg(Quotable(line)));
            return;
        }
        ++Pos;
    }

    static const QRegularExpression& LooksLikePower()
    {
        static const QRegularExpression re(QStringLiteral("[0-9]\\s*:"));
        return re;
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
            // Claim compares the bare name, but the full line with its points is kept for the
            // excluding pairs.
            if (!Claim(s, Pos, line))
                return;
            (s == Merits ? Out.Merits : Out.Flaws).append(line);
        } else if (s == VirtueSets) {
            if (!VirtueSetPattern().match(line).hasMatch()) {
                Fail(Pos, QStringLiteral("a virtue set is its name and its three virtues, like "
                                         "\"Road of the Hunt (Conviction, Instinct & Courage)\""));
                return;
            }
            if (!Claim(s, Pos, line))
                return;
        } else {
            // Of the one-line sections that reach this branch, only natures and demeanors (section
            // 3) may end with a dot.
            if (s >= Talents && !CheckNoEndDot(Pos))
                return;
            if (!Claim(s, Pos, line))
                return;
        }
        ++Pos;
    }

    // Every discipline of a new clan is shipped, installed or in this file,
    // spelt as it is listed (the sheet finds its powers by that spelling), and
    // the three are different.
    void CheckClanDisciplines()
    {
        // ClanLines holds the first line of each clan record with a new name; the three lines
        // after it are its disciplines.
        for (const qsizetype at : std::as_const(ClanLines)) {
            QSet<QString> seen;
            for (qsizetype i = at + 1; i <= at + 3; ++i) {
                const QString& name = Lines[i];
                const QString key = name.toLower();
                // The spelling comes first from the shipped data and earlier books, then from this
                // file's new disciplines. Example: a clan line "deimos" against a listed "Deimos"
                // fails and shows the listed spelling.
                QString listed = Before.Disciplines.value(key);
                if (listed.isEmpty())
                    listed = DisciplineSpelling.value(key);
                if (listed.isEmpty() && OwnDisciplines.contains(key))
                    listed = name; // powers this file adds to a known discipline
                if (listed.isEmpty()) {
                    Fail(i, QStringLiteral("the clan \"%1\" has the discipline \"%2\", which is "
                                           "neither shipped, nor in an installed book, nor in "
                                           "this one; check its spelling")
                                .arg(Quotable(Lines[at]), Quotable(name)));
                    // Only the first problem of each clan is reported.
                    break;
                }
                if (listed != name) {
                    Fail(i, QStringLiteral("the discipline \"%1\" is listed as \"%2\"; write it "
                                           "exactly so")
                                .arg(Quotable(name), Quotable(listed)));
                    break;
                }
                if (seen.contains(key)) {
                    Fail(i, QStringLiteral("the clan \"%1\" has the discipline \"%2\" twice; a "
                                           "clan has three different disciplines")
                                .arg(Quotable(Lines[at]), Quotable(name)));
                    break;
                }
                seen.insert(key);
            }
        }
    }

    void CheckPair()
    {
        const qsizetype first = Pos;
        if (!TakeRecord(2, QStringLiteral("an excluding pair takes two lines, one merit or flaw on "
                                          "each")))
            return;
        // Only the form is checked here; whether each line names a real merit or flaw waits for
        // CheckPairs.
        for (qsizetype i = first; i < first + 2; ++i) {
            if (!IsMeritOrFlaw(Lines[i])) {
                Fail(i, QStringLiteral("each line of an excluding pair is a merit or a flaw with "
                                       "its points, like \"Iron Will (3)\""));
                return;
            }
        }
        Pairs.append(first);
    }

    enum class EntryKind
    {
        None,
        Merit,
        Flaw,
    };

    // What line index names, matched as the sheet matches: exactly. A merit or
    // flaw written another way is reported with its listed spelling.
    EntryKind KindOf(qsizetype index)
    {
        const QString& entry = Lines[index];
        const QString key = entry.toLower();
        // Keys are the whole line in lower case, points included, so "Iron Will (2)" does not find
        // a listed "Iron Will (3)". Known entries take precedence over this file's, and an exact
        // match to a merit wins over one to a flaw.
        const QString merit = Before.Merits.value(key, OwnMerits.value(key));
        const QString flaw = Before.Flaws.value(key, OwnFlaws.value(key));
        if (merit == entry)
            return EntryKind::Merit;
        if (flaw == entry)
            return EntryKind::Flaw;
        // A match found only in lower case means the case differs from the listed spelling.
        if (!merit.isEmpty() || !flaw.isEmpty()) {
            Fail(index, QStringLiteral("\"%1\" is listed as \"%2\"; write it exactly so, or the "
                                       "pair never applies")
                            .arg(Quotable(entry), Quotable(merit.isEmpty() ? flaw : merit)));
        } else {
            Fail(index, QStringLiteral("\"%1\" is neither a merit nor a flaw of the shipped "
                                       "data, of an earlier house book or of this one; write "
                                       "it exactly as it is listed")
                            .arg(Quotable(entry)));
        }
        return EntryKind::None;
    }

    // Pairs may name the merits and flaws of this very file, so they are looked
    // at once the whole file has been read. The sheet applies a pair when its
    // first line is a merit and its second a flaw, whichever is picked first.
    void CheckPairs()
    {
        // OwnMerits and OwnFlaws are filled only now, from the entries that passed Claim.
        for (const QString& entry : std::as_const(Out.Merits))
            OwnMerits.insert(entry.toLower(), entry);
        for (const QString& entry : std::as_const(Out.Flaws))
            OwnFlaws.insert(entry.toLower(), entry);
        for (const qsizetype first : std::as_const(Pairs)) {
            const EntryKind a = KindOf(first);
            const EntryKind b = KindOf(first + 1);
            // An unknown line has already been reported by KindOf.
            if (a == EntryKind::None || b == EntryKind::None)
                continue;
            if (a == b) {
                Fail(first, QStringLiteral("an excluding pair is one merit and one flaw; \"%1\" "
                                           "and \"%2\" are both %3")
                                .arg(Quotable(Lines[first]), Quotable(Lines[first + 1]),
                                     a == EntryKind::Merit ? QStringLiteral("merits")
                                                           : QStringLiteral("flaws")));
                continue;
            }
            if (a == EntryKind::Flaw) {
                Fail(first, QStringLiteral("an excluding pair names its merit first and its flaw "
                                           "second; swap \"%1\" and \"%2\"")
                                .arg(Quotable(Lines[first]), Quotable(Lines[first + 1])));
                continue;
            }
        }
    }

    struct OwnName
    {
        // The KindWord of the section that claimed the name, and its line in the file, for the
        // clash message.
        QString Kind;
        int Line;
    };

    const QStringList& Lines;
    const Known& Before;
    const QList<int>* SourceLines;
    // The index of the next line to check; every step of the walk moves it forward.
    qsizetype Pos = 0;
    QList<Problem> Faults;
    bool Failed = false;   // the entry being checked has a mistake
    bool CutShort = false; // the file ends before its last section does
    Found Out;
    QSet<QString> OwnTitles;
    // Indexed by NameSlot, so the flaws' slot is never filled.
    std::array<QHash<QString, OwnName>, SectionCount> Own;
    QHash<QString, int> OwnDisciplines;         // every discipline name line, lower case -> line
    QHash<QString, QString> DisciplineSpelling; // the new ones, lower case -> as written
    QHash<QString, QString> OwnMerits;
    QHash<QString, QString> OwnFlaws;
    // First lines of the clan records whose names were new, in file order.
    QList<qsizetype> ClanLines;
    // First lines of the pairs of well-formed shape, checked against names only in CheckPairs.
    QList<qsizetype> Pairs;
};

} // namespace

QString NotUtf8()
{
    return QStringLiteral("the file is not UTF-8 text; save the book as UTF-8 in your editor");
}

QString Quotable(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out;
}

QString Place::Where() const
{
    // Shipped entries are recorded without a line, so they read "in the shipped data".
    return Line > 0 ? QStringLiteral("on line %1 of %2").arg(Line).arg(Source)
                    : QStringLiteral("in ") + Source;
}

QString Problem::Text() const
{
    // Problems of the whole file, such as one that is too large, have no line and show only their
    // text.
    if (Line <= 0)
        return What;
    if (Column > 0)
        return QStringLiteral("line %1, column %2: %3").arg(Line).arg(Column).arg(What);
    return QStringLiteral("line %1: %2").arg(Line).arg(What);
}

Known KnownFrom(const QStringList& dataLines)
{
    // The lines must have all 17 sections closed. Only sections that allow markers are read, so
    // generations, basic abilities and excluding pairs are not. Book titles come from every marker
    // line.
    Known known;
    const auto starts = SectionStarts(dataLines);

    auto names = [&](int s, int linesPerRecord) {
        qsizetype i = starts[s];
        // end is the section's "---". Records are stepped by their length from each marker, so the
        // names are the line after a marker and every linesPerRecord lines after it.
        const qsizetype end = starts[s + 1] - 1;
        auto& into = known.Names[static_cast<std::size_t>(NameSlot(s))];
        while (i < end) {
            const QString& line = dataLines[i];
            if (IsMarker(line)) {
                ++i;
                continue;
            }
            if (s == Disciplines) {
                // Every discipline line whose leading integer is 0 is a name, and power lines are
                // passed over.
                if (GameData::LeadingInteger(line) == 0)
                    known.Disciplines.insert(line.toLower(), line);
                ++i;
                continue;
            }
            into.insert(BareName(s, line).toLower(), {KindWord(s), ShippedSource});
            if (s == Merits)
                known.Merits.insert(line.toLower(), line);
            else if (s == Flaws)
                known.Flaws.insert(line.toLower(), line);
            i += linesPerRecord;
        }
    };
    for (int s = 0; s < SectionCount; ++s) {
        if (GameData::Sections[static_cast<std::size_t>(s)].Markers)
            names(s, std::max(GameData::Sections[static_cast<std::size_t>(s)].LinesPerRecord, 1));
    }
    for (const QString& line : dataLines) {
        if (IsMarker(line))
            known.TitleSources.insert(GameData::MarkerTitle(line).toLower(), ShippedSource);
    }
    return known;
}

static Problem TooLargeForABook()
{
    return Problem{0, QStringLiteral("the file is larger than %1 kB; a house book is much "
                                     "smaller, so this is not one")
                          .arg(MaxFileBytes / 1024)};
}

std::optional<Problem> TakeFileBytes(QByteArrayView& bytes)
{
    // The limit applies to the bytes as given, before any byte order mark is cut.
    if (bytes.size() > MaxFileBytes)
        return TooLargeForABook();
    // A UTF-8 byte order mark is dropped, and bytes is shortened in place for the caller.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return std::nullopt;
}

std::optional<Problem> SplitLines(QByteArrayView bytes, QStringList& lines)
{
    lines.clear();
    if (auto problem = TakeFileBytes(bytes))
        return problem;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // A line ends at LF, CR LF or a lone CR (old Mac files).
        qsizetype end = start;
        // Splitting on raw bytes is sound, since in UTF-8 neither byte can be part of a longer
        // sequence.
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView raw = bytes.sliced(start, end - start);
        // Each line is decoded on its own, so an error names its line; a bad line throws away
        // everything read so far.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            const int number = static_cast<int>(lines.size() + 1);
            lines.clear();
            return Problem{number, NotUtf8()};
        }
        // Blanks at the end of a line are invisible in an editor: they are forgiven.
        qsizetype keep = line.size();
        while (keep > 0 && line[keep - 1].isSpace())
            --keep;
        line.truncate(keep);
        // A marker keeps its "*" and four characters and loses the blanks before its title: "*9001
        // My Chronicle" becomes "*9001My Chronicle".
        if (IsMarker(line) && line.size() > 5)
            line = line.first(5) + line.sliced(5).trimmed();
        lines.append(std::move(line));
        // A CR directly followed by LF ends the line as one break. Example: "a\r\nb\n" gives "a"
        // and "b", and a break at the end adds no empty line.
        start =
            end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    // Empty lines at the end are dropped, including those that held only blanks before trimming.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return std::nullopt;
}

QByteArray FileText(const QStringList& lines)
{
    // Writes UTF-8 without a byte order mark, each line followed by LF.
    QByteArray text;
    for (const QString& line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return text;
}

std::optional<Problem> Check(const QStringList& lines, Known& known, const QString& source,
                             const QList<int>* sourceLines, QList<Problem>* further)
{
    Found found;
    QList<Problem> problems = Checker(lines, known, sourceLines).Run(found);
    if (!problems.isEmpty()) {
        // The first problem is the result, and the rest go to further when it is given.
        if (further)
            *further = problems.mid(1);
        return problems.front();
    }
    // Only a passing book is recorded, under source, so books checked later clash with its titles
    // and names; a failing book leaves known unchanged.
    for (const QString& title : std::as_const(found.Titles))
        known.TitleSources.insert(title.toLower(), source);
    for (const NamedAt& name : std::as_const(found.Names)) {
        // Disciplines are kept by spelling rather than as claimed names, which lets later books
        // add powers to them.
        if (name.Section == Disciplines)
            known.Disciplines.insert(name.Name.toLower(), name.Name);
        else
            known.Names[static_cast<std::size_t>(NameSlot(name.Section))].insert(
                name.Name.toLower(), {KindWord(name.Section), source, name.Line});
    }
    for (const QString& entry : std::as_const(found.Merits))
        known.Merits.insert(entry.toLower(), entry);
    for (const QString& entry : std::as_const(found.Flaws))
        known.Flaws.insert(entry.toLower(), entry);
    return std::nullopt;
}

std::optional<Problem> ReadBook(const QString& fileName, QByteArrayView bytes, Known& known,
                                Parsed& out)
{
    // out is reset first, so a failure leaves only what the failing step filled, such as Further.
    out = {};
    std::optional<Problem> problem;
    // Files ending in .toml, in any case, go through ParseToml, and their checks report lines of
    // that file through SourceLines. Other files are split as plain lines.
    const bool toml = fileName.endsWith(QStringLiteral(".toml"), Qt::CaseInsensitive);
    if (toml)
        problem = ParseToml(bytes, known, out);
    else
        problem = SplitLines(bytes, out.Lines);
    if (!problem)
        problem = Check(out.Lines, known, QStringLiteral("the house book %1").arg(fileName),
                        toml ? &out.SourceLines : nullptr, &out.Further);
    return problem;
}

Reading ReadFiles(const QList<std::pair<QString, QByteArray>>& files,
                  const QStringList& shippedLines)
{
    Reading reading;
    // known grows with each passing file, so the order of the files decides which of two clashing
    // books is kept.
    Known known = KnownFrom(shippedLines);
    for (const auto& [name, bytes] : files) {
        Parsed parsed;
        if (const auto problem = ReadBook(name, bytes, known, parsed)) {
            reading.Skipped.append({name, *problem, parsed.Further});
            continue;
        }
        Book book{name, std::move(parsed.Lines), {}, std::move(parsed.Descriptions)};
        for (const QString& line : std::as_const(book.Lines)) {
            // Titles are collected from the markers in the order first seen, once each regardless
            // of case.
            if (IsMarker(line)) {
                const QString title = GameData::MarkerTitle(line);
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
    // System too: a link whose target is gone is a book that cannot be read,
    // not one that is silently missing.
    const QStringList names = dir.entryList({QStringLiteral("*.toml"), QStringLiteral("*.txt")},
                                            QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        // Only regular files, and nothing past a book's limit is read.
        const WholeFileRead read = ReadRegularFile(dir.filePath(name), MaxFileBytes);
        // Only the size limit gets its own message; any other read failure quotes its reason.
        if (read.Failure == ReadFailure::TooLarge) {
            unreadable.append({name, TooLargeForABook()});
            continue;
        }
        if (!read.Bytes) {
            unreadable.append(
                {name, {0, QStringLiteral("the file cannot be read: %1").arg(read.Reason)}});
            continue;
        }
        files.append({name, *read.Bytes});
    }
    Reading reading = ReadFiles(files, shippedLines);
    // Files that could not be read are listed after those that failed their checks.
    reading.Skipped += unreadable;
    return reading;
}

Descriptions AllDescriptions(const QList<Book>& books)
{
    Descriptions all;
    for (const Book& book : books) {
        for (auto it = book.Descriptions.cbegin(); it != book.Descriptions.cend(); ++it) {
            // For each key, the first book in list order keeps its value.
            if (!all.contains(it.key()))
                all.insert(it.key(), it.value());
        }
    }
    return all;
}

QStringList Merge(const QStringList& shippedLines, const QList<Book>& books)
{
    // The shipped lines and every book must have all 17 sections closed, as SectionStarts needs; a
    // book that passed its checks does.
    if (books.isEmpty())
        return shippedLines;
    const auto shipped = SectionStarts(shippedLines);
    std::vector<std::array<qsizetype, SectionCount + 1>> starts;
    qsizetype total = shippedLines.size();
    for (const Book& book : books) {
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
    // Any lines after the shipped 17th "---" stay at the end.
    for (qsizetype i = shipped[SectionCount]; i < shippedLines.size(); ++i)
        merged.append(shippedLines[i]);
    return merged;
}

QString SkippedMessage(const QList<Skipped>& skipped, const QString& folder)
{
    // Empty when nothing was skipped, so callers can show the text only when there is one.
    if (skipped.isEmpty())
        return {};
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
    // One sample entry per section, all under a single marker. Generations and basic abilities
    // stay empty, and the excluding pair, which takes no marker, names the skeleton's own merit
    // first and its flaw second, as CheckPairs requires.
    const QString marker = u"*9001" + title;
    const QStringList sections[SectionCount] = {
        {marker, QStringLiteral("Lamia"), QStringLiteral("Deimos"), QStringLiteral("Fortitude"),
         QStringLiteral("Potence"),
         QStringLiteral("Guardians of an old cult, kept apart from the other clans."),
         QStringLiteral("Their touch carries a wasting sickness to mortals.")},
        {},
        {marker, QStringLiteral("Wayfarer")},
        {},
        {marker, QStringLiteral("Storytelling")},
        {marker, QStringLiteral("Falconry")},
        {marker, QStringLiteral("Local Lore")},
        {marker, QStringLiteral("Bartering")},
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
        // Every section, even an empty one, gets its closing "---" line.
        text += QStringLiteral("---\n");
    }
    return text;
}

} // namespace HouseBooks

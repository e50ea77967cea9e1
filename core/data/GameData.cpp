/*
 * Loads and checks the program's game data file. The bytes are unscrambled by XOR with a repeating
 * key, cut into lines at each carriage return and decoded by CodePage::FromWindows1252. Checker
 * then walks the lines with one shared cursor, section by section, and stops at the first fault.
 * After the sections it checks the record counts and, when asked to, the list limits. ReadGameData
 * chains these steps and throws GameDataError for a missing, unreadable or damaged file.
 */
#include "data/GameData.h"

#include "platform/CodePage.h"

#include <QFile>

namespace GameData {

namespace {

// Our own key; the build scrambles the shipped data with the same bytes.
constexpr std::array<quint8, KeyLength> Key = {
    0x1A, 0xF6, 0x6B, 0xF4, 0xAA, 0xC7, 0x2B, 0xF0, 0x36, 0x7E, 0xE4, 0xF2, 0x3F, 0x1E, 0x2C,
    0xF0, 0x71, 0x59, 0x04, 0x06, 0xEC, 0x3E, 0xA7, 0x00, 0xF3, 0x2C, 0x92, 0xF8, 0xAF, 0x5A,
    0x05, 0xD9, 0x71, 0xE1, 0x3E, 0xFA, 0xEF, 0x1F, 0x65, 0x80, 0xB1, 0x89, 0x19, 0x09, 0xFF,
    0xA0, 0x11, 0x7B, 0xBA, 0x96, 0xFB, 0xD5, 0x2D, 0x18, 0x1A, 0x4B, 0xC1, 0x85, 0xDC, 0xA4,
    0xA5, 0x8A, 0xCD, 0x36, 0x85, 0x4D, 0xEC, 0x73, 0x76, 0x42, 0x43, 0x40};

// Caps the length of the title MarkerTitle takes from a marker line.
constexpr int MaxTitleLength = 1000;

QString SectionLabel(int section)
{
    // Sections are numbered from 1 in messages: index 0 reads "section 1 (" followed by its name
    // from Sections.
    return QStringLiteral("section %1 (%2)")
        .arg(section + 1)
        .arg(QString::fromUtf16(Sections[section].Name));
}

bool IsWellFormedMarker(const QString& line)
{
    // A marker needs six characters at least: the leading sign, four digits at positions 1 to 4,
    // and one title character, as in "*2002V". The sign itself is not tested here.
    if (line.size() < 6)
        return false;
    for (int i = 1; i <= 4; ++i) {
        if (!line[i].isDigit())
            return false;
    }
    return true;
}

bool IsMeritOrFlawEntry(const QString& line)
{
    const int n = line.size();
    // "Name (2)" passes: a blank, an opening parenthesis, one digit and a closing parenthesis at
    // the end. "Name (12)" does not, because only one digit fits.
    return n >= 5 && line[n - 4] == u' ' && line[n - 3] == u'(' && line[n - 2].isDigit() &&
           line[n - 1] == u')';
}

// Walks the lines section by section and stops at the first fault.
class Checker
{
public:
    // Lines is held by reference and must outlive the Checker; CheckGameData uses it only as a
    // temporary.
    Checker(const QStringList& lines, bool shippedLimits) : Lines(lines), Limits(shippedLimits) {}

    QString Run()
    {
        // Each section is checked only while no fault is set, and counts are checked only once all
        // sections pass, so Problem holds the first fault found.
        for (int s = 0; s < SectionCount && Problem.isEmpty(); ++s)
            CheckSection(s);
        if (Problem.isEmpty())
            CheckCounts();
        return Problem;
    }

private:
    void Fail(int lineIndex, const QString& what)
    {
        // lineIndex is 0-based and shown 1-based. -1 means the fault belongs to the whole file and
        // is shown without a line.
        Problem = lineIndex >= 0 ? QStringLiteral("line %1: %2").arg(lineIndex + 1).arg(what) : what;
    }

    // Running off the end also counts as a section end, so the loops stop; CheckSection then
    // reports the missing "---".
    bool AtSectionEnd() const { return Pos >= Lines.size() || Lines[Pos] == SectionEnd; }

    void CheckSection(int s)
    {
        const SectionInfo& info = Sections[s];
        if (Pos >= Lines.size()) {
            Fail(-1, QStringLiteral("the file ends before %1; it needs all %2 sections, each "
                                    "closed by a \"---\" line")
                         .arg(SectionLabel(s))
                         .arg(SectionCount));
            return;
        }
        bool inDiscipline = false;
        // Inside a section, a line is either a marker, a free-form discipline line when the
        // section's records have no fixed length, or the first line of a fixed-length record.
        while (!AtSectionEnd() && Problem.isEmpty()) {
            const QString& line = Lines[Pos];
            if (line.isEmpty()) {
                Fail(Pos, QStringLiteral("an empty line inside %1").arg(SectionLabel(s)));
            } else if (IsMarker(line)) {
                CheckMarker(s);
                // A marker starts a new book, so a power after it needs a discipline name first.
                inDiscipline = false;
            } else if (info.LinesPerRecord == 0) {
                CheckDisciplineLine(s, inDiscipline);
            } else {
                CheckRecord(s);
            }
        }
        if (!Problem.isEmpty())
            return;
        if (Pos >= Lines.size()) {
            Fail(-1, QStringLiteral("%1 is not closed by a \"---\" line").arg(SectionLabel(s)));
            return;
        }
        // Steps over the "---" so the next section starts on its own first line.
        ++Pos; // the "---"
    }

    void CheckMarker(int s)
    {
        const QString& line = Lines[Pos];
        // Sections[s].Markers says whether books may be marked in that section; a marker line
        // anywhere else is a fault.
        if (!Sections[s].Markers) {
            Fail(Pos, QStringLiteral("%1 takes no book markers, and no line there may begin "
                                     "with \"*\"")
                          .arg(SectionLabel(s)));
            return;
        }
        if (!IsWellFormedMarker(line)) {
            Fail(Pos, QStringLiteral("a book marker must be \"*\", a four-digit code and a title"));
            return;
        }
        ++Pos;
        if (AtSectionEnd() || IsMarker(Lines[Pos]))
            Fail(Pos - 1, QStringLiteral("the book marker is followed by no entry of its book"));
    }

    void CheckRecord(int s)
    {
        const SectionInfo& info = Sections[s];
        const int first = Pos;
        // Pos advances past every line of the record, so after the loop it sits on the next
        // record.
        for (int i = 0; i < info.LinesPerRecord; ++i, ++Pos) {
            if (Pos < Lines.size() && Lines[Pos].isEmpty()) {
                Fail(Pos, QStringLiteral("an empty line inside %1").arg(SectionLabel(s)));
                return;
            }
            // A marker after the record's first line, or the end of the section, means the record
            // is too short.
            if (AtSectionEnd() || (i > 0 && IsMarker(Lines[Pos]))) {
                Fail(first, QStringLiteral("a record of %1 is cut short; it needs %2 lines")
                                .arg(SectionLabel(s))
                                .arg(info.LinesPerRecord));
                return;
            }
        }
        // The record's first line is its name; the section-specific checks that follow go by
        // section index.
        const QString& name = Lines[first];
        switch (s) {
        case 0: // clans
            AddUnique(Clans, name, first, QStringLiteral("clan"));
            break;
        case 1:
            ++GenerationRecords;
            break;
        case 3:
            ++BasicAbilities;
            break;
        case 12:
            AddUnique(Paths, name, first, QStringLiteral("path"));
            break;
        case 13:
        case 14:
            if (!IsMeritOrFlawEntry(name))
                Fail(first, QStringLiteral("\"%1\" in %2 must end with a blank and its points "
                                           "in parentheses, like \"Name (2)\"")
                                .arg(name, SectionLabel(s)));
            break;
        default:
            break;
        }
        // Sections 1, 3 and 15 are not pick lists. The others collect their record names for the
        // list-size checks.
        if (Problem.isEmpty() && ListSection(s))
            ListEntries[s].Add(name);
    }

    void CheckDisciplineLine(int s, bool& inDiscipline)
    {
        const QString& line = Lines[Pos];
        // A line starting with a nonzero number, such as "1: Feral Whispers", is a power and needs
        // a discipline name above it. Any other line is a discipline name.
        if (LeadingInteger(line) != 0) {
            if (!inDiscipline)
                Fail(Pos, QStringLiteral("the power \"%1\" stands before any discipline name")
                              .arg(line));
        } else {
            inDiscipline = true;
            ListEntries[s].Add(line);
        }
        ++Pos;
    }

    void AddUnique(SortedStringList& names, const QString& name, int line, const QString& kind)
    {
        // A result below zero from Add is taken to mean the name was already there.
        if (names.Add(name) < 0)
            Fail(line, QStringLiteral("the %1 \"%2\" is listed twice").arg(kind, name));
    }

    // Sections that become one sorted pick list each.
    static bool ListSection(int s) { return s != 1 && s != 3 && s != 15; }

    void CheckCounts()
    {
        // Counts are checked only after every section has been read, so they see the whole file.
        if (GenerationRecords < GenerationCount) {
            Fail(-1, QStringLiteral("%1 holds %2 records; it needs one for each generation from "
                                    "3rd to 15th")
                         .arg(SectionLabel(1))
                         .arg(GenerationRecords));
            return;
        }
        if (BasicAbilities < BasicAbilityCount) {
            Fail(-1, QStringLiteral("%1 holds %2 lines; it needs %3")
                         .arg(SectionLabel(3))
                         .arg(BasicAbilities)
                         .arg(BasicAbilityCount));
            return;
        }
        // The discipline and list-size limits apply only when shippedLimits is set.
        if (!Limits)
            return;
        if (ListEntries[11].Count() > MaxDisciplines) {
            Fail(-1, QStringLiteral("%1 names %2 disciplines; at most %3 are possible")
                         .arg(SectionLabel(11))
                         .arg(ListEntries[11].Count())
                         .arg(MaxDisciplines));
            return;
        }
        for (int s = 0; s < SectionCount; ++s) {
            if (ListEntries[s].Count() > MaxListEntries) {
                Fail(-1, QStringLiteral("%1 holds %2 different entries; a list takes at most %3")
                             .arg(SectionLabel(s))
                             .arg(ListEntries[s].Count())
                             .arg(MaxListEntries));
                return;
            }
        }
    }

    const QStringList& Lines;
    bool Limits;
    // The single cursor every Check method moves; each leaves it on the next unread line.
    qsizetype Pos = 0;
    QString Problem;
    SortedStringList Clans;
    SortedStringList Paths;
    std::array<SortedStringList, SectionCount> ListEntries;
    int GenerationRecords = 0;
    int BasicAbilities = 0;
};

} // namespace

QByteArray Scramble(QByteArrayView bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    int k = 0;
    // XOR with the key, restarting it every KeyLength bytes. Applying the same call again undoes
    // it, which is how Descramble works.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out[i] = static_cast<char>(static_cast<quint8>(bytes[i]) ^ Key[k]);
        if (++k == KeyLength)
            k = 0;
    }
    return out;
}

QStringList Descramble(QByteArrayView scrambled)
{
    const QByteArray plain = Scramble(scrambled);
    QStringList lines;
    qsizetype start = 0;
    // Only a carriage return ends a line; the bytes after the last one form no line.
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] == '\r') {
            lines.append(CodePage::FromWindows1252(QByteArrayView(plain).sliced(start, i - start)));
            start = i + 1;
        }
    }
    return lines;
}

QString MarkerTitle(const QString& line)
{
    // "*2002Vampire - The Masquerade" gives "Vampire - The Masquerade": the title starts after the
    // sign and the four digits.
    return line.mid(5, MaxTitleLength);
}

int LeadingInteger(QStringView text)
{
    qsizetype i = 0;
    // Leading blanks and one sign are skipped, then digits are read until a non-digit: "  -12abc"
    // gives -12, and "abc" gives 0.
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    // Reading digits stops once the value reaches 1000000000.
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 1000000000LL) {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

BookLists CollectBooks(const QStringList& lines)
{
    static const QString defaultBookA = QStringLiteral("*2002Vampire - The Masquerade");
    static const QString defaultBookB = QStringLiteral("*2206Vampire Players Guide");
    static const QString blackHand = QStringLiteral("*4210Dirty Secrets of the Black Hand");
    static const QString presetLimit = QStringLiteral("*3000");

    BookLists books;
    for (const QString& line : lines) {
        if (!IsMarker(line))
            continue;
        const QString title = MarkerTitle(line);
        books.BookTitles.Add(title);
        // These are matched against whole marker lines, code included; only these two books go
        // into SelectedBooks.
        if (line == defaultBookA || line == defaultBookB)
            books.SelectedBooks.Add(title);
        // A plain string comparison: any code below 3000, such as "*2206...", sorts before
        // "*3000". Those books, plus the Black Hand one, form the Vampire preset.
        if (line < presetLimit || line == blackHand)
            books.VampirePresetBooks.Add(title);
    }
    return books;
}

QString CheckGameData(const QStringList& lines, bool shippedLimits)
{
    return Checker(lines, shippedLimits).Run();
}

QStringList ReadGameData(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw GameDataError(QStringLiteral("The game data file %1 is missing.")
                                .arg(path)
                                .toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw GameDataError(QStringLiteral("The game data file %1 cannot be read: %2.")
                                .arg(path, file.errorString())
                                .toStdString());
    const QStringList lines = Descramble(file.readAll());
    // A damaged file is found by the checks on its lines, and the message carries the line number
    // of the fault.
    const QString problem = CheckGameData(lines);
    if (!problem.isEmpty())
        throw GameDataError(QStringLiteral("The game data file %1 is damaged: %2.")
                                .arg(path, problem)
                                .toStdString());
    return lines;
}

} // namespace GameData

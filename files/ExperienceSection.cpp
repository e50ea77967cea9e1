/*
 * Writes and reads the experience section of a character file. The layout is a banner line, then
 * an award count and three lines per award, then a log count and five lines per entry, and last an
 * optional creation line that marks the ledger as disabled. AppendExperienceSection writes this
 * layout. ReadExperienceSection checks the banner and hands the rest to SectionReader, which
 * throws SectionDamaged at the first line it cannot accept. The reader also keeps the running
 * totals within int range.
 */
#include "files/ExperienceSection.h"

#include "files/CharacterFile.h"
#include "files/LineCursor.h"

#include <limits>

namespace {

// Thrown with Pos on the offending line, or at the end of the lines when they ran out, so the
// caller can report Pos + 1.
struct SectionDamaged
{
};

// Walks the section one value per line from its banner onward, with Pos always on the next line to
// read.
class SectionReader : public TLineCursor<SectionDamaged>
{
public:
    SectionReader(const QStringList& lines, qsizetype pos) : TLineCursor(lines, pos) {}

    ExperienceLedger Read()
    {
        ExperienceLedger ledger;
        ledger.Enabled = true;
        // Skips the banner, which ReadExperienceSection has already matched.
        ++Pos; // the section's first line
        // Each award takes three lines (date, amount, note), so a count of 4 needs at least 12
        // lines left.
        const int awards = Count(3);
        for (int i = 0; i < awards; ++i) {
            ExperienceAward award;
            award.Date = Date();
            award.Amount = Number();
            Tally(Earned, award.Amount);
            award.Note = Line();
            ledger.Awards.append(award);
        }
        // Each log entry takes five lines: date, trait key, from, to and cost.
        const int entries = Count(5);
        for (int i = 0; i < entries; ++i) {
            ExperienceEntry entry;
            entry.Date = Date();
            entry.Key = Line();
            // An empty key is refused, and stepping back makes the report name the key's own line
            // rather than the one after it.
            if (entry.Key.isEmpty()) {
                --Pos;
                throw SectionDamaged{};
            }
            entry.From = Number(0, MaxLedgerRating);
            entry.To = Number(0, MaxLedgerRating);
            entry.Cost = Number();
            Tally(Spent, entry.Cost);
            ledger.Log.append(entry);
        }
        // Anything else after the log is left to the caller, and End stops before it.
        if (Pos < Lines.size() && Lines[Pos] == CreationOpenLine) {
            // Awards kept while the character is still being made; nothing is
            // logged before creation is finished.
            if (!ledger.Log.isEmpty())
                throw SectionDamaged{};
            ledger.Enabled = false;
            ++Pos;
        }
        return ledger;
    }

private:
    // Adds the number just read to a running total. The ledger's totals (earned,
    // spent, and what is left) are ints, summed in file order: a section whose
    // totals leave that range on the way is damaged at the number that takes them
    // out.
    void Tally(long long& total, int value)
    {
        total += value;
        const auto fits = [](long long v) {
            return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        };
        // Left is checked too, because two totals that each fit an int can still differ by more
        // than an int holds.
        if (!fits(Earned) || !fits(Spent) || !fits(Earned - Spent)) {
            // Steps back onto the number's line, so that line is the one reported. For example,
            // Earned 2147483000 plus an award of 1000 gives 2147484000, which is past INT_MAX.
            --Pos;
            throw SectionDamaged{};
        }
    }

    // 64-bit running totals let a step out of int range be seen before it wraps.
    long long Earned = 0;
    long long Spent = 0;

    // A count whose items, linesEach lines apiece, fit in the lines left.
    int Count(int linesEach)
    {
        const int count = Number(0);
        // Division keeps a huge count from overflowing the comparison; with 7 lines left and 3
        // lines apiece, at most 2 items fit.
        if (count > (Lines.size() - Pos) / linesEach) {
            --Pos;
            throw SectionDamaged{};
        }
        return count;
    }

    QDate Date()
    {
        // Running out of lines is damage at the end, reported as the line after the last one.
        if (Pos >= Lines.size())
            throw SectionDamaged{};
        const QDate date = QDate::fromString(Lines[Pos], LedgerDateFormat);
        if (!date.isValid())
            throw SectionDamaged{};
        ++Pos;
        return date;
    }
};

} // namespace

void AppendExperienceSection(const ExperienceLedger& ledger, QStringList& lines)
{
    // Texts are written on one line each, as the fields' texts are.
    auto text = [](QString t) {
        // A line break or NUL inside a note or key would split it and shift every later field, so
        // each becomes a space.
        for (QChar& c : t) {
            if (c == u'\r' || c == u'\n' || c == QChar(0))
                c = u' ';
        }
        return t;
    };
    lines.append(ExperienceSectionBanner);
    lines.append(QString::number(ledger.Awards.size()));
    for (const ExperienceAward& a : ledger.Awards) {
        lines.append(a.Date.toString(LedgerDateFormat));
        lines.append(QString::number(a.Amount));
        lines.append(text(a.Note));
    }
    const QList<ExperienceEntry> none;
    // A disabled ledger writes an empty log, because the reader refuses log entries before a
    // creation line.
    const QList<ExperienceEntry>& log = ledger.Enabled ? ledger.Log : none;
    lines.append(QString::number(log.size()));
    for (const ExperienceEntry& e : log) {
        lines.append(e.Date.toString(LedgerDateFormat));
        lines.append(text(e.Key));
        lines.append(QString::number(e.From));
        lines.append(QString::number(e.To));
        lines.append(QString::number(e.Cost));
    }
    // Written last, so the reader finds it straight after the log.
    if (!ledger.Enabled)
        lines.append(CreationOpenLine);
}

bool HasExperienceSection(const ExperienceLedger& ledger)
{
    // A disabled ledger with no awards writes no section at all.
    return ledger.Enabled || !ledger.Awards.isEmpty();
}

ExperienceSectionReading ReadExperienceSection(const QStringList& lines, qsizetype pos)
{
    ExperienceSectionReading reading;
    reading.End = pos;
    // Without a line starting "Experience" there is no section: Present stays false and End stays
    // at pos.
    if (pos >= lines.size() || !lines[pos].startsWith(u"Experience"))
        return reading;
    reading.Present = true;
    // A line that begins like the banner but differs from it is a damaged section at that line,
    // counted from 1.
    if (lines[pos] != ExperienceSectionBanner) {
        reading.FailedLine = int(pos) + 1;
        return reading;
    }
    SectionReader reader(lines, pos);
    try {
        reading.Ledger = reader.Read();
        // End moves only on a complete read; on damage it stays at pos.
        reading.End = reader.Pos;
    } catch (const SectionDamaged&) {
        reading.FailedLine = int(reader.Pos) + 1;
    }
    return reading;
}

FileMessage DamagedExperienceMessage(const QString& fileTitle, int line)
{
    // The warning names the 1-based line from FailedLine and tells the user that saving now writes
    // the file without the experience.
    return {QStringLiteral("Warning"),
            u"The experience section of \"" + fileTitle + u"\" is damaged (line " +
                QString::number(line) +
                u").\nThe character was loaded without its experience; saving it now writes "
                u"it without the experience."};
}

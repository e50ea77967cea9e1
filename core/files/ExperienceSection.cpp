#include "files/ExperienceSection.h"

#include "files/CharacterFile.h"
#include "files/LineCursor.h"

#include <limits>

namespace {

struct SectionDamaged
{
};

class SectionReader : public TLineCursor<SectionDamaged>
{
public:
    SectionReader(const QStringList& lines, qsizetype pos) : TLineCursor(lines, pos) {}

    ExperienceLedger Read()
    {
        ExperienceLedger ledger;
        ledger.Enabled = true;
        ++Pos; // the section's first line
        const int awards = Count(AwardLines);
        for (int i = 0; i < awards; ++i) {
            ExperienceAward award;
            ReadItem(AwardLines, award.Unread, [&] {
                award.Date = Date();
                award.Amount = Number();
                Tally(Earned, award.Amount);
                award.Note = Line();
            });
            if (!award.Unread.isEmpty())
                award = {QDate(), 0, QString(), award.Unread};
            ledger.Awards.append(award);
        }
        const int entries = Count(EntryLines);
        for (int i = 0; i < entries; ++i) {
            ExperienceEntry entry;
            ReadItem(EntryLines, entry.Unread, [&] {
                entry.Date = Date();
                entry.Key = Line();
                if (entry.Key.isEmpty()) {
                    --Pos;
                    throw SectionDamaged{};
                }
                entry.From = Number(0, MaxLedgerRating);
                entry.To = Number(0, MaxLedgerRating);
                entry.Cost = Number();
                Tally(Spent, entry.Cost);
            });
            if (!entry.Unread.isEmpty())
                entry = {QDate(), QString(), 0, 0, 0, entry.Unread};
            ledger.Log.append(entry);
        }
        if (Pos < Lines.size() && Lines[Pos] == CreationOpenLine) {
            // Awards kept while the character is still being made; nothing is
            // logged before creation is finished.
            if (!ledger.Log.isEmpty())
                throw SectionDamaged{};
            ledger.Enabled = false;
            ++Pos;
        }
        ledger.Settled = ledger.Log.size();
        return ledger;
    }

    // The lines, counted from 1, where an award or entry could not be read.
    QList<int> UnreadLines;

private:
    static constexpr int AwardLines = 3;
    static constexpr int EntryLines = 5;

    // Reads one award or log entry of linesEach lines. One that cannot be read
    // is kept as its lines, unchanged, and counts for nothing; the count before
    // the items made sure that its lines are there.
    template <typename F> void ReadItem(int linesEach, QStringList& unread, F read)
    {
        const qsizetype start = Pos;
        try {
            read();
        } catch (const SectionDamaged&) {
            UnreadLines.append(int(Pos) + 1);
            unread = Lines.mid(start, linesEach);
            Pos = start + linesEach;
        }
    }

    // Adds the number just read to a running total. The ledger's totals (earned,
    // spent, and what is left) are ints, summed in file order: an item that would
    // take them out of that range on the way is unread at its number.
    void Tally(long long& total, int value)
    {
        const auto fits = [](long long v) {
            return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        };
        const long long earned = &total == &Earned ? Earned + value : Earned;
        const long long spent = &total == &Spent ? Spent + value : Spent;
        if (!fits(earned) || !fits(spent) || !fits(earned - spent)) {
            --Pos;
            throw SectionDamaged{};
        }
        total += value;
    }

    long long Earned = 0;
    long long Spent = 0;

    // A count whose items, linesEach lines apiece, fit in the lines left.
    int Count(int linesEach)
    {
        const int count = Number(0);
        if (count > (Lines.size() - Pos) / linesEach) {
            --Pos;
            throw SectionDamaged{};
        }
        return count;
    }

    QDate Date()
    {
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
        for (QChar& c : t) {
            if (c == u'\r' || c == u'\n' || c == QChar(0))
                c = u' ';
        }
        return t;
    };
    lines.append(ExperienceSectionBanner);
    lines.append(QString::number(ledger.Awards.size()));
    for (const ExperienceAward& a : ledger.Awards) {
        if (!a.Unread.isEmpty()) {
            lines.append(a.Unread);
            continue;
        }
        lines.append(a.Date.toString(LedgerDateFormat));
        lines.append(QString::number(a.Amount));
        lines.append(text(a.Note));
    }
    const QList<ExperienceEntry> none;
    const QList<ExperienceEntry>& log = ledger.Enabled ? ledger.Log : none;
    lines.append(QString::number(log.size()));
    for (const ExperienceEntry& e : log) {
        if (!e.Unread.isEmpty()) {
            lines.append(e.Unread);
            continue;
        }
        lines.append(e.Date.toString(LedgerDateFormat));
        lines.append(text(e.Key));
        lines.append(QString::number(e.From));
        lines.append(QString::number(e.To));
        lines.append(QString::number(e.Cost));
    }
    if (!ledger.Enabled)
        lines.append(CreationOpenLine);
}

bool HasExperienceSection(const ExperienceLedger& ledger)
{
    return ledger.Enabled || !ledger.Awards.isEmpty();
}

ExperienceSectionReading ReadExperienceSection(const QStringList& lines, qsizetype pos)
{
    ExperienceSectionReading reading;
    reading.End = pos;
    if (pos >= lines.size() || !lines[pos].startsWith(u"Experience"))
        return reading;
    reading.Present = true;
    if (lines[pos] != ExperienceSectionBanner) {
        reading.FailedLine = int(pos) + 1;
        return reading;
    }
    SectionReader reader(lines, pos);
    try {
        reading.Ledger = reader.Read();
        reading.UnreadLines = reader.UnreadLines;
        reading.End = reader.Pos;
    } catch (const SectionDamaged&) {
        reading.FailedLine = int(reader.Pos) + 1;
    }
    return reading;
}

FileMessage DamagedExperienceMessage(const QString& fileTitle, int line)
{
    return {QStringLiteral("Warning"),
            u"The experience section of \"" + fileTitle + u"\" is damaged (line " +
                QString::number(line) +
                u").\nThe character was loaded without its experience; saving it now writes "
                u"it without the experience."};
}

FileMessage UnreadExperienceMessage(const QString& fileTitle, const QList<int>& lines)
{
    QStringList numbers;
    for (int line : lines)
        numbers.append(QString::number(line));
    const QString where =
        lines.size() == 1
            ? u"an entry that cannot be read (line " + numbers[0] + u")"
            : u"entries that cannot be read (lines " + numbers.join(QStringLiteral(", ")) + u")";
    return {QStringLiteral("Warning"),
            u"The experience section of \"" + fileTitle + u"\" has " + where +
                u".\nThe rest of the experience was loaded. What cannot be read counts for "
                u"nothing and is saved again exactly as it stands, so that it can be mended by "
                u"hand."};
}

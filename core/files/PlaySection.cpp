/*
 * Writes and reads the optional play section of a character file. Reading uses TLineCursor with a
 * local SectionDamaged exception to find the first bad line. ReadPlaySection reports whether a
 * section starts at pos, and then gives either an intact PlayState or the 1-based line that
 * failed, which DamagedPlayMessage turns into a warning. TrailingPlaySection looks for a section
 * at the file's end.
 */
#include "files/PlaySection.h"

#include "files/LineCursor.h"

#include <algorithm>

namespace {

struct SectionDamaged
{
};

} // namespace

void AppendPlaySection(const PlayState& play, QStringList& lines)
{
    if (!play.Present)
        return;
    lines.append(PlaySectionBanner);
    // Negative counts are written as 0, matching the clamp applied on reading.
    for (int value : {play.BloodNow, play.WillpowerNow, play.Bashing, play.Lethal, play.Aggravated})
        lines.append(QString::number(std::max(0, value)));
}

PlaySectionReading ReadPlaySection(const QStringList& lines, qsizetype pos)
{
    PlaySectionReading reading;
    // Any line that starts with Play counts as a section, so one that is not exactly the banner is
    // reported as damaged at its own line.
    if (pos < 0 || pos >= lines.size() || !lines[pos].startsWith(u"Play"))
        return reading;
    reading.Present = true;
    if (lines[pos] != PlaySectionBanner) {
        reading.FailedLine = int(pos) + 1;
        return reading;
    }
    TLineCursor<SectionDamaged> cursor(lines, pos + 1);
    try {
        PlayState play;
        play.Present = true;
        for (int* value :
             {&play.BloodNow, &play.WillpowerNow, &play.Bashing, &play.Lethal, &play.Aggravated})
            *value = std::max(0, cursor.Number());
        reading.Play = play;
    } catch (const SectionDamaged&) {
        // Pos stays on the line that failed, or at lines.size() when the lines ran out, and +1
        // makes it 1-based: a banner at index 10 with a bad Willpower line at index 12 gives
        // FailedLine 13.
        reading.FailedLine = int(cursor.Pos) + 1;
    }
    return reading;
}

qsizetype TrailingPlaySection(const QStringList& lines)
{
    // With fewer than six lines start is negative, and the function gives -1 without indexing.
    const qsizetype start = lines.size() - PlaySectionLines;
    return start >= 0 && lines[start] == PlaySectionBanner ? start : -1;
}

FileMessage DamagedPlayMessage(const QString& fileTitle, int line)
{
    return {QStringLiteral("Warning"),
            u"The play section of \"" + fileTitle + u"\" is damaged (line " +
                QString::number(line) +
                u").\nThe character was loaded as if never played: full blood and Willpower, "
                u"no damage."};
}

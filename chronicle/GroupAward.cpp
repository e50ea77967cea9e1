/*
 * Adds one experience award to character files by splicing new lines into their bytes and leaving
 * every other byte as it was. WithAward checks that the file fits and that its experience and play
 * sections parse. It then inserts the award lines, encoded as the section writer writes them, and
 * updates the award count when a section exists. The result is accepted only if reading it back
 * gives the old record with the award appended. GiveAward applies this file by file and keeps each
 * file's bytes from before and after; UndoAward restores the earlier bytes only while a file still
 * holds the later ones.
 */
#include "chronicle/GroupAward.h"

#include "chronicle/ChronicleFile.h"
#include "files/CharacterFile.h"
#include "files/ExperienceSection.h"
#include "files/PlaySection.h"
#include "files/RecordTarget.h"
#include "files/WholeFile.h"

#include <QFileInfo>
#include <vector>

namespace {

// Where a line of the file lies in its bytes: its text, then its line end
// (CR, LF or CR LF; none after a last line without one).
struct LineSpan
{
    qsizetype Start = 0;
    qsizetype TextEnd = 0;
    qsizetype End = 0;
};

// The lines as the character file's reader cuts them.
std::vector<LineSpan> LineSpans(const QByteArray& bytes)
{
    std::vector<LineSpan> spans;
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    while (pos < size) {
        LineSpan span;
        span.Start = pos;
        while (pos < size && bytes[pos] != '\r' && bytes[pos] != '\n')
            ++pos;
        span.TextEnd = pos;
        if (pos < size && bytes[pos] == '\r')
            ++pos;
        // A CR, an LF, or CR LF ends one line: "a\r\nb" gives {0, 1, 3} and {3, 4, 4}, while LF
        // followed by CR ends two lines, the second one empty; empty bytes give no spans.
        if (pos < size && bytes[pos] == '\n' && (pos == span.TextEnd || bytes[pos - 1] == '\r'))
            ++pos;
        span.End = pos;
        spans.push_back(span);
    }
    return spans;
}

// A line's text in the file's code page, without its line end.
QByteArray Encoded(const QString& line)
{
    QByteArray bytes = CharacterFileBytes({line});
    // Drops the line end that the writer adds after the line, which this relies on being two
    // bytes.
    bytes.chop(2);
    return bytes;
}

struct FileReading
{
    CharacterRecord Record;
    ReadOutcome Outcome;
};

FileReading ReadRecordOf(const QStringList& lines)
{
    FileReading reading;
    // Both readings in WithAward start from this same default record, so their comparison sees
    // only what the files hold.
    reading.Record = DefaultCharacter(QString());
    reading.Outcome = ReadCharacterInto(reading.Record, lines, QString(),
                                        RowLeaders{PlaceholderRowName, QString()})
                          .Outcome;
    return reading;
}

// The reason a file takes no award, or nothing when it can take one.
std::optional<QString> Unfit(const QByteArray& bytes, const QStringList& lines,
                             const FileReading& reading)
{
    // The checks run in this order and the first one that fails gives the reason, so a file with a
    // NUL byte is reported damaged before its banner is looked at.
    if (bytes.contains('\0'))
        return QStringLiteral("damaged (it holds a NUL byte)");
    const BannerCheck banner = CheckBanner(lines, QString());
    if (!banner.Accepted)
        return QStringLiteral("not a character file");
    if (IsNewerVersion(banner.Version))
        return QStringLiteral("a newer version (%1)").arg(banner.Version);
    if (reading.Outcome.Status != ReadStatus::Read)
        return QStringLiteral("damaged (line %1)").arg(reading.Outcome.StoppedAtLine);
    if (GroupsOfVersion(reading.Outcome.Version) < FieldGroupCount)
        return QStringLiteral("an older version (%1): open it in Quillex and save it first")
            .arg(reading.Outcome.Version);
    return std::nullopt;
}

} // namespace

bool AwardAmountValid(int amount)
{
    // Accepts -999 to 999 except 0: -999 passes, while 0 and 1000 fail.
    return amount != 0 && amount >= -999 && amount <= 999;
}

std::optional<QByteArray> WithAward(const QByteArray& bytes, const ExperienceAward& award,
                                    QString* reason)
{
    // reason must point somewhere; it is written only when nothing is returned.
    if (!AwardAmountValid(award.Amount) || !award.Date.isValid()) {
        *reason = QStringLiteral("the award needs a date and an amount from -999 to 999, not 0");
        return std::nullopt;
    }
    const QStringList lines = SplitCharacterFile(bytes);
    const FileReading before = ReadRecordOf(lines);
    if (const std::optional<QString> unfit = Unfit(bytes, lines, before)) {
        *reason = *unfit;
        return std::nullopt;
    }
    const std::vector<LineSpan> spans = LineSpans(bytes);
    // The award's position comes from the reader's line indexes, which map onto byte spans only
    // when both cut the same number of lines.
    if (qsizetype(spans.size()) != lines.size()) {
        *reason = QStringLiteral("its lines could not be told apart");
        return std::nullopt;
    }
    // The experience section is read where the sections begin and the play section right after it;
    // either one present but unparsable stops the award.
    const qsizetype at = before.Outcome.SectionsAt;
    const ExperienceSectionReading section = ReadExperienceSection(lines, at);
    if (section.Present && !section.Ledger) {
        *reason = QStringLiteral("damaged (experience, line %1)").arg(section.FailedLine);
        return std::nullopt;
    }
    const PlaySectionReading play = ReadPlaySection(lines, section.End);
    if (play.Present && !play.Play) {
        *reason = QStringLiteral("damaged (play, line %1)").arg(play.FailedLine);
        return std::nullopt;
    }

    // The new lines, written as the section writes them.
    ExperienceLedger expected = section.Ledger.value_or(ExperienceLedger{});
    QStringList sectionLines;
    // The writer's lines for a ledger holding just this award: two leading lines, then the award's
    // three; when a section already exists, only those three are inserted.
    AppendExperienceSection(ExperienceLedger{false, {award}, {}}, sectionLines);
    // The new lines take the first line's own line end, or CR LF when that line has none.
    const QByteArray lineEnd =
        spans.front().End > spans.front().TextEnd
            ? bytes.mid(spans.front().TextEnd, spans.front().End - spans.front().TextEnd)
            : QByteArray("\r\n");
    QByteArray inserted;
    const QStringList newLines = section.Present ? sectionLines.mid(2, 3) : sectionLines;
    for (const QString& line : newLines)
        inserted += Encoded(line) + lineEnd;

    // Awards go after the last award, before the count of the log.
    const qsizetype insertLine = section.Present ? at + 2 + 3 * expected.Awards.size() : at;
    const qsizetype insertAt =
        insertLine < qsizetype(spans.size()) ? spans[insertLine].Start : bytes.size();
    QByteArray result;
    result.reserve(bytes.size() + inserted.size() + 16);
    qsizetype copied = 0;
    // The text of the count line is replaced by the count plus one, so 2 becomes 3, and copying
    // resumes at its old line end.
    if (section.Present) {
        const LineSpan& count = spans[at + 1];
        result += bytes.first(count.Start);
        result += QByteArray::number(expected.Awards.size() + 1);
        copied = count.TextEnd;
    }
    result += bytes.mid(copied, insertAt - copied);
    if (insertAt == bytes.size() && spans.back().End == spans.back().TextEnd)
        result += lineEnd; // the last line had no line end of its own
    result += inserted;
    result += bytes.mid(insertAt);

    // What a reader makes of the new file: the same character, its ledger
    // with the award (as the code page keeps its note) at the end.
    ExperienceAward written = award;
    // The note is taken from the award's third line, encoded and split again (index 2 of the three
    // inserted lines, or 4 of the whole section), so characters the code page lacks compare as
    // they will read back.
    written.Note = SplitCharacterFile(Encoded(newLines.value(section.Present ? 2 : 4))).value(0);
    expected.Awards.append(written);
    FileReading after = ReadRecordOf(SplitCharacterFile(result));
    CharacterRecord beforeRecord = before.Record;
    beforeRecord.Experience = expected;
    // Any difference other than the ledger, or a failed read, rejects the file.
    if (after.Outcome.Status != ReadStatus::Read || !(after.Record == beforeRecord)) {
        *reason = QStringLiteral("the award would not read back as given");
        return std::nullopt;
    }
    return result;
}

AwardReport GiveAward(const QList<AwardFile>& files, const ExperienceAward& award)
{
    AwardReport report;
    for (const AwardFile& file : files) {
        QString error;
        const std::optional<QByteArray> bytes = ReadFileBytes(file.Path, &error);
        if (!bytes) {
            report.Skipped.append({file.Path, error});
            continue;
        }
        // An empty digest skips this check.
        if (!file.Digest.isEmpty() && DigestOf(*bytes) != file.Digest) {
            report.Skipped.append(
                {file.Path, QStringLiteral("changed on disk since it was listed")});
            continue;
        }
        const std::optional<QByteArray> after = WithAward(*bytes, award, &error);
        if (!after) {
            report.Skipped.append({file.Path, error});
            continue;
        }
        if (!SaveWholeFile(file.Path, *after, &error)) {
            report.Skipped.append({file.Path, QStringLiteral("cannot be written (%1)").arg(error)});
            continue;
        }
        // The bytes from before and after are kept for UndoAward.
        report.Written.append({file.Path, *bytes, *after});
    }
    return report;
}

AwardReport UndoAward(const QList<WrittenFile>& written)
{
    AwardReport report;
    for (const WrittenFile& file : written) {
        QString error;
        const std::optional<QByteArray> bytes = ReadFileBytes(file.Path, &error);
        if (!bytes) {
            report.Skipped.append({file.Path, error});
            continue;
        }
        // A file is restored only while it still holds exactly the bytes the award wrote.
        if (*bytes != file.After) {
            report.Skipped.append({file.Path, QStringLiteral("changed since the award")});
            continue;
        }
        if (!SaveWholeFile(file.Path, file.Before, &error)) {
            report.Skipped.append({file.Path, QStringLiteral("cannot be written (%1)").arg(error)});
            continue;
        }
        report.Written.append(file);
    }
    return report;
}

QString SkippedMessage(const QList<SkippedFile>& skipped)
{
    QStringList lines;
    // One line per skipped file: its name, a colon, and the reason.
    for (const SkippedFile& file : skipped)
        lines.append(QFileInfo(file.Path).fileName() + QStringLiteral(": ") + file.Reason);
    return lines.join(u'\n');
}

#include "chronicle/GroupAward.h"

#include "chronicle/ChronicleFile.h"
#include "files/CharacterFile.h"
#include "files/ExperienceSection.h"
#include "files/PlaySection.h"
#include "files/RecordTarget.h"
#include "platform/SharedFile.h"
#include "platform/WholeFile.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <functional>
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

// A file that can take an award, cut up as WithAward and WithoutAward need it.
struct AwardableFile
{
    QStringList Lines;
    std::vector<LineSpan> Spans;
    FileReading Reading;
    ExperienceSectionReading Section;
};

std::optional<AwardableFile> Awardable(const QByteArray& bytes, QString* reason)
{
    AwardableFile file;
    file.Lines = SplitCharacterFile(bytes);
    file.Reading = ReadRecordOf(file.Lines);
    if (const std::optional<QString> unfit = Unfit(bytes, file.Lines, file.Reading)) {
        *reason = *unfit;
        return std::nullopt;
    }
    file.Spans = LineSpans(bytes);
    if (qsizetype(file.Spans.size()) != file.Lines.size()) {
        *reason = QStringLiteral("its lines could not be told apart");
        return std::nullopt;
    }
    file.Section = ReadExperienceSection(file.Lines, file.Reading.Outcome.SectionsAt);
    if (file.Section.Present && !file.Section.Ledger) {
        *reason = QStringLiteral("damaged (experience, line %1)").arg(file.Section.FailedLine);
        return std::nullopt;
    }
    const PlaySectionReading play = ReadPlaySection(file.Lines, file.Section.End);
    if (play.Present && !play.Play) {
        *reason = QStringLiteral("damaged (play, line %1)").arg(play.FailedLine);
        return std::nullopt;
    }
    return file;
}

// The award as a file keeps it: its note in the file's code page.
ExperienceAward AsKept(const ExperienceAward& award)
{
    QStringList lines;
    AppendExperienceSection(ExperienceLedger{false, {award}, {}}, lines);
    ExperienceAward kept = award;
    kept.Note = SplitCharacterFile(Encoded(lines.value(4))).value(0);
    return kept;
}

} // namespace

bool AwardAmountValid(int amount)
{
    return amount != 0 && amount >= -999 && amount <= 999;
}

std::optional<QByteArray> WithAward(const QByteArray& bytes, const ExperienceAward& award,
                                    QString* reason)
{
    if (!AwardAmountValid(award.Amount) || !award.Date.isValid()) {
        *reason = QStringLiteral("the award needs a date and an amount from -999 to 999, not 0");
        return std::nullopt;
    }
    const std::optional<AwardableFile> file = Awardable(bytes, reason);
    if (!file)
        return std::nullopt;
    const std::vector<LineSpan>& spans = file->Spans;
    const FileReading& before = file->Reading;
    const qsizetype at = before.Outcome.SectionsAt;
    const ExperienceSectionReading& section = file->Section;

    // The new lines, written as the section writes them.
    ExperienceLedger expected = section.Ledger.value_or(ExperienceLedger{});
    QStringList sectionLines;
    AppendExperienceSection(ExperienceLedger{false, {award}, {}}, sectionLines);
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
    expected.Awards.append(AsKept(award));
    FileReading after = ReadRecordOf(SplitCharacterFile(result));
    CharacterRecord beforeRecord = before.Record;
    beforeRecord.Experience = expected;
    if (after.Outcome.Status != ReadStatus::Read || !(after.Record == beforeRecord)) {
        *reason = QStringLiteral("the award would not read back as given");
        return std::nullopt;
    }
    return result;
}

bool HoldsAward(const QByteArray& bytes, const ExperienceAward& award)
{
    QString reason;
    const std::optional<AwardableFile> file = Awardable(bytes, &reason);
    return file && file->Section.Ledger && file->Section.Ledger->Awards.contains(AsKept(award));
}

std::optional<QByteArray> WithoutAward(const QByteArray& bytes, const ExperienceAward& award,
                                       QString* reason)
{
    const std::optional<AwardableFile> file = Awardable(bytes, reason);
    if (!file)
        return std::nullopt;
    const QList<ExperienceAward> awards =
        file->Section.Ledger ? file->Section.Ledger->Awards : QList<ExperienceAward>();
    const qsizetype index = awards.lastIndexOf(AsKept(award));
    if (index < 0) {
        *reason = QStringLiteral("it no longer holds the award");
        return std::nullopt;
    }
    CharacterRecord expected = file->Reading.Record;
    expected.Experience.Awards.removeAt(index);
    const qsizetype at = file->Reading.Outcome.SectionsAt;
    QByteArray result;
    if (!HasExperienceSection(expected.Experience)) {
        // A character still being made with no award left: no section, as a
        // save would write it.
        result =
            bytes.first(file->Spans[at].Start) + bytes.mid(file->Spans[file->Section.End - 1].End);
    } else {
        // The award's three lines go, and the count of awards drops by one.
        const LineSpan& count = file->Spans[at + 1];
        const qsizetype first = at + 2 + 3 * index;
        const qsizetype from = file->Spans[first].Start;
        const qsizetype to = file->Spans[first + 2].End;
        result = bytes.first(count.Start);
        result += QByteArray::number(awards.size() - 1);
        result += bytes.mid(count.TextEnd, from - count.TextEnd);
        result += bytes.mid(to);
    }

    // Safe only when a reader finds the same character without that award.
    const FileReading after = ReadRecordOf(SplitCharacterFile(result));
    if (after.Outcome.Status != ReadStatus::Read || !(after.Record == expected)) {
        *reason = QStringLiteral("the file would not read back without it");
        return std::nullopt;
    }
    return result;
}

QString CharactersAFileCannotHold(const QString& text)
{
    QString lacking;
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        const bool kept = c <= 0xFFFF && CodePage::Windows1252Byte(QChar(c)) >= 0;
        if (!kept && !lacking.contains(character))
            lacking += character;
    }
    return lacking;
}

namespace {

QString Named(const QString& path)
{
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// How often a file that changes between our reading and our writing is read
// again before it is left out.
constexpr int Attempts = 5;

// What a change makes of a file's bytes: the new bytes with what to say of
// them (Noted), or no bytes and the reason the file is left as it is
// (Skipped, or Noted when nothing is wrong).
struct Change
{
    std::optional<QByteArray> After;
    QString Said;
    bool Wrong = true;
};

// Reads the file under its lock, changes it and replaces it while it still
// holds what was read; read again when it changed under us. The file's bytes
// before and after, or nothing when it was left as it is (and said why).
std::optional<std::pair<QByteArray, QByteArray>>
ChangeFile(const QString& path, const std::function<Change(const QByteArray&)>& change,
           AwardReport& report)
{
    const auto leave = [&](const QString& reason, bool wrong = true) {
        (wrong ? report.Skipped : report.Noted).append({path, reason});
        return std::nullopt;
    };
    for (int attempt = 1;; ++attempt) {
        const FileLock lock(path);
        if (lock.Busy())
            return leave(QStringLiteral("in use (another program kept it locked)"));
        QString error;
        const std::optional<QByteArray> bytes = ReadFileBytes(path, &error);
        if (!bytes)
            return leave(NameCannotBeSpelt(path) ? NameNotUtf8Reason : error);
        const Change changed = change(*bytes);
        if (!changed.After)
            return leave(changed.Said, changed.Wrong);
        switch (ReplaceIfUnchanged(path, *bytes, *changed.After, &error)) {
        case ReplaceOutcome::Replaced:
            if (!changed.Said.isEmpty())
                report.Noted.append({path, changed.Said});
            return std::pair(*bytes, *changed.After);
        case ReplaceOutcome::Failed:
            return leave(QStringLiteral("cannot be written (%1)").arg(error));
        case ReplaceOutcome::Changed:
            if (attempt == Attempts)
                return leave(QStringLiteral("kept changing while it was written"));
            break; // read it again
        }
    }
}

void GiveOne(const AwardFile& file, const ExperienceAward& award, AwardReport& report)
{
    const auto given = ChangeFile(
        file.Path,
        [&](const QByteArray& bytes) {
            if (!file.Digest.isEmpty() && DigestOf(bytes) != file.Digest)
                return Change{std::nullopt, QStringLiteral("changed on disk since it was listed")};
            if (HoldsAward(bytes, award))
                return Change{std::nullopt, QStringLiteral("already holds this award"), false};
            QString reason;
            std::optional<QByteArray> after = WithAward(bytes, award, &reason);
            if (!after)
                return Change{std::nullopt, reason};
            return Change{std::move(after), QString()};
        },
        report);
    if (given)
        report.Written.append({file.Path, given->first, given->second, award});
}

void UndoOne(const WrittenFile& file, AwardReport& report)
{
    const auto undone = ChangeFile(
        file.Path,
        [&](const QByteArray& bytes) {
            // Unchanged since the award: it gets back what it held. Changed (a
            // window saved it, another award went in): only the award's lines
            // go, and whatever else changed stays.
            if (bytes == file.After)
                return Change{file.Before, QString()};
            QString reason;
            if (std::optional<QByteArray> without = WithoutAward(bytes, file.Award, &reason))
                return Change{std::move(without),
                              QStringLiteral("changed since the award: the award was taken out, "
                                             "the other changes kept")};
            return Change{
                std::nullopt,
                QStringLiteral("changed since the award and left as it is: %1").arg(reason)};
        },
        report);
    if (undone)
        report.Written.append({file.Path, undone->first, undone->second, file.Award});
}

} // namespace

AwardReport GiveAward(const QList<AwardFile>& files, const ExperienceAward& award)
{
    // Who each file is, before any of them is replaced by a new file.
    QList<std::optional<FileIdentity>> identities;
    for (const AwardFile& file : files)
        identities.append(IdentityOf(file.Path));
    AwardReport report;
    QHash<FileIdentity, QString> given;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const AwardFile& file = files[i];
        if (identities[i]) {
            const auto first = given.constFind(*identities[i]);
            if (first != given.cend()) {
                report.Noted.append(
                    {file.Path, QStringLiteral("the same file as %1").arg(Named(*first))});
                continue;
            }
            given.insert(*identities[i], file.Path);
        }
        GiveOne(file, award, report);
    }
    return report;
}

AwardReport UndoAward(const QList<WrittenFile>& written)
{
    AwardReport report;
    for (const WrittenFile& file : written)
        UndoOne(file, report);
    return report;
}

QString SkippedMessage(const QList<SkippedFile>& skipped)
{
    QStringList lines;
    for (const SkippedFile& file : skipped)
        lines.append(QFileInfo(file.Path).fileName() + QStringLiteral(": ") + file.Reason);
    return lines.join(u'\n');
}

/*
 * Reads one character file into a ChronicleRow for a chronicle list. Read loads the bytes and
 * either returns a row holding the read error or hands them to RowOf, which checks the banner, the
 * version, the main record, then the experience and play sections, stopping at the first failure
 * with a reason. A record that passes is settled, its totals computed, and it is marked ok or over
 * by RulesBroken. Pick lists are cached per rules and book selection, so characters with the same
 * books share one set.
 */
#include "chronicle/ChronicleFile.h"

#include "character/SettledCharacter.h"
#include "chronicle/RulesBroken.h"

#include "files/CharacterFile.h"
#include "files/ExperienceSection.h"
#include "files/PlaySection.h"
#include "files/RecordTarget.h"
#include "platform/WholeFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

FileStamp StampOf(const QString& path)
{
    const QFileInfo info(path);
    // A file that does not exist gets an empty stamp.
    if (!info.exists())
        return {};
    return {info.lastModified(), info.size()};
}

QString StatusWord(const ChronicleRow& row)
{
    switch (row.Status) {
    case RowStatus::Ok:
        return QStringLiteral("ok");
    case RowStatus::Over:
        return QStringLiteral("over");
    case RowStatus::Unreadable:
        break;
    }
    return QStringLiteral("unreadable: ") + row.Reason;
}

QByteArray DigestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

bool IsNewerVersion(const QString& version)
{
    static const QRegularExpression leading(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    static const QRegularExpression current(QStringLiteral("v(\\d+)\\.(\\d+)$"));
    const QRegularExpressionMatch ours = current.match(CurrentBanner);
    const QRegularExpressionMatch theirs = leading.match(version);
    // A version with no leading number is never taken as newer.
    if (!theirs.hasMatch())
        return false;
    // Minor versions are decimal fractions: 1.5 comes after 1.43.
    const auto number = [](const QString& major, const QString& minor) {
        return std::pair(major.toLongLong(),
                         QString(minor + QStringLiteral("000000")).left(6).toLongLong());
    };
    return number(theirs.captured(1), theirs.captured(2)) >
           number(ours.captured(1), ours.captured(2));
}

std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error)
{
    // Reads at most CharacterFileCap bytes; error is written only on failure and must then point
    // to a string.
    WholeFileRead read = ReadRegularFile(path, CharacterFileCap);
    if (read.Bytes)
        return std::move(read.Bytes);
    // What is no file to read at all says so plainly; a file that could not be
    // read gives the system's reason.
    const bool plain = read.Failure == ReadFailure::TooLarge ||
                       (read.Failure == ReadFailure::NotRegular && read.Reason != u"a folder");
    *error = plain ? read.Reason : QStringLiteral("cannot be read (%1)").arg(read.Reason);
    return std::nullopt;
}

bool NameCannotBeSpelt(const QString& path)
{
    // A name holding the replacement character that names no existing file is taken as one that
    // could not be spelt.
    return QFileInfo(path).fileName().contains(QChar::ReplacementCharacter) &&
           !QFileInfo::exists(path);
}

ChronicleReader::ChronicleReader(std::shared_ptr<const GameDataSet> data) : Data(std::move(data)) {}

ChronicleRow ChronicleReader::Read(const QString& path)
{
    const FileStamp stamp = StampOf(path);
    QString error;
    const std::optional<QByteArray> bytes = ReadFileBytes(path, &error);
    if (!bytes) {
        ChronicleRow row;
        row.Path = path;
        row.FileName = QFileInfo(path).fileName();
        row.Stamp = stamp;
        row.Reason = NameCannotBeSpelt(path) ? NameNotUtf8Reason : error;
        return row;
    }
    return RowOf(path, *bytes, stamp);
}

ChronicleRow ChronicleReader::RowOf(const QString& path, const QByteArray& bytes,
                                    const FileStamp& stamp)
{
    ChronicleRow row;
    row.Path = path;
    row.FileName = QFileInfo(path).fileName();
    row.Stamp = stamp;
    // The digest covers the whole file and is taken before any check, so rejected rows carry one
    // too.
    row.Digest = DigestOf(bytes);

    const QStringList lines = SplitCharacterFile(bytes);
    const BannerCheck banner = CheckBanner(lines, row.FileName);
    if (!banner.Accepted) {
        row.Reason = QStringLiteral("not a character");
        return row;
    }
    if (IsNewerVersion(banner.Version)) {
        row.Reason = QStringLiteral("a newer version (%1)").arg(banner.Version);
        return row;
    }
    // Starts from a default record with the data set's default books; the reading then fills in
    // what the file gives.
    CharacterRecord record = DefaultCharacter(QString());
    record.SelectedBooks = Data->DefaultBooks;
    const RecordReading reading =
        ReadCharacterInto(record, lines, path, RowLeaders{PlaceholderRowName, QString()});
    if (reading.Outcome.Status != ReadStatus::Read) {
        row.Reason = QStringLiteral("damaged (line %1)").arg(reading.Outcome.StoppedAtLine);
        return row;
    }
    // A file with fewer field groups than this version writes has no sections to check and goes
    // straight to settling.
    row.OlderVersion = GroupsOfVersion(reading.Outcome.Version) < FieldGroupCount;
    if (!row.OlderVersion) {
        const ExperienceSectionReading section =
            ReadExperienceSection(lines, reading.Outcome.SectionsAt);
        if (section.Present && !section.Ledger) {
            // A section of a later program reads as a damaged one here.
            const QString first = lines.value(reading.Outcome.SectionsAt);
            row.Reason =
                first != ExperienceSectionBanner
                    ? QStringLiteral("a newer version (%1)").arg(first)
                    : QStringLiteral("damaged (experience, line %1)").arg(section.FailedLine);
            return row;
        }
        // The play section is read from where the experience section ends.
        const PlaySectionReading play = ReadPlaySection(lines, section.End);
        if (play.Present && !play.Play) {
            row.Reason = QStringLiteral("damaged (play, line %1)").arg(play.FailedLine);
            return row;
        }
    }
    SettledCharacter settled = SettleCharacter(record, TotalsData{&ListsFor(record)});
    row.Record = std::move(settled.Record);
    row.Totals = std::move(settled.Totals);
    row.Status = RulesBroken(row.Totals).isEmpty() ? RowStatus::Ok : RowStatus::Over;
    return row;
}

const PickLists& ChronicleReader::ListsFor(const CharacterRecord& record)
{
    // The key is E or a dash for the elder rules, then each book title case-folded on its own
    // line; the same books in another order make another key.
    QString key = record.ElderRules ? QStringLiteral("E") : QStringLiteral("-");
    for (const QString& title : record.SelectedBooks)
        key += u'\n' + title.toCaseFolded();
    std::shared_ptr<PickLists>& lists = Lists[key];
    if (!lists)
        lists =
            std::make_shared<PickLists>(Data->ListsFor(record.SelectedBooks, record.ElderRules));
    return *lists;
}

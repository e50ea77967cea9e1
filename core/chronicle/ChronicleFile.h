#pragma once

#include "data/GameDataSet.h"
#include "character/CharacterRecord.h"
#include "character/CharacterTotals.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>

// One character file of a chronicle's folder, read without a window: the
// record as Load would give it, its figures, and the facts of the file that
// tell whether it changed since. A file that cannot be shown says why and is
// never written.

// What tells a file apart from the same file changed: looked at by the folder
// watch (date and size) and by a group award (the bytes' digest).
struct FileStamp
{
    QDateTime Modified;
    qint64 Size = -1;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const QString& path);

enum class RowStatus
{
    Ok,
    Over,       // a rule broken: see RulesBroken
    Unreadable, // damaged, not a character, a newer version, or not to be read at all
};

struct ChronicleRow
{
    QString Path;
    QString FileName; // without the folder
    FileStamp Stamp;
    QByteArray Digest; // of the bytes read
    RowStatus Status = RowStatus::Unreadable;
    QString Reason;            // Unreadable: why, in a few words
    bool OlderVersion = false; // a file of an older format: shown, but given no award

    CharacterRecord Record; // as the sheet shows it after Load (SettleCharacter)
    CharacterTotals Totals;

    // The columns, as the table and the rosters show them.
    QString Name() const { return Record.Name; }
    QString Player() const { return Record.Player; }
    QString Clan() const { return Record.Clan; }
    QString Nature() const { return Record.Nature; }
    QString Demeanor() const { return Record.Demeanor; }
    int Generation() const { return Totals.Generation; }
    int ExperienceEarned() const { return Totals.ExperienceEarned; }
    int ExperienceLeft() const { return Totals.ExperienceLeft; }
    QString PathName() const { return Record.Path; }
    int PathRating() const { return Totals.Humanity; }
    int Willpower() const { return Totals.Willpower; }
    int BloodMax() const { return Totals.BloodPool; }
    long long FreebiesSpent() const { return Totals.FreebiesSpent; }
    long long FreebiesTotal() const { return Totals.FreebiesBudget; }
    bool Readable() const { return Status != RowStatus::Unreadable; }
};

// The word of a status for rosters: "ok", "over", "unreadable: <reason>".
QString StatusWord(const ChronicleRow& row);

// Reads character files against one game data set, keeping the pick lists of
// each book selection it met (a chronicle's characters mostly share one).
class ChronicleReader
{
public:
    explicit ChronicleReader(std::shared_ptr<const GameDataSet> data);

    ChronicleRow Read(const QString& path);
    // The row of a file's bytes, for a file just read or written.
    ChronicleRow RowOf(const QString& path, const QByteArray& bytes, const FileStamp& stamp);

private:
    const PickLists& ListsFor(const CharacterRecord& record);

    std::shared_ptr<const GameDataSet> Data;
    QHash<QString, std::shared_ptr<PickLists>> Lists;
};

// The digest a row keeps of a file's bytes.
QByteArray DigestOf(const QByteArray& bytes);

// Whether a version text after "Quillex98 v" is newer than what this program
// writes: its leading number is higher.
bool IsNewerVersion(const QString& version);

// The bytes of a character file, or nothing with the reason in *error, said
// as a roster or an award names it: "not a regular file", "too large (...)" or
// "cannot be read (" and the system's reason ")".
std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error);

// Whether a path names a file whose name this program cannot spell: its bytes
// are not valid UTF-8, so the path holds U+FFFD in their place and opens
// nothing. Such a file is named with this reason rather than "no such file".
bool NameCannotBeSpelt(const QString& path);
inline const QString NameNotUtf8Reason =
    QStringLiteral("its name is not valid UTF-8: rename the file to read it");

#pragma once

#include "character/CharacterRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

// The first line of a character file and the version ladder: which fields a
// version has, the warning it earns, and what a file without the elder flag
// tells by its rule settings.

struct FileMessage
{
    QString Caption;
    QString Text;

    friend bool operator==(const FileMessage&, const FileMessage&) = default;
};

inline const QString CurrentBanner = QStringLiteral("Quillex98 v1.43");

FileMessage CorruptFileMessage();

// The outcome of looking at the first line.
struct BannerCheck
{
    bool Accepted = false;
    QString Version;                    // the text after "Quillex98 v", when accepted
    std::optional<FileMessage> Message; // the error, or the warning of a known old version
};

// Looks at fileLines' first line (an empty file counts as one line "XXX").
// fileTitle is the file's name without its directory, for the warnings.
BannerCheck CheckBanner(const QStringList& fileLines, const QString& fileTitle);

// The name of the file without its directory.
QString FileTitle(const QString& path);

// Groups of fields that later versions appended, in file order. Fields 1 to 31
// are in every version.
enum class FieldGroup
{
    RuleSettings,       // fields 32 to 42, since 1.0
    AttributesAndBooks, // 43 to 45, since 1.1
    Dependencies,       // 46 and 47, since 1.22
    StoredRatings,      // 48 and 49, since 1.33
    StartingGeneration, // 50, since 1.36
    ElderDisciplines,   // 51 and 52, since 1.4
    ElderStatus,        // 53, since 1.43
};

inline constexpr int FieldGroupCount = 7;

// How many groups, counted from RuleSettings, a version text has: each group is
// read while the version is greater than the group's threshold in a byte-wise
// comparison, and the first group that fails ends the ladder. Any version text
// is accepted; an unknown one simply lands somewhere on the ladder.
int GroupsOfVersion(const QString& version);

inline bool VersionHas(const QString& version, FieldGroup group)
{
    return GroupsOfVersion(version) > static_cast<int>(group);
}

// A file that has the elder discipline options but no elder flag gets elder
// rules when its settings are exactly the Elder preset: the fourteen Rules
// boxes, the six priority boxes showing the choosers' values.
bool HoldsElderPreset(const CharacterRecord& record);

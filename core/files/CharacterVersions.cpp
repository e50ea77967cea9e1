/*
 * Accepts or rejects a file's first line, takes the version text after the banner prefix and finds
 * the warning for a known old version. GroupsOfVersion places a version text on the threshold
 * ladder. HoldsElderPreset compares a record's rule texts with a fixed preset.
 */
#include "files/CharacterVersions.h"

#include <QFileInfo>
#include <array>

namespace {

const QString BannerPrefix = QStringLiteral("Quillex98 v");
// This banner also starts with OldBannerPrefix, so CheckBanner rewrites it to the prefixed form
// before testing prefixes. Without that rewrite it would be refused as an old format.
const QString FirstReleaseBanner = QStringLiteral("Quillex v0.9Alpha");
const QString OldBannerPrefix = QStringLiteral("Quillex v");
// mid keeps at most this many characters after the prefix, so a longer line is cut, not refused.
constexpr int MaxVersionLength = 100;

// The version a group needs to be exceeded, per FieldGroup.
constexpr std::array<const char*, FieldGroupCount> Thresholds = {"0.9Alpha", "1.0",  "1.1", "1.22",
                                                                 "1.33",     "1.36", "1.4"};

// Sentence follows the quoted file title, which is why each one starts with a space.
struct KnownVersion
{
    const char* Version;
    const char* Caption;
    const char* Sentence;
};

constexpr KnownVersion KnownVersions[] = {
    {"0.9Alpha", "Warning: Legacy dataformat (0.9 alpha)",
     " does not contain rules data or attributes."},
    {"1.0", "Warning: Legacy dataformat (1.0)", " does not contain all rules and attributes."},
    {"1.1", "Warning: Legacy dataformat (1.1)", " does not contain all rules."},
    {"1.22", "Warning: Legacy dataformat (1.22)",
     " does not include starting generation and detached Humanity or Willpower."},
    {"1.33", "Warning: Legacy dataformat (1.33)", " does not include starting generation."},
    {"1.36", "Internal dataformat (1.36Beta)", " is from an internal test version."},
    {"1.4", "Warning: Legacy dataformat (1.4)", " does not include Elder status."},
};

FileMessage LoadError(const char* text)
{
    return {QStringLiteral("Load error"), QString::fromLatin1(text)};
}

std::optional<FileMessage> LegacyWarning(const QString& version, const QString& fileTitle)
{
    // Only an exact match gets a warning, so "1.43" or an unknown text gets none.
    for (const KnownVersion& known : KnownVersions) {
        if (version == QLatin1String(known.Version))
            return FileMessage{QString::fromLatin1(known.Caption),
                               u"File \"" + fileTitle + u'"' + QString::fromLatin1(known.Sentence) +
                                   u"\nResave file to update data format."};
    }
    return std::nullopt;
}

} // namespace

FileMessage CorruptFileMessage()
{
    return LoadError("Data file is corrupt.\nThe character will probably be loaded incorrect.");
}

QString FileTitle(const QString& path)
{
    return QFileInfo(path).fileName();
}

BannerCheck CheckBanner(const QStringList& fileLines, const QString& fileTitle)
{
    // "XXX" has neither prefix, so an empty file gets "Unknown data format".
    QString first = fileLines.isEmpty() ? QStringLiteral("XXX") : fileLines.first();
    if (first == FirstReleaseBanner)
        first = BannerPrefix + u"0.9Alpha";

    BannerCheck check;
    if (!first.startsWith(BannerPrefix)) {
        check.Message = first.startsWith(OldBannerPrefix)
                            ? LoadError("Old dataformat not supported")
                            : LoadError("Unknown data format");
        return check;
    }
    check.Accepted = true;
    check.Version = first.mid(BannerPrefix.size(), MaxVersionLength);
    check.Message = LegacyWarning(check.Version, fileTitle);
    return check;
}

int GroupsOfVersion(const QString& version)
{
    // Character by character, case-sensitive. The thresholds are plain ASCII, so
    // this orders exactly as a byte-wise comparison of the file's text would.
    int groups = 0;
    // Example: "1.3" exceeds "0.9Alpha", "1.0", "1.1" and "1.22" ('3' > '2'), but not "1.33",
    // because a prefix orders lower. That gives 4 groups. "1.43" exceeds all seven.
    while (groups < FieldGroupCount &&
           QStringView(version).compare(QLatin1String(Thresholds[groups])) > 0)
        ++groups;
    return groups;
}

bool HoldsElderPreset(const CharacterRecord& r)
{
    // Chooser values become decimal texts, so they compare against the string preset.
    const QString texts[] = {
        QString::number(r.AttributePriorities.ValueFirst),
        QString::number(r.AttributePriorities.ValueSecond),
        QString::number(r.AttributePriorities.ValueThird),
        QString::number(r.AbilityPriorities.ValueFirst),
        QString::number(r.AbilityPriorities.ValueSecond),
        QString::number(r.AbilityPriorities.ValueThird),
        r.DisciplineEdit,
        r.BackgroundEdit,
        r.VirtueEdit,
        r.MaxPrimaryEdit,
        r.MaxSecondaryEdit,
        r.MaxHumanityEdit,
        r.FreebiesEdit,
        r.StartingGenerationEdit,
    };
    // Paired with texts by index. Both hold fourteen entries, which is the loop's bound.
    static const char* const preset[] = {"10", "7", "5", "20", "12",        "8",  "10",
                                         "15", "7", "3", "3",  "Unlimited", "20", "10"};
    for (int i = 0; i < 14; ++i) {
        // The comparison is exact and case-sensitive, so "unlimited" or " 10" fails.
        if (texts[i] != QLatin1String(preset[i]))
            return false;
    }
    return true;
}

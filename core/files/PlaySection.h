#pragma once

#include "files/CharacterVersions.h"
#include "rules/PlayState.h"

#include <QStringList>
#include <optional>

// The play section that follows the experience section (or the fields, when
// there is none) of a character that has been played:
//
//   "Play 1"
//   blood points now
//   Willpower points now
//   bashing levels
//   lethal levels
//   aggravated levels
//
// A reader that stops before the section (older versions, other programs) sees
// the character unchanged.

inline const QString PlaySectionBanner = QStringLiteral("Play 1");
inline constexpr int PlaySectionLines = 6;

// Appends the section of a played character; nothing for one never played.
void AppendPlaySection(const PlayState& play, QStringList& lines);

struct PlaySectionReading
{
    bool Present = false;          // the lines at the position start a section
    std::optional<PlayState> Play; // an intact section (negative counts read as 0)
    int FailedLine = 0;            // a damaged one: the line, counted from 1
};

// Reads the section that may start at lines[pos]; lines after it are ignored.
PlaySectionReading ReadPlaySection(const QStringList& lines, qsizetype pos);

// Where the section starts when what comes before it could not be read: the
// last section of a file, PlaySectionLines from its end. -1 when the file does
// not end with one.
qsizetype TrailingPlaySection(const QStringList& lines);

// The warning for a damaged section of the file fileTitle.
FileMessage DamagedPlayMessage(const QString& fileTitle, int line);

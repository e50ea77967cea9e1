#pragma once

#include "files/CharacterVersions.h"
#include "rules/Experience.h"

#include <QStringList>
#include <optional>

// The experience section that follows the fields of a character that finished
// creation:
//
//   "Experience 1"
//   the award count E, then E awards of 3 lines: date (yyyy-mm-dd), amount, note
//   the log count S, then S entries of 5 lines: date, trait key, from, to, cost
//   "Creation open" when creation is not finished (its awards are kept; the log
//   is then empty)
//
// A character still being made has the section only once it has an award.
// A reader that stops before the section (older versions, other programs) sees
// the character unchanged.

inline const QString ExperienceSectionBanner = QStringLiteral("Experience 1");
inline const QString CreationOpenLine = QStringLiteral("Creation open");

// Whether a file of the character carries the section.
bool HasExperienceSection(const ExperienceLedger& ledger);

// Appends the section of ledger to the lines of a file.
void AppendExperienceSection(const ExperienceLedger& ledger, QStringList& lines);

struct ExperienceSectionReading
{
    bool Present = false;                   // the lines after the fields start a section
    std::optional<ExperienceLedger> Ledger; // an intact section
    int FailedLine = 0;                     // a damaged one: the line, counted from 1
    // An intact section may still hold awards or entries that cannot be read:
    // the line of each, counted from 1. The ledger keeps them as they stand.
    QList<int> UnreadLines;
    qsizetype End = 0; // the line after an intact section, or where it would start
};

// Reads the section that may start at lines[pos]; lines after it are ignored.
ExperienceSectionReading ReadExperienceSection(const QStringList& lines, qsizetype pos);

// The warning for a damaged section of the file fileTitle.
FileMessage DamagedExperienceMessage(const QString& fileTitle, int line);
// The warning for awards or entries that cannot be read, at lines.
FileMessage UnreadExperienceMessage(const QString& fileTitle, const QList<int>& lines);

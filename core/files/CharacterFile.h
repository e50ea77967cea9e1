#pragma once

#include "character/CharacterRecord.h"
#include "files/CharacterTarget.h"
#include "files/CharacterVersions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The character file: one value per line, no keys; the meaning of a line is its
// position. Windows-1252 text, CR LF after every line. The layout of the
// current version, field by field:
//
//   1 banner "Quillex98 v1.43"            26, 27 HumanityBought, WillpowerBought
//   2-10 the nine header boxes             28, 29 notes: line count, then the lines
//   11 ratings of the basic ability rows   30, 31 attribute, ability priorities (6 each)
//      0-9: talent, skill, knowledge       32-39 Rules boxes: disciplines, backgrounds,
//   12, 13 AbilityRowCount, rows 10 on:       virtues, max ability, max secondary,
//      name, rating for each of 3 columns     max Humanity, freebies, virtue names
//   14, 15 secondary abilities, rows 0 on  40 secondary cost factor, 41 Golconda,
//   16, 17 disciplines: count, name+rating    42 Golconda choice
//   18, 19 backgrounds                     43 the nine attributes
//   20 Conscience, SelfControl, Courage    44, 45 selected books: count, titles
//   21, 22 merits: count, texts            46, 47 Humanity/Willpower dependency
//   23, 24 flaws                           48, 49 Humanity, Willpower ratings
//   25 Path                                50 starting generation text
//                                          51, 52 Elysium / Dirty Secrets flags
//                                          53 ElderRules
//
// A character that finished creation adds its experience section after field
// 53 (see ExperienceSection.h), and a played one its play section after that (see
// PlaySection.h). Older versions are the same file cut off after a field group (see
// CharacterVersions.h).

// A file's lines: Windows-1252 text cut at every CR, LF or CR LF; a NUL byte
// ends the text; a last line without a line end is still a line. A file that
// an editor saved as UTF-8 is read as such: a UTF-8 byte-order mark is dropped,
// and text that is valid UTF-8 with bytes beyond ASCII is decoded as UTF-8 when
// it has the mark or when all its letters are in the code page too.
QStringList SplitCharacterFile(QByteArrayView bytes);

// Windows-1252 text alone cut into lines, as SplitCharacterFile cuts it; for
// bytes that are code-page text whatever they look like (the notes' rich text).
QStringList SplitCodePageLines(QByteArrayView bytes);

struct CharacterText
{
    QStringList Lines;
    bool ReadAsUtf8 = false; // letters beyond ASCII were read as UTF-8
};
CharacterText DecodeCharacterFile(QByteArrayView bytes);

// The one warning for a file whose letters were read as UTF-8: a save writes
// them in the code page again.
FileMessage Utf8FileMessage(const QString& fileName);

// The file bytes of lines: Windows-1252, CR LF after each line. A character the
// code page lacks is written as '?'; when lossyLines is given it receives the
// indexes of the lines that lost a character, so that a save can tell the user.
QByteArray CharacterFileBytes(const QStringList& lines, QList<int>* lossyLines = nullptr);

// The lines of the current version for a character. A line break or NUL inside
// a text (no box of the sheet holds one) is written as a blank, so that it cannot
// shift every later field.
QStringList WriteCharacter(const CharacterRecord& record);

// A line as a whole number, the strict way: leading blanks, an optional sign,
// then decimal digits or hexadecimal ones after "$" or "0x"; nothing else, no
// trailing blank, within 32 bits.
std::optional<int> StrictWholeNumber(QStringView line);

struct ReadOutcome
{
    ReadStatus Status = ReadStatus::Rejected;
    QString Version;        // the text after "Quillex98 v" when the banner passed
    int StoppedAtField = 0; // Corrupt: the field (1 to 53) whose line failed
    int StoppedAtLine = 0;  // Corrupt: that line's number, counted from 1
    // Read: the index of the first line after the fields, where the sections
    // that follow them (experience) start; a file that ends there has none.
    qsizetype SectionsAt = 0;
};

// Applies a file's lines to target in reading order and says how it ended. The
// file name is for the messages only. Calls, in order: ShowMessage (banner
// error, or old-version warning), BeginFields, the fields, SetExperience,
// SetPlay, Finish (after a complete reading), ShowMessage (damaged experience
// warning, then damaged play warning, or corrupt-data error), End (always).
ReadOutcome ReadCharacter(const QStringList& fileLines, const QString& fileName,
                          CharacterTarget& target);

#pragma once

#include "data/SortedStringList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>

// The game data file: XOR-scrambled Windows-1252 text in 17 sections, lines
// ended by a carriage return, each section closed by a "---" line.
namespace GameData {

inline constexpr int KeyLength = 72;
inline constexpr int SectionCount = 17;
inline constexpr int MaxListEntries = 300;
inline constexpr int MaxDisciplines = 30;
inline constexpr int BasicAbilityCount = 30;
inline constexpr int GenerationCount = 13; // 3rd to 15th
inline constexpr QStringView SectionEnd = u"---";

struct SectionInfo
{
    const char16_t* Name;
    int LinesPerRecord; // 0: a discipline name line and its power lines
    bool Markers;       // whether book markers may stand in the section
};

inline constexpr std::array<SectionInfo, SectionCount> Sections = {{
    {u"clans", 6, true},
    {u"generations", 5, false},
    {u"natures and demeanors", 1, true},
    {u"basic abilities", 1, false},
    {u"talents", 1, true},
    {u"skills", 1, true},
    {u"knowledges", 1, true},
    {u"secondary talents", 1, true},
    {u"secondary skills", 1, true},
    {u"secondary knowledges", 1, true},
    {u"backgrounds", 1, true},
    {u"disciplines", 0, true},
    {u"paths", 12, true},
    {u"merits", 1, true},
    {u"flaws", 1, true},
    {u"excluding pairs", 2, false},
    {u"virtue-name sets", 1, true},
}};

// Scrambling and descrambling are the same XOR with the key, which restarts
// only at the start of the file.
QByteArray Scramble(QByteArrayView bytes);

// Descrambles a whole file into its lines. Lines end at a carriage return only;
// bytes after the last one do not form a line.
QStringList Descramble(QByteArrayView scrambled);

// A book marker is "*", a four-digit code and the title.
inline bool IsMarker(const QString& line) { return line.startsWith(u'*'); }
QString MarkerTitle(const QString& line);

// The leading integer of a text: blanks skipped, an optional sign, the digits
// that follow; 0 when no digit follows. Power lines of the disciplines are the
// lines whose leading integer is not 0.
int LeadingInteger(QStringView text);

struct BookLists
{
    SortedStringList BookTitles;
    SortedStringList SelectedBooks;      // the default selection
    SortedStringList VampirePresetBooks; // what the "Vampire" preset selects
};

BookLists CollectBooks(const QStringList& lines);

// What is wrong with the data, in a sentence for the user; empty when the lines
// have every property the pick lists and the sheet rely on. The shipped file
// also keeps within MaxDisciplines and MaxListEntries; data merged with house
// books need not.
QString CheckGameData(const QStringList& lines, bool shippedLimits = true);

class GameDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads, descrambles and checks the file in one go. Throws GameDataError with a
// message that names the file and the problem.
QStringList ReadGameData(const QString& path);

} // namespace GameData

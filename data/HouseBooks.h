#pragma once

#include "data/SortedStringList.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// House books: plain UTF-8 files of the player's own entries in the seventeen
// sections of the game data, read at start-up after the shipped data. A file
// that breaks a rule is skipped whole with a message a Storyteller can act on;
// the others are merged in after the shipped entries, section by section.
namespace HouseBooks {

inline constexpr int MaxTitleLength = 100;
inline constexpr qsizetype MaxFileBytes = 1024 * 1024;
inline constexpr int MaxLineLength = 4000;
inline constexpr int MaxPowerLevel = 10;

// What is wrong with a file. Line 0 means the file as a whole.
struct Problem
{
    int Line = 0;
    QString What;

    // "line 14: ..." or the bare text for the whole file.
    QString Text() const;
    bool operator==(const Problem&) const = default;
};

// What a house file may not repeat or may refer to: the names the shipped data
// and the house books accepted so far already hold.
struct Known
{
    QHash<QString, QString> TitleSources; // title in lower case -> where it comes from
    SortedStringList Clans;
    SortedStringList Paths;
    SortedStringList MeritsAndFlaws;
};

// The known names of valid game data (the shipped file); the titles are said
// to come from the shipped data.
Known KnownFrom(const QStringList& dataLines);

// A house file's bytes as lines: UTF-8 (a leading byte-order mark is
// dropped), lines ended by LF or CR LF, trailing empty lines dropped.
std::optional<Problem> SplitLines(QByteArrayView bytes, QStringList& lines);

// The lines back as a file: UTF-8, each line ended by LF. SplitLines gives the
// same lines back.
QByteArray FileText(const QStringList& lines);

// Checks a house file's lines against what is already known. On success the
// file's titles, clans, paths, merits and flaws are added to known, marked
// as coming from source (a file name); on failure known is left as it was.
std::optional<Problem> Check(const QStringList& lines, Known& known, const QString& source);

struct Book
{
    QString FileName; // without its folder
    QStringList Lines;
    QStringList Titles; // the titles its markers name, in file order, no repeats
};

struct Skipped
{
    QString FileName;
    Problem Why;
};

struct Reading
{
    QList<HouseBooks::Book> Books;
    QList<HouseBooks::Skipped> Skipped;
};

// Checks files (name and bytes) in the order given against the shipped data
// and the files accepted before them.
Reading ReadFiles(const QList<std::pair<QString, QByteArray>>& files,
                  const QStringList& shippedLines);

// Every "*.txt" of folder in name order; a missing folder holds no books.
Reading ReadFolder(const QString& folder, const QStringList& shippedLines);

// The shipped lines with each book's entries appended at the end of each
// section, books in the order given.
QStringList Merge(const QStringList& shippedLines, const QList<Book>& books);

// The one message after start-up about the files that were skipped; empty
// when none was.
QString SkippedMessage(const QList<Skipped>& skipped, const QString& folder);

// A house book with every section and one example entry of each kind, which
// passes the check.
QString Skeleton(const QString& title);

} // namespace HouseBooks

#pragma once

#include "data/GameData.h"
#include "data/SortedStringList.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// House books: the player's own entries, read at start-up after the shipped
// data, from UTF-8 files of two formats: "*.toml", a TOML file of named tables
// written by hand, and "*.txt", the seventeen sections of the game data. A TOML
// book is read into the lines of the other format, so both meet the same
// checks. A file that breaks a rule is skipped whole with a message a
// Storyteller can act on; the others are merged in after the shipped entries,
// section by section.
namespace HouseBooks {

inline constexpr int MaxTitleLength = 100;
inline constexpr qsizetype MaxFileBytes = 1024 * 1024;
inline constexpr int MaxLineLength = 4000;
inline constexpr int MaxPowerLevel = 10;

// What is wrong with a file. Line 0 means the file as a whole; column 0, the
// line as a whole.
struct Problem
{
    int Line = 0;
    QString What;
    int Column = 0;

    // "line 14: ...", "line 14, column 3: ..." or the bare text for the whole file.
    QString Text() const;
    bool operator==(const Problem&) const = default;
};

// Where a name already stands, for the message that names both places.
struct Place
{
    QString Kind;   // "merit", "clan", ...
    QString Source; // "the shipped data", "the house book a.toml"
    int Line = 0;   // in a house book

    // "in the shipped data", "on line 4 of the house book a.toml".
    QString Where() const;
};

// What a house file may not repeat or may refer to: the names the shipped data
// and the house books accepted so far already hold.
struct Known
{
    QHash<QString, QString> TitleSources; // title in lower case -> where it comes from
    // The names of each section's entries in lower case, merits and flaws by
    // their names without points and together under the merits' section.
    std::array<QHash<QString, Place>, GameData::SectionCount> Names;
    QHash<QString, QString> Disciplines; // in lower case -> as written
    QHash<QString, QString> Merits;      // whole entry in lower case -> as written
    QHash<QString, QString> Flaws;
};

// The known names of valid game data (the shipped file); the titles are said
// to come from the shipped data.
Known KnownFrom(const QStringList& dataLines);

// A file too large to be a book is a problem; a leading byte-order mark is
// dropped from bytes.
std::optional<Problem> TakeFileBytes(QByteArrayView& bytes);

// A house file's bytes as lines: UTF-8 (a leading byte-order mark is
// dropped), lines ended by LF, CR LF or CR, blanks at the end of a line and
// trailing empty lines dropped, a book marker's title trimmed.
std::optional<Problem> SplitLines(QByteArrayView bytes, QStringList& lines);

// The lines back as a file: UTF-8, each line ended by LF. SplitLines gives the
// same lines back.
QByteArray FileText(const QStringList& lines);

// Checks a house file's lines against what is already known. On success the
// file's titles and names are added to known, marked as coming from source
// ("the house book a.txt"); on failure known is left as it was. The lines of a
// TOML book pass sourceLines, the line of the file each line comes from, and
// the messages name those. The first mistake is returned; further, when
// given, takes every other one: line by line, then those found across the
// file (a clan's disciplines, the excluding pairs).
std::optional<Problem> Check(const QStringList& lines, Known& known, const QString& source,
                             const QList<int>* sourceLines = nullptr,
                             QList<Problem>* further = nullptr);

// Descriptions of natures, backgrounds, disciplines, powers, merits and flaws:
// the entry as the pick list shows it ("Steady Breath (2)", "1: Glass Sight")
// -> its description.
using Descriptions = QHash<QString, QString>;

// A name or text as the messages show it between double quotes: quotes,
// backslashes and control characters escaped as TOML writes them ("\"", "\t",
// "\u0000"), so that what the book holds can be told from the quotes around it.
QString Quotable(QStringView text);

// The message for a line that is not UTF-8.
QString NotUtf8();

// The titles a book names, read as far as they can be from a book that may
// not pass its check: a TOML book's title, a text book's markers.
QStringList TitlesOf(const QString& fileName, QByteArrayView bytes);

// Whether bytes are a TOML book rather than one of the text format: a
// "title = ..." line before anything but comments and blank lines.
bool LooksLikeToml(QByteArrayView bytes);

// A book file read into the lines of the text format.
struct Parsed
{
    QStringList Lines;
    QList<int> SourceLines; // for a TOML book: the file's line of each line
    HouseBooks::Descriptions Descriptions;
    QList<Problem> Further; // a refused book's mistakes after the first
};

// Reads a TOML book into lines. known resolves the names of excluding pairs
// (written without points, in either order) to the entries as listed.
std::optional<Problem> ParseToml(QByteArrayView bytes, const Known& known, Parsed& out);

// Reads a file by its name's ending (".toml" or else the text format) and
// checks it; on success known takes its names as Check does.
std::optional<Problem> ReadBook(const QString& fileName, QByteArrayView bytes, Known& known,
                                Parsed& out);

// The same book as TOML, from the lines of a text book that passed the check
// and names one title. Empty, with error set, for a file of several titles.
QString ToToml(const QStringList& lines, QString& error);

// A TOML book with one entry of every kind, which passes the check.
QString TomlSkeleton(const QString& title);

struct Book
{
    QString FileName; // without its folder
    QStringList Lines;
    QStringList Titles; // the titles its markers name, in file order, no repeats
    HouseBooks::Descriptions Descriptions;
};

struct Skipped
{
    QString FileName;
    Problem Why;
    QList<Problem> Further = {}; // its other mistakes, as Check gives them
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

// Every "*.toml" and "*.txt" of folder in name order; a missing folder holds
// no books, a file that cannot be read is skipped with a message.
Reading ReadFolder(const QString& folder, const QStringList& shippedLines);

// The shipped lines with each book's entries appended at the end of each
// section, books in the order given.
QStringList Merge(const QStringList& shippedLines, const QList<Book>& books);

// The descriptions of every book, later books not replacing earlier ones.
Descriptions AllDescriptions(const QList<Book>& books);

// The one message after start-up about the files that were skipped; empty
// when none was.
QString SkippedMessage(const QList<Skipped>& skipped, const QString& folder);

// A house book with every section and one example entry of each kind, which
// passes the check.
QString Skeleton(const QString& title);

} // namespace HouseBooks

// quildata: turns the plain-text game data into the scrambled Quil1.dat and back,
// checks a data file, or house books by the very code of Quillex's start-up
// against the shipped data and the installed books, writes the skeleton of a
// new TOML house book and converts a text book to TOML.
//
// The plain text is UTF-8 with LF line ends; the data file is Windows-1252 with CR
// line ends, scrambled. Both directions are exact, so unscrambling gives back the
// source byte for byte.

#include "data/GameData.h"
#include "data/HouseBooks.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <cstdio>

namespace {

int Usage()
{
    std::fputs("usage: quildata scramble IN OUT\n"
               "       quildata unscramble IN OUT\n"
               "       quildata check FILE.dat         (a scrambled data file)\n"
               "       quildata check --plain FILE     (the plain-text game data)\n"
               "       quildata check [--books DIR] [BOOK...]\n"
               "                (house books, .toml or .txt, as Quillex reads them; without\n"
               "                 BOOK, every book of the books folder)\n"
               "       quildata new-book TITLE         (prints a TOML house book to start from)\n"
               "       quildata convert BOOK.txt       (prints the book as TOML)\n",
               stderr);
    return 2;
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "quildata: %s\n", qPrintable(message));
    return 1;
}

bool ReadAll(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool WriteAll(const QString& path, const QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// UTF-8 with LF line ends to Windows-1252 with CR line ends.
bool PlainToData(const QByteArray& plain, QByteArray& data, QString& error)
{
    if (plain.contains('\r')) {
        error = QStringLiteral("the source has a carriage return; it must use LF line ends only");
        return false;
    }
    const QString text = QString::fromUtf8(plain);
    if (text.toUtf8() != plain) {
        error = QStringLiteral("the source is not valid UTF-8");
        return false;
    }
    const auto bytes = CodePage::ToWindows1252Exact(text);
    if (!bytes) {
        error = QStringLiteral("the source has a character that Windows-1252 lacks");
        return false;
    }
    data = *bytes;
    data.replace('\n', '\r');
    return true;
}

QByteArray DataToPlain(QByteArray data)
{
    data.replace('\r', '\n');
    return CodePage::FromWindows1252(data).toUtf8();
}

int Check(const QByteArray& data)
{
    const QStringList lines = GameData::Descramble(data);
    const QString problem = GameData::CheckGameData(lines);
    if (!problem.isEmpty())
        return Fail(problem);
    const GameData::BookLists books = GameData::CollectBooks(lines);
    std::printf("ok: %lld lines, %d books\n", static_cast<long long>(lines.size()),
                books.BookTitles.Count());
    return 0;
}

// Whole game data has all its sections and its generations; anything else is
// taken for a house book and gets Quillex's messages.
bool IsHouseBook(const QByteArray& plain)
{
    const QList<QByteArray> lines = plain.split('\n');
    int ends = 0;
    qsizetype firstEnd = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == "---") {
            if (firstEnd < 0)
                firstEnd = i;
            ++ends;
        }
    }
    const bool generations =
        firstEnd >= 0 && firstEnd + 1 < lines.size() && lines[firstEnd + 1].trimmed() != "---";
    return ends != GameData::SectionCount || !generations;
}

// The shipped data and the books folder of the Quillex this tool belongs to,
// found by Quillex's own rules (installed or portable), wherever the tool was
// started from.
struct Installation
{
    QStringList Shipped;
    QString BooksDir;
};

bool FindInstallation(const QString& booksDir, Installation& out)
{
    const Paths::ProgramPaths paths = Paths::Locate(Paths::Environment::Current());
    try {
        out.Shipped = GameData::ReadGameData(paths.DataDir + Paths::ShippedMarker);
    } catch (const GameData::GameDataError& error) {
        std::fprintf(stderr, "quildata: %s\n", error.what());
        return false;
    }
    out.BooksDir = booksDir.isEmpty() ? Paths::HouseBooksDir() : booksDir;
    return true;
}

// Every book of the folder, except the ones named on the command line, then
// the named ones: the check Quillex does at start-up, by the same code. A
// named book that has the title of a book in the folder (a working copy of an
// installed book) is checked as its replacement: the installed one is left out.
int CheckHouseBooks(const QString& booksDir, const QStringList& named)
{
    Installation installation;
    if (!FindInstallation(booksDir, installation))
        return 1;
    QSet<QString> namedPaths;
    for (const QString& path : named)
        namedPaths.insert(QFileInfo(path).canonicalFilePath());
    const QDir dir(installation.BooksDir);
    QList<std::pair<QString, QByteArray>> files;
    QList<HouseBooks::Skipped> unreadable;
    auto add = [&](const QString& path, bool mustExist) {
        QFile file(path);
        const QString name = QFileInfo(path).fileName();
        if (!file.open(QIODevice::ReadOnly)) {
            if (mustExist)
                unreadable.append(
                    {name,
                     {0, QStringLiteral("the file cannot be read: %1").arg(file.errorString())}});
            return;
        }
        files.append({name, file.read(HouseBooks::MaxFileBytes + 1)});
    };
    QSet<QString> namedTitles;
    for (const QString& path : named) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            for (const QString& title :
                 HouseBooks::TitlesOf(path, file.read(HouseBooks::MaxFileBytes + 1)))
                namedTitles.insert(title.toLower());
    }
    const auto replaced = [&](const QString& path) {
        QFile file(path);
        if (namedTitles.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        for (const QString& title :
             HouseBooks::TitlesOf(path, file.read(HouseBooks::MaxFileBytes + 1)))
            if (namedTitles.contains(title.toLower()))
                return true;
        return false;
    };
    const QStringList inFolder =
        dir.entryList({QStringLiteral("*.toml"), QStringLiteral("*.txt")},
                      QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : inFolder) {
        const QString path = dir.filePath(name);
        if (!namedPaths.contains(QFileInfo(path).canonicalFilePath()) && !replaced(path))
            add(path, named.isEmpty());
    }
    for (const QString& path : named)
        add(path, true);
    HouseBooks::Reading reading = HouseBooks::ReadFiles(files, installation.Shipped);
    reading.Skipped += unreadable;

    // Without names every book is reported; with names, only those.
    QSet<QString> reported;
    for (const QString& path : named)
        reported.insert(QFileInfo(path).fileName());
    int failures = 0;
    for (const HouseBooks::Skipped& skipped : std::as_const(reading.Skipped)) {
        if (!named.isEmpty() && !reported.contains(skipped.FileName))
            continue;
        // Every mistake of the book, so that one run finds them all.
        for (const HouseBooks::Problem& problem : QList{skipped.Why} + skipped.Further)
            std::fprintf(stderr, "%s, %s\n", qPrintable(skipped.FileName),
                         qPrintable(problem.Text()));
        ++failures;
    }
    for (const HouseBooks::Book& book : std::as_const(reading.Books)) {
        if (!named.isEmpty() && !reported.contains(book.FileName))
            continue;
        std::printf("ok: %s, house book %s\n", qPrintable(book.FileName),
                    qPrintable(book.Titles.join(QStringLiteral("; "))));
    }
    if (named.isEmpty() && reading.Books.isEmpty() && reading.Skipped.isEmpty())
        std::printf("no house books in %s\n",
                    qPrintable(QDir::toNativeSeparators(installation.BooksDir)));
    return failures > 0 ? 1 : 0;
}

int NewBook(const QString& title)
{
    Installation installation;
    if (!FindInstallation(QString(), installation))
        return 1;
    const HouseBooks::Reading installed =
        HouseBooks::ReadFolder(installation.BooksDir, installation.Shipped);
    HouseBooks::Known known =
        HouseBooks::KnownFrom(HouseBooks::Merge(installation.Shipped, installed.Books));
    for (const HouseBooks::Book& book : installed.Books) {
        for (const QString& t : book.Titles)
            known.TitleSources.insert(t.toLower(),
                                      QStringLiteral("the house book %1").arg(book.FileName));
    }
    const QString skeleton = HouseBooks::TomlSkeleton(title);
    // Only the title is the user's: the example entries may meet installed ones.
    HouseBooks::Known titles;
    titles.TitleSources = known.TitleSources;
    titles.Disciplines = HouseBooks::KnownFrom(installation.Shipped).Disciplines;
    HouseBooks::Parsed parsed;
    if (const auto problem =
            HouseBooks::ReadBook(QStringLiteral("new.toml"), skeleton.toUtf8(), titles, parsed))
        return Fail(QStringLiteral("the title cannot be used: %1").arg(problem->What));
    std::fputs(skeleton.toUtf8().constData(), stdout);
    return 0;
}

int Convert(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (!ReadAll(path, bytes, error))
        return Fail(error);
    if (path.endsWith(QStringLiteral(".toml"), Qt::CaseInsensitive) ||
        HouseBooks::LooksLikeToml(bytes))
        return Fail(QStringLiteral("%1 is a TOML book already; convert turns a text book into "
                                   "TOML. To check it, use: quildata check %1")
                        .arg(QFileInfo(path).fileName()));
    Installation installation;
    if (!FindInstallation(QString(), installation))
        return 1;
    QStringList lines;
    HouseBooks::Known known = HouseBooks::KnownFrom(installation.Shipped);
    std::optional<HouseBooks::Problem> problem = HouseBooks::SplitLines(bytes, lines);
    QList<HouseBooks::Problem> further;
    if (!problem)
        problem = HouseBooks::Check(lines, known, QStringLiteral("this book"), nullptr, &further);
    if (problem) {
        for (const HouseBooks::Problem& p : QList{*problem} + further)
            std::fprintf(stderr, "%s, %s\n", qPrintable(QFileInfo(path).fileName()),
                         qPrintable(p.Text()));
        return 1;
    }
    const QString toml = HouseBooks::ToToml(lines, error);
    if (!error.isEmpty())
        return Fail(error);
    std::fputs(toml.toUtf8().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    QByteArray in;
    QString error;

    if (command == u"new-book")
        return args.size() == 1 ? NewBook(args[0]) : Usage();
    if (command == u"convert")
        return args.size() == 1 ? Convert(args[0]) : Usage();

    if (command == u"check") {
        if (args.size() == 2 && args[0] == u"--plain") {
            if (!ReadAll(args[1], in, error))
                return Fail(error);
            if (IsHouseBook(in))
                return CheckHouseBooks(QString(), {args[1]});
            QByteArray data;
            if (!PlainToData(in, data, error))
                return Fail(error);
            return Check(GameData::Scramble(data));
        }
        QString booksDir;
        if (args.size() >= 2 && args[0] == u"--books") {
            booksDir = args[1];
            args = args.mid(2);
        }
        if (booksDir.isEmpty() && args.size() == 1 &&
            !args[0].endsWith(QStringLiteral(".toml"), Qt::CaseInsensitive) &&
            !args[0].endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
            if (!ReadAll(args[0], in, error))
                return Fail(error);
            return Check(in);
        }
        return CheckHouseBooks(booksDir, args);
    }

    if (args.size() != 2 || (command != u"scramble" && command != u"unscramble"))
        return Usage();
    if (!ReadAll(args[0], in, error))
        return Fail(error);
    QByteArray out;
    if (command == u"scramble") {
        QByteArray data;
        if (!PlainToData(in, data, error))
            return Fail(error);
        out = GameData::Scramble(data);
    } else {
        out = DataToPlain(GameData::Scramble(in));
    }
    if (!WriteAll(args[1], out, error))
        return Fail(error);
    return 0;
}

// quildata: turns the plain-text game data into the scrambled Quil1.dat and back,
// checks a data file or a house book the way Quillex does at start-up, and
// writes the skeleton of a new house book.
//
// The plain text is UTF-8 with LF line ends; the data file is Windows-1252 with CR
// line ends, scrambled. Both directions are exact, so unscrambling gives back the
// source byte for byte.

#include "data/GameData.h"
#include "data/HouseBooks.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>

namespace {

int Usage()
{
    std::fputs("usage: quildata scramble IN OUT\n"
               "       quildata unscramble IN OUT\n"
               "       quildata check FILE          (a scrambled data file)\n"
               "       quildata check --plain FILE  (a plain-text source or a house book)\n"
               "       quildata new-book TITLE      (prints a house book to start from)\n",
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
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

// A plain text whose generations section is empty is a house book: whole game
// data always has its generations.
bool IsHouseBook(const QByteArray& plain)
{
    const QList<QByteArray> lines = plain.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == "---")
            return i + 1 < lines.size() && lines[i + 1].trimmed() == "---";
    }
    return true;
}

// Checks a house book against the shipped data beside this tool, by the code
// and with the messages of Quillex's start-up.
int CheckHouseBook(const QString& path, const QByteArray& bytes, const char* argv0)
{
    QStringList shipped;
    const QString dataPath =
        QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath() + QStringLiteral("/Quil1.dat");
    QByteArray data;
    QString error;
    if (ReadAll(dataPath, data, error))
        shipped = GameData::Descramble(data);
    else
        std::fprintf(stderr, "quildata: no game data beside the tool (%s); the book's names are "
                             "not compared with the shipped ones\n",
                     qPrintable(dataPath));
    const QString name = QFileInfo(path).fileName();
    const HouseBooks::Reading reading = HouseBooks::ReadFiles({{name, bytes}}, shipped);
    if (!reading.Skipped.isEmpty()) {
        std::fprintf(stderr, "%s, %s\n", qPrintable(name),
                     qPrintable(reading.Skipped[0].Why.Text()));
        return 1;
    }
    std::printf("ok: house book %s, %lld lines\n",
                qPrintable(reading.Books[0].Titles.join(QStringLiteral("; "))),
                static_cast<long long>(reading.Books[0].Lines.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const QString command = QString::fromLocal8Bit(argv[1]);
    QByteArray in;
    QString error;

    if (command == u"new-book") {
        if (argc != 3)
            return Usage();
        const QString title = QString::fromLocal8Bit(argv[2]);
        const QString skeleton = HouseBooks::Skeleton(title);
        QStringList lines;
        HouseBooks::Known none;
        HouseBooks::SplitLines(skeleton.toUtf8(), lines);
        if (const auto problem = HouseBooks::Check(lines, none, QString()))
            return Fail(QStringLiteral("the title cannot be used: %1").arg(problem->What));
        std::fputs(skeleton.toUtf8().constData(), stdout);
        return 0;
    }

    if (command == u"check") {
        const bool plain = argc == 4 && QByteArrayView(argv[2]) == "--plain";
        if (argc != (plain ? 4 : 3))
            return Usage();
        if (!ReadAll(QString::fromLocal8Bit(argv[argc - 1]), in, error))
            return Fail(error);
        if (!plain)
            return Check(in);
        if (IsHouseBook(in))
            return CheckHouseBook(QString::fromLocal8Bit(argv[argc - 1]), in, argv[0]);
        QByteArray data;
        if (!PlainToData(in, data, error))
            return Fail(error);
        return Check(GameData::Scramble(data));
    }

    if (argc != 4 || (command != u"scramble" && command != u"unscramble"))
        return Usage();
    if (!ReadAll(QString::fromLocal8Bit(argv[2]), in, error))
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
    if (!WriteAll(QString::fromLocal8Bit(argv[3]), out, error))
        return Fail(error);
    return 0;
}

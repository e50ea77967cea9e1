/*
 * Test helpers: paths into the source and build trees from compile-time macros, and whole-file
 * reads and writes that throw std::runtime_error on failure. It also gives the small game data as
 * lines or as scrambled file bytes.
 */
#include "support/TestData.h"

#include "data/GameData.h"
#include "platform/CodePage.h"

#include <QFile>
#include <stdexcept>

namespace TestData {

QString SourcePath(const QString& relative)
{
    return QStringLiteral(QUILLEX_SOURCE_DIR "/") + relative;
}

QString BinPath(const QString& relative)
{
    return QStringLiteral(QUILLEX_BIN_DIR "/") + relative;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QStringList SmallGameLines()
{
    QString text = QString::fromUtf8(ReadFile(SourcePath(QStringLiteral("tests/fixtures/gamedata-small.txt"))));
    // Dropping one trailing newline keeps split from adding an empty last line, so "a\nb\n" gives
    // ["a", "b"].
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

QByteArray ScrambledFromLines(const QStringList& lines)
{
    QByteArray plain;
    for (const QString& line : lines)
        plain += CodePage::ToWindows1252(line) + '\r';
    return GameData::Scramble(plain);
}

} // namespace TestData

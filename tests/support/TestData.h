#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Paths and data shared by the tests.
namespace TestData {

QString SourcePath(const QString& relative); // a file of the source tree
QString BinPath(const QString& relative);    // a file of the built program directory

QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);

// The small game data set of tests/data, as the lines the program reads.
QStringList SmallGameLines();

// Plain lines (LF-ended UTF-8 text) turned into a scrambled data file.
QByteArray ScrambledFromLines(const QStringList& lines);

} // namespace TestData

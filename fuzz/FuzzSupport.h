#pragma once

// What the fuzz targets share: a property check that stops the run with its
// reason, and the shipped game data's lines read from the source tree.
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

inline void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

#ifdef QUILLEX_SOURCE_DIR
// The shipped game data as the lines of its plain source.
inline const QStringList& ShippedLines()
{
    static const QStringList lines = [] {
        QFile file(QStringLiteral(QUILLEX_SOURCE_DIR "/content/Quil1.txt"));
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text.split(u'\n');
    }();
    return lines;
}
#endif

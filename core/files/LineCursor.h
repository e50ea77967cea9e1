#pragma once

#include "files/CharacterFile.h"

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

// Reads a file's lines one after another. A line that is missing, or is no
// whole number within the range asked for, throws Stop and leaves Pos at it,
// so that the reader's message can name that line.
template <typename Stop>
class TLineCursor
{
public:
    TLineCursor(const QStringList& lines, qsizetype pos) : Lines(lines), Pos(pos) {}

    QString Line()
    {
        if (Pos >= Lines.size())
            throw Stop{};
        return Lines[Pos++];
    }

    int Number(int min = std::numeric_limits<int>::min(),
               int max = std::numeric_limits<int>::max())
    {
        if (Pos >= Lines.size())
            throw Stop{};
        const std::optional<int> value = StrictWholeNumber(Lines[Pos]);
        if (!value || *value < min || *value > max)
            throw Stop{};
        ++Pos;
        return *value;
    }

    const QStringList& Lines;
    qsizetype Pos; // index of the next line
};

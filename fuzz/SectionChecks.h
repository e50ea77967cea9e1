#pragma once

#include "files/RecordTarget.h"
#include "fuzz/FuzzSupport.h"

// What the fuzz targets of the file's sections hold every reading to.

// A section that was not kept: either no section at all (and no message), or a
// damaged one whose one warning names a line of it. warning(line) is that
// warning. Called only when the reading kept nothing of the section.
template <typename Section, typename Warning>
void RequireNothingOrOneWarning(const Section& section, const RecordReading& reading,
                                int fieldLines, qsizetype lineCount, const Warning& warning)
{
    if (!section.Present) {
        Require(reading.Messages.isEmpty(), "lines that start no section gave a message");
        return;
    }
    Require(section.FailedLine > fieldLines && section.FailedLine <= lineCount + 1,
            "the damaged line is outside the section");
    Require(reading.Messages.size() == 1 && reading.Messages[0] == warning(section.FailedLine),
            "a damaged section without its one warning");
}

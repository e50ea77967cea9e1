#pragma once

#include "rules/Experience.h"

#include <QStringList>

// Whether two character files hold the same character, so that saving one over
// the other would change nothing that matters: the same lines, or lines that
// differ only in the dot leaders of row names (a leader's length is a matter of
// the box's font, and reading a file re-pads every name). Both must be complete
// files of the current version for leaders to be forgiven; an older or damaged
// file always differs from the current format.
bool SameCharacter(const QStringList& fileLines, const QStringList& otherLines);

// What another program changed in a character's file since this one read or
// wrote it: nothing that matters, only awards appended to its ledger (as a
// group award writes them), or anything else.
struct OutsideChange
{
    enum class Kind
    {
        None,
        AwardsAdded,
        Other,
    };
    Kind What = Kind::None;
    QList<ExperienceAward> AddedAwards; // AwardsAdded: the new awards, in file order
};

// Compares the lines the file had (known) with the lines it has now. Only two
// complete files of the current version can differ by awards alone; anything
// the reader has to warn about is another change.
OutsideChange ChangeSince(const QStringList& known, const QStringList& now);

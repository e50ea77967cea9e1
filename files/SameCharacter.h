#pragma once

#include <QStringList>

// Whether two character files hold the same character, so that saving one over
// the other would change nothing that matters: the same lines, or lines that
// differ only in the dot leaders of row names (a leader's length is a matter of
// the box's font, and reading a file re-pads every name). Both must be complete
// files of the current version for leaders to be forgiven; an older or damaged
// file always differs from the current format.
bool SameCharacter(const QStringList& fileLines, const QStringList& otherLines);

#pragma once

#include "character/CharacterRecord.h"
#include "export/SheetMarkdown.h"
#include "export/SheetPage.h"
#include "character/CharacterTotals.h"

// What the printed page and the text export need of a character, from its record
// and its totals: no window is involved. Row names lose their screen leader; a
// list's empty last row (the one the user types into next) is left out, every
// filled row is kept.
SheetPageData PageOfRecord(const CharacterRecord& record, const CharacterTotals& totals,
                           const TotalsData& data);

// The same with what the text export adds: the freebie tally and the notes as
// plain text.
SheetText TextOfRecord(const CharacterRecord& record, const CharacterTotals& totals,
                       const TotalsData& data);

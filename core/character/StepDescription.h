#pragma once

#include "character/CharacterRecord.h"

#include <QString>

// The words that name a step of the history on the Undo and Redo buttons, made
// from the character before and after it: "Strength 3 → 4", "Clan Brujah",
// "Merit Child (3)". Each Describe function looks at one place of the character
// and gives an empty text when nothing changed there.

// A header box, the path or a Rules box: "Clan Brujah", "Name cleared",
// "Freebie points 15 → 21".
QString DescribeText(TextField field, const CharacterRecord& before, const CharacterRecord& after);

// A single dot control: "Strength 3 → 4". Virtues go by the names the character's
// virtue set gives them, Humanity by its path.
QString DescribeRating(Trait trait, const CharacterRecord& before, const CharacterRecord& after);

// One row's dots: "Alertness 1 → 2" (the row's kind when it has no name).
QString DescribeRowRating(RowList list, int row, const CharacterRecord& before,
                          const CharacterRecord& after);

// The names of a row list, whatever moved: "Merit Child (3)" for a name that
// arrived, "Talent Acting removed" for one that left.
QString DescribeRowNames(RowList list, const CharacterRecord& before, const CharacterRecord& after);

// The first change found, looking first where a user's action most often is: the
// header, the attributes and virtues, the row names and ratings, Humanity and
// Willpower, the rules, the priorities, the books. "Change" when the difference
// lies only in values the user never sets directly.
QString DescribeChange(const CharacterRecord& before, const CharacterRecord& after);

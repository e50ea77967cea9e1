#pragma once

#include "character/CharacterRecord.h"
#include "rules/Experience.h"

#include <QDate>
#include <vector>

// What the ledger sees of a character: every trait it keeps accounts for, by key,
// with its rating, and where on the sheet the trait stands.
struct LedgerTrait
{
    enum class Kind
    {
        Fixed,      // a single dot control: Field is a Trait
        Row,        // a row of a list: Field is a RowList, Row its row
        Generation, // the generation box
    };
    QString Key;
    int Rating = 0;
    Kind What = Kind::Fixed;
    int Field = 0;
    int Row = 0;
};

// The traits in sheet order: the attributes, virtues, Humanity and Willpower;
// every named row of the rated lists and of the merits and flaws (a merit or flaw
// counts as rating 1), and every rated row without a name, keyed by its place;
// the generation while it is one the sheet knows. A name
// that appears twice in a list counts once, at its first row.
std::vector<LedgerTrait> LedgerTraits(const CharacterRecord& record);

// Records in ledger what the user changed from before to after: one step of the
// user's, never a state in between. A trait is followed by its identity: a row
// whose name changed while its place stayed is the same trait renamed (its
// entries take the new name, nothing is bought); a row that left the sheet is
// lowered to nothing; one that came is raised from nothing. Returns whether the
// ledger changed.
bool RecordCharacterChange(ExperienceLedger& ledger, const CharacterRecord& before,
                           const CharacterRecord& after, const ExperiencePrices& prices,
                           const QDate& date);

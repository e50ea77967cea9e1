/*
 * Settles a copy of the record, names its basic ability rows when the data has pick lists, then
 * computes totals from that copy.
 */
#include "character/SettledCharacter.h"

#include "data/PickLists.h"
#include "files/RecordTarget.h"

SettledCharacter SettleCharacter(const CharacterRecord& record, const TotalsData& data)
{
    SettledCharacter settled{SettledRecord(record), {}};
    if (data.Lists)
        NameBasicAbilities(settled.Record, data.Lists->BasicAbilities());
    settled.Totals = ComputeTotals(settled.Record, data);
    return settled;
}

/*
 * Each column works out the play state afresh from the row's record and totals through
 * CurrentPlay; health also needs the health levels from PlayLimitsOf.
 */
#include "chronicle/PlayColumns.h"

#include "chronicle/ChronicleFile.h"
#include "play/Play.h"

int BloodNow(const ChronicleRow& row)
{
    return CurrentPlay(row.Record, row.Totals).BloodNow;
}

int WillpowerNow(const ChronicleRow& row)
{
    return CurrentPlay(row.Record, row.Totals).WillpowerNow;
}

QString HealthWord(const ChronicleRow& row)
{
    const PlayState play = CurrentPlay(row.Record, row.Totals);
    return HealthStateWord(HealthStateOf(play, PlayLimitsOf(row.Totals).HealthLevels));
}

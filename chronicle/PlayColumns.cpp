/*
 * Gives a row's play columns as a full blood pool and the word "healthy".
 */
#include "chronicle/PlayColumns.h"

#include "chronicle/ChronicleFile.h"

int BloodNowOrFull(const ChronicleRow& row)
{
    return row.BloodMax();
}

QString HealthWordOrHealthy(const ChronicleRow& row)
{
    (void)row;
    return QStringLiteral("healthy");
}

/*
 * Gives a generation's blood pool maximum and blood per turn, using generation 13 when the rules
 * have no row for the one given.
 */
#include "interop/FoundryBlood.h"

#include "data/GameData.h"
#include "rules/Generation.h"

namespace Foundry {

BloodFigures BloodFor(int generation, const QStringList& generationBloodPerTurn)
{
    if (!GenerationTable(generation))
        generation = 13;
    BloodFigures figures;
    figures.Max = GenerationTable(generation)->BloodPool;
    const int perTurn =
        GameData::LeadingInteger(BloodPerTurnCaption(generationBloodPerTurn, generation));
    // A caption whose leading number is 0 or less keeps the default of 1 per turn.
    if (perTurn > 0)
        figures.PerTurn = perTurn;
    return figures;
}

} // namespace Foundry

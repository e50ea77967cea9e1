#pragma once

#include <QStringList>

// The blood pool a character's generation gives, as the sheet shows it. One
// function, so that it can give way to the rules' totals of the character.
namespace Foundry {

struct BloodFigures
{
    int Max = 10;
    int PerTurn = 1;
};

// From the generation's row of the rules and the game data's blood-per-turn
// list (entry generation - 3). A generation outside 3rd to 15th gives the 13th's
// figures, as the sheet then keeps its last ones.
BloodFigures BloodFor(int generation, const QStringList& generationBloodPerTurn);

} // namespace Foundry

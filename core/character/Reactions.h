#pragma once

#include "character/CharacterRecord.h"

#include <QString>
#include <functional>

class PickLists;

// The sheet's reactions: what the rules change of a character in answer to an
// edit, each a function on a record. An edit runs the reactions its cause calls
// for (Settle), in an order that lets the edit stand: raising the Generation
// background moves the generation box, and a new generation box sets the
// background, never the other way round within one edit.

// What an edit touched.
enum class EditCause
{
    Generation,  // the generation box
    Backgrounds, // a background's name or rating
    Clan,        // the clan box
    MeritsFlaws, // a merit or flaw row
    Ratings,     // any other rating or row name, a virtue included
    Rules,       // the Rules page, the priorities, the books
};

// The questions some reactions and edits ask ("Detach Willpower from Virtues?").
// The window answers them with its dialog; tests and the command line answer
// them directly.
class SheetQuestions
{
public:
    virtual ~SheetQuestions() = default;
    // A two-button question: true for the first button.
    virtual bool Ask(const QString& message, const QString& first, const QString& second) = 0;
};

// What the reactions need besides the record: the game data's lists (the clans'
// disciplines, the merits' exclusive pairs) and how a row's box shows a name,
// with the dot leader only the window can measure.
struct ReactionData
{
    const PickLists* Lists = nullptr;
    // A name as the row's box holds it; an empty name is an emptied row. Left
    // unset, a name is kept as it is and an emptied row gets RowLeaders' dots.
    std::function<QString(RowList list, const QString& name)> Pad;
    RowLeaders Leaders{PlaceholderRowName, QStringLiteral("...")};

    QString Padded(RowList list, const QString& name) const;
};

// The generation box's reaction: the Generation background (Elder Generation
// under the elder rules) that the box's generation implies, below the starting
// generation, set, added into the free row or dropped.
void GenerationReaction(CharacterRecord& record, const ReactionData& data);

// The generation box follows the Generation and Age backgrounds.
void BackgroundsReaction(CharacterRecord& record);

// Humanity (or the path) and Willpower follow the virtues while creation goes
// on and they depend on them; dots bought above the virtues stay.
void VirtueReaction(CharacterRecord& record);

// The clan's three disciplines fill the first discipline rows; other rated
// disciplines keep their ratings below them. A clan without disciplines, or a
// name no clan has, leaves the rows as they are.
void ClanReaction(CharacterRecord& record, const ReactionData& data);

// The clan's and the flaws' consequences for the merits and flaws (a merit the
// clan rules out, a flaw the clan brings), then the lists closed up.
void MeritFlawReaction(CharacterRecord& record, const ReactionData& data);

// Every row list ends in one free row while it has room, and empty rows close
// up, except the fixed rows at the top (the ten basic abilities, the three clan
// disciplines).
void RowUpkeep(CharacterRecord& record, const ReactionData& data);

// Appearance stays at one dot where the clan or a flaw takes it away.
void AppearanceReaction(CharacterRecord& record);

// All the reactions an edit of this cause calls for, in their order.
void Settle(CharacterRecord& record, EditCause cause, const ReactionData& data);

#pragma once

#include "character/CharacterRecord.h"

#include <QString>
#include <deque>

// One change to the character as the user made it: the whole character before
// and after it (the user's action together with everything the rules did in
// answer), and the words that name it on the Undo and Redo buttons.
struct HistoryStep
{
    CharacterRecord Before;
    CharacterRecord After;
    QString Description; // "Strength 3 → 4", "Clan Brujah", "Camarilla preset"
};

// Undo and redo over whole characters. The steps form a line with a position in
// it: the steps before the position can be undone, those after it redone. A new
// step drops everything that could be redone. The oldest steps go once the line
// holds Capacity() steps, so a long session keeps a bounded amount of memory.
class CharacterHistory
{
public:
    static constexpr int DefaultCapacity = 250;

    explicit CharacterHistory(int capacity = DefaultCapacity);

    // A fresh line: nothing to undo or redo.
    void Clear();
    void Record(HistoryStep step);

    bool CanUndo() const { return Position > 0; }
    bool CanRedo() const { return Position < Steps.size(); }
    // The step that Undo would take back and the one that Redo would make again.
    const HistoryStep* UndoStep() const;
    const HistoryStep* RedoStep() const;

    // Moves the position one step back and gives the character to restore (that
    // step's Before), or nullptr when there is nothing to undo.
    const CharacterRecord* Undo();
    // Moves it one step on and gives that step's After, or nullptr.
    const CharacterRecord* Redo();

    int UndoCount() const { return static_cast<int>(Position); }
    int RedoCount() const { return static_cast<int>(Steps.size() - Position); }
    int Capacity() const { return Limit; }

private:
    std::deque<HistoryStep> Steps;
    size_t Position = 0;
    int Limit;
};

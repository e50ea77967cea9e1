/*
 * Holds undo steps in a deque, with Position counting how many of them can be undone.
 */
#include "character/CharacterHistory.h"

#include <algorithm>

CharacterHistory::CharacterHistory(int capacity) : Limit(std::max(capacity, 1)) {}

void CharacterHistory::Clear()
{
    Steps.clear();
    Position = 0;
}

void CharacterHistory::Record(HistoryStep step)
{
    // Drops the redo tail, then the oldest step if over Limit: with Limit 250 and 250 held, the
    // push makes 251, the front goes and Position ends at 250.
    Steps.erase(Steps.begin() + static_cast<std::ptrdiff_t>(Position), Steps.end());
    Steps.push_back(std::move(step));
    if (Steps.size() > static_cast<size_t>(Limit))
        Steps.pop_front();
    Position = Steps.size();
}

const HistoryStep* CharacterHistory::UndoStep() const
{
    return CanUndo() ? &Steps[Position - 1] : nullptr;
}

const HistoryStep* CharacterHistory::RedoStep() const
{
    return CanRedo() ? &Steps[Position] : nullptr;
}

const CharacterRecord* CharacterHistory::Undo()
{
    if (!CanUndo())
        return nullptr;
    --Position;
    return &Steps[Position].Before;
}

const CharacterRecord* CharacterHistory::Redo()
{
    if (!CanRedo())
        return nullptr;
    ++Position;
    return &Steps[Position - 1].After;
}

#pragma once

class TMainForm;

// A flag of the window that the recalculation pass follows.
//
// A change flag (TalentsChanged, RulesChanged, ...): a handler raises it, the pass
// reads and lowers it. Raising one asks the window for a pass, so a handler still
// does no more than `TalentsChanged = true`, and the pass runs once the handler
// has returned.
//
// A hold (ScrollDragging): passes wait while it is up, and lowering it runs the
// pass that waited.
class ChangeFlag
{
public:
    enum class Kind
    {
        Change,
        Hold
    };

    explicit ChangeFlag(TMainForm* form, Kind kind = Kind::Change) : Form(form), What(kind) {}
    ChangeFlag(const ChangeFlag&) = default;
    ChangeFlag& operator=(const ChangeFlag& other) { return *this = other.Up; }
    ChangeFlag& operator=(bool up);
    operator bool() const { return Up; }

private:
    TMainForm* Form;
    Kind What;
    bool Up = false;
};

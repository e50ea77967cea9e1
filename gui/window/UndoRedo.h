#pragma once

#include "character/CharacterHistory.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;
class TMainForm;
class TNameBox;

// The window's side of undo and redo: what a step is, how the keys and the two
// buttons reach the history, and how a character from the history goes back onto
// the sheet.
//
// A step is one action of the user together with everything the rules do in
// answer. Handlers only set flags and the passes do the answering, so a step is
// taken when the sheet has settled after the user acted (a key, a press, a
// release, the wheel): the sheet's character is then compared with the one the
// last step left, and a difference becomes a step. Typing is the exception: a
// box's typed text becomes one step when the box loses the focus or another
// control is pressed, not one per key. While the pick-list popup, a question or a
// scroll drag is open, or a mouse button is held, nothing is taken; the end of
// the gesture takes it.
class QKeyEvent;

class TSheetHistory : public QObject
{
public:
    explicit TSheetHistory(TMainForm& form);
    ~TSheetHistory() override;

    void Undo();
    void Redo();
    // Forgets every step; the character on the sheet, once at rest, is where the
    // new history begins.
    void StartFresh();
    // Takes what changed since the last step as a step, once the sheet is at rest.
    // The sheet's settling calls it after a user's action; Undo and Redo call it first.
    void RecordStep();
    // Takes what changed as one step with the name given: a change a command makes
    // at once, such as "Lethal damage" on the Play panel. What the user changed
    // before it should be taken first (RecordStep), so that it keeps its own name.
    void RecordStep(const QString& name);

    const CharacterHistory& Steps() const { return History; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a control of the sheet holds, for naming a step after the control the
    // user touched.
    struct Control
    {
        enum class Kind
        {
            Text,      // Field is a TextField
            Rating,    // Field is a Trait
            RowName,   // Field is a RowList
            RowRating, // Field is a RowList, Row the row
            Command,   // a button whose action has a name of its own
        };
        Kind What = Kind::Command;
        int Field = 0;
        int Row = 0;
        QString Name;
    };

    void MapControls();
    // Watches object and the widgets below it, those added later too.
    void Watch(QObject* object);
    // The sheet settled: a change of the user's becomes a step.
    void AfterSettled();
    // A gesture ended (a release, a key, the wheel, a box left): one look at the
    // sheet is queued, for a change that came without a pass or waited for the
    // gesture's end.
    void GestureEnded();
    void Look();
    bool Typing() const;
    bool Blocked() const;
    bool PopupShown() const;
    void Pressed(QObject* watched);
    // A key on the focused control names it as a press would; a rating key
    // names the dots it rates.
    void KeyPressed(QWidget* focused, const QKeyEvent& key);
    void Typed(TNameBox* box);
    void EndTyping();
    // The character on the sheet, without its notes (the notes editor keeps its
    // own undo).
    CharacterRecord Capture() const;
    // Runs passes until the sheet stops changing and gives the character then.
    CharacterRecord Settle();
    CharacterRecord AtRest();
    void Commit(CharacterRecord now);
    void Restore(const CharacterRecord& record);
    QString Describe(const CharacterRecord& before, const CharacterRecord& after) const;
    void ShowButtons();

    TMainForm& Form;
    CharacterHistory History;
    CharacterRecord Committed; // the character as the last step (or the start) left it
    bool HaveStart = false;    // Committed holds the start of the current history
    bool Armed = false;        // the user acted since the last look at the sheet
    bool Restoring = false;
    bool LookPosted = false;      // a Look is in the queue
    QPointer<TNameBox> TypingBox; // the box being typed into, its text not yet a step
    QPointer<QWidget> Touched;    // the control the user last acted on
    QString StepName;             // the name RecordStep(name) gives the step it takes
    QHash<const QWidget*, Control> Controls;
};

#pragma once

#include "character/CharacterHistory.h"
#include "character/CharacterRecord.h"
#include "character/CharacterTotals.h"
#include "character/Reactions.h"

#include <QDate>
#include <QFlags>
#include <QObject>
#include <QString>
#include <functional>

class PickLists;

// The parts of a character a page may paint, for telling it what an edit changed.
enum class CharacterPart : unsigned
{
    Header = 1u << 0,      // name, clan, generation and the other header boxes
    Attributes = 1u << 1,
    Abilities = 1u << 2,   // primary and secondary rows
    Disciplines = 1u << 3,
    Backgrounds = 1u << 4,
    Virtues = 1u << 5,     // the virtues, Humanity or the path, Willpower
    MeritsFlaws = 1u << 6,
    Rules = 1u << 7,       // the Rules page and the priorities
    Books = 1u << 8,
    Experience = 1u << 9,
    Play = 1u << 10,
    Notes = 1u << 11,
};
Q_DECLARE_FLAGS(CharacterParts, CharacterPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(CharacterParts)

// Where two characters differ, part by part.
CharacterParts PartsChanged(const CharacterRecord& before, const CharacterRecord& after);

// What the document tells its pages after every change.
struct DocumentChange
{
    enum class Kind
    {
        Edit,  // a named operation, now one undo step
        Undo,
        Redo,
        Reset, // a new or loaded character: every part, a fresh history
    };
    Kind What = Kind::Edit;
    CharacterParts Parts;
    QString Step; // the step's name on the Undo and Redo buttons; empty for Reset
};

// The character being edited: its record, the figures worked out from it, its
// undo history and the experience ledger's recording. Every edit is a named
// operation: applied to the record, settled by the sheet's reactions, recorded
// in the ledger after creation, kept as one undo step under its name, and then
// signalled with the parts it changed. An operation that changes nothing leaves
// no step and sends no signal.
class CharacterDocument : public QObject
{
    Q_OBJECT
public:
    explicit CharacterDocument(QObject* parent = nullptr);

    // The game data the reactions and figures use (the lists of the character's
    // books), and how a row's box shows a name. The lists must outlive their use.
    void SetData(ReactionData data);
    // Who answers the questions edits ask; without one, each question gets its
    // second answer ("No", "Cancel").
    void SetQuestions(SheetQuestions* questions) { Questions = questions; }
    // The day the ledger dates what is bought after creation; today when unset.
    void SetToday(std::function<QDate()> today) { Today = std::move(today); }

    const CharacterRecord& Record() const { return Current; }
    const CharacterTotals& Totals() const { return Figures; }
    const CharacterHistory& History() const { return Steps; }

    // New and Load: the character as read, settled as its sheet shows it, with a
    // fresh history.
    void Reset(const CharacterRecord& record);

    // ---- Operations; each returns whether the character changed ----------------------------
    bool ClanChange(const QString& clan);
    bool GenerationChange(const QString& generation);
    // A header box, the path or a Rules page's box.
    bool TextChange(TextField field, const QString& text);
    // A single dot control: an attribute, a virtue, Humanity or Willpower. Dots
    // of Humanity or Willpower above what the virtues give are bought; lowering
    // one below it while it depends on them asks whether to detach it, and "No"
    // leaves it following the virtues.
    bool DotsChange(Trait trait, int rating);
    // A row's dots.
    bool RowDotsChange(RowList list, int row, int rating);
    // A row's name (a merit or flaw goes through MeritFlawChange).
    bool RowNameChange(RowList list, int row, const QString& name);
    // A merit or flaw entered in a row, with its value ("Short (1)"): an entry
    // it rules out is removed if the user agrees, or the new entry is withdrawn;
    // "Child (3)" brings "Short (1)" along.
    bool MeritFlawChange(RowList list, int row, const QString& name);
    // Any other edit (a Rules switch, a preset, the books), named by step and
    // settled as its cause asks.
    bool Edit(const QString& step, EditCause cause,
              const std::function<void(CharacterRecord&)>& change);

    // A character settled elsewhere (the window's sheet, whose controls still run
    // their own reactions) taken as one step under its name, as it stands.
    bool Adopt(const CharacterRecord& settled, const QString& step = QString());

    bool Undo();
    bool Redo();

Q_SIGNALS:
    void Changed(const DocumentChange& change);

private:
    // Settles record, records the ledger and the step, and signals.
    bool Commit(CharacterRecord record, EditCause cause, const QString& step);
    void Show(const CharacterRecord& record, DocumentChange change);
    bool Ask(const QString& message, const QString& first, const QString& second);
    QDate Day() const { return Today ? Today() : QDate::currentDate(); }

    CharacterRecord Current;
    CharacterTotals Figures;
    CharacterHistory Steps;
    ReactionData Data;
    SheetQuestions* Questions = nullptr;
    std::function<QDate()> Today;
};

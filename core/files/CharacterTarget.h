#pragma once

#include "character/CharacterRecord.h"
#include "files/CharacterVersions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class ReadStatus
{
    Read,     // every field the file's version has was applied, and the sheet finished
    Rejected, // the first line is no banner we read: nothing was applied
    Corrupt,  // a line was no whole number, a count was out of range, or the file ended
              // early: the fields before it were applied, the sheet was not finished
};

// Where ReadCharacter puts what it reads, one call per value, in the order of
// the file. A value is passed on as soon as it has been read, so when a later
// line fails, exactly the values before it have arrived. The window applies
// each call to its controls (their change reactions run, except those that
// BeginFields detached); RecordTarget applies them to a CharacterRecord.
class CharacterTarget
{
public:
    virtual ~CharacterTarget() = default;

    // A message box with one OK button; return when it has been closed. It is a
    // load error, or before any field the warning of an older version.
    virtual void ShowMessage(const FileMessage& message) = 0;

    // The banner passed; fields follow. The window detaches HumanityChanged,
    // WillpowerChanged and GenerationChange, sets AgeHumanityPenalty to 0, and
    // sets the Generation box to "3" and runs GenerationChange once, so that
    // every dot control takes any rating the file holds.
    virtual void BeginFields() = 0;

    // A box text: header boxes (the clan's ClanChanged and the boxes' own
    // reactions run), Path (its reaction runs), the Rules panel's boxes.
    virtual void SetText(TextField field, const QString& text) = 0;
    virtual void SetRating(Trait trait, int filled) = 0;
    virtual void SetNumber(NumberField field, int value) = 0;
    virtual void SetFlag(FlagField field, bool value) = 0;
    virtual void SetSecondaryCostFactor(float factor) = 0;

    // A row list's counter, before its rows.
    virtual void SetRowCount(RowGroup group, int count) = 0;
    // One row's name box text. For merits and flaws the window makes
    // RowNameChange the box's handler while it sets the text, then
    // MeritFlawChange again, and shows the row.
    virtual void SetRowName(RowList list, int row, const QString& text) = 0;
    virtual void SetRowRating(RowList list, int row, int filled) = 0;
    // All rows below count have arrived. Rows from count to 19 become empty: each
    // name the dot leader of its box (PadWithDots("", 80), or 200 for merits and
    // flaws, set through RowNameChange), each rating 0. Disciplines, backgrounds,
    // merits and flaws also show the rows below count and hide the others.
    virtual void FinishRows(RowGroup group, int count) = 0;

    // The notes document: the rich text to write to the scratch file (each line
    // already ended by CR LF) and to load into the notes editor.
    virtual void SetNotes(const QByteArray& rtf) = 0;

    // Both priority choosers; each must end holding exactly these six values.
    // A value setter hands its new value to the category that held the old one,
    // and a category setter stores its value unchecked, so the window sets the
    // three values first and the three categories after them. (Setting neutral
    // values first is not enough: a category in the file that equals a neutral
    // value would be moved.) Then AttPriEdit, AttSecEdit, AttTerEdit, AbPriEdit,
    // AbSecEdit and AbTerEdit get the decimal texts of the choosers' values.
    virtual void SetPriorities(const ChooserPriorities& attributes,
                               const ChooserPriorities& abilities) = 0;

    // SelectedBooks emptied and these titles added (the list sorts and drops
    // duplicates). The book filter is re-applied in Finish.
    virtual void SetSelectedBooks(const QStringList& titles) = 0;

    // The experience ledger the file holds after its fields: an empty, disabled
    // one when it has no section or a damaged one. Called once the fields have
    // been read, before Finish, and after a reading stopped early.
    virtual void SetExperience(const ExperienceLedger& ledger) { (void)ledger; }

    // The play state after the experience: a state that is not Present when the
    // file has no play section or a damaged one. Called right after SetExperience.
    virtual void SetPlay(const PlayState& play) { (void)play; }

    // Every field of the version applied. The window sets TalentsChanged,
    // SkillsChanged, KnowledgesChanged, TraitNamesChanged, DisciplinesChanged,
    // BackgroundsChanged, RulesChanged and BooksChanged; runs RelayoutSheet;
    // GenerationChange for the loaded text; MeritFlawChange once with the second
    // merit row's box; puts the notes' caret at the start; ApplyBookFilter.
    virtual void Finish() = 0;

    // Last call of every reading, whatever happened. The window re-attaches
    // HumanityChanged, WillpowerChanged and GenerationChange; after Corrupt it
    // runs GenerationChange once for the text the box now shows (so that the
    // temporary generation 3 does not outlive the reading); then ClanChanged once.
    virtual void End(ReadStatus status) = 0;
};

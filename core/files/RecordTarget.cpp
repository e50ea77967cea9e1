/*
 * Implements the CharacterTarget callbacks by writing each value straight into the referenced
 * CharacterRecord, so anything the reading never sets keeps its earlier content. ReadCharacterInto
 * builds a target, runs ReadCharacter over the lines, and returns the outcome with the messages
 * the target gathered. The Began, Finished and Ended flags only record that those callbacks came.
 * NameBasicAbilities fills the basic ability names from game data, apart from any reading.
 */
#include "files/RecordTarget.h"

// The record is held by reference and must outlive the target, while the leaders are copied into
// it.
RecordTarget::RecordTarget(CharacterRecord& record, const RowLeaders& leaders)
    : Record(record), Leaders(leaders)
{
}

void RecordTarget::ShowMessage(const FileMessage& message)
{
    Messages.append(message);
}
void RecordTarget::BeginFields()
{
    Began = true;
}
void RecordTarget::SetText(TextField field, const QString& text)
{
    TextOf(Record, field) = text;
}
void RecordTarget::SetRating(Trait trait, int filled)
{
    RatingOf(Record, trait) = filled;
}
void RecordTarget::SetNumber(NumberField field, int value)
{
    NumberOf(Record, field) = value;
}
void RecordTarget::SetFlag(FlagField field, bool value)
{
    FlagOf(Record, field) = value;
}
void RecordTarget::SetSecondaryCostFactor(float factor)
{
    Record.SecondaryCostFactor = factor;
}
void RecordTarget::SetRowCount(RowGroup group, int count)
{
    RowCountOf(Record, group) = count;
}

void RecordTarget::SetRowName(RowList list, int row, const QString& text)
{
    // Expects row below the list's capacity, since the index is used as given.
    NamesOf(Record, list)[row] = text;
}

void RecordTarget::SetRowRating(RowList list, int row, int filled)
{
    (*RatingsOf(Record, list))[row] = filled;
}

// Dereferences RatingsOf without a null test, so it expects a list that has ratings.
void RecordTarget::FinishRows(RowGroup group, int count)
{
    // Merit and flaw rows take the Merit leader, and all other rows take the Row leader.
    const bool merits = group == RowGroup::Merits || group == RowGroup::Flaws;
    for (RowList list : ListsOf(group)) {
        RowTexts& names = NamesOf(Record, list);
        RowRatings* ratings = RatingsOf(Record, list);
        // Every row from count up to RowCapacity is reset: with count 3, rows 3 and onward get the
        // leader and, where the list has ratings, 0 dots.
        for (int row = count; row < RowCapacity; ++row) {
            names[row] = merits ? Leaders.Merit : Leaders.Row;
            if (ratings)
                (*ratings)[row] = 0;
        }
    }
}

void RecordTarget::SetNotes(const QByteArray& rtf)
{
    Record.Notes = rtf;
}

void RecordTarget::SetPriorities(const ChooserPriorities& attributes,
                                 const ChooserPriorities& abilities)
{
    Record.AttributePriorities = attributes;
    Record.AbilityPriorities = abilities;
}

void RecordTarget::SetSelectedBooks(const QStringList& titles)
{
    // Cleared first, so titles chosen for the earlier character do not remain alongside the
    // file's.
    Record.SelectedBooks.Clear();
    for (const QString& title : titles)
        Record.SelectedBooks.Add(title);
}

void RecordTarget::SetPlay(const PlayState& play)
{
    Record.Play = play;
}

void RecordTarget::SetExperience(const ExperienceLedger& ledger)
{
    Record.Experience = ledger;
}

void RecordTarget::Finish()
{
    Finished = true;
}
void RecordTarget::End(ReadStatus)
{
    Ended = true;
}

RecordReading ReadCharacterInto(CharacterRecord& record, const QStringList& fileLines,
                                const QString& fileName, const RowLeaders& leaders)
{
    RecordTarget target(record, leaders);
    RecordReading reading;
    reading.Outcome = ReadCharacter(fileLines, fileName, target);
    // The messages are copied out before target, which collected them, goes out of scope.
    reading.Messages = target.Messages;
    return reading;
}

void NameBasicAbilities(CharacterRecord& record, const QStringList& basicAbilities)
{
    const RowList columns[] = {RowList::Talent, RowList::Skill, RowList::Knowledge};
    for (int c = 0; c < 3; ++c) {
        // The names come from one flat list in which column c, row k sits at c *
        // StandardAbilityRows + k; a list too short gives empty names through value().
        for (int k = 0; k < StandardAbilityRows; ++k)
            NamesOf(record, columns[c])[k] = basicAbilities.value(c * StandardAbilityRows + k);
    }
}

#pragma once

#include "files/CharacterFile.h"

#include <QList>

// Applies a reading to a CharacterRecord the way the sheet takes it: what the
// file holds replaces the record's value, everything else keeps what the record
// had before (the previous character's values). Rows emptied by FinishRows get
// the leaders given. Messages are collected in the order they were shown.
class RecordTarget : public CharacterTarget
{
public:
    RecordTarget(CharacterRecord& record, const RowLeaders& leaders);

    QList<FileMessage> Messages;
    bool Began = false;
    bool Finished = false;
    bool Ended = false;

    void ShowMessage(const FileMessage& message) override;
    void BeginFields() override;
    void SetText(TextField field, const QString& text) override;
    void SetRating(Trait trait, int filled) override;
    void SetNumber(NumberField field, int value) override;
    void SetFlag(FlagField field, bool value) override;
    void SetSecondaryCostFactor(float factor) override;
    void SetRowCount(RowGroup group, int count) override;
    void SetRowName(RowList list, int row, const QString& text) override;
    void SetRowRating(RowList list, int row, int filled) override;
    void FinishRows(RowGroup group, int count) override;
    void SetNotes(const QByteArray& rtf) override;
    void SetPriorities(const ChooserPriorities& attributes,
                       const ChooserPriorities& abilities) override;
    void SetSelectedBooks(const QStringList& titles) override;
    void SetExperience(const ExperienceLedger& ledger) override;
    void SetPlay(const PlayState& play) override;
    void Finish() override;
    void End(ReadStatus status) override;

private:
    CharacterRecord& Record;
    RowLeaders Leaders;
};

struct RecordReading
{
    ReadOutcome Outcome;
    QList<FileMessage> Messages;
};

// The names of the ten basic rows of each ability column, which the game data
// gives and a file never holds: talents first, then skills, then knowledges.
void NameBasicAbilities(CharacterRecord& record, const QStringList& basicAbilities);

// Reads fileLines onto record (which holds the character shown before).
RecordReading ReadCharacterInto(CharacterRecord& record, const QStringList& fileLines,
                                const QString& fileName, const RowLeaders& leaders);

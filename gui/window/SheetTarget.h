#pragma once

#include "files/CharacterTarget.h"

#include <functional>

class TMainForm;
class TNameBox;
class TVampireDots;

// A reading applied to the main window: each value goes into its control, whose
// own change reaction runs, except the Humanity, Willpower and Generation
// reactions, which stay detached from BeginFields to End. Nothing is recalculated
// here: Finish sets the change flags and the passes they ask for do the rest.
class TSheetTarget : public CharacterTarget
{
public:
    explicit TSheetTarget(TMainForm& form);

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
    void SetPriorities(const ChooserPriorities& attributes, const ChooserPriorities& abilities) override;
    void SetSelectedBooks(const QStringList& titles) override;
    void SetExperience(const ExperienceLedger& ledger) override;
    void SetPlay(const PlayState& play) override;
    void Finish() override;
    void End(ReadStatus status) override;

protected:
    // The clan's reaction once more at the end of every reading, after the
    // discipline rows were read: ClanChanged.
    virtual void ClanAfterReading();

private:
    // Sets a merit or flaw box's text with the plain name formatting as its
    // reaction, then gives the box its own reaction back.
    void SetMeritFlawText(TNameBox* box, const QString& text);

    TMainForm& Form;
    bool Detached = false;
    std::function<void(TVampireDots*)> HumanityReaction;
    std::function<void(TVampireDots*)> WillpowerReaction;
    std::function<void(TNameBox*)> GenerationReaction;
    // The generation box's text before the reading, for a reading that stops
    // before the file's generation arrived.
    QString GenerationBefore;
    bool GenerationRead = false;
};

#pragma once

#include "play/Dice.h"
#include "play/Play.h"
#include "play/RollPools.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

class TMainForm;
class THealthTrack;
class TImage;
class TClickLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QWidget;

// The Play panel: the health track with its damage and healing, the blood pool
// and Willpower as they stand at the table, and the dice roller with its log.
// Every change of the trackers is one named step of the history; the figures
// it is held to come from the character's totals.
class TPlayDesk : public QObject
{
public:
    TPlayDesk(TMainForm& form, QWidget* panel);
    ~TPlayDesk() override;

    // Paints the panel and the sheet's health marks from the character.
    void Show();
    void Show(const CharacterRecord& record, const CharacterTotals& totals);

    // The commands, as the buttons and keys give them.
    void Damage(DamageKind kind);
    void Heal(DamageKind kind);
    void ClickHealthBox(int index);
    void SpendBlood(int points);
    void Feed(int points);
    void HealWithBlood();
    void NewTurn();
    void SpendWillpower();
    void RegainWillpower();
    void CopyStatus();
    void Roll();
    void Roll(QuickRoll roll);
    void CopyRoll(int entry); // an entry of the log, newest first
    // "From sheet": the sheet shows, and a click on a trait's dots puts the trait
    // into the pool (first trait, then second) instead of rating it; after the
    // second, or a click on the button again, the Play page comes back.
    void PickFromSheet(bool on);
    bool Picking() const { return PickSlot >= 0; }

    // The dice come from here; a test puts in a seeded one.
    void SetRoller(std::unique_ptr<DiceRoller> roller) { Roller = std::move(roller); }
    const RollLog& Rolls() const { return Log; }
    int BloodSpentThisTurn() const { return SpentThisTurn; }
    QString Notice() const;

    // What a specialty's 10s do: a setting of the program, shown on the Rules panel.
    static SpecialtyTens TensRule();
    static void SetTensRule(SpecialtyTens rule);

    // The controls, for the window's keyboard order and for tests.
    THealthTrack* Track = nullptr;
    THealthTrack* SheetTrack = nullptr; // on the sheet, beside the level names
    // On the sheet under the Willpower dots: the points left, filled.
    std::array<QWidget*, 10> SheetWillpowerBoxes{};
    std::array<QLabel*, 8> LevelLabels{};
    QLabel* PenaltyLabel = nullptr;
    QLabel* HealthWords = nullptr;
    std::array<QPushButton*, 3> DamageButtons{}; // bashing, lethal, aggravated
    std::array<QPushButton*, 3> HealButtons{};
    QLabel* BloodLabel = nullptr;
    QSpinBox* BloodAmount = nullptr;
    QPushButton* SpendBloodButton = nullptr;
    QPushButton* FeedButton = nullptr;
    QPushButton* BloodHealButton = nullptr;
    QPushButton* NewTurnButton = nullptr;
    QLabel* WillpowerLabel = nullptr;
    QPushButton* SpendWillpowerButton = nullptr;
    QPushButton* RegainWillpowerButton = nullptr;
    QPushButton* CopyStatusButton = nullptr;
    QLabel* NoticeLabel = nullptr;
    std::array<QComboBox*, 2> PoolTraits{};
    std::array<QLabel*, 2> PoolTraitLabels{}; // their buddies, which name them
    QSpinBox* PoolDice = nullptr;
    QSpinBox* Difficulty = nullptr;
    QCheckBox* Specialty = nullptr;
    QCheckBox* WillpowerBox = nullptr;
    QPushButton* RollButton = nullptr;
    QPushButton* PickButton = nullptr;
    std::array<QPushButton*, 4> QuickButtons{};
    QLabel* RollResultLabel = nullptr;
    QTreeWidget* LogList = nullptr;
    // The house rule's two switches on the Rules panel.
    std::array<TImage*, 2> TensCheckBoxes{};
    std::array<TClickLabel*, 2> TensLabels{};

    QList<QWidget*> TabOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Context
    {
        CharacterRecord Record;
        CharacterTotals Totals;
        PlayLimits Limits;
        PlayState Now;
    };
    Context Current() const;
    // Shows a notice (a refusal, a warning) and tells a screen reader: an alert
    // with its words, which the control that caused it describes meanwhile.
    void Say(const QString& text, QWidget* cause);
    // What a change did, in words, told by the control that made it.
    void Tell(QWidget* cause, const QString& words);
    void Apply(const PlayState& next, const QString& stepName, QWidget* cause);
    void RollPool(const QString& words, int pool, QWidget* cause);
    void AddLogRow(const RollLogEntry& entry, int pool, int woundPenalty);
    void FillPoolTraits(const CharacterRecord& record, const CharacterTotals& totals);
    void BuildTrackers();
    void BuildRoller();
    void BuildHouseRule();
    void ShowTensRule();

    TMainForm& Form;
    QWidget* Panel;
    int SpentThisTurn = 0;
    int BloodShown = -1;       // blood squares filled on the sheet
    int NoticePenalty = 0;     // the wound penalty the notice says was applied; 0: none
    QPointer<QWidget> Telling; // the control that describes the last news
    std::unique_ptr<DiceRoller> Roller;
    RollLog Log;
    std::vector<PoolTrait> Traits; // what the pool lists offer, in their order
    int PickSlot = -1;             // the pool list a picked trait goes to; -1: not picking
    QHash<const QWidget*, QString> PickNames; // the sheet's dots and their traits' names
};

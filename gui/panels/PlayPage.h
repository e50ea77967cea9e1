#pragma once

#include "character/CharacterTotals.h"
#include "play/Dice.h"
#include "play/Play.h"
#include "play/RollPools.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class THealthTrack;
class TImage;
class TClickLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The Play page: the health track with its damage and healing, the blood pool
// and Willpower as they stand at the table, and the dice roller with its log.
// It paints the character it is given; every change of the trackers goes back
// as one named step (OnPlayChange), held to figures from the character's totals.
//
// Some of its marks live on other pages and show from the start: the sheet's
// health boxes, Willpower squares and blood squares, and the Specialty 10s
// switch on the Rules page. The page's own controls are made when it is first
// shown (or first rolls).
class TPlayPage : public QWidget
{
    Q_OBJECT
public:
    struct Character
    {
        CharacterRecord Record;
        CharacterTotals Totals;
    };

    explicit TPlayPage(QWidget* parent);
    ~TPlayPage() override;

    // The sheet's health boxes and Willpower squares on touches, beside its level
    // names and under its dots; the blood squares are the sheet's own.
    void PlaceSheetMarks(QWidget* touches, const std::array<QWidget*, 50>& bloodBoxes);
    // The house rule's two switches on the Rules page.
    void PlaceTensSwitch(QWidget* rulesPage);

    // What the page reads: the character as it stands, with its totals.
    std::function<Character()> CharacterNow;
    // A change of the trackers, as one step of the history with its name.
    std::function<void(const PlayState& next, const QString& stepName)> OnPlayChange;
    // The sheet's dots a trait is picked from, each with its trait's name.
    std::function<QHash<const QWidget*, QString>()> PickTargetsOf;
    // Picking from the sheet begins (the sheet shows) or ends (the page again).
    std::function<void(bool picking)> OnPicking;
    // Runs once the page's controls are made (the window orders their keys).
    std::function<void()> OnBuilt;

    // Paints the page and the sheet's marks from the character.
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

    // What a specialty's 10s do: a setting of the program, shown on the Rules page.
    static SpecialtyTens TensRule();
    static void SetTensRule(SpecialtyTens rule);

    // Tab's stops on the page in reading order (empty until it is made), and
    // the two switches on the Rules page.
    QList<QWidget*> TabChain() const;
    QList<QWidget*> TensChain() const;

    void setVisible(bool visible) override;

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
    void Build();
    void BuildTrackers();
    void BuildRoller();
    void ShowPage(const PlayLimits& limits, const PlayState& now);
    void ShowSheetHealth(const PlayLimits& limits, const PlayState& now);
    void ShowSheetWillpower(const PlayLimits& limits, const PlayState& now);
    void ShowTensRule();
    // Shows a notice (a refusal, a warning) and tells a screen reader: an alert
    // with its words, which the control that caused it describes meanwhile.
    void Say(const QString& text, QWidget* cause);
    // What a change did, in words, told by the control that made it.
    void Tell(QWidget* cause, const QString& words);
    void Apply(const PlayState& next, const QString& stepName, QWidget* cause);
    void RollPool(const QString& words, int pool, QWidget* cause);
    void AddLogRow(const RollLogEntry& entry, int pool, int woundPenalty);
    void FillPoolTraits(const CharacterRecord& record, const CharacterTotals& totals);

    bool Built = false;
    int SpentThisTurn = 0;
    int BloodShown = -1;       // blood squares filled on the sheet
    QString NoticeText;        // the notice shown, or to show once the page is made
    int NoticePenalty = 0;     // the wound penalty the notice says was applied; 0: none
    QPointer<QWidget> Telling; // the control that describes the last news
    std::unique_ptr<DiceRoller> Roller;
    RollLog Log;
    std::vector<PoolTrait> Traits; // what the pool lists offer, in their order
    int PickSlot = -1;             // the pool list a picked trait goes to; -1: not picking
    QHash<const QWidget*, QString> PickNames; // the sheet's dots and their traits' names

    // On the sheet and the Rules page.
    QWidget* Touches = nullptr;
    THealthTrack* SheetTrack = nullptr;             // beside the level names
    std::array<QWidget*, 10> SheetWillpowerBoxes{}; // the points left, under the dots
    std::array<QWidget*, 50> BloodBoxes{};
    std::array<TImage*, 2> TensCheckBoxes{};
    std::array<TClickLabel*, 2> TensLabels{};

    // The page's own.
    THealthTrack* Track = nullptr;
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
};

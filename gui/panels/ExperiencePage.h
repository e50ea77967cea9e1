#pragma once

#include "rules/Experience.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TClickLabel;
class TImage;

// The Experience page: the switch that finishes creation, the awards, the log of
// what was spent and the next dots' prices, and the side panel's line with the
// experience left. It paints a ledger it is given and hands every change back
// through its On... handlers; the ledger itself is the character's.
//
// The page's controls are made the first time it is shown; the side panel's
// line exists from the start, since it shows while the sheet does.
class TExperiencePage : public QWidget
{
    Q_OBJECT
public:
    // A rated trait whose next dot the price list offers.
    struct NextDotTrait
    {
        QString Key;
        int Rating = 0;
        int MaxDots = 0;
    };
    struct NextDots
    {
        ExperiencePrices Prices;
        std::vector<NextDotTrait> Traits;
    };

    explicit TExperiencePage(QWidget* parent);
    ~TExperiencePage() override;

    // Puts the line "Experience: left/earned" on the side panel, under the freebies.
    void PlaceSideLine(QWidget* sidePanel);

    // Paints the ledger: the side panel's line always, the page's lists while it
    // shows (they are filled again once it is shown).
    void ShowLedger(const ExperienceLedger& ledger);
    // The award boxes as a new character finds them: today, 1, no note.
    void ResetAwardBoxes();
    // Tab's stops on the page in reading order; empty until the page is made.
    QList<QWidget*> TabChain() const;

    // What the page asks of the character: the traits and prices of the next
    // dots, looked up only while the price list shows.
    std::function<NextDots()> NextDotsOf;

    // The changes, each as the user made it. The page shows the ledger again
    // once it is given back (ShowLedger).
    std::function<void()> OnCreationFinished; // the switch, either way
    std::function<void(const ExperienceAward& award)> OnAwardAdded;
    std::function<void(int award, const ExperienceAward& changed)> OnAwardChanged;
    std::function<void(int award)> OnAwardRemoved;
    std::function<void(int entry, const QDate& date)> OnPurchaseDated;
    // Runs once the page's controls are made (the window binds their keys).
    std::function<void()> OnBuilt;

    void setVisible(bool visible) override;

private:
    void Build();
    void FillLists();
    void AddAward();
    void ChangeAward();
    void RemoveAward();
    void SetPurchaseDate();

    ExperienceLedger Ledger; // as last painted
    bool Built = false;
    bool ListsStale = true; // the lists wait until the page shows

    QLabel* Tally = nullptr; // on the side panel
    TImage* CreationFinishedCheckBox = nullptr;
    TClickLabel* CreationFinishedLabel = nullptr;
    QLabel* Totals = nullptr;
    QDateEdit* AwardDate = nullptr;
    QSpinBox* AwardAmount = nullptr;
    QLineEdit* AwardNote = nullptr;
    QPushButton *AwardAddButton = nullptr, *AwardChangeButton = nullptr,
                *AwardRemoveButton = nullptr;
    QTreeWidget* AwardList = nullptr;
    QTreeWidget* LogList = nullptr;
    QDateEdit* PurchaseDate = nullptr;
    QPushButton* PurchaseDateButton = nullptr;
    QTreeWidget* NextDotList = nullptr;
};

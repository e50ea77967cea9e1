// The Play panel on the real window, offscreen, driven by clicks and keys: each
// tracker change one named step that undo takes back whole, the per-turn limit,
// the sheet's own health boxes, and the roller with a seeded generator.
#include "panels/PlayPanel.h"
#include "controls/ClickLabel.h"
#include "controls/HealthTrack.h"
#include "controls/ReaderEvents.h"
#include "play/PlayWords.h"
#include "sheet/SheetFixture.h"
#include "sheet/UndoWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

class PlayWindow : public UndoWindow
{
public:
    void SetUp() override
    {
        UndoWindow::SetUp();
        Click(Form->PlayButtonLabel);
        Settle();
        ASSERT_TRUE(Form->PlayPanel->isVisible());
        Desk = Form->PlayDesk;
    }

    // Clicks a button of the panel and lets the window come to rest.
    void Press(QWidget* button)
    {
        Click(button);
        Settle();
    }

    PlayState Play() const { return Character().Play; }

    TPlayDesk* Desk = nullptr;
};

PlayState S(int blood, int willpower, int bashing, int lethal, int aggravated)
{
    return {true, blood, willpower, bashing, lethal, aggravated};
}

// What a screen reader is sent, with the words the object had at that moment.
struct News
{
    QAccessible::Event Type;
    QObject* Object;
    QString Name;
    QString Description;
};

// The Play panel with a listener on the program's news to a screen reader (the
// offscreen platform connects no reader; the relay tells the test instead).
class PlayReaderWindow : public PlayWindow
{
public:
    void SetUp() override
    {
        ReaderEvents::SetListener([this](QAccessibleEvent* event) {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(event->object());
            Heard.push_back({event->type(), event->object(),
                             reader ? reader->text(QAccessible::Name) : QString(),
                             reader ? reader->text(QAccessible::Description) : QString()});
        });
        PlayWindow::SetUp();
        Heard.clear();
    }
    void TearDown() override
    {
        PlayWindow::TearDown();
        ReaderEvents::SetListener({});
    }

    std::vector<News> Of(QAccessible::Event type) const
    {
        std::vector<News> found;
        for (const News& n : Heard) {
            if (n.Type == type)
                found.push_back(n);
        }
        return found;
    }

    std::vector<News> Heard;
};

} // namespace

// A fresh 13th-generation character: 10 blood, 1 per turn, Willpower 1 (the
// virtues' default), seven health levels. Each command is one step with its
// name; undo gives back the character before it, redo the one after.
TEST_F(PlayWindow, EachTrackerChangeIsOneNamedStep)
{
    ASSERT_FALSE(Play().Present) << "a fresh character has not been played";
    struct Case
    {
        const char* What;
        std::function<void(PlayWindow&)> Act;
        QString Step;
        PlayState After;
    };
    const Case cases[] = {
        {"lethal damage", [](PlayWindow& w) { w.Press(w.Desk->DamageButtons[1]); },
         u"Lethal damage"_qs, S(10, 1, 0, 1, 0)},
        {"bashing damage", [](PlayWindow& w) { w.Press(w.Desk->DamageButtons[0]); },
         u"Bashing damage"_qs, S(10, 1, 1, 1, 0)},
        {"aggravated by key",
         [](PlayWindow& w) {
             w.Desk->DamageButtons[0]->setFocus();
             QTest::keyClick(w.Desk->DamageButtons[0], Qt::Key_A);
             w.Settle();
         },
         u"Aggravated damage"_qs, S(10, 1, 1, 1, 1)},
        {"lethal healed", [](PlayWindow& w) { w.Press(w.Desk->HealButtons[1]); },
         u"Lethal healed"_qs, S(10, 1, 1, 0, 1)},
        {"bashing healed by key",
         [](PlayWindow& w) {
             QTest::keyClick(w.Desk->DamageButtons[0], Qt::Key_B, Qt::ShiftModifier);
             w.Settle();
         },
         u"Bashing healed"_qs, S(10, 1, 0, 0, 1)},
        {"blood spent", [](PlayWindow& w) { w.Press(w.Desk->SpendBloodButton); },
         u"Blood spent 1"_qs, S(9, 1, 0, 0, 1)},
        {"fed",
         [](PlayWindow& w) {
             w.Desk->BloodAmount->setValue(3);
             w.Press(w.Desk->FeedButton);
         },
         u"Fed 1"_qs, S(10, 1, 0, 0, 1)},
        {"aggravated healed with five blood",
         [](PlayWindow& w) { w.Press(w.Desk->BloodHealButton); },
         u"Aggravated healed with blood 5"_qs, S(5, 1, 0, 0, 0)},
        {"Willpower spent", [](PlayWindow& w) { w.Press(w.Desk->SpendWillpowerButton); },
         u"Willpower spent"_qs, S(5, 0, 0, 0, 0)},
        {"Willpower regained", [](PlayWindow& w) { w.Press(w.Desk->RegainWillpowerButton); },
         u"Willpower regained"_qs, S(5, 1, 0, 0, 0)},
        {"a box on the sheet",
         [](PlayWindow& w) {
             Click(w.Form->SheetButtonLabel);
             w.Settle();
             THealthTrack* track = w.Desk->SheetTrack;
             Click(track, Qt::LeftButton, track->BoxRect(0).center());
             w.Settle();
         },
         u"Bashing damage"_qs, S(5, 1, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const CharacterRecord before = Character();
        const int steps = Steps().UndoCount();
        c.Act(*this);
        EXPECT_EQ(Play(), c.After);
        ASSERT_EQ(Steps().UndoCount(), steps + 1) << "one change, one step";
        EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: "_qs + c.Step);
        const CharacterRecord after = Character();
        Undo();
        EXPECT_EQ(Play(), before.Play);
        EXPECT_TRUE(Character() == before);
        RedoY();
        EXPECT_TRUE(Character() == after);
        if (HasFailure())
            return;
    }
    // The sheet's boxes and the panel's track show what the record holds.
    EXPECT_EQ(Desk->SheetTrack->MarkAt(0), HealthMark::Bashing);
    EXPECT_EQ(Desk->Track->MarkAt(0), HealthMark::Bashing);
    EXPECT_EQ(Desk->Track->MarkAt(1), HealthMark::None);
}

// One blood per turn at the 13th generation: a second point waits for "New turn".
// B, L and A are the page's damage keys only while no list or box has the
// keyboard: typing a trait's first letters in a trait list finds it and leaves the health
// track alone, and a number box keeps its letters too.
TEST_F(PlayWindow, LettersGoToTheListOrBoxThatHasTheKeyboard)
{
    QComboBox* traits = Desk->PoolTraits[0];
    struct Case
    {
        const char* Where;
        QWidget* Control;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    };
    const Case cases[] = {
        {"a trait list", traits, {{Qt::Key_B, {}}, {Qt::Key_R, {}}, {Qt::Key_A, {}}}},
        {"a trait list, healing keys",
         traits,
         {{Qt::Key_L, Qt::ShiftModifier}, {Qt::Key_A, Qt::ShiftModifier}}},
        {"the dice box", Desk->PoolDice, {{Qt::Key_B, {}}, {Qt::Key_L, Qt::ShiftModifier}}},
        {"the roll log", Desk->LogList, {{Qt::Key_A, {}}}},
    };
    Press(Desk->DamageButtons[0]); // one bashing level, so that a heal would show
    const PlayState before = Play();
    // Typing a trait's first letters finds it: a fresh character has no Brawl,
    // but its Appearance starts with a damage key just the same.
    const int appearance = traits->findText(QStringLiteral("Appearance"), Qt::MatchStartsWith);
    ASSERT_GT(appearance, 0);
    traits->setFocus();
    traits->setCurrentIndex(0);
    QTest::keyClicks(traits, QStringLiteral("App"));
    Settle();
    EXPECT_EQ(traits->currentIndex(), appearance) << qPrintable(traits->currentText());
    EXPECT_EQ(Play(), before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        c.Control->setFocus();
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), c.Control);
        for (const auto& [key, modifiers] : c.Keys)
            QTest::keyClick(c.Control, key, modifiers);
        Settle();
        EXPECT_EQ(Play(), before) << "a letter typed into a control changed the health track";
    }

    // With a button in focus the letters are the page's keys again.
    Desk->RollButton->setFocus();
    QTest::keyClick(Desk->RollButton, Qt::Key_A);
    Settle();
    EXPECT_EQ(Play().Aggravated, before.Aggravated + 1);
}

TEST_F(PlayWindow, ThePerTurnLimitHoldsUntilANewTurn)
{
    Press(Desk->SpendBloodButton);
    EXPECT_EQ(Play().BloodNow, 9);
    const int steps = Steps().UndoCount();
    Press(Desk->SpendBloodButton);
    EXPECT_EQ(Play().BloodNow, 9) << "refused";
    EXPECT_EQ(Steps().UndoCount(), steps) << "a refusal is no step";
    EXPECT_TRUE(Desk->Notice().contains(u"At most 1 blood per turn"_qs))
        << Desk->Notice().toStdString();
    Press(Desk->NewTurnButton);
    Press(Desk->SpendBloodButton);
    EXPECT_EQ(Play().BloodNow, 8);
    EXPECT_TRUE(Desk->Notice().isEmpty());
}

// The roller takes the wound penalty off the pool, spends Willpower for its
// success and refuses it when none is left; every roll goes into the log.
TEST_F(PlayWindow, RollingFromThePanel)
{
    Desk->SetRoller(std::make_unique<DiceRoller>(42));
    Press(Desk->DamageButtons[0]);
    Press(Desk->DamageButtons[0]); // Hurt: -1
    Desk->PoolDice->setValue(4);
    Desk->WillpowerBox->setChecked(true);
    Press(Desk->RollButton);
    ASSERT_EQ(Desk->Rolls().Entries().size(), 1u);
    const RollLogEntry& first = Desk->Rolls().Entries().front();
    EXPECT_EQ(first.Result.Dice.size(), 3u) << "four dice less the wound penalty";
    EXPECT_TRUE(first.Result.Willpower);
    EXPECT_GE(first.Result.Successes, 1);
    EXPECT_EQ(first.Pool, u"4 dice"_qs);
    EXPECT_EQ(Play().WillpowerNow, 0) << "the point came off the tracker";
    EXPECT_EQ(Form->UndoButton->toolTip(), u"Undo: Willpower spent on a roll"_qs);
    EXPECT_FALSE(Desk->WillpowerBox->isChecked());

    Desk->WillpowerBox->setChecked(true);
    Press(Desk->RollButton);
    EXPECT_EQ(Desk->Rolls().Entries().size(), 1u) << "no Willpower left: no roll";
    EXPECT_EQ(Desk->Notice(), u"No Willpower left to spend."_qs);

    // A trait from the sheet and a quick roll; the log's newest row comes first
    // and its Copy button puts the line on the clipboard.
    Desk->WillpowerBox->setChecked(false);
    const int strength = Desk->PoolTraits[0]->findData(u"Strength"_qs);
    ASSERT_GT(strength, 0);
    Desk->PoolTraits[0]->setCurrentIndex(strength);
    Desk->PoolDice->setValue(2);
    Press(Desk->RollButton);
    EXPECT_EQ(Desk->Rolls().Entries().front().Pool, u"Strength + 2"_qs);
    EXPECT_EQ(Desk->Rolls().Entries().front().Result.Dice.size(), 2u) << "1 + 2 - 1";
    Press(Desk->QuickButtons[1]);
    EXPECT_EQ(Desk->Rolls().Entries().front().Pool, u"R\u00f6tschreck: Courage"_qs);
    ASSERT_EQ(Desk->LogList->topLevelItemCount(), 3);
    EXPECT_EQ(Desk->LogList->topLevelItem(0)->text(1),
              u"R\u00f6tschreck: Courage (1 \u2212 1 = 0 dice)"_qs);
    auto* copy =
        qobject_cast<QPushButton*>(Desk->LogList->itemWidget(Desk->LogList->topLevelItem(2), 5));
    ASSERT_TRUE(copy);
    Press(copy);
    EXPECT_EQ(QApplication::clipboard()->text(), RollLine(Desk->Rolls().Entries()[2]));
    Press(Desk->CopyStatusButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              u"Blood 10/10 \u00b7 Willpower 0/1 \u00b7 Hurt (\u22121)"_qs);
}

// Damage past Incapacitated says what happens to a vampire; an incapacitated
// character rolls nothing.
TEST_F(PlayWindow, IncapacitatedAndBeyond)
{
    for (int i = 0; i < 7; ++i)
        Press(Desk->DamageButtons[1]);
    EXPECT_EQ(Desk->HealthWords->text(), IncapacitatedText());
    EXPECT_EQ(Desk->PenaltyLabel->text(), u"Cannot act"_qs);
    const int steps = Steps().UndoCount();
    Press(Desk->DamageButtons[1]);
    EXPECT_EQ(Desk->Notice(), DamageEventText(DamageEvent::Torpor));
    EXPECT_EQ(Steps().UndoCount(), steps) << "nothing changed";
    Press(Desk->DamageButtons[2]);
    EXPECT_EQ(Play(), S(10, 1, 0, 6, 1)) << "aggravated pushes a lethal level off";
    Desk->PoolDice->setValue(5);
    Press(Desk->RollButton);
    EXPECT_TRUE(Desk->Rolls().Entries().empty());
}

// The house rule is a program setting: both switches on the Rules panel, one on.
TEST_F(PlayWindow, TheSpecialtyRuleOnTheRulesPanel)
{
    Click(Form->RulesButtonLabel);
    Settle();
    Click(Desk->TensLabels[1]);
    EXPECT_EQ(TPlayDesk::TensRule(), SpecialtyTens::CountTwice);
    EXPECT_TRUE(Desk->TensLabels[1]->IsOn());
    EXPECT_FALSE(Desk->TensLabels[0]->IsOn());
    Click(Desk->TensCheckBoxes[0]);
    EXPECT_EQ(TPlayDesk::TensRule(), SpecialtyTens::Reroll);
}

// Tab walks the panel's controls in reading order, and a screen reader hears a
// name for each.
TEST_F(PlayWindow, TheKeyboardReachesEveryControlAndAReaderNamesIt)
{
    const QList<QWidget*> order = Desk->TabOrder();
    order.front()->setFocus(Qt::TabFocusReason);
    Settle();
    for (QWidget* w : order) {
        ASSERT_EQ(QApplication::focusWidget(), w) << w->accessibleName().toStdString();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(reader);
        EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
        QTest::keyClick(w, Qt::Key_Tab);
    }
}

// "From sheet": clicks on the sheet's dots choose the pool's traits and rate
// nothing; after the second the Play page is back.
TEST_F(PlayWindow, TraitsPickedFromTheSheet)
{
    Press(Desk->PickButton);
    ASSERT_EQ(Form->ShownPanel(), Form->Sheet);
    const int dexterity = Form->Dexterity->Filled();
    ClickDot(Form->Dexterity, 4);
    Settle();
    EXPECT_EQ(Form->Dexterity->Filled(), dexterity) << "picking rates nothing";
    EXPECT_EQ(Desk->PoolTraits[0]->currentData().toString(), u"Dexterity"_qs);
    EXPECT_TRUE(Desk->Picking());
    ClickDot(Form->SelfControl, 2);
    Settle();
    EXPECT_EQ(Desk->PoolTraits[1]->currentData().toString(), u"Self-Control"_qs);
    EXPECT_FALSE(Desk->Picking());
    EXPECT_EQ(Form->ShownPanel(), Form->PlayPanel);
    EXPECT_FALSE(Desk->PickButton->isChecked());
    // Once done, a click rates again.
    Click(Form->SheetButtonLabel);
    Settle();
    ClickDot(Form->Dexterity, 3);
    Settle();
    EXPECT_EQ(Form->Dexterity->Filled(), 3);
}

// Each refusal or warning is an alert that carries its words, and the control
// that caused it describes it; the same refusal a second time is news again.
TEST_F(PlayReaderWindow, RefusalsAndWarningsAreAlertsWithTheirWords)
{
    struct Case
    {
        const char* What;
        std::function<void(PlayReaderWindow&)> Before; // sets the scene, unheard
        std::function<QPushButton*(TPlayDesk&)> Cause;
        const char16_t* Words;
    };
    // (The cases touch different trackers: each leaves the next its scene.)
    const Case cases[] = {
        {"a second point of blood in a turn",
         [](PlayReaderWindow& w) { w.Press(w.Desk->SpendBloodButton); },
         [](TPlayDesk& d) { return d.SpendBloodButton; },
         u"At most 1 blood per turn: 1 spent already. \"New turn\" starts the count again."},
        {"no Willpower left", [](PlayReaderWindow& w) { w.Press(w.Desk->SpendWillpowerButton); },
         [](TPlayDesk& d) { return d.SpendWillpowerButton; }, u"No Willpower left to spend."},
        {"nothing bashing to heal", [](PlayReaderWindow&) {},
         [](TPlayDesk& d) { return d.HealButtons[0]; }, u"No bashing damage to heal."},
        {"torpor",
         [](PlayReaderWindow& w) {
             for (int i = 0; i < 7; ++i)
                 w.Press(w.Desk->DamageButtons[1]);
         },
         [](TPlayDesk& d) { return d.DamageButtons[1]; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Before(*this);
        Heard.clear();
        QPushButton* cause = c.Cause(*Desk);
        const QString words =
            c.Words ? QString::fromUtf16(c.Words) : DamageEventText(DamageEvent::Torpor);
        for (int time = 1; time <= 2; ++time) {
            Press(cause);
            const std::vector<News> alerts = Of(QAccessible::Alert);
            ASSERT_EQ(alerts.size(), size_t(time)) << "every refusal is told";
            EXPECT_EQ(alerts.back().Name, words);
            EXPECT_EQ(alerts.back().Object, Desk->NoticeLabel);
            EXPECT_EQ(cause->accessibleDescription(), words) << "the control that caused it";
        }
    }
}

// A change at the table tells its new state in words, from the control that
// made it; the panel's figures read as words too.
TEST_F(PlayReaderWindow, ChangesTellTheNewStateInWords)
{
    constexpr int ByKey = 0; // Shift and the kind's letter, on the button
    const struct
    {
        const char* What;
        std::function<QPushButton*(TPlayDesk&)> Button;
        int Presses;
        const char16_t* Words;
    } cases[] = {
        {"blood spent", [](TPlayDesk& d) { return d.SpendBloodButton; }, 1,
         u"Blood 9 of 10, 1 spent this turn"},
        {"three lethal levels", [](TPlayDesk& d) { return d.DamageButtons[1]; }, 3,
         u"Injured, wound penalty minus 1"},
        {"healed by key", [](TPlayDesk& d) { return d.HealButtons[1]; }, ByKey,
         u"Hurt, wound penalty minus 1"},
        {"Willpower spent", [](TPlayDesk& d) { return d.SpendWillpowerButton; }, 1,
         u"Willpower 0 of 1"},
        {"a new turn", [](TPlayDesk& d) { return d.NewTurnButton; }, 1,
         u"Blood 9 of 10, 0 spent this turn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Heard.clear();
        QPushButton* cause = c.Button(*Desk);
        if (c.Presses == ByKey) {
            cause->setFocus();
            QTest::keyClick(cause, Qt::Key_L, Qt::ShiftModifier);
            Settle();
        }
        for (int i = 0; i < c.Presses; ++i)
            Press(cause);
        const QString words = QString::fromUtf16(c.Words);
        EXPECT_EQ(cause->accessibleDescription(), words);
        bool told = false;
        for (const News& n : Of(QAccessible::DescriptionChanged))
            told = told || (n.Object == cause && n.Description == words);
        EXPECT_TRUE(told) << "a change is news";
    }
    const auto name = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(Desk->BloodLabel), u"Blood 9 of 10, 0 spent this turn"_qs);
    EXPECT_EQ(name(Desk->WillpowerLabel), u"Willpower 0 of 1"_qs);
    EXPECT_EQ(name(Desk->PenaltyLabel), u"Hurt, wound penalty minus 1"_qs);
}

// The result of a roll is an alert in words; the keyboard and the focus stay
// on Roll, and the log's new row takes no focus.
TEST_F(PlayReaderWindow, ARollIsAnnouncedAndTheFocusStays)
{
    Desk->SetRoller(std::make_unique<DiceRoller>(7));
    Desk->PoolDice->setValue(3);
    Desk->RollButton->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClick(Desk->RollButton, Qt::Key_Space);
    Settle();
    ASSERT_EQ(Desk->Rolls().Entries().size(), 1u);
    const RollResult& result = Desk->Rolls().Entries().front().Result;
    EXPECT_EQ(QApplication::focusWidget(), Desk->RollButton);
    EXPECT_EQ(Desk->LogList->currentItem(), nullptr) << "a new current row moves a reader's focus";
    const std::vector<News> alerts = Of(QAccessible::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Object, Desk->RollResultLabel);
    EXPECT_TRUE(alerts[0].Name.startsWith(u"3 dice: "_qs + ResultText(result).toLower()))
        << alerts[0].Name.toStdString();

    // Single dice at difficulty 10 botch now and then: a botch is marked in the
    // log and spoken as one.
    Desk->PoolDice->setValue(1);
    Desk->Difficulty->setValue(10);
    bool botched = false;
    for (int i = 0; i < 60 && !botched; ++i) {
        Heard.clear();
        QTest::keyClick(Desk->RollButton, Qt::Key_Space);
        const RollResult& r = Desk->Rolls().Entries().front().Result;
        const QTreeWidgetItem* row = Desk->LogList->topLevelItem(0);
        EXPECT_EQ(row->font(4).bold(), r.Botch);
        EXPECT_EQ(row->text(4).contains(u"\u2716"_qs), r.Botch) << row->text(4).toStdString();
        ASSERT_EQ(Of(QAccessible::Alert).size(), 1u);
        EXPECT_EQ(Of(QAccessible::Alert)[0].Name.contains(u"botch"_qs), r.Botch);
        botched = r.Botch;
    }
    EXPECT_TRUE(botched) << "the seed gives no botch in 60 rolls";
    EXPECT_EQ(QApplication::focusWidget(), Desk->RollButton);
}

// The dice roller's trait lists are named by their labels, as a reader finds a
// list box's name, and their popups after them.
TEST_F(PlayWindow, TheTraitListsAreNamedByTheirLabels)
{
    const char16_t* names[] = {u"First trait", u"Second trait"};
    for (int k = 0; k < 2; ++k) {
        QComboBox* box = Desk->PoolTraits[k];
        const QString name = QString::fromUtf16(names[k]);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        bool labelled = false;
        for (const auto& [other, relation] : reader->relations(QAccessible::Label))
            labelled = labelled || other->text(QAccessible::Name).startsWith(name);
        EXPECT_TRUE(labelled) << "no label names " << name.toStdString();
        EXPECT_TRUE(Desk->PoolTraitLabels[k]->isVisible());
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(box->view());
        EXPECT_TRUE(popup->text(QAccessible::Name).startsWith(name))
            << popup->text(QAccessible::Name).toStdString();
    }
}

// The note of a roll's wound penalty goes with the damage it speaks of; the log
// says how many dice were rolled after the penalty and shows rows enough.
TEST_F(PlayWindow, TheWoundPenaltyNoteFollowsTheTrackAndTheLogShowsTheDice)
{
    Desk->SetRoller(std::make_unique<DiceRoller>(3));
    Press(Desk->DamageButtons[0]);
    Press(Desk->DamageButtons[0]); // Hurt: -1
    Desk->PoolDice->setValue(3);
    Press(Desk->RollButton);
    EXPECT_EQ(Desk->Notice(), u"Wound penalty -1 applied."_qs);
    EXPECT_EQ(Desk->LogList->topLevelItem(0)->text(1), u"3 dice (3 \u2212 1 = 2 dice)"_qs);
    Undo();
    EXPECT_EQ(Play().Bashing, 1);
    EXPECT_TRUE(Desk->Notice().isEmpty()) << "Bruised has no penalty";
    Undo();
    EXPECT_TRUE(Desk->Notice().isEmpty());
    Press(Desk->RollButton);
    EXPECT_EQ(Desk->LogList->topLevelItem(0)->text(1), u"3 dice"_qs) << "said once";
    Desk->PoolTraits[0]->setCurrentIndex(Desk->PoolTraits[0]->findData(u"Strength"_qs));
    Press(Desk->RollButton);
    EXPECT_EQ(Desk->LogList->topLevelItem(0)->text(1), u"Strength + 3 (4 dice)"_qs);
    Desk->PoolTraits[0]->setCurrentIndex(0);

    for (int i = 0; i < 10; ++i)
        Press(Desk->RollButton);
    QTreeWidget* log = Desk->LogList;
    int whole = 0;
    for (int i = 0; i < log->topLevelItemCount(); ++i) {
        const QRect row = log->visualItemRect(log->topLevelItem(i));
        whole += log->viewport()->rect().contains(row) ? 1 : 0;
    }
    EXPECT_GE(whole, 5) << "rows shown whole";
    EXPECT_FALSE(log->horizontalScrollBar()->isVisible());
}

// Willpower left in play shows on the sheet under its dots, as printed.
TEST_F(PlayWindow, WillpowerNowIsOnTheSheet)
{
    const auto filled = [this] {
        int n = 0;
        int shown = 0;
        for (QWidget* box : Desk->SheetWillpowerBoxes) {
            shown += box->isVisibleTo(Form->Touches) ? 1 : 0;
            n += box->property("Filled").toBool() ? 1 : 0;
        }
        return std::pair(shown, n);
    };
    EXPECT_EQ(filled(), std::pair(1, 0)) << "unplayed, as the printed sheet";
    Press(Desk->SpendBloodButton); // played now, Willpower full
    EXPECT_EQ(filled(), std::pair(1, 1));
    Press(Desk->SpendWillpowerButton);
    EXPECT_EQ(filled(), std::pair(1, 0));
    Click(Form->SheetButtonLabel);
    Settle();
    EXPECT_TRUE(Desk->SheetWillpowerBoxes[0]->isVisible());
    EXPECT_FALSE(Desk->SheetWillpowerBoxes[1]->isVisible()) << "past the rating";
}

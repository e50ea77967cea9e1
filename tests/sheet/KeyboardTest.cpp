// The sheet without a mouse, on the real window with real key events: a small
// character made with keys equals the same one made with clicks; the rating
// keys, the list keys, the priority chooser, Tab and the window's keys; and what
// a screen reader finds when it walks the window and the pick-list popup.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/RatingCaption.h"
#include "controls/VampireDots.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SelectionBox.h"
#include "../rules/PrintQt.h"
#include "files/SheetFields.h"
#include "sheet/MainForm.h"
#include "support/ProgramDir.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The main window and its popup wired as the program wires them, offscreen,
// without the slide and with the popup's fades left alone. Questions are
// answered with their first button.
class KeyWindow : public ::testing::Test
{
public:
    void SetUp() override
    {
        TMainForm::SetAnimationsEnabled(false);
        TSelectionBox::SetFadeTimerEnabled(false);
        MessageBox::SetAnswerer([this](const QString& caption, const QString& text, const QStringList&) {
            Asked.append(caption.isEmpty() ? text : caption);
            return 0;
        });
        Start();
    }

    void TearDown() override
    {
        Stop();
        MessageBox::SetAnswerer({});
    }

    void Start()
    {
        Dir = std::make_unique<ProgramDir>();
        Form = std::make_unique<TMainForm>(StartupOptions{Dir->Path(), {Dir->File(u"Quillex"_qs)}});
        Popup = std::make_unique<TSelectionBox>(Form.get());
        Form->SelectionBox = Popup.get();
        Form->ShowList = [this](TNameBox* target, const QStringList& items, int kind) {
            Popup->ShowList(target, items, kind);
        };
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->SheetButtonMouseDown(); // a first start greets on the About panel
        Settle();
    }

    void Stop()
    {
        if (!Form)
            return;
        Form->SelectionBox = nullptr;
        Form->ShowList = nullptr;
        Popup.reset();
        Form.reset();
        Dir.reset();
    }

    static void Settle(int rounds = 6)
    {
        for (int i = 0; i < rounds; ++i) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

    // A key where the keyboard focus is (the popup while it is open).
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        Settle();
    }
    static void Type(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        Settle();
    }
    // Gives w the focus the way Tab does (no click).
    static void FocusOn(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        Settle();
        ASSERT_TRUE(w->hasFocus());
    }

    // Opens box's list with Alt+Down (or its dots' list with Alt+Right), types
    // the start of entry, checks that it is highlighted and chooses it with Enter.
    void PickByKeys(TNameBox* box, const QString& entry, const QString& typed,
                    Qt::Key opener = Qt::Key_Down)
    {
        FocusOn(box);
        Key(opener, Qt::AltModifier);
        ASSERT_TRUE(Popup->isVisible()) << entry.toStdString();
        ASSERT_TRUE(Popup->hasFocus());
        Type(typed);
        ASSERT_GE(Popup->HoverIndex(), 0);
        ASSERT_EQ(Popup->Items().at(Popup->HoverIndex()), entry) << typed.toStdString();
        Key(Qt::Key_Return);
        ASSERT_FALSE(Popup->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box) << "the focus returns to the box";
    }

    // The same with the mouse: a right press opens the list, a click chooses.
    void PickByClicks(QWidget* pressed, const QString& entry)
    {
        QTest::mousePress(pressed, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        QTest::mouseRelease(pressed, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        ASSERT_TRUE(Popup->isVisible()) << entry.toStdString();
        const int index = static_cast<int>(Popup->Items().indexOf(entry));
        ASSERT_GE(index, 0) << entry.toStdString();
        const QPoint at = Popup->ItemPosition(index) + QPoint(3, 7);
        QCursor::setPos(Popup->mapToGlobal(at));
        QTest::mouseMove(Popup.get(), at);
        QTest::mouseClick(Popup.get(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_FALSE(Popup->isVisible());
        Settle();
    }

    static void ClickRating(TVampireDots* dots, int rating)
    {
        const int pitch = dots->Diameter() + dots->Spacing();
        const int x = (rating - dots->MinDots()) * pitch + dots->Diameter() / 2;
        QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, QPoint(x, dots->Diameter() / 2));
        Settle();
    }

    std::unique_ptr<ProgramDir> Dir;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TSelectionBox> Popup;
    QStringList Asked;
};

// The first power of the list at level, and the start that finds it by typing.
QString PowerAt(const QStringList& powers, int level)
{
    for (const QString& p : powers) {
        if (p.startsWith(QString::number(level)))
            return p;
    }
    return {};
}

} // namespace

TEST_F(KeyWindow, ACharacterMadeWithKeysEqualsTheSameMadeWithClicks)
{
    const QString clan = u"Brujah"_qs;
    ASSERT_TRUE(Form->Lists.ClanNames().List().contains(clan));
    const QString merit = Form->Lists.MeritList()[2];

    // With the mouse.
    PickByClicks(Form->Clan, clan);
    ClickRating(Form->Strength, 3);
    ClickRating(Form->Charisma, 4);
    ClickRating(Form->Wits, 2);
    const QString discipline = StripDots(Form->DisciplineNames[0]->text());
    const int powerList = Form->Lists.PowerListIndex(discipline);
    ASSERT_GE(powerList, 0) << "the clan's first discipline has powers: " << discipline.toStdString();
    const QString power = PowerAt(Form->Lists.DisciplinePowers(powerList).List(), 2);
    ASSERT_FALSE(power.isEmpty());
    PickByClicks(Form->DisciplineDots[0], power);
    PickByClicks(Form->MeritNames[0], merit);
    const CharacterRecord byClicks = SheetRecord(*Form);
    ASSERT_EQ(byClicks.Clan, clan);
    const QStringList askedByClicks = Asked;

    // With the keys, on a fresh window.
    Stop();
    Asked.clear();
    Start();
    // Tab from the name box through the header to the clan.
    FocusOn(Form->Name);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form->Clan);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Popup->isVisible());
    Type(u"bru"_qs);
    ASSERT_EQ(Popup->Items().at(Popup->HoverIndex()), clan);
    Key(Qt::Key_Return);
    ASSERT_FALSE(Popup->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), Form->Clan);
    // On through the header to the attributes' captions.
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form->AttributeCaptions[0]);
    Key(Qt::Key_Up, Qt::ControlModifier);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form->AttributeCaptions[3]);
    Key(Qt::Key_4, Qt::ControlModifier);
    FocusOn(Form->AttributeCaptions[8]);
    Key(Qt::Key_5, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Up, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    PickByKeys(Form->DisciplineNames[0], power, u"2"_qs, Qt::Key_Right);
    PickByKeys(Form->MeritNames[0], merit, merit); // blanks and all

    const CharacterRecord byKeys = SheetRecord(*Form);
    EXPECT_EQ(Form->Strength->Filled(), 3);
    EXPECT_EQ(Form->Wits->Filled(), 2);
    EXPECT_EQ(Form->DisciplineDots[0]->Filled(), 2);
    EXPECT_TRUE(byKeys == byClicks) << "the same character both ways";
    EXPECT_EQ(Asked, askedByClicks) << "the same questions both ways";
}

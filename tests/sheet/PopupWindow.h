#pragma once

#include "controls/NameBox.h"
#include "dialogs/SelectionBox.h"
#include "window/MainForm.h"
#include "sheet/SheetFixture.h"
#include "support/IdleRounds.h"
#include "support/ProgramDir.h"

#include <QCursor>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The main window and its pick-list popup wired as the program wires them,
// offscreen, without the slide and with the popup's fades left to the test.
// Each test's fixture answers the questions its own way before Start.
class PopupWindow : public ::testing::Test
{
public:
    // A fresh program directory and window, past a first start's greeting on
    // the About panel.
    void Start()
    {
        TMainForm::SetAnimationsEnabled(false);
        TSelectionBox::SetFadeTimerEnabled(false);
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
        Form->SheetButtonMouseDown();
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

    static void Settle(int rounds = 6) { IdleRounds(rounds); }

    // A right press on pressed opens its list; a left click on entry chooses it.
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

    std::unique_ptr<ProgramDir> Dir;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TSelectionBox> Popup;
};

#pragma once

#include "platform/Fonts.h"
#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "dialogs/SelectionBox.h"
#include "window/MainForm.h"
#include "support/ProgramDir.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The main window on a temporary program directory, shown offscreen, with its
// pick-list popup; the fades are stepped by the test, not by the timer. The
// choice goes to a name box of the test's own that records every change.
class PopupFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        FontDir = new ProgramDir;
        FontIds = Fonts::RegisterProgramFonts(FontDir->Path());
        TMainForm::SetAnimationsEnabled(false);
        TSelectionBox::SetFadeTimerEnabled(false);
    }

    static void TearDownTestSuite()
    {
        Fonts::RemoveProgramFonts(FontIds);
        delete FontDir;
        FontDir = nullptr;
    }

    void SetUp() override
    {
        Form = std::make_unique<TMainForm>(StartupOptions{Dir.Path(), {Dir.File(u"Quillex"_qs)}});
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Popup = std::make_unique<TSelectionBox>(Form.get());
        Target.setText(u"unchanged"_qs);
        Target.OnChange = [this](TNameBox* box) { Changes << box->text(); };
    }

    void TearDown() override
    {
        Popup.reset();
        Form.reset();
    }

    // A point of the main window's client area, in screen coordinates.
    QPoint OnForm(int x, int y) const { return Form->mapToGlobal(QPoint(x, y)); }

    // Opens a list with the pointer at global. By default the pointer is in the
    // screen's top left corner: the popup, kept on the screen, then opens with
    // the pointer on its frame, over no entry.
    void Open(const QStringList& items, int kind, std::optional<QPoint> global = std::nullopt)
    {
        QCursor::setPos(global ? *global : Form->screen()->geometry().topLeft());
        Popup->ShowList(&Target, items, kind);
        QApplication::processEvents();
    }

    // A point inside entry index's text.
    QPoint EntryPoint(int index) const { return Popup->ItemPosition(index) + QPoint(3, 7); }

    // Moves the pointer to local, a point of the popup, as a user does.
    void MoveTo(QPoint local)
    {
        QCursor::setPos(Popup->mapToGlobal(local));
        QMouseEvent move(QEvent::MouseMove, local, Popup->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Popup.get(), &move);
    }

    void ClickAt(QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        MoveTo(local);
        QTest::mouseClick(Popup.get(), button, Qt::NoModifier, local);
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Popup->FadeStep();
    }

    ProgramDir Dir;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TSelectionBox> Popup;
    TNameBox Target;
    QStringList Changes;

    static inline ProgramDir* FontDir = nullptr;
    static inline Fonts::Registration FontIds{};
};

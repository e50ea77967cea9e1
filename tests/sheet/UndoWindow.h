#pragma once

#include "controls/NameBox.h"
#include "dialogs/MessageBox.h"
#include "window/SheetFields.h"
#include "window/MainForm.h"
#include "sheet/PopupWindow.h"
#include "window/UndoRedo.h"

#include <QApplication>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

// The window as the program wires it, in a fresh program directory. Every
// question is recorded and answered from Answers; one nobody prepared fails
// the test.
class UndoWindow : public PopupWindow
{
public:
    void SetUp() override
    {
        MessageBox::SetAnswerer(
            [this](const QString& caption, const QString& text, const QStringList& buttons) {
                Asked.append(caption.isEmpty() ? text : caption);
                if (buttons.size() < 2)
                    return 0;
                if (Answers.empty()) {
                    ADD_FAILURE() << "unexpected question: " << text.toStdString();
                    return static_cast<int>(buttons.size()) - 1;
                }
                const int answer = Answers.front();
                Answers.pop_front();
                return answer;
            });
        Start();
        Asked.clear();
    }

    void TearDown() override
    {
        Stop();
        MessageBox::SetAnswerer({});
        EXPECT_TRUE(Answers.empty()) << "a prepared answer was not asked for";
    }

    CharacterRecord Character() const { return SheetRecord(*Form); }
    const CharacterHistory& Steps() const { return Form->History->Steps(); }

    // A key chord where the keyboard focus is, or on the window.
    void Chord(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : Form.get(), key, mods);
        Settle();
    }
    void Undo() { Chord(Qt::Key_Z, Qt::ControlModifier); }
    void RedoShift() { Chord(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void RedoY() { Chord(Qt::Key_Y, Qt::ControlModifier); }

    // Types text into box key by key, then leaves the box with Tab.
    void TypeInto(TNameBox* box, const QString& text)
    {
        Click(box);
        box->selectAll();
        QTest::keyClicks(box, text);
        Settle();
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
    }

    static QString Name(TNameBox* box) { return StripDots(box->text()); }

    std::deque<int> Answers;
    QStringList Asked;
};

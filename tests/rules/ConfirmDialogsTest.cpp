// The two confirmation dialogs: what each press and key answers, their layout and
// the hooks that answer without a window.

#include "controls/ClickLabel.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/ConfirmForm.h"
#include "dialogs/MessageBox.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs ask, doing act to the dialog once its window is up; gives ask's answer.
template <typename Dialog>
int AnswerWith(Dialog& dialog, std::function<void(Dialog&)> act, const std::function<int()>& ask)
{
    // Set inside the timer callback and checked only after ask returns, so a callback that fired
    // before ask had opened the window still fails the case.
    bool shown = false;
    // The timer is queued before ask is called because ask does not return until the dialog
    // closes. It is parented to the dialog and fires 30 ms after ask's modal loop starts running
    // events.
    QTimer::singleShot(30, &dialog, [&] {
        shown = dialog.isVisible();
        act(dialog);
        // A case whose keys leave the dialog open gets its answer from this Escape. That is why
        // rows such as Enter or a right click expect the same result as the Escape row.
        if (dialog.isVisible()) // a key that does nothing: give up with Escape
            QTimer::singleShot(30, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    });
    // Blocks in the dialog's modal loop until the queued action, or the fallback Escape, closes
    // it.
    const int answer = ask();
    EXPECT_TRUE(shown);
    // Each case must close the dialog again, because the tests reuse one dialog object for all
    // their rows.
    EXPECT_FALSE(dialog.isVisible());
    return answer;
}

// A key where the dialog's keyboard is: the focused control, or the dialog itself.
void KeyIn(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // focusWidget is null when nothing inside the dialog holds focus; the key then goes to the
    // dialog's own key handling.
    QWidget* focused = dialog.focusWidget();
    QTest::keyClick(focused ? focused : &dialog, key, mods);
}

// One table row: a label for the failure message, what to do while the dialog is up, and the
// answer Ask must return (1 for the first button, 2 for the second).
struct Action
{
    const char* What;
    std::function<void(TConfirmDlg&)> Do;
    int Result;
};

} // namespace

TEST(ConfirmDlg, AnyButtonOnAPictureOrCaptionAnswersEscapeGivesTheSecond)
{
    // One dialog serves every row, so each Ask must open and lay it out again after the previous
    // row closed it.
    TConfirmDlg dialog;
    const std::vector<Action> actions = {
        {"left on the first picture",
         [](TConfirmDlg& d) {
             // Only a press is sent, with no release, at (5, 5) inside the widget. The row expects
             // the press alone to answer.
             QTest::mousePress(d.Button1, Qt::LeftButton, {}, {5, 5});
         },
         1},
        {"right on the first caption",
         [](TConfirmDlg& d) {
             // A right press on the first caption also answers 1: the dialog does not look at
             // which mouse button was pressed.
             QTest::mousePress(d.Button1Label, Qt::RightButton, {}, {5, 5});
         },
         1},
        {"left on the second caption",
         [](TConfirmDlg& d) {
             QTest::mousePress(d.Button2Label, Qt::LeftButton, {}, {5, 5});
         },
         2},
        {"Escape", [](TConfirmDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {"Enter does nothing", [](TConfirmDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, 2},
    };
    for (const Action& a : actions) {
        const int result = AnswerWith<TConfirmDlg>(dialog, a.Do, [&] {
            return dialog.Ask(u"Detach Willpower from Virtues?"_qs, u"Yes"_qs, u"No"_qs);
        });
        EXPECT_EQ(result, a.Result) << a.What;
    }
    // After the loop the labels still hold the texts of the last Ask.
    EXPECT_EQ(dialog.MessageLabel->text(), u"Detach Willpower from Virtues?"_qs);
    EXPECT_EQ(dialog.Button2Label->text(), u"No"_qs);
}

TEST(ConfirmDlg, EqualCaptionsMakeOneCentredButtonAndLongMessagesWrap)
{
    TConfirmDlg dialog;
    // With a next answer set, Ask returns it without waiting for input. It still lays the dialog
    // out, which the position checks below read.
    TConfirmDlg::SetNextAnswer(1);
    EXPECT_EQ(dialog.Ask(u"Well?"_qs, u"OK"_qs, u"OK"_qs), 1);
    // Equal captions stack both pictures and the first caption at x 55, so they show as one
    // centred button.
    EXPECT_EQ(dialog.Button1->x(), 55);
    EXPECT_EQ(dialog.Button2->x(), 55);
    EXPECT_EQ(dialog.Button1Label->x(), 55);

    TConfirmDlg::SetNextAnswer(2);
    const QString longMessage = u"Huge Size and Short is mutually exclusive.\nRemove Short (1)?"_qs;
    EXPECT_EQ(dialog.Ask(longMessage, u"Remove"_qs, u"Cancel"_qs), 2);
    // Different captions put the buttons side by side, 96 pixels apart.
    EXPECT_EQ(dialog.Button1->x(), 8);
    EXPECT_EQ(dialog.Button2->x(), 104);
    EXPECT_TRUE(dialog.MessageLabel->wordWrap());
    // At a width of 185 the wrapped two-line question must need no more than 81 pixels of height.
    EXPECT_LE(dialog.MessageLabel->heightForWidth(185), 81) << "the question fits its area";
}

TEST(ConfirmDlg, AnInstalledAnswererSeesTheQuestion)
{
    TConfirmDlg dialog;
    QString seenText;
    QStringList seenButtons;
    // The answerer stands in for the window: it receives caption, text and button captions, and
    // returns a zero-based button index. Here index 0 comes back from Ask as answer 1.
    MessageBox::SetAnswerer([&](const QString&, const QString& text, const QStringList& buttons) {
        seenText = text;
        seenButtons = buttons;
        return 0;
    });
    EXPECT_EQ(dialog.Ask(u"Detach Humanity or Path from Virtues?"_qs, u"Yes"_qs, u"No"_qs), 1);
    // An empty function removes the answerer, so later tests open real windows again.
    MessageBox::SetAnswerer({});
    EXPECT_EQ(seenText, u"Detach Humanity or Path from Virtues?"_qs);
    EXPECT_EQ(seenButtons, (QStringList{u"Yes"_qs, u"No"_qs}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ConfirmForm, ClicksAnswerYesNoCancelAndEscapeCancels)
{
    TConfirmForm form;
    // Same shape as Action, but the action takes a TConfirmForm, which Action's function type
    // cannot hold.
    struct FormAction
    {
        const char* What;
        std::function<void(TConfirmForm&)> Do;
        int Result;
    };
    const std::vector<FormAction> actions = {
        {"Yes", [](TConfirmForm& f) { QTest::mouseClick(f.YesButton, Qt::LeftButton); }, 6},
        {"No label", [](TConfirmForm& f) { QTest::mouseClick(f.NoButtonLabel, Qt::LeftButton); },
         7},
        {"Cancel", [](TConfirmForm& f) { QTest::mouseClick(f.CancelButton, Qt::LeftButton); }, 2},
        {"a right click is no click",
         [](TConfirmForm& f) { QTest::mouseClick(f.YesButton, Qt::RightButton); }, 2},
        {"Escape", [](TConfirmForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, 2},
    };
    for (const FormAction& a : actions) {
        // The right-click row leaves the form open, so the fallback Escape supplies its expected
        // 2, the same as the Escape row.
        const int result = AnswerWith<TConfirmForm>(form, a.Do, [&] { return form.ShowModal(); });
        EXPECT_EQ(result, a.Result) << a.What;
    }
}

TEST(ConfirmForm, HooksAnswerWithoutAWindow)
{
    TConfirmForm form;
    // ShowModal returns the preset answer without showing the form.
    TConfirmForm::SetNextAnswer(TConfirmForm::No);
    EXPECT_EQ(form.ShowModal(), TConfirmForm::No);

    QStringList seen;
    MessageBox::SetAnswerer(
        [&](const QString& caption, const QString& text, const QStringList& buttons) {
            seen = QStringList{caption, text} + buttons;
            // Index 2 is the third button in the list the form passes, Cancel.
            return 2;
        });
    EXPECT_EQ(form.ShowModal(), TConfirmForm::Cancel);
    MessageBox::SetAnswerer({});
    // The form hands over its caption, its text, then the buttons in the order Yes, No, Cancel.
    EXPECT_EQ(seen, (QStringList{u"Save changes?"_qs, u"Save changes before continuing?"_qs,
                                 u"Yes"_qs, u"No"_qs, u"Cancel"_qs}));
}

TEST(ConfirmDialogs, TheFocusStartsOnTheFirstButtonSpaceAnswersAndEnterNever)
{
    struct Case
    {
        const char* What;
        std::vector<Qt::Key> Keys;
        int Result;
    };
    // After the keys the test gives up with Escape: the second answer, or Cancel.
    const Case questions[] = {
        {"Enter alone", {Qt::Key_Return}, 2},
        {"Space", {Qt::Key_Space}, 1},
        {"Tab, Enter", {Qt::Key_Tab, Qt::Key_Return}, 2},
        {"Tab, Space", {Qt::Key_Tab, Qt::Key_Space}, 2},
        {"Tab, Tab, Space", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, 1},
    };
    // Two Tabs bring the focus back round to the first caption, which is why "Tab, Tab, Space"
    // answers 1.
    TConfirmDlg dialog;
    for (const Case& c : questions) {
        const int answer = AnswerWith<TConfirmDlg>(
            dialog,
            [&](TConfirmDlg& d) {
                // The initial focus is on the first caption widget, not on the picture beside it.
                EXPECT_EQ(d.focusWidget(), d.Button1Label) << "a reader lands on the first answer";
                for (Qt::Key key : c.Keys)
                    KeyIn(d, key);
            },
            [&] { return dialog.Ask(u"Detach Willpower from Virtues?"_qs, u"Yes"_qs, u"No"_qs); });
        EXPECT_EQ(answer, c.Result) << c.What;
    }
    // One button shown: Tab reaches the one a click lands on.
    EXPECT_EQ(AnswerWith<TConfirmDlg>(
                  dialog,
                  [](TConfirmDlg& d) {
                      // When both captions are equal, the focus starts on the second caption, the
                      // widget on top. Since nothing here answers, the fallback Escape gives the
                      // expected 2.
                      EXPECT_EQ(d.focusWidget(), d.Button2Label);
                      KeyIn(d, Qt::Key_Tab);
                      EXPECT_TRUE(d.Button2Label->hasFocus());
                      KeyIn(d, Qt::Key_Tab);
                      EXPECT_TRUE(d.Button2Label->hasFocus()) << "the hidden twin is passed by";
                  },
                  [&] { return dialog.Ask(u"Well?"_qs, u"OK"_qs, u"OK"_qs); }),
              2);

    const Case saves[] = {
        {"Enter alone", {Qt::Key_Return}, TConfirmForm::Cancel},
        {"Space", {Qt::Key_Space}, TConfirmForm::Yes},
        {"Tab, Enter", {Qt::Key_Tab, Qt::Key_Return}, TConfirmForm::Cancel},
        {"Tab, Space", {Qt::Key_Tab, Qt::Key_Space}, TConfirmForm::No},
    };
    TConfirmForm form;
    for (const Case& c : saves) {
        const int answer = AnswerWith<TConfirmForm>(
            form,
            [&](TConfirmForm& f) {
                // The form also starts with focus on its first answer's caption.
                EXPECT_EQ(f.focusWidget(), f.YesButtonLabel)
                    << "a reader lands on the first answer";
                for (Qt::Key key : c.Keys)
                    KeyIn(f, key);
                // Every row has at least one key, so back() is defined. The check runs before the
                // fallback Escape can close the form.
                if (c.Keys.back() == Qt::Key_Return)
                    EXPECT_TRUE(f.isVisible()) << "Enter answers nothing";
            },
            [&] { return form.ShowModal(); });
        EXPECT_EQ(answer, c.Result) << c.What;
    }
}

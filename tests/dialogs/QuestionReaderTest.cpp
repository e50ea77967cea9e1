// The questions as a screen reader meets them: named by their title, their text
// as the description, the keyboard on the first answer, and a focus mark that
// stands out on their leather.
#include "controls/ClickLabel.h"
#include "controls/FocusMark.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/ConfirmForm.h"
#include "skin/DialogSkin.h"

#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows dialog without a nested loop, as exec would, and waits for it.
void Open(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// The contrast of the mark with the colour that shows most just around button.
double MarkContrast(QWidget& dialog, QWidget& button)
{
    const QImage screen = dialog.grab().toImage();
    const qreal ratio = screen.devicePixelRatio();
    const QRect ring = button.geometry().adjusted(-2, -2, 2, 2) & dialog.rect();
    QHash<QRgb, int> seen;
    for (int x = ring.left(); x <= ring.right(); ++x)
        for (int y : {ring.top(), ring.top() + 1, ring.bottom() - 1, ring.bottom()})
            ++seen[screen.pixelColor(QPoint(x, y) * ratio).rgb()];
    QRgb ground = 0;
    for (auto it = seen.begin(); it != seen.end(); ++it)
        if (it.value() > seen.value(ground))
            ground = it.key();
    return FocusMark::Contrast(FocusMark::On(FocusMark::Ground(button)), QColor(ground));
}

} // namespace

TEST(QuestionReader, AQuestionIsNamedByItsTitleReadsItsTextAndStartsOnItsFirstAnswer)
{
    TConfirmForm save;
    Open(save);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&save);
    EXPECT_EQ(reader->role(), QAccessible::Dialog);
    EXPECT_EQ(reader->text(QAccessible::Name), u"Save changes?"_qs);
    EXPECT_EQ(reader->text(QAccessible::Description), u"Save changes before continuing?"_qs);
    EXPECT_EQ(save.focusWidget(), save.YesButtonLabel);
    QTest::keyClick(save.YesButtonLabel, Qt::Key_Return);
    EXPECT_TRUE(save.isVisible()) << "Enter answers nothing";
    for (QWidget* button : {save.YesButtonLabel, save.NoButtonLabel, save.CancelButtonLabel})
        EXPECT_GE(MarkContrast(save, *button), 3.0);
    QTest::keyClick(save.YesButtonLabel, Qt::Key_Space);
    EXPECT_EQ(save.result(), TConfirmForm::Yes);

    TConfirmDlg question;
    TConfirmDlg::SetNextAnswer(1); // Ask sets the texts and returns at once

    question.Ask(u"Detach Willpower from Virtues?"_qs, u"Yes"_qs, u"No"_qs);
    Open(question);
    reader = QAccessible::queryAccessibleInterface(&question);
    EXPECT_EQ(reader->text(QAccessible::Name), u"Quillex"_qs);
    EXPECT_EQ(reader->text(QAccessible::Description), u"Detach Willpower from Virtues?"_qs);
    EXPECT_EQ(question.focusWidget(), question.Button1Label);
    for (QWidget* button : {question.Button1Label, question.Button2Label})
        EXPECT_GE(MarkContrast(question, *button), 3.0);
    question.reject();
}

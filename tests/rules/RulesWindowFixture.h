#pragma once

#include "dialogs/ConfirmDlg.h"
#include "dialogs/MessageBox.h"
#include "sheet/SheetFixture.h"

#include <deque>
#include <vector>

// The main window with its question dialog, offscreen. Every question the window
// asks is recorded and answered from Answers (the button's index, 0 for the
// first); a question nobody expected fails the test.
class RulesWindow : public SheetFixture
{
protected:
    struct Question
    {
        QString Text;
        QStringList Buttons;
    };

    void SetUp() override
    {
        SheetFixture::SetUp();
        Dlg = std::make_unique<TConfirmDlg>();
        Form->ConfirmDlg = Dlg.get();
        MessageBox::SetAnswerer(
            [this](const QString&, const QString& text, const QStringList& buttons) {
                Asked.push_back({text, buttons});
                if (Answers.empty()) {
                    ADD_FAILURE() << "unexpected question: " << text.toStdString();
                    return 1;
                }
                const int answer = Answers.front();
                Answers.pop_front();
                if (DuringQuestion)
                    DuringQuestion();
                return answer;
            });
        Settle();
    }

    void TearDown() override
    {
        MessageBox::SetAnswerer({});
        EXPECT_TRUE(Answers.empty()) << "a prepared answer was not asked for";
        Form->ConfirmDlg = nullptr;
    }

    // As many passes as the sheet needs to come to rest after a change: the rows
    // move one per pass and a pass's own writes are picked up by the next.
    void Settle(int passes = 6)
    {
        for (int i = 0; i < passes; ++i)
            Form->RecalculateSheet();
    }

    // A left press on the dot of a rating, as the user sets it.
    static void ClickRating(TVampireDots* dots, int rating)
    {
        ClickDot(dots, rating);
        ASSERT_EQ(dots->Filled(), rating);
    }

    static QString Name(TNameBox* box) { return StripDots(box->text()); }

    std::unique_ptr<TConfirmDlg> Dlg;
    std::deque<int> Answers;
    std::vector<Question> Asked;
    std::function<void()> DuringQuestion; // what happens while a question is open
};

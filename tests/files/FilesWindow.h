#pragma once

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "files/CharacterFile.h"
#include "window/MainForm.h"
#include "support/IdleRounds.h"
#include "support/ProgramDir.h"
#include "support/TestData.h"

#include <QTest>
#include <QTextEdit>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

// Main windows on a temporary program directory, with every message recorded
// and every question answered from Answers (the index of the button, 0 for the
// first). A question nobody prepared an answer for fails the test and is
// cancelled; an answer or a file name left unused at the end fails it too.
class FilesWindow : public ::testing::Test
{
protected:
    explicit FilesWindow(ProgramDir::Template withTemplate = ProgramDir::Template::Written)
        : Dir({}, withTemplate)
    {
    }

    void SetUp() override
    {
        TMainForm::SetAnimationsEnabled(false);
        MessageBox::SetAnswerer(
            [this](const QString& caption, const QString& text, const QStringList& buttons) {
                Messages.append(caption + u" | " + text);
                if (buttons.size() < 2)
                    return 0;
                if (Answers.empty()) {
                    ADD_FAILURE() << "unexpected question: " << caption.toStdString();
                    return static_cast<int>(buttons.size()) - 1;
                }
                if (DuringQuestion)
                    DuringQuestion();
                const int answer = Answers.front();
                Answers.pop_front();
                return answer;
            });
    }

    void TearDown() override
    {
        Form.reset();
        MessageBox::SetAnswerer({});
        EXPECT_TRUE(Answers.empty()) << "a prepared answer was not asked for";
        EXPECT_EQ(FileDialog::PendingFileNames(), 0) << "a prepared file name was not asked for";
        while (FileDialog::PendingFileNames() > 0)
            FileDialog::Choose(nullptr, {});
    }

public:
    // Builds the window as Quillex starts it, with these command-line arguments
    // after the program's own path, and lets it settle.
    TMainForm& Start(const QStringList& arguments = {})
    {
        Form.reset();
        Form = std::make_unique<TMainForm>(
            StartupOptions{Dir.Path(), QStringList{Dir.File(u"Quillex"_qs)} + arguments});
        Form->show();
        Settle();
        return *Form;
    }

    // Lets the idle passes run until the sheet is at rest.
    static void Settle(int rounds = 8) { IdleRounds(rounds); }

    // Saves the character through the Save As command, the dialog answered with path.
    void SaveAs(const QString& path)
    {
        FileDialog::SetNextFileName(path);
        Form->SaveAsButtonClick();
    }

    // Replaces a box's text as the user does when pasting over a selection.
    static void Type(TNameBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        box->insert(text);
    }

    static QStringList FileLinesOf(const QString& path)
    {
        return SplitCharacterFile(TestData::ReadFile(path));
    }

public:
    ProgramDir Dir;
    std::unique_ptr<TMainForm> Form;
    QStringList Messages;    // "CAPTION | TEXT" of every box shown
    std::deque<int> Answers; // for the questions, in order
    std::function<void()> DuringQuestion;
};

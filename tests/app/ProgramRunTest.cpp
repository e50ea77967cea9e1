// One run of the program: its windows, the start-up checks that end it, and the
// main window whose closing ends it.
#include "app/Program.h"
#include "dialogs/MessageBox.h"
#include "dialogs/RTFView.h"
#include "support/ProgramDir.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TMainForm::SetAnimationsEnabled(false);
        // Each message is answered as a real message box is: inside an event loop
        // of its own, which runs whatever was queued before it.
        MessageBox::SetAnswerer([this](const QString& caption, const QString&, const QStringList&) {
            // Returning 0 picks the first button; the caption is kept so each test can check which
            // messages appeared and in what order.
            Captions << caption;
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            return 0;
        });
    }
    void TearDown() override { MessageBox::SetAnswerer({}); }

    // The display facts are passed in, so the screen checks run against the given size and depth
    // and not against the real screen.
    StartupOptions Options(Startup::DisplayFacts display) const
    {
        return {Dir.Path(), {Dir.File(u"Quillex"_qs)}, display};
    }

    // Runs the program; once its loop runs, inside() is called, and a loop still
    // running a while after that is ended and reported.
    int Run(ProgramWindows& windows, const std::function<void()>& inside)
    {
        // A zero-delay timer fires only once windows.Run() has entered its event loop, so LoopRan
        // shows whether the loop started at all.
        QTimer start;
        start.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, &start, [&] {
            LoopRan = true;
            inside();
        });
        start.start(0);
        QTimer guard;
        guard.setSingleShot(true);
        // After ten seconds the guard exits the loop with code 1, so a program that never ends
        // fails the test instead of hanging it.
        QObject::connect(&guard, &QTimer::timeout, &guard, [&] {
            StillRunning = true;
            QCoreApplication::exit(1);
        });
        guard.start(10000);
        return windows.Run();
    }

    ProgramDir Dir;
    QStringList Captions;
    bool LoopRan = false;
    bool StillRunning = false;
};

TEST_F(ProgramRun, EndsAfterTheStartUpMessagesWhenTheScreenIsTooSmall)
{
    struct Case
    {
        Startup::DisplayFacts Display;
        QStringList Captions;
        bool Runs;
    };
    // Either side below 800 x 600 brings an Error, and start-up ends; in these cases a depth of 8
    // bits or fewer adds a Suggestion, which on its own does not stop the run.
    const Case cases[] = {
        {{{640, 480}, 8}, {u"Error"_qs, u"Suggestion"_qs}, false},
        {{{799, 600}, 32}, {u"Error"_qs}, false},
        {{{800, 599}, 4}, {u"Error"_qs, u"Suggestion"_qs}, false},
        {{{800, 600}, 8}, {u"Suggestion"_qs}, true},
        {{{1024, 768}, 24}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, %3 bits")
                         .arg(c.Display.Size.width())
                         .arg(c.Display.Size.height())
                         .arg(c.Display.Depth)
                         .toStdString());
        Captions.clear();
        LoopRan = StillRunning = false;
        ProgramWindows windows(Options(c.Display));
        // The messages appear while ProgramWindows is being constructed, before any event loop
        // runs.
        EXPECT_EQ(Captions, c.Captions);
        EXPECT_EQ(windows.MainForm->StartEnded(), !c.Runs);
        bool shown = false;
        // Run returns 0 both when the start ended and the loop was never entered, and when the
        // inside callback closed the main window.
        EXPECT_EQ(Run(windows,
                      [&] {
                          shown = windows.MainForm->isVisible();
                          windows.MainForm->close();
                      }),
                  0);
        EXPECT_EQ(LoopRan, c.Runs) << "the event loop ran";
        EXPECT_EQ(shown, c.Runs) << "the main window was shown";
        EXPECT_FALSE(StillRunning);
        EXPECT_FALSE(windows.MainForm->isVisible());
    }
}

TEST_F(ProgramRun, ClosingTheMainWindowEndsTheProgramAndTheGuideGoesWithIt)
{
    ProgramWindows windows(Options({{1024, 768}, 24}));
    bool guideShown = false;
    const int result = Run(windows, [&] {
        // The guide is opened from the main window and must be visible before the main window
        // closes; closing the main window must then hide it and end the loop with 0.
        windows.MainForm->OpenUserGuide();
        guideShown = windows.RTFView->isVisible();
        windows.MainForm->close();
    });
    EXPECT_TRUE(guideShown);
    EXPECT_TRUE(Captions.isEmpty()) << Captions.join(u", ").toStdString();
    EXPECT_FALSE(StillRunning) << "the program went on with only the guide open";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(windows.MainForm->isVisible());
    EXPECT_FALSE(windows.RTFView->isVisible());
}

} // namespace

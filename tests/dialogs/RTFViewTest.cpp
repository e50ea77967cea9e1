// The guide viewer: loading on first demand, the missing guide, placement, and a
// box that can be read and scrolled but not changed.
#include "dialogs/RTFView.h"
#include "dialogs/GuideContents.h"
#include "dialogs/MessageBox.h"
#include "support/ProgramDir.h"
#include "support/TestData.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// This is the main window's start rectangle used by most tests. The placement test supplies its
// own rectangles.
const QRect MainAtStart(100, 80, 800, 572);

// Records every message box instead of showing it.
class RTFViewTest : public ::testing::Test
{
protected:
    // Every message box raised during a test is recorded as "caption | text" and answered with 0
    // instead of being shown. Tests then check that Messages is empty or holds exactly one report.
    void SetUp() override
    {
        MessageBox::SetAnswerer(
            [this](const QString& caption, const QString& text, const QStringList&) {
                Messages.append(caption + u" | " + text);
                return 0;
            });
    }
    // The answerer captures this, so it is cleared here. Otherwise a later message box would write
    // into a destroyed fixture's Messages.
    void TearDown() override { MessageBox::SetAnswerer({}); }

    QStringList Messages;
};

// The document is empty until the first ShowGuide, which reads the guide, shows the window without
// making it modal, and returns true on success.
TEST_F(RTFViewTest, FirstShowLoadsTheGuideAndShowsItWithoutBlocking)
{
    ProgramDir dir;
    TRTFView view;
    ASSERT_TRUE(view.RichEdit->document()->isEmpty());

    EXPECT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.isModal());
    EXPECT_EQ(view.windowTitle(), u"Quillex User Guide");
    EXPECT_TRUE(view.RichEdit->toPlainText().startsWith(u"Quillex User Guide"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(RTFViewTest, LaterShowsUseTheLoadedGuideWithoutReadingTheFile)
{
    // The guide is read from dir's Quillex.rtf, which the test later overwrites and then deletes.
    ProgramDir dir;
    TRTFView view;
    ASSERT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    const QString loaded = view.RichEdit->toPlainText();
    view.close();
    ASSERT_FALSE(view.isVisible());

    // Another guide in its place, then none at all: neither is read.
    TestData::WriteFile(dir.File(u"Quillex.rtf"_qs), "{\\rtf1 Another guide}");
    // The replacement file must be ignored: the text stays the one loaded first.
    EXPECT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    EXPECT_EQ(view.RichEdit->toPlainText(), loaded);
    view.close();
    ASSERT_TRUE(QFile::remove(dir.File(u"Quillex.rtf"_qs)));
    // With the file gone, the view still opens and shows the loaded text without raising any
    // message.
    EXPECT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.RichEdit->toPlainText(), loaded);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(RTFViewTest, MissingGuideIsReportedAndTriedAgainNextTime)
{
    QTemporaryDir empty;
    const QString exeDir = empty.path() + u'/';
    TRTFView view;

    // With no guide in the folder, ShowGuide returns false, leaves the window hidden and the
    // document empty, and reports exactly one error naming the file.
    EXPECT_FALSE(view.ShowGuide(exeDir, MainAtStart));
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(view.RichEdit->document()->isEmpty());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"Error | Cannot open file")) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(u"Quillex.rtf")) << Messages[0].toStdString();

    // Once the file is present, the next call tries again and succeeds. The message count stays at
    // one.
    ASSERT_TRUE(QFile::copy(TestData::BinPath(u"Quillex.rtf"_qs), exeDir + u"Quillex.rtf"));
    EXPECT_TRUE(view.ShowGuide(exeDir, MainAtStart));
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.RichEdit->toPlainText().startsWith(u"Quillex User Guide"));
    EXPECT_EQ(Messages.size(), 1);
}

// The window's frame starts 25 pixels right of and below the main window; its
// inside is 50 pixels narrower and lower than the main window.
TEST_F(RTFViewTest, OpensBesideTheMainWindowsStartPositionAndStaysThere)
{
    // For example, a main window at (240, 226) sized 640×480 gives a frame at (265, 251) and an
    // inside of 590×430.
    ProgramDir dir;
    const struct
    {
        QRect MainAtStart;
        QPoint Frame;
        QSize Inside;
    } cases[] = {
        {QRect(100, 80, 800, 572), QPoint(125, 105), QSize(750, 522)},
        {QRect(0, 0, 800, 572), QPoint(25, 25), QSize(750, 522)},
        {QRect(240, 226, 640, 480), QPoint(265, 251), QSize(590, 430)},
    };
    for (const auto& c : cases) {
        TRTFView view;
        ASSERT_TRUE(view.ShowGuide(dir.Path(), c.MainAtStart));
        EXPECT_EQ(view.pos(), c.Frame);
        EXPECT_EQ(view.size(), c.Inside);
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(view.minimumSize(), view.maximumSize()) << "fixed size";

        // The main window has moved since: the viewer keeps its own place.
        view.close();
        // The main rectangle is shifted by (300, 40) for the second show. The frame and size must
        // not move, so placement follows only the first show.
        ASSERT_TRUE(view.ShowGuide(dir.Path(), c.MainAtStart.translated(300, 40)));
        EXPECT_EQ(view.pos(), c.Frame);
        EXPECT_EQ(view.size(), c.Inside);
    }
}

TEST_F(RTFViewTest, TheGuideCanBeSelectedAndScrolledButNotChanged)
{
    ProgramDir dir;
    TRTFView view;
    ASSERT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    const QString loaded = view.RichEdit->toPlainText();
    QWidget* box = view.RichEdit->viewport();

    // Typing, Delete, Return and Ctrl+V are all tried. The text must stay exactly as loaded.
    QTest::keyClicks(box, u"typed"_qs);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view.RichEdit->toPlainText(), loaded);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // selectedText marks each paragraph break with one character, so selecting everything gives
    // the same length as the plain text.
    EXPECT_EQ(view.RichEdit->textCursor().selectedText().size(), loaded.size());

    QScrollBar* bar = view.RichEdit->verticalScrollBar();
    // The scroll check means something only when the bar has a range, so a guide that fits the
    // window stops the test here.
    ASSERT_GT(bar->maximum(), 0) << "the guide is longer than the window";
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(bar->value(), bar->maximum() / 2) << "scrolled towards the end";
}

} // namespace

// The contents list holds the guide's chapters with their sections beneath them,
// each where its heading stands; choosing one brings its heading to the top.
TEST_F(RTFViewTest, TheContentsListTheChaptersAndGoToThem)
{
    ProgramDir dir;
    TRTFView view;
    ASSERT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    QTextDocument* guide = view.RichEdit->document();
    const QList<GuideHeading> headings = GuideHeadings(*guide);
    ASSERT_GE(headings.size(), 10);
    // The first heading is the title at level 1, starting at position 0.
    EXPECT_EQ(headings.front(), (GuideHeading{u"Quillex User Guide"_qs, 1, 0}));
    int chapters = 0;
    for (const GuideHeading& h : headings) {
        // Each heading's Position must be the start of a block whose trimmed text is the heading
        // itself.
        EXPECT_EQ(guide->findBlock(h.Position).text().trimmed(), h.Text);
        EXPECT_EQ(guide->findBlock(h.Position).position(), h.Position);
        chapters += h.Level == 2;
    }
    // An unknown text yields a default GuideHeading, so the following Level checks fail instead of
    // crashing.
    const auto find = [&](const char16_t* text) {
        for (const GuideHeading& h : headings)
            if (h.Text == QString::fromUtf16(text))
                return h;
        return GuideHeading{};
    };
    EXPECT_EQ(find(u"Printing").Level, 2);
    EXPECT_EQ(find(u"Taking a character to the table").Level, 3);
    for (const GuideHeading& h : headings)
        EXPECT_FALSE(h.Text.contains(u"four more buttons"_qs)) << "body text is no heading";

    // The list: the title and the chapters at the top, sections under their chapter.
    EXPECT_EQ(view.Contents->topLevelItemCount(), chapters + 1);
    QTreeWidgetItem* foundry = nullptr;
    for (int i = 0; i < view.Contents->topLevelItemCount(); ++i)
        if (view.Contents->topLevelItem(i)->text(0) == u"Foundry VTT")
            foundry = view.Contents->topLevelItem(i);
    ASSERT_TRUE(foundry);
    ASSERT_GT(foundry->childCount(), 0);
    EXPECT_EQ(foundry->child(0)->text(0), u"Taking a character to the table"_qs);

    // Choosing a section must put the cursor at its heading's position and scroll that heading
    // near the top.
    view.Contents->setCurrentItem(foundry->child(0));
    const int at = find(u"Taking a character to the table").Position;
    EXPECT_EQ(view.RichEdit->textCursor().position(), at);
    const QTextBlock block = guide->findBlock(at);
    // The block's layout top minus the scroll value gives its offset inside the viewport. The test
    // accepts -1 to allow for rounding.
    const int top = int(guide->documentLayout()->blockBoundingRect(block).top()) -
                    view.RichEdit->verticalScrollBar()->value();
    EXPECT_GE(top, -1);
    EXPECT_LT(top, view.RichEdit->viewport()->height() / 4) << "the heading near the top";
}

// Ctrl+F goes to the Find box; Enter finds the next match whatever its case and
// goes round the end, Shift+Enter the one before; a text not in the guide says so.
TEST_F(RTFViewTest, CtrlFFindsTextForwardsBackwardsAndRound)
{
    ProgramDir dir;
    TRTFView view;
    ASSERT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    // The window must be active before keys are sent, or Ctrl+F would not move the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.RichEdit->setFocus();
    QTest::keyClick(view.RichEdit, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), view.FindBox);

    const QString plain = view.RichEdit->toPlainText();
    // The expected positions are found independently with a case-insensitive search, while the
    // typed text is in capitals.
    QList<int> matches;
    for (qsizetype i = plain.indexOf(u"golconda"_qs, 0, Qt::CaseInsensitive); i >= 0;
         i = plain.indexOf(u"golconda"_qs, i + 1, Qt::CaseInsensitive))
        matches << int(i);
    ASSERT_GE(matches.size(), 2);

    QTest::keyClicks(view.FindBox, u"GOLCONDA"_qs);
    // Each call presses Return, with any given modifiers, in the Find box and returns where the
    // selection now starts.
    const auto enter = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view.FindBox, Qt::Key_Return, modifiers);
        return view.RichEdit->textCursor().selectionStart();
    };
    EXPECT_EQ(enter(), matches[0]);
    EXPECT_EQ(view.RichEdit->textCursor().selectedText().toLower(), u"golconda"_qs);
    EXPECT_EQ(enter(), matches[1]);
    EXPECT_EQ(enter(Qt::ShiftModifier), matches[0]);
    // Going back from the first match wraps round to the last one.
    EXPECT_EQ(enter(Qt::ShiftModifier), matches.back()) << "round past the start";
    EXPECT_EQ(enter(), matches[0]) << "round past the end";
    EXPECT_TRUE(view.FindStatus->text().isEmpty());

    view.FindBox->clear();
    QTest::keyClicks(view.FindBox, u"qqzzxq"_qs);
    // FindAgain returns false when there is no match and sets the status to "Not found".
    EXPECT_FALSE(view.FindAgain());
    EXPECT_EQ(view.FindStatus->text(), u"Not found"_qs);
    EXPECT_EQ(FindInGuide(*view.RichEdit->document(), u"qqzzxq"_qs, 0, false), -1);
}

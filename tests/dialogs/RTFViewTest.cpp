// The guide viewer: loading on first demand, the missing guide, placement, and a
// box that can be read and scrolled but not changed.
#include "dialogs/RTFView.h"
#include "dialogs/MessageBox.h"
#include "support/ProgramDir.h"
#include "support/TestData.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

const QRect MainAtStart(100, 80, 800, 572);

// Records every message box instead of showing it.
class RTFViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::SetAnswerer(
            [this](const QString& caption, const QString& text, const QStringList&) {
                Messages.append(caption + u" | " + text);
                return 0;
            });
    }
    void TearDown() override { MessageBox::SetAnswerer({}); }

    QStringList Messages;
};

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
    ProgramDir dir;
    TRTFView view;
    ASSERT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    const QString loaded = view.RichEdit->toPlainText();
    view.close();
    ASSERT_FALSE(view.isVisible());

    // Another guide in its place, then none at all: neither is read.
    TestData::WriteFile(dir.File(u"Quillex.rtf"_qs), "{\\rtf1 Another guide}");
    EXPECT_TRUE(view.ShowGuide(dir.Path(), MainAtStart));
    EXPECT_EQ(view.RichEdit->toPlainText(), loaded);
    view.close();
    ASSERT_TRUE(QFile::remove(dir.File(u"Quillex.rtf"_qs)));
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

    EXPECT_FALSE(view.ShowGuide(exeDir, MainAtStart));
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(view.RichEdit->document()->isEmpty());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"Error | Cannot open file")) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(u"Quillex.rtf")) << Messages[0].toStdString();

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
        EXPECT_EQ(view.minimumSize(), view.maximumSize()) << "fixed size";

        // The main window has moved since: the viewer keeps its own place.
        view.close();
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

    QTest::keyClicks(box, u"typed"_qs);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view.RichEdit->toPlainText(), loaded);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.RichEdit->textCursor().selectedText().size(), loaded.size());

    QScrollBar* bar = view.RichEdit->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the guide is longer than the window";
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(bar->value(), bar->maximum() / 2) << "scrolled towards the end";
}

} // namespace

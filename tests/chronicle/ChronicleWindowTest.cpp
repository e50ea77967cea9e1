// The Chronicle tab in the window: a character of the folder opened on the
// sheet by a double click or Enter, asking first about unsaved changes.
#include "files/FilesWindow.h"
#include "panels/ChroniclePanel.h"
#include "support/PageControls.h"

#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

constexpr int AnswerNo = 1;     // the second button of "Save changes?"
constexpr int AnswerCancel = 2; // the third

class ChronicleWindow : public FilesWindow
{
protected:
    // The Chronicle page's panel, there once the page has been shown.
    static TChroniclePanel& Panel(const TMainForm& f)
    {
        return *ControlNamed<TChroniclePanel>(f, "ChroniclePanel");
    }
};

TEST_F(ChronicleWindow, OpeningACharacterAsksAboutUnsavedChangesFirst)
{
    QTemporaryDir folder;
    const QString mara = folder.filePath(u"mara.qvx"_qs);
    TestData::WriteFile(
        mara, TestData::ReadFile(TestData::SourcePath(u"tests/files/cases/current-full.qvx"_qs)));
    TMainForm& f = Start();
    f.ChronicleButtonMouseDown();
    EXPECT_EQ(f.ShownPanel(), ControlNamed(f, "ChroniclePage"));
    Panel(f).OpenFolder(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel(f).Filter.rowCount() == 1; }, 5000));
    QTableView* table = Panel(f).Table;
    table->setCurrentIndex(Panel(f).Filter.index(0, 0));
    Type(f.Name, u"Someone else"_qs);
    Settle();

    // Cancel keeps the sheet as it is.
    Answers = {AnswerCancel};
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_TRUE(Answers.empty());
    EXPECT_NE(f.CurrentFileName, mara);
    EXPECT_EQ(f.Name->text(), u"Someone else"_qs);
    EXPECT_EQ(f.ShownPanel(), ControlNamed(f, "ChroniclePage"));

    // No lets the character of the folder take its place, on the sheet.
    Answers = {AnswerNo};
    const QRect cell = table->visualRect(table->currentIndex());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    EXPECT_TRUE(Answers.empty());
    EXPECT_EQ(f.CurrentFileName, mara);
    EXPECT_TRUE(f.Name->text().startsWith(u"Mara Voss"_qs)) << f.Name->text().toStdString();
    EXPECT_EQ(f.ShownPanel(), f.Sheet);
}

// Tab enters the table and leaves it in one stop, so the buttons under it are
// reached by keys; inside it the arrows move.
TEST_F(ChronicleWindow, TabPassesTheTableAsOneStopToTheButtons)
{
    QTemporaryDir folder;
    const QByteArray mara =
        TestData::ReadFile(TestData::SourcePath(u"tests/files/cases/current-full.qvx"_qs));
    TestData::WriteFile(folder.filePath(u"a.qvx"_qs), mara);
    TestData::WriteFile(folder.filePath(u"b.qvx"_qs), mara);
    TMainForm& f = Start();
    f.ChronicleButtonMouseDown();
    Settle();
    TChroniclePanel& chronicle = Panel(f);
    chronicle.OpenFolder(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return chronicle.Filter.rowCount() == 2; }, 5000));
    // An award, so that its undo is there to reach too.
    chronicle.Table->selectAll();
    chronicle.AwardSelected({QDate(2026, 3, 14), 1, u"Elysium"_qs});
    ASSERT_TRUE(chronicle.UndoAwardButton->isEnabled());
    QTableView* table = chronicle.Table;
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(chronicle.Filter.index(0, 0));
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), table);

    // Round the window once, from the table back to it.
    QList<QWidget*> reached;
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
        if (reached.back() == table)
            break;
    }
    ASSERT_FALSE(reached.isEmpty());
    EXPECT_EQ(reached.front(), chronicle.AwardButton) << "Tab leaves the table at once";
    EXPECT_EQ(reached.back(), table) << "and comes round to it";
    EXPECT_EQ(reached.count(table), 1);
    for (QPushButton* button :
         {chronicle.AwardButton, chronicle.UndoAwardButton, chronicle.RosterButton})
        EXPECT_TRUE(reached.contains(button)) << button->text().toStdString();

    // Shift+Tab from the first button comes back to the table, and the arrows
    // move inside it.
    chronicle.AwardButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chronicle.AwardButton, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), table);
    const int row = table->currentIndex().row();
    QTest::keyClick(table, row == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_NE(table->currentIndex().row(), row);
}

} // namespace

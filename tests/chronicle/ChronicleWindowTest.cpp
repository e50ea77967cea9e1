// The Chronicle tab in the window: a character of the folder opened on the
// sheet by a double click or Enter, asking first about unsaved changes.
#include "files/FilesWindow.h"
#include "sheet/ChroniclePanel.h"

#include <QTableView>
#include <QTemporaryDir>

namespace {

constexpr int AnswerNo = 1;     // the second button of "Save changes?"
constexpr int AnswerCancel = 2; // the third

class ChronicleWindow : public FilesWindow
{
};

TEST_F(ChronicleWindow, OpeningACharacterAsksAboutUnsavedChangesFirst)
{
    QTemporaryDir folder;
    const QString mara = folder.filePath(u"mara.qvx"_qs);
    TestData::WriteFile(
        mara, TestData::ReadFile(TestData::SourcePath(u"tests/files/cases/current-full.qvx"_qs)));
    TMainForm& f = Start();
    f.ChronicleButtonMouseDown();
    EXPECT_EQ(f.ShownPanel(), f.ChronicleTab);
    f.ChronicleView->OpenFolder(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.ChronicleView->Filter.rowCount() == 1; }, 5000));
    QTableView* table = f.ChronicleView->Table;
    table->setCurrentIndex(f.ChronicleView->Filter.index(0, 0));
    Type(f.Name, u"Someone else"_qs);
    Settle();

    // Cancel keeps the sheet as it is.
    Answers = {AnswerCancel};
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_TRUE(Answers.empty());
    EXPECT_NE(f.CurrentFileName, mara);
    EXPECT_EQ(f.Name->text(), u"Someone else"_qs);
    EXPECT_EQ(f.ShownPanel(), f.ChronicleTab);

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

} // namespace

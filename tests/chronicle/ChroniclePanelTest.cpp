// The Chronicle tab on its own: rows arriving as the files are read, the watch
// following files written, changed, removed and renamed, sorting and the
// filter, and the group award with its undo.
#include "panels/ChroniclePanel.h"
#include "ChronicleFixture.h"
#include "chronicle/ChronicleWatch.h"
#include "dialogs/MessageBox.h"
#include "support/FocusedCells.h"
#include "support/TestData.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ChroniclePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Parent.resize(594, 502);
        Panel = std::make_unique<TChroniclePanel>(&Parent, [this] { return F.Data; });
        MessageBox::SetAnswerer([this](const QString&, const QString& text, const QStringList&) {
            Messages << text;
            return 0;
        });
    }
    void TearDown() override { MessageBox::SetAnswerer({}); }

    // The names shown, top to bottom, once the table holds count rows.
    QStringList Shown(int count = -1)
    {
        if (count >= 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return Panel->Filter.rowCount() == count; }, 5000))
                << Panel->Filter.rowCount();
        }
        QStringList names;
        for (int i = 0; i < Panel->Filter.rowCount(); ++i)
            names << Panel->Filter.index(i, ChronicleModel::NameColumn).data().toString();
        return names;
    }

    QString ShownWhen(const std::function<bool()>& done)
    {
        EXPECT_TRUE(QTest::qWaitFor(done, 5000));
        return Shown().join(u',');
    }

    ChronicleFixture F;
    QWidget Parent;
    std::unique_ptr<TChroniclePanel> Panel;
    QStringList Messages;
};

TEST_F(ChroniclePanelTest, TheWatchFollowsTheFolder)
{
    F.WriteRecord(u"a.qvx"_qs, NamedCharacter(u"Anna"_qs, u"Jo"_qs, u"Brujah"_qs));
    F.WriteRecord(u"b.qvx"_qs, NamedCharacter(u"Bela"_qs, u"Al"_qs, u"Gangrel"_qs));
    Panel->OpenFolder(F.Folder());
    EXPECT_EQ(Shown(2), (QStringList{u"Anna"_qs, u"Bela"_qs}));
    EXPECT_TRUE(Panel->ProgressLine->text().endsWith(u": 2 files"_qs))
        << Panel->ProgressLine->text().toStdString();
    const ChronicleRow* bela = Panel->Model.RowOfPath(F.File(u"b.qvx"_qs));
    ASSERT_NE(bela, nullptr);
    const QByteArray belaDigest = bela->Digest;

    // Written by another program: a new file.
    F.WriteRecord(u"c.qvx"_qs, NamedCharacter(u"Cyra"_qs, u"Mo"_qs, u"Toreador"_qs));
    EXPECT_EQ(Shown(3).join(u','), u"Anna,Bela,Cyra"_qs);
    // Changed in place.
    F.WriteRecord(u"a.qvx"_qs, NamedCharacter(u"Anna the Red"_qs, u"Jo"_qs, u"Brujah"_qs));
    EXPECT_EQ(ShownWhen([&] { return Shown().contains(u"Anna the Red"_qs); }),
              u"Anna the Red,Bela,Cyra"_qs);
    // The unchanged file was not read again.
    EXPECT_EQ(Panel->Model.RowOfPath(F.File(u"b.qvx"_qs))->Digest, belaDigest);
    // Removed, and renamed.
    ASSERT_TRUE(QFile::remove(F.File(u"c.qvx"_qs)));
    EXPECT_EQ(Shown(2).join(u','), u"Anna the Red,Bela"_qs);
    ASSERT_TRUE(QFile::rename(F.File(u"b.qvx"_qs), F.File(u"z.qvx"_qs)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Panel->Model.RowOfPath(F.File(u"z.qvx"_qs)) != nullptr &&
                   !Panel->Model.RowOfPath(F.File(u"b.qvx"_qs));
        },
        5000));
    EXPECT_EQ(Shown(2).join(u','), u"Anna the Red,Bela"_qs);
    // A damaged file is listed grey with its reason.
    F.Write(u"d.qvx"_qs, "Quillex98 v1.43\r\nDora\r\n");
    Shown(3);
    const ChronicleRow* damaged = Panel->Model.RowOfPath(F.File(u"d.qvx"_qs));
    ASSERT_NE(damaged, nullptr);
    EXPECT_TRUE(damaged->Reason.startsWith(u"damaged"_qs));
    const QModelIndex grey =
        Panel->Model.index(int(damaged - Panel->Model.Rows().data()), ChronicleModel::NameColumn);
    EXPECT_EQ(grey.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(88, 80, 72));

    // The folder is remembered for the next run.
    TChroniclePanel next(&Parent, [this] { return F.Data; });
    next.OpenRememberedFolder();
    EXPECT_EQ(next.Folder(), F.Folder());
}

// A reader's focus is the keyboard's: the table's current cell says it has the
// focus only while the table has the keyboard. Tab away leaves the chosen rows
// chosen; Tab back returns to the same cell.
TEST_F(ChroniclePanelTest, TheTablesCellHasTheReadersFocusOnlyWithTheKeyboard)
{
    F.WriteRecord(u"1.qvx"_qs, NamedCharacter(u"Anna"_qs, u"Jo"_qs, u"Brujah"_qs));
    F.WriteRecord(u"2.qvx"_qs, NamedCharacter(u"bela"_qs, u"Al"_qs, u"Gangrel"_qs));
    F.WriteRecord(u"3.qvx"_qs, NamedCharacter(u"Cyra"_qs, u"Jo"_qs, u"Toreador"_qs));
    Panel->OpenFolder(F.Folder());
    ASSERT_EQ(Shown(3).size(), 3);
    Parent.show();
    QApplication::setActiveWindow(&Parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Parent));

    const auto focusedCells = [this] { return FocusedCells(Panel->Table); };

    Panel->Table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Panel->Table, Qt::Key_Down);
    ASSERT_TRUE(Panel->Table->hasFocus());
    const QStringList withKeyboard = focusedCells();
    ASSERT_EQ(withKeyboard.size(), 1);
    const QModelIndexList chosen = Panel->Table->selectionModel()->selectedIndexes();

    Panel->FilterBox->setFocus(Qt::BacktabFocusReason);
    ASSERT_FALSE(Panel->Table->hasFocus());
    EXPECT_EQ(focusedCells(), QStringList()) << "the keyboard is in the filter box";
    EXPECT_EQ(Panel->Table->selectionModel()->selectedIndexes(), chosen);

    Panel->Table->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedCells(), withKeyboard) << "back on the same cell";
    EXPECT_EQ(Panel->Table->selectionModel()->selectedIndexes(), chosen);
}

TEST_F(ChroniclePanelTest, SortingAndTheFilter)
{
    CharacterRecord anna = NamedCharacter(u"Anna"_qs, u"Jo"_qs, u"Brujah"_qs);
    anna.Generation = u"12th"_qs;
    CharacterRecord bela = NamedCharacter(u"bela"_qs, u"Al"_qs, u"Gangrel"_qs);
    bela.Generation = u"9th"_qs;
    CharacterRecord cyra = NamedCharacter(u"Cyra"_qs, u"Jo"_qs, u"Toreador"_qs);
    cyra.Generation = u"10th"_qs;
    for (const Trait t : {Trait::Strength, Trait::Charisma, Trait::Manipulation, Trait::Wits})
        RatingOf(cyra, t) = 5;
    F.WriteRecord(u"1.qvx"_qs, anna);
    F.WriteRecord(u"2.qvx"_qs, bela);
    F.WriteRecord(u"3.qvx"_qs, cyra);
    Panel->OpenFolder(F.Folder());
    EXPECT_EQ(Shown(3).join(u','), u"Anna,bela,Cyra"_qs); // by name, ignoring case

    const struct
    {
        int Column;
        Qt::SortOrder Order;
        const char16_t* Names;
    } sorts[] = {
        {ChronicleModel::GenerationColumn, Qt::AscendingOrder, u"bela,Cyra,Anna"}, // 9 before 10
        {ChronicleModel::GenerationColumn, Qt::DescendingOrder, u"Anna,Cyra,bela"},
        {ChronicleModel::ClanColumn, Qt::DescendingOrder, u"Cyra,bela,Anna"},
        {ChronicleModel::NameColumn, Qt::DescendingOrder, u"Cyra,bela,Anna"},
    };
    for (const auto& s : sorts) {
        Panel->Table->sortByColumn(s.Column, s.Order);
        EXPECT_EQ(Shown().join(u',').toStdString(), QString::fromUtf16(s.Names).toStdString())
            << s.Column << " " << s.Order;
    }
    // By the freebies past the budget: the one far over it first, or last.
    Panel->Table->sortByColumn(ChronicleModel::FreebiesColumn, Qt::DescendingOrder);
    EXPECT_EQ(Shown().front(), u"Cyra"_qs);
    Panel->Table->sortByColumn(ChronicleModel::FreebiesColumn, Qt::AscendingOrder);
    EXPECT_EQ(Shown().back(), u"Cyra"_qs);
    Panel->Table->sortByColumn(ChronicleModel::NameColumn, Qt::AscendingOrder);

    const struct
    {
        const char16_t* Text;
        bool OnlyBroken;
        const char16_t* Names;
    } filters[] = {
        {u"", false, u"Anna,bela,Cyra"}, {u"jo", false, u"Anna,Cyra"},
        {u"GANG", false, u"bela"},       {u"", true, u"Cyra"},
        {u"jo", true, u"Cyra"},          {u"al", true, u""},
        {u"nobody", false, u""},
    };
    for (const auto& f : filters) {
        QTest::keyClick(Panel->FilterBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Panel->FilterBox, Qt::Key_Delete);
        QTest::keyClicks(Panel->FilterBox, QString::fromUtf16(f.Text));
        Panel->OnlyBrokenBox->setChecked(f.OnlyBroken);
        EXPECT_EQ(Shown().join(u',').toStdString(), QString::fromUtf16(f.Names).toStdString())
            << QString::fromUtf16(f.Text).toStdString() << f.OnlyBroken;
    }
    // The roster holds the rows shown, in their order.
    Panel->OnlyBrokenBox->setChecked(false);
    Panel->FilterBox->setText(u"jo"_qs);
    Panel->Table->sortByColumn(ChronicleModel::NameColumn, Qt::DescendingOrder);
    ASSERT_TRUE(Panel->SaveRoster(F.File(u"roster.csv"_qs)));
    const QStringList roster =
        QString::fromUtf8(TestData::ReadFile(F.File(u"roster.csv"_qs))).split(u"\r\n"_qs);
    ASSERT_EQ(roster.size(), 4); // the header, two rows, the end
    EXPECT_TRUE(roster[1].startsWith(u"3.qvx,Cyra,"_qs)) << roster[1].toStdString();
    EXPECT_TRUE(roster[2].startsWith(u"1.qvx,Anna,"_qs)) << roster[2].toStdString();
    ASSERT_TRUE(Panel->SaveRoster(F.File(u"roster.md"_qs)));
    EXPECT_TRUE(TestData::ReadFile(F.File(u"roster.md"_qs)).startsWith("# "));
    Panel->Table->sortByColumn(ChronicleModel::NameColumn, Qt::AscendingOrder);

    // The freebies of a character over its budget are red.
    Panel->FilterBox->clear();
    Panel->OnlyBrokenBox->setChecked(false);
    const QModelIndex cyraFreebies = Panel->Filter.index(2, ChronicleModel::FreebiesColumn);
    EXPECT_EQ(cyraFreebies.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(170, 0, 0));
    EXPECT_FALSE(
        Panel->Filter.index(0, ChronicleModel::FreebiesColumn).data(Qt::ForegroundRole).isValid());
}

TEST_F(ChroniclePanelTest, AnAwardToTheSelectedAndItsUndo)
{
    F.CopyCase(u"current-full.qvx"_qs, u"a.qvx"_qs);
    F.CopyCase(u"experience.qvx"_qs, u"b.qvx"_qs);
    F.CopyCase(u"v1.5-future.qvx"_qs, u"c.qvx"_qs);
    F.WriteRecord(u"d.qvx"_qs, NamedCharacter(u"Left out"_qs, u"Jo"_qs, u"Brujah"_qs));
    const QByteArray a = TestData::ReadFile(F.File(u"a.qvx"_qs));
    const QByteArray d = TestData::ReadFile(F.File(u"d.qvx"_qs));
    Panel->OpenFolder(F.Folder());
    Shown(4);
    Panel->Table->sortByColumn(ChronicleModel::FileDateColumn, Qt::AscendingOrder);
    Panel->Table->sortByColumn(ChronicleModel::NameColumn, Qt::AscendingOrder);
    // a, b and c selected; b changed on disk after it was listed.
    for (int i = 0; i < Panel->Filter.rowCount(); ++i) {
        const QString path =
            Panel->Model.Rows()[Panel->Filter.mapToSource(Panel->Filter.index(i, 0)).row()].Path;
        if (!path.endsWith(u"d.qvx"_qs))
            Panel->Table->selectionModel()->select(
                Panel->Filter.index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QByteArray b = TestData::ReadFile(F.File(u"b.qvx"_qs));
    b.replace("The docks", "The dock");
    TestData::WriteFile(F.File(u"b.qvx"_qs), b);
    Panel->AwardSelected({QDate(2026, 3, 14), 2, u"Elysium"_qs});

    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"c.qvx: a newer version"_qs)) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(u"b.qvx: changed on disk since it was listed"_qs));
    EXPECT_TRUE(Messages[0].contains(u"went to 1 of 3"_qs));
    EXPECT_TRUE(TestData::ReadFile(F.File(u"a.qvx"_qs))
                    .endsWith("2026-03-14\r\n2\r\nElysium\r\n0\r\nCreation open\r\n"));
    EXPECT_EQ(TestData::ReadFile(F.File(u"b.qvx"_qs)), b);
    EXPECT_EQ(TestData::ReadFile(F.File(u"d.qvx"_qs)), d);
    // The table follows the file it wrote.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Panel->Model.RowOfPath(F.File(u"a.qvx"_qs))->ExperienceEarned() == 2; },
        5000));

    EXPECT_TRUE(Panel->CanUndoAward());
    Panel->UndoLastAward();
    EXPECT_EQ(TestData::ReadFile(F.File(u"a.qvx"_qs)), a);
    EXPECT_FALSE(Panel->CanUndoAward());
    EXPECT_EQ(Messages.size(), 1);
}

// The line under the table counts in words that agree and says when a filter
// hides rows; a folder moved away says so and takes its rows with it.
TEST_F(ChroniclePanelTest, TheCountAgreesAndAFolderGoneSaysSo)
{
    F.WriteRecord(u"a.qvx"_qs, NamedCharacter(u"Anna"_qs, u"Jo"_qs, u"Brujah"_qs));
    Panel->OpenFolder(F.Folder());
    Shown(1);
    const auto line = [this] { return Panel->ProgressLine->text(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return line().endsWith(u": 1 file"_qs); }, 5000))
        << line().toStdString();
    F.WriteRecord(u"b.qvx"_qs, NamedCharacter(u"Bela"_qs, u"Al"_qs, u"Gangrel"_qs));
    F.WriteRecord(u"c.qvx"_qs, NamedCharacter(u"Cyra"_qs, u"Al"_qs, u"Toreador"_qs));
    Shown(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line().endsWith(u": 3 files"_qs); }, 5000))
        << line().toStdString();
    Panel->FilterBox->setText(u"al"_qs);
    EXPECT_TRUE(line().endsWith(u": 2 of 3 shown"_qs)) << line().toStdString();
    Panel->OnlyBrokenBox->setChecked(true);
    EXPECT_TRUE(line().endsWith(u": 0 of 3 shown"_qs)) << line().toStdString();
    Panel->OnlyBrokenBox->setChecked(false);
    Panel->FilterBox->clear();
    EXPECT_TRUE(line().endsWith(u": 3 files"_qs)) << line().toStdString();

    const QString moved = F.Folder() + u"-moved"_qs;
    ASSERT_TRUE(QDir().rename(F.Folder(), moved));
    const bool emptied = QTest::qWaitFor([&] { return Panel->Model.rowCount() == 0; }, 5000);
    const QString said = line();
    QDir().rename(moved, F.Folder()); // the fixture's to remove
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(said.contains(u"the folder is gone"_qs)) << said.toStdString();
}

// Experience spent past what was earned is red in the table with the amount
// in its tip; the rules a character breaks are said in words, and the
// Willpower left in play has its column.
TEST_F(ChroniclePanelTest, OverspentExperienceAndTheRulesBrokenAreShown)
{
    CharacterRecord spender = NamedCharacter(u"Spender"_qs, u"Jo"_qs, u"Ventrue"_qs);
    spender.Experience.Enabled = true;
    spender.Experience.Awards.append({QDate(2026, 1, 9), 9, u"Elysium"_qs});
    spender.Experience.Log.append({QDate(2026, 1, 10), u"Strength"_qs, 2, 3, 22});
    spender.Play = PlayState{true, 5, 0, 0, 0, 0};
    F.WriteRecord(u"a.qvx"_qs, spender);
    F.WriteRecord(u"b.qvx"_qs, NamedCharacter(u"Thrifty"_qs, u"Al"_qs, u"Gangrel"_qs));
    Panel->OpenFolder(F.Folder());
    ASSERT_EQ(Shown(2), (QStringList{u"Spender"_qs, u"Thrifty"_qs}));
    const auto cell = [this](int row, int column, int role = Qt::DisplayRole) {
        return Panel->Filter.index(row, column).data(role);
    };
    EXPECT_EQ(cell(0, ChronicleModel::ExperienceColumn).toString(), u"9 / -13"_qs);
    EXPECT_EQ(cell(0, ChronicleModel::ExperienceColumn, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(170, 0, 0)); // the over-budget red that reads on the table's grounds
    EXPECT_EQ(cell(0, ChronicleModel::ExperienceColumn, Qt::ToolTipRole).toString(),
              u"Experience overspent by 13"_qs);
    EXPECT_EQ(cell(0, ChronicleModel::RulesBrokenColumn).toString(),
              u"experience overspent by 13"_qs);
    EXPECT_EQ(cell(0, ChronicleModel::WillpowerNowColumn).toInt(), 0);
    EXPECT_FALSE(cell(1, ChronicleModel::ExperienceColumn, Qt::ForegroundRole).isValid());
    EXPECT_EQ(cell(1, ChronicleModel::RulesBrokenColumn).toString(), QString());
    EXPECT_EQ(cell(1, ChronicleModel::WillpowerNowColumn).toInt(),
              Panel->Model.RowOfPath(F.File(u"b.qvx"_qs))->Willpower());
    // The two columns come after the ones the table had.
    EXPECT_GT(ChronicleModel::WillpowerNowColumn, ChronicleModel::FileDateColumn);
    EXPECT_GT(ChronicleModel::RulesBrokenColumn, ChronicleModel::WillpowerNowColumn);
    Panel->OnlyBrokenBox->setChecked(true);
    EXPECT_EQ(Shown(), QStringList{u"Spender"_qs});
}

// An award that leaves a hundred files out names every one of them in a box
// that scrolls, on the screen.
TEST_F(ChroniclePanelTest, ALongAwardSummaryScrollsWithinTheScreen)
{
    for (int i = 0; i < 106; ++i)
        F.Write(QStringLiteral("junk%1.qvx").arg(i, 3, 10, QLatin1Char('0')), "not a character");
    Panel->OpenFolder(F.Folder());
    Shown(106);
    Panel->Table->selectAll();
    MessageBox::SetAnswerer({}); // the real box
    int height = -1;
    int room = -1;
    bool scrolls = false;
    QString listed;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        height = dialog->frameGeometry().height();
        room = dialog->screen()->availableGeometry().height();
        for (const QAbstractScrollArea* area : dialog->findChildren<QAbstractScrollArea*>())
            scrolls = scrolls || area->verticalScrollBar()->maximum() > 0;
        for (const QPlainTextEdit* text : dialog->findChildren<QPlainTextEdit*>())
            listed += text->toPlainText();
        dialog->accept();
    });
    poll.start();
    Panel->AwardSelected({QDate(2026, 3, 14), 1, u"Elysium"_qs});
    poll.stop();
    ASSERT_GT(height, 0) << "no summary shown";
    EXPECT_LE(height, room);
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(listed.contains(u"junk000.qvx: not a character"_qs));
    EXPECT_TRUE(listed.contains(u"junk105.qvx: not a character"_qs));
}

// A window saved the characters between the award and its undo: one kept the
// award, one wrote its own copy without it. The undo says what it did to each
// and keeps what the window wrote.
TEST_F(ChroniclePanelTest, AnUndoAfterAWindowSavedTheFilesSaysWhatBecameOfThem)
{
    F.CopyCase(u"current-full.qvx"_qs, u"a.qvx"_qs);
    F.CopyCase(u"experience.qvx"_qs, u"b.qvx"_qs);
    const QByteArray a = TestData::ReadFile(F.File(u"a.qvx"_qs));
    const QByteArray b = TestData::ReadFile(F.File(u"b.qvx"_qs));
    Panel->OpenFolder(F.Folder());
    Shown(2);
    Panel->Table->selectAll();
    Panel->AwardSelected({QDate(2026, 3, 14), 2, u"Elysium"_qs});
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();

    const auto edited = [](QByteArray bytes) { return bytes.replace("Mara Voss", "Mara Vos"); };
    ASSERT_NE(edited(a), a);
    TestData::WriteFile(F.File(u"a.qvx"_qs), edited(TestData::ReadFile(F.File(u"a.qvx"_qs))));
    const QByteArray bOwnCopy = QByteArray(b).replace("The docks", "The Docks");
    ASSERT_NE(bOwnCopy, b);
    TestData::WriteFile(F.File(u"b.qvx"_qs), bOwnCopy);
    Panel->UndoLastAward();

    ASSERT_EQ(Messages.size(), 1);
    const QString said = Messages[0];
    EXPECT_TRUE(said.contains(u"taken back out of 1 of 2 files"_qs)) << said.toStdString();
    EXPECT_TRUE(said.contains(
        u"a.qvx: changed since the award: the award was taken out, the other changes kept"_qs))
        << said.toStdString();
    EXPECT_TRUE(said.contains(u"b.qvx: changed since the award and left as it is: it no longer "
                              u"holds the award"_qs))
        << said.toStdString();
    EXPECT_EQ(TestData::ReadFile(F.File(u"a.qvx"_qs)), edited(a));
    EXPECT_EQ(TestData::ReadFile(F.File(u"b.qvx"_qs)), bOwnCopy);
}

// The same award given again (the first was cut short, or clicked twice)
// writes nothing and says which files already hold it; nor does an award
// whose note the files cannot hold.
TEST_F(ChroniclePanelTest, AnAwardGivenAgainIsNotWrittenTwice)
{
    F.CopyCase(u"current-full.qvx"_qs, u"a.qvx"_qs);
    Panel->OpenFolder(F.Folder());
    Shown(1);
    Panel->Table->selectAll();
    const ExperienceAward award{QDate(2026, 3, 14), 2, u"Elysium"_qs};
    Panel->AwardSelected(award);
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    const QByteArray once = TestData::ReadFile(F.File(u"a.qvx"_qs));
    // Listed again with the award, as the watch reads it back.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Panel->Model.RowOfPath(F.File(u"a.qvx"_qs))->ExperienceEarned() == 2; },
        5000));
    Panel->Table->selectAll();
    Panel->AwardSelected(award);
    EXPECT_EQ(TestData::ReadFile(F.File(u"a.qvx"_qs)), once);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"a.qvx: already holds this award"_qs))
        << Messages[0].toStdString();
    EXPECT_FALSE(Messages[0].contains(u"left as they were"_qs)) << Messages[0].toStdString();

    // A note the file cannot hold is refused, the letter named.
    Panel->AwardSelected({QDate(2026, 3, 15), 1, u"Elysium \u2192 the docks"_qs});
    EXPECT_EQ(TestData::ReadFile(F.File(u"a.qvx"_qs)), once);
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[1].contains(u"cannot hold \"\u2192\""_qs)) << Messages[1].toStdString();
    EXPECT_FALSE(Panel->CanUndoAward());
}

} // namespace

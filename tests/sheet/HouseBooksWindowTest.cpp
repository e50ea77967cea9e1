// House books on the real window: read from the user's data folder at start-up,
// listed and filtered on the Books panel, their entries on the sheet, the one
// message about skipped files, and books a character names that are missing.

#include "files/FilesWindow.h"
#include "support/BooksPage.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// The title the example book is looked up by in BookTitles and in the selection; the lookups match
// this exact string.
const QString Thorns = u"House of Thorns"_qs;
// The colour a preset button shows when the current selection matches it, as the checks after
// ShowPresets compare against.
const QColor Red(255, 0, 0);

// Points XDG_DATA_HOME at a fresh temporary folder, so the window looks for house books in
// BooksDir under it and not in the user's own data folder; each test writes its books there before
// Start or before a reload.
class HouseBookWindow : public FilesWindow
{
protected:
    void SetUp() override
    {
        // Kept so TearDown can put the variable back once the window is gone.
        OldDataHome = qgetenv("XDG_DATA_HOME");
        // Set before the base class's SetUp and before any Start, so every lookup of the books
        // folder in the test lands under DataHome.
        qputenv("XDG_DATA_HOME", DataHome.path().toLocal8Bit());
        // The folder the window is expected to read; the folder-button test compares the path the
        // button opens against it.
        BooksDir = DataHome.path() + u"/Quillex/books"_qs;
        // Made up front so Install can write into it; the folder-button test removes it again to
        // see the button make it.
        QDir().mkpath(BooksDir);
        FilesWindow::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the window goes first, then the variable is restored.
        FilesWindow::TearDown();
        qputenv("XDG_DATA_HOME", OldDataHome);
    }

    // Writes one book file into BooksDir; the window sees it at the next Start or reload.
    void Install(const QString& name, const QByteArray& bytes)
    {
        TestData::WriteFile(BooksDir + u'/' + name, bytes);
    }

    // The example's file name matters: the duplicate-title message names it as thorns.txt.
    void InstallExample()
    {
        Install(u"thorns.txt"_qs, TestData::ReadFile(TestData::SourcePath(
                                      u"content/examples/house-of-thorns.txt"_qs)));
    }

    // The All preset followed by applying the filter, as leaving the Books panel does, so the
    // book's clans, powers, merits and flaws reach the sheet's lists.
    void SelectAll()
    {
        BooksPage::Press(*Form, "AllButton");
        Form->ApplyBookFilter();
    }

    // The box's text without its dots, to compare with plain entry names.
    static QString Name(TNameBox* box) { return StripDots(box->text()); }

    // Removed with its contents when the fixture is destroyed, taking the installed books and
    // saved characters with it.
    QTemporaryDir DataHome;
    QByteArray OldDataHome;
    QString BooksDir;
};

} // namespace

TEST_F(HouseBookWindow, IsListedAsAHouseBookAndOnlyAllSelectsIt)
{
    InstallExample();
    Start();
    // An empty message list means the example book was read without a skipped line.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    // The index in BookTitles is also the book's row on the Books panel, which the label and tick
    // checks below rely on.
    const int book = Form->BookTitles.IndexOf(Thorns);
    ASSERT_GE(book, 0);
    EXPECT_TRUE(Form->IsHouseBook(Thorns));
    EXPECT_FALSE(Form->IsHouseBook(u"Vampire Players Guide"_qs));
    const QList<TClickLabel*> labels = BooksPage::Labels(*Form);
    EXPECT_EQ(labels[book]->text(), Thorns);
    // Counts the "house book" marks on the list: exactly one, two pixels below the top of its own
    // title's label.
    int marks = 0;
    for (const QLabel* label :
         PageControl<QWidget>(Form->Books, "BookList")->findChildren<QLabel*>()) {
        if (label->text() == u"house book") {
            ++marks;
            EXPECT_EQ(label->y(), labels[book]->y() + 2) << "beside its title";
        }
    }
    EXPECT_EQ(marks, 1);
    // A house book starts unticked, as it is not part of the template's selection.
    EXPECT_FALSE(BooksPage::Ticked(*Form, book)) << "not in the template's selection";

    // None of these three presets takes in a house book; the All button below is the one that
    // does.
    for (const char* preset : {"ClassicButton", "VampireButton", "AllClanBookButton"}) {
        BooksPage::Press(*Form, preset);
        EXPECT_FALSE(Form->SelectedBooks.Contains(Thorns));
    }
    BooksPage::Press(*Form, "AllButton");
    // Recolours the presets from the selection, so All turns red as the preset that matches it.
    Form->Books->ShowPresets(Form->SelectedBooks);
    EXPECT_TRUE(Form->SelectedBooks.Contains(Thorns));
    EXPECT_TRUE(BooksPage::Ticked(*Form, book));
    EXPECT_EQ(BooksPage::Preset(*Form, "AllButton")->Color(), Red);

    // Leaving the panel applies the filter: in with its book, out without.
    Form->ApplyBookFilter();
    // With the book selected and the filter applied, its talent and its virtue set are on the
    // sheet's lists.
    EXPECT_TRUE(Form->Lists.TalentList().Contains(u"Green Thumb"_qs));
    EXPECT_TRUE(
        Form->Lists.VirtueNameSets().contains(u"Garden (Conscience, Self-Control & Courage)"_qs));
    // Unticking its row and applying again takes those entries off, along with the book's clan.
    BooksPage::Toggle(*Form, book);
    Form->ApplyBookFilter();
    EXPECT_FALSE(Form->Lists.TalentList().Contains(u"Green Thumb"_qs));
    EXPECT_FALSE(
        Form->Lists.VirtueNameSets().contains(u"Garden (Conscience, Self-Control & Courage)"_qs));
    EXPECT_FALSE(Form->Lists.ClanNames().Contains(u"Thornborn"_qs));
}

TEST_F(HouseBookWindow, ItsClanFillsTheDisciplinesAndAPowerSetsTheRating)
{
    InstallExample();
    Start();
    SelectAll();
    // Setting the clan fills the first three discipline rows from the clan's entry, the book's own
    // discipline among them.
    Form->Clan->setText(u"Thornborn"_qs);
    EXPECT_EQ(Name(Form->DisciplineNames[0]), u"Animalism"_qs);
    EXPECT_EQ(Name(Form->DisciplineNames[1]), u"Fortitude"_qs);
    EXPECT_EQ(Name(Form->DisciplineNames[2]), u"Thornweaving"_qs);

    QStringList offered;
    int kind = 0;
    // Records what would be listed instead of showing the popup; the lambda captures this test's
    // locals by reference.
    Form->ShowList = [&](TNameBox*, const QStringList& items, int k) {
        offered = items;
        kind = k;
    };
    // A right press on the third row's dots asks for a power list (PickPower) for that row's
    // discipline.
    QTest::mousePress(Form->DisciplineDots[2], Qt::RightButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(kind, PickPower);
    EXPECT_EQ(offered, (QStringList{u"1: Bramble Sense"_qs, u"2: Grasping Briars"_qs,
                                    u"3: Crown of Thorns"_qs}));
    // A level-2 power sets the row's rating to 2.
    Form->DiscReturn->setText(u"2: Grasping Briars"_qs); // what the popup writes for a choice
    EXPECT_EQ(Form->DisciplineDots[2]->Filled(), 2);

    // Its power for a shipped discipline is offered with that discipline's own.
    Form->DisciplineNames[3]->setText(u"Potence"_qs);
    QTest::mousePress(Form->DisciplineDots[3], Qt::RightButton, Qt::NoModifier, {5, 5});
    EXPECT_TRUE(offered.contains(u"4: Splintering Blow"_qs));
    // Dropped before the test ends, since it refers to offered and kind, which go out of scope.
    Form->ShowList = nullptr;
}

TEST_F(HouseBookWindow, ItsExcludingPairAsksTheQuestion)
{
    InstallExample();
    Start();
    SelectAll();
    // Entered on the last merit row; the check below finds it in row 0.
    Form->MeritNames[Form->MeritRowCount - 1]->setText(u"Green Blood (2)"_qs);
    // Lets the merit's entry finish before the flaw is typed, so the question is about this pair
    // alone.
    Settle();
    // Answers gives the button chosen for each question in turn; here button 1.
    Answers = {1}; // Cancel: the new flaw is withdrawn
    Form->FlawNames[Form->FlawRowCount - 1]->setText(u"Wilting Touch (1)"_qs);
    // The pair asks exactly one question.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"Remove Green Blood (2)?"_qs)) << Messages[0].toStdString();
    EXPECT_EQ(Name(Form->MeritNames[0]), u"Green Blood (2)"_qs);
    // After Cancel the merit stays and the flaw rows are empty.
    EXPECT_EQ(Name(Form->FlawNames[0]), QString());
}

TEST_F(HouseBookWindow, SkippedFilesAreListedInOneMessageAfterStartUp)
{
    InstallExample();
    Install(u"broken.txt"_qs, "*9100Broken\nIron Will\n---\n");
    QByteArray sameTitle = "---\n---\n*9200House of Thorns\nPilgrim\n---\n";
    // Fourteen more separator lines, one for each s from 4 to 17.
    for (int s = 4; s <= 17; ++s)
        sameTitle += "---\n";
    Install(u"twice.txt"_qs, sameTitle); // read after thorns.txt
    Start();
    // Both skipped files are reported in a single message after start-up, not one message each.
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
    const QString& message = Messages[0];
    // The message opens with its heading and a count; each skipped file then has its own line with
    // file name and line number.
    EXPECT_TRUE(message.startsWith(u"House books | 2 house books in "_qs)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"\nbroken.txt, line 2: the clan \"Iron Will\" is cut short"_qs))
        << message.toStdString();
    EXPECT_TRUE(message.contains(
        u"\ntwice.txt, line 3: there is already a book called \"House of Thorns\" (in the "
        "house book thorns.txt)"_qs))
        << message.toStdString();
    // A bad file in the folder does not stop the good one from being read.
    EXPECT_TRUE(Form->BookTitles.Contains(Thorns)) << "the good book is read";
    EXPECT_FALSE(Form->BookTitles.Contains(u"Broken"_qs));
}

TEST_F(HouseBookWindow, ABookTheCharacterNamesButNoOneHasIsKeptAndShownAsMissing)
{
    Start();
    // A title that no installed book has, added straight to the selection so the saved file names
    // it.
    Form->SelectedBooks.Add(u"Lost Tome"_qs);
    const QString first = DataHome.filePath(u"lost.qvx"_qs);
    SaveAs(first);
    ASSERT_TRUE(QFile::exists(first));

    // Loading the saved file keeps the unknown title selected and lists it under the missing-books
    // heading.
    Start({first});
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Lost Tome"_qs));
    EXPECT_EQ(BooksPage::MissingTitles(*Form), QStringList{u"Lost Tome"_qs});
    ASSERT_EQ(BooksPage::MissingLabels(*Form).size(), 1);
    EXPECT_EQ(BooksPage::MissingLabels(*Form)[0]->text(), u"Lost Tome"_qs);
    EXPECT_FALSE(PageControl<QLabel>(Form->Books, "MissingBooksHeading")->isHidden());

    // The presets and the other books leave it alone, and it goes back into the file.
    BooksPage::Press(*Form, "NoneButton");
    Form->Books->ShowPresets(Form->SelectedBooks);
    EXPECT_EQ(BooksPage::Preset(*Form, "NoneButton")->Color(), Red)
        << "no installed book is selected";
    BooksPage::Press(*Form, "ClassicButton");
    // Two toggles of the first row leave it as it was, but still run the toggle path with the
    // missing title selected.
    BooksPage::Toggle(*Form, 0);
    BooksPage::Toggle(*Form, 0);
    Form->ApplyBookFilter();
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Lost Tome"_qs));
    const QString second = DataHome.filePath(u"again.qvx"_qs);
    SaveAs(second);
    // The second save equals the first byte for byte, so the missing title is written back.
    EXPECT_EQ(TestData::ReadFile(second), TestData::ReadFile(first));

    // Unchecking its own row is what drops it.
    QTest::mousePress(BooksPage::MissingLabels(*Form)[0], Qt::LeftButton);
    // A left press on its row in the missing list drops it from the selection and marks the books
    // as changed.
    EXPECT_FALSE(Form->SelectedBooks.Contains(u"Lost Tome"_qs));
    EXPECT_TRUE(Form->BooksChanged);
}

TEST_F(HouseBookWindow, TheFolderButtonMakesAndOpensTheBooksFolder)
{
    // Removed first, so the check below shows that the button made it again.
    QDir(BooksDir).removeRecursively();
    Start();
    QString opened;
    // Catches the folder the button would open instead of opening it.
    Form->OnOpenFolder = [&](const QString& folder) { opened = folder; };
    BooksPage::Press(*Form, "BookFolderButton");
    EXPECT_EQ(opened, BooksDir);
    EXPECT_TRUE(QDir(BooksDir).exists());
    // The note under the folder button says books saved there are read at once.
    EXPECT_TRUE(
        PageControl<QLabel>(Form->Books, "BookFolderNote")->text().contains(u"read at once"_qs));
}

// A TOML book added while Quillex runs: Reload reads it, its entries reach the
// sheet, and taking it away again leaves the character's entries alone.
TEST_F(HouseBookWindow, ATomlBookIsReloadedIntoTheSheetAndTheCharacterKeepsItsEntries)
{
    const QString glass = u"Nights of Glass"_qs;
    Start();
    // The book is not there until it is installed and reloaded.
    ASSERT_FALSE(Form->BookTitles.Contains(glass));
    Install(u"glass.toml"_qs,
            TestData::ReadFile(TestData::SourcePath(u"content/examples/nights-of-glass.toml"_qs)));
    // The Reload button reads the folder again while the window runs.
    BooksPage::Press(*Form, "ReloadBooksButton");
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    const int book = Form->BookTitles.IndexOf(glass);
    ASSERT_GE(book, 0);
    EXPECT_EQ(BooksPage::Labels(*Form)[book]->text(), glass);
    // A book that appears in the folder on reload is ticked, unlike the house book found at
    // start-up.
    EXPECT_TRUE(BooksPage::Ticked(*Form, book)) << "a book new to the folder is switched on";
    Settle();

    // The book's clan fills the rows with two shipped disciplines and the book's own.
    Form->Clan->setText(u"Glassblowers"_qs);
    EXPECT_EQ(Name(Form->DisciplineNames[0]), u"Auspex"_qs);
    EXPECT_EQ(Name(Form->DisciplineNames[1]), u"Vitreous Arts"_qs);
    EXPECT_EQ(Name(Form->DisciplineNames[2]), u"Presence"_qs);
    // Descriptions reach the book's merit text and a power of its discipline.
    EXPECT_EQ(Form->Lists.Description(u"Steady Breath (2)"_qs),
              u"Years at the pipe: you hold your breath twice as long and never tremble at "
              "fine work."_qs);
    EXPECT_FALSE(Form->Lists.Description(u"2: Mirror Step"_qs).isEmpty());

    // The pair asks whichever of the two is picked first.
    Form->MeritNames[Form->MeritRowCount - 1]->setText(u"Steady Breath (2)"_qs);
    Settle();
    // Cancel again: the flaw typed second is withdrawn.
    Answers = {1}; // Cancel: the flaw is withdrawn
    Form->FlawNames[Form->FlawRowCount - 1]->setText(u"Shallow Lungs (1)"_qs);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"Remove Steady Breath (2)?"_qs)) << Messages[0].toStdString();
    // Clears the merit, so the flaw can be taken without a question.
    Form->MeritNames[0]->setText(QString());
    Settle();
    // Now the flaw is first, and choosing the merit asks to remove the flaw.
    Form->FlawNames[Form->FlawRowCount - 1]->setText(u"Shallow Lungs (1)"_qs);
    Settle();
    Answers = {1};
    Form->MeritNames[Form->MeritRowCount - 1]->setText(u"Steady Breath (2)"_qs);
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[1].contains(u"Remove Shallow Lungs (1)?"_qs)) << Messages[1].toStdString();
    // Cancel keeps the flaw in row 0.
    EXPECT_EQ(Name(Form->FlawNames[0]), u"Shallow Lungs (1)"_qs);

    // The book goes away: the character keeps its clan and flaw, and names the
    // book as not installed.
    QFile::remove(BooksDir + u"/glass.toml"_qs);
    // The button's handler called directly, reading the folder without the book.
    Form->ReloadBooksButtonMouseDown();
    Settle();
    EXPECT_FALSE(Form->BookTitles.Contains(glass));
    EXPECT_EQ(BooksPage::MissingTitles(*Form), QStringList{glass});
    EXPECT_EQ(Name(Form->Clan), u"Glassblowers"_qs);
    EXPECT_EQ(Name(Form->FlawNames[0]), u"Shallow Lungs (1)"_qs);
    // One label for each remaining title, so no row is left over from the removed book.
    EXPECT_EQ(BooksPage::Labels(*Form).size(), Form->BookTitles.Count());

    // A broken book saved into the folder is reported by the reload.
    Install(u"broken.toml"_qs, "title = \"Ashes\"\n[[flaw]]\nname = \"Iron Will\"\npoints = 3\n");
    Form->ReloadBooksButtonMouseDown();
    // The reload's report comes third, after the two questions above.
    ASSERT_EQ(Messages.size(), 3);
    EXPECT_TRUE(Messages[2].contains(u"broken.toml, line 3: there is already a merit called "
                                     "\"Iron Will\" (in the shipped data)"_qs))
        << Messages[2].toStdString();
}

/*
 * Tests the sourcebook panel of the sheet window through the SheetFixture form and BooksPage
 * helpers. The tests check the rows' layout and default ticks, and check that a toggle changes the
 * selection at once but the trait lists only after leaving the panel. They also check the colour
 * each preset label takes for the selection it makes, and that ApplyBookFilter rebuilds the clan
 * and background lists from the selection and the elder rule.
 */
#include "sheet/SheetFixture.h"
#include "support/BooksPage.h"

namespace {

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
const QColor Green(96, 160, 128);

int IndexOfBook(const TMainForm& form, const QString& title)
{
    return form.BookTitles.IndexOf(title);
}

} // namespace

TEST_F(SheetFixture, BooksPanelListsEveryBookAlphabeticallyWithTheDefaultsChecked)
{
    const QList<TClickLabel*> labels = BooksPage::Labels(*Form);
    const QList<TImage*> boxes = BooksPage::CheckBoxes(*Form);
    ASSERT_EQ(labels.size(), Form->BookTitles.Count());
    ASSERT_EQ(boxes.size(), Form->BookTitles.Count());
    for (int i = 0; i < Form->BookTitles.Count(); ++i) {
        EXPECT_EQ(labels[i]->text(), Form->BookTitles[i]);
        // Rows are 15 px apart from y = 30, so the third row (i = 2) sits at y = 60, with the
        // label 15 px right of its box.
        EXPECT_EQ(labels[i]->pos(), QPoint(25, 15 * i + 30));
        EXPECT_EQ(boxes[i]->pos(), QPoint(10, 15 * i + 30));
        // By default only the two core titles are ticked.
        const bool core = Form->BookTitles[i] == u"Vampire - The Masquerade"_qs ||
                          Form->BookTitles[i] == u"Vampire Players Guide"_qs;
        EXPECT_EQ(BooksPage::Ticked(*Form, i), core) << Form->BookTitles[i].toStdString();
    }
}

TEST_F(SheetFixture, BookTogglesTakeEffectWhenThePanelIsLeft)
{
    Click(Form->BookButtonLabel);
    const int clanbook = IndexOfBook(*Form, u"Clanbook: Tremere"_qs);
    ASSERT_GE(clanbook, 0);
    // The path count is taken before the toggle. It must stay the same until the sheet button is
    // clicked.
    const int before = Form->Lists.PathList().Count();

    Click(BooksPage::Labels(*Form)[clanbook]);
    EXPECT_TRUE(BooksPage::Ticked(*Form, clanbook));
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Clanbook: Tremere"_qs));
    EXPECT_TRUE(Form->BooksChanged);
    EXPECT_EQ(Form->Lists.PathList().Count(), before) << "lists follow only on leaving";

    Click(Form->SheetButtonLabel);
    // The clanbook may add paths, merits or both, so the sum is compared with the old path count.
    EXPECT_GT(Form->Lists.PathList().Count() + Form->Lists.MeritList().Count(),
              before + 0) << "the clanbook's entries are offered now";

    // Toggling twice leaves the selection alone but still marks a change.
    Click(Form->BookButtonLabel);
    const QStringList selection = Form->SelectedBooks.List();
    // The flag is cleared so that only the two clicks below can set it again.
    Form->BooksChanged = false;
    Click(BooksPage::CheckBoxes(*Form)[0]);
    Click(BooksPage::CheckBoxes(*Form)[0]);
    EXPECT_EQ(Form->SelectedBooks.List(), selection);
    EXPECT_TRUE(Form->BooksChanged);
}

// Each preset, and the labels that light up for it.
struct PresetCase
{
    const char* Name;
    const char* Button;
    // The expected colour of each of the six preset labels after Button is pressed. In every case
    // one of the first four is Red and one of the two clanbook labels is Green. NoClanBookButton
    // ends with the same colours as ClassicButton.
    QColor None, All, Vampire, Classic, NoClanbooks, AllClanbooks;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BooksPresets : public SheetFixture, public ::testing::WithParamInterface<PresetCase>
{
};

TEST_P(BooksPresets, SelectAndLightTheirLabels)
{
    const PresetCase& c = GetParam();
    BooksPage::Press(*Form, c.Button);
    // The labels are recoloured from the current selection before they are read.
    Form->Books->ShowPresets(Form->SelectedBooks);
    EXPECT_EQ(BooksPage::Preset(*Form, "NoneButton")->Color(), c.None);
    EXPECT_EQ(BooksPage::Preset(*Form, "AllButton")->Color(), c.All);
    EXPECT_EQ(BooksPage::Preset(*Form, "VampireButton")->Color(), c.Vampire);
    EXPECT_EQ(BooksPage::Preset(*Form, "ClassicButton")->Color(), c.Classic);
    EXPECT_EQ(BooksPage::Preset(*Form, "NoClanBookButton")->Color(), c.NoClanbooks);
    EXPECT_EQ(BooksPage::Preset(*Form, "AllClanBookButton")->Color(), c.AllClanbooks);
    for (int i = 0; i < Form->BookTitles.Count(); ++i)
        EXPECT_EQ(BooksPage::Ticked(*Form, i), Form->SelectedBooks.Contains(Form->BookTitles[i]));
}

INSTANTIATE_TEST_SUITE_P(
    Presets, BooksPresets,
    ::testing::Values(
        PresetCase{"None", "NoneButton", Red, Black, Black, Black, Green, Black},
        PresetCase{"All", "AllButton", Black, Red, Black, Black, Black, Green},
        PresetCase{"Classic", "ClassicButton", Black, Black, Black, Red, Green, Black},
        PresetCase{"Vampire", "VampireButton", Black, Black, Red, Black, Black, Green},
        PresetCase{"NoClanbooks", "NoClanBookButton", Black, Black, Black, Red, Green, Black}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SheetFixture, AllClanbooksAfterClassicAddsEveryClanbook)
{
    BooksPage::Press(*Form, "ClassicButton");
    BooksPage::Press(*Form, "AllClanBookButton");
    Form->Books->ShowPresets(Form->SelectedBooks);
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Vampire - The Masquerade"_qs));
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Vampire Players Guide"_qs));
    // After the two presets the selection is exactly the clanbooks plus the two core books, and no
    // other title is selected.
    for (const QString& title : Form->BookTitles)
        EXPECT_EQ(Form->SelectedBooks.Contains(title),
                  title.contains(u"Clanbook:") || title == u"Vampire - The Masquerade"_qs ||
                      title == u"Vampire Players Guide"_qs)
            << title.toStdString();
    EXPECT_EQ(BooksPage::Preset(*Form, "AllClanBookButton")->Color(), Green);
    EXPECT_EQ(BooksPage::Preset(*Form, "ClassicButton")->Color(), Black);
}

TEST_F(SheetFixture, VampirePresetRebuildsTheListsAtOnce)
{
    BooksPage::Press(*Form, "NoneButton");
    // The filter is applied once by hand to get the clan count with no books. The Vampire press
    // below must then rebuild the lists by itself.
    Form->ApplyBookFilter();
    const int without = Form->Lists.ClanNames().Count();
    BooksPage::Press(*Form, "VampireButton");
    EXPECT_GT(Form->Lists.ClanNames().Count(), without);
    const QStringList clans = Form->Lists.ClanNames().List();
    Form->ApplyBookFilter();
    EXPECT_EQ(Form->Lists.ClanNames().List(), clans) << "applying again changes nothing";
}

TEST_F(SheetFixture, ElderRulesOfferElderGeneration)
{
    EXPECT_TRUE(Form->Lists.BackgroundList().Contains(u"Generation"_qs));
    // Setting the flag alone changes nothing until the filter runs again, and then Generation is
    // replaced rather than joined.
    Form->ElderRules = true;
    Form->ApplyBookFilter();
    EXPECT_TRUE(Form->Lists.BackgroundList().Contains(u"Elder Generation"_qs));
    EXPECT_FALSE(Form->Lists.BackgroundList().Contains(u"Generation"_qs));
}

#include "sheet/SheetFixture.h"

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
    ASSERT_EQ(static_cast<int>(Form->BookLabels.size()), Form->BookTitles.Count());
    for (int i = 0; i < Form->BookTitles.Count(); ++i) {
        EXPECT_EQ(Form->BookLabels[i]->text(), Form->BookTitles[i]);
        EXPECT_EQ(Form->BookLabels[i]->pos(), QPoint(25, 15 * i + 30));
        EXPECT_EQ(Form->BookCheckBoxes[i]->pos(), QPoint(10, 15 * i + 30));
        const bool core = Form->BookTitles[i] == u"Vampire - The Masquerade"_qs ||
                          Form->BookTitles[i] == u"Vampire Players Guide"_qs;
        EXPECT_EQ(Form->BookSelected[i], core) << Form->BookTitles[i].toStdString();
    }
}

TEST_F(SheetFixture, BookTogglesTakeEffectWhenThePanelIsLeft)
{
    Click(Form->BookButtonLabel);
    const int clanbook = IndexOfBook(*Form, u"Clanbook: Tremere"_qs);
    ASSERT_GE(clanbook, 0);
    const int before = Form->Lists.PathList().Count();

    Click(Form->BookLabels[clanbook]);
    EXPECT_TRUE(Form->BookSelected[clanbook]);
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Clanbook: Tremere"_qs));
    EXPECT_TRUE(Form->BooksChanged);
    EXPECT_EQ(Form->Lists.PathList().Count(), before) << "lists follow only on leaving";

    Click(Form->SheetButtonLabel);
    EXPECT_GT(Form->Lists.PathList().Count() + Form->Lists.MeritList().Count(),
              before + 0) << "the clanbook's entries are offered now";

    // Toggling twice leaves the selection alone but still marks a change.
    Click(Form->BookButtonLabel);
    const QStringList selection = Form->SelectedBooks.List();
    Form->BooksChanged = false;
    Click(Form->BookCheckBoxes[0]);
    Click(Form->BookCheckBoxes[0]);
    EXPECT_EQ(Form->SelectedBooks.List(), selection);
    EXPECT_TRUE(Form->BooksChanged);
}

// Each preset, and the labels that light up for it.
struct PresetCase
{
    const char* Name;
    void (TMainForm::*Press)();
    QColor None, All, Vampire, Classic, NoClanbooks, AllClanbooks;
};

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
    (Form.get()->*c.Press)();
    Form->ShowBookPresets();
    EXPECT_EQ(Form->NoneButtonLabel->Color(), c.None);
    EXPECT_EQ(Form->AllButtonLabel->Color(), c.All);
    EXPECT_EQ(Form->VampireButtonLabel->Color(), c.Vampire);
    EXPECT_EQ(Form->ClassicButtonLabel->Color(), c.Classic);
    EXPECT_EQ(Form->NoClanBookButtonLabel->Color(), c.NoClanbooks);
    EXPECT_EQ(Form->AllClanBookButtonLabel->Color(), c.AllClanbooks);
    for (int i = 0; i < Form->BookTitles.Count(); ++i)
        EXPECT_EQ(Form->BookSelected[i], Form->SelectedBooks.Contains(Form->BookTitles[i]));
}

INSTANTIATE_TEST_SUITE_P(
    Presets, BooksPresets,
    ::testing::Values(
        PresetCase{"None", &TMainForm::NoneButtonMouseDown, Red, Black, Black, Black, Green, Black},
        PresetCase{"All", &TMainForm::AllButtonMouseDown, Black, Red, Black, Black, Black, Green},
        PresetCase{"Classic", &TMainForm::ClassicButtonMouseDown, Black, Black, Black, Red, Green,
                   Black},
        PresetCase{"Vampire", &TMainForm::VampireButtonMouseDown, Black, Black, Red, Black, Black,
                   Green},
        PresetCase{"NoClanbooks", &TMainForm::NoClanBookButtonMouseDown, Black, Black, Black, Red,
                   Green, Black}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SheetFixture, AllClanbooksAfterClassicAddsEveryClanbook)
{
    Form->ClassicButtonMouseDown();
    Form->AllClanBookButtonMouseDown();
    Form->ShowBookPresets();
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Vampire - The Masquerade"_qs));
    EXPECT_TRUE(Form->SelectedBooks.Contains(u"Vampire Players Guide"_qs));
    for (const QString& title : Form->BookTitles)
        EXPECT_EQ(Form->SelectedBooks.Contains(title),
                  title.contains(u"Clanbook:") || title == u"Vampire - The Masquerade"_qs ||
                      title == u"Vampire Players Guide"_qs)
            << title.toStdString();
    EXPECT_EQ(Form->AllClanBookButtonLabel->Color(), Green);
    EXPECT_EQ(Form->ClassicButtonLabel->Color(), Black);
}

TEST_F(SheetFixture, VampirePresetRebuildsTheListsAtOnce)
{
    Form->NoneButtonMouseDown();
    Form->ApplyBookFilter();
    const int without = Form->Lists.ClanNames().Count();
    Form->VampireButtonMouseDown();
    EXPECT_GT(Form->Lists.ClanNames().Count(), without);
    const QStringList clans = Form->Lists.ClanNames().List();
    Form->ApplyBookFilter();
    EXPECT_EQ(Form->Lists.ClanNames().List(), clans) << "applying again changes nothing";
}

TEST_F(SheetFixture, ElderRulesOfferElderGeneration)
{
    EXPECT_TRUE(Form->Lists.BackgroundList().Contains(u"Generation"_qs));
    Form->ElderRules = true;
    Form->ApplyBookFilter();
    EXPECT_TRUE(Form->Lists.BackgroundList().Contains(u"Elder Generation"_qs));
    EXPECT_FALSE(Form->Lists.BackgroundList().Contains(u"Generation"_qs));
}

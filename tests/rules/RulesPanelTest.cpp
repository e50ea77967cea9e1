// The Rules panel on the real window: presets and their highlight, the switches,
// the numbers and the two right-press lists.

#include "RulesWindowFixture.h"

#include "controls/PriorityBox.h"
#include "skin/Skin.h"

#include <QLabel>

namespace {

// A caption counts as highlighted ("red") when its colour equals the skin's active colour.
bool Red(TClickLabel* label)
{
    return label->Color() == Skin::Active;
}

// Compares by cacheKey, which implicitly shared copies of one QImage have in common. A picture
// therefore counts as ticked only when it holds the very image taken from a ticked switch, not
// merely one that looks alike.
bool Ticked(TImage* image, const QImage& checked)
{
    return image->Picture().cacheKey() == checked.cacheKey();
}

} // namespace

// Each test starts with the Rules panel opened by its button press, and with the window's list
// hook replaced by a recorder.
class RulesPanel : public RulesWindow
{
protected:
    void SetUp() override
    {
        RulesWindow::SetUp();
        // No list is shown. Only the most recent request is kept, and the recorded values stay at
        // their defaults until some press asks for a list.
        Form->ShowList = [this](TNameBox* target, const QStringList& items, int kind) {
            ListTarget = target;
            ListItems = items;
            ListKind = kind;
        };
        Form->RulesButtonMouseDown();
    }

    TNameBox* ListTarget = nullptr;
    QStringList ListItems;
    int ListKind = 0;
};

TEST_F(RulesPanel, PresetsFillThePanelAndTheMatchingOneTurnsRed)
{
    EXPECT_TRUE(Red(Form->CamarillaButtonLabel)) << "the panel starts with the Camarilla texts";
    EXPECT_FALSE(Red(Form->SabbatButtonLabel));
    EXPECT_FALSE(Red(Form->ElderButtonLabel));

    // Elder: new starting generation, elder rules on, the Elder caption red.
    Click(Form->ElderButtonLabel);
    // These flags are set by the click itself, before any pass runs. The captions, texts and
    // tallies below need Settle first.
    EXPECT_TRUE(Form->StartingGenerationChanged);
    EXPECT_TRUE(Form->ElderRules);
    Settle();
    EXPECT_TRUE(Red(Form->ElderButtonLabel));
    EXPECT_FALSE(Red(Form->CamarillaButtonLabel));
    // After the Elder preset the first attribute value is 10, so the Physical tally reads (0/10),
    // and the freebie budget becomes 20.
    EXPECT_EQ(Form->Generation->text(), u"10th"_qs);
    EXPECT_TRUE(Form->ElderDiscPanel->isVisible());
    EXPECT_EQ(Form->AttributePriorities->CategoryOne(), 10);
    EXPECT_EQ(Form->PhysLabel->text(), u"(0/10)"_qs);
    EXPECT_EQ(Form->FreebieTally->text(), u"0/20"_qs);

    // Sabbat: the virtue names and the Humanity limit change, the elder rules go.
    Click(Form->SabbatButton);
    Settle();
    EXPECT_TRUE(Red(Form->SabbatButtonLabel));
    EXPECT_FALSE(Red(Form->ElderButtonLabel));
    EXPECT_FALSE(Form->ElderDiscPanel->isVisible());
    // Only the start of the label is compared, up to the virtue name's period, because the label
    // goes on after the name.
    EXPECT_EQ(Form->Virtue1->text().left(12), u"Callousness."_qs);
    EXPECT_EQ(Form->Virtue3->text().left(7), u"Morale."_qs);
    // The Sabbat preset sets the Humanity limit to 5 and the generation back to 13th.
    EXPECT_EQ(Form->MaxHumanityRating, 5);
    EXPECT_EQ(Form->Generation->text(), u"13th"_qs);
    // 10/7/5 back to 7/5/3: each category keeps its priority although the new
    // first value is the old second one.
    EXPECT_EQ(Form->AttributePriorities->CategoryOne(), 7);
    EXPECT_EQ(Form->AttributePriorities->CategoryTwo(), 5);
    EXPECT_EQ(Form->AttributePriorities->CategoryThree(), 3);

    // Camarilla with the elder rules switched on by hand still highlights Camarilla.
    Click(Form->CamarillaButton);
    Click(Form->ElderLabel);
    Settle();
    EXPECT_TRUE(Red(Form->CamarillaButtonLabel));
    EXPECT_FALSE(Red(Form->ElderButtonLabel));
}

TEST_F(RulesPanel, APresetThatChangesNoTextFiresNoChangeButStillRecalculates)
{
    int changes = 0;
    // Each of the three boxes gets a counting OnChange hook in place of its own, so any change
    // fired by the preset is counted.
    for (TNameBox* box : {Form->AttPriEdit, Form->StartingGenerationEdit, Form->FreebiesEdit})
        box->OnChange = [&changes](TNameBox*) { ++changes; };
    // The panel already shows the Camarilla texts, so the preset writes the same texts again. That
    // fires no change, yet it still marks the rules as changed.
    Click(Form->CamarillaButtonLabel);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Form->StartingGenerationChanged);
    EXPECT_TRUE(Form->RulesChanged);
}

TEST_F(RulesPanel, NumbersAreReadAtTheNextPassAndBadTextsFallBackSilently)
{
    // Worked values: "x" has no number and gives the fallback 7. " 0x10" is read as hex 16. "$1E"
    // is read as hex 30. "5a" gives a limit of 999. "-2" is taken as it stands.
    Form->AttPriEdit->setText(u"x"_qs);
    Form->AbPriEdit->setText(u" 0x10"_qs);
    Form->FreebiesEdit->setText(u"$1E"_qs);
    Form->MaxHumanityEdit->setText(u"5a"_qs);
    Form->VirtueEdit->setText(u"-2"_qs);
    // Editing a box only marks the rules as changed. The new numbers take effect at the next
    // RecalculateSheet.
    EXPECT_TRUE(Form->RulesChanged);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->AttributePriorities->ValueFirst(), 7) << "a letter gives the fallback";
    EXPECT_EQ(Form->AttPriEdit->text(), u"x"_qs) << "and the box keeps it";
    // The box texts no longer match the Camarilla preset, so its caption loses the highlight.
    EXPECT_FALSE(Red(Form->CamarillaButtonLabel));
    EXPECT_EQ(Form->AbilityPriorities->ValueFirst(), 16);
    EXPECT_EQ(Form->AbilityPriorities->CategoryOne(), 16) << "the talents keep their priority";
    EXPECT_EQ(Form->TalentTallyLabel->text(), u"(0/16)"_qs);
    EXPECT_EQ(Form->FreebieTally->text(), u"0/30"_qs);
    EXPECT_EQ(Form->MaxHumanityRating, 999);
    EXPECT_EQ(Form->VirtueTallyLabel->text(), u"(0/-2)"_qs);
    // A negative virtue budget still leaves the virtues' dots free, with no freebies charged.
    EXPECT_EQ(Form->Conscience->Freebies(), 0) << "the free dots stay free";
    EXPECT_EQ(Form->Courage->Freebies(), 0);
}

TEST_F(RulesPanel, SwitchesToggleOnPictureOrCaptionAndShowAfterThePass)
{
    // The pictures are compared with the window's own; find them on a switch.
    Settle();
    // After Settle the Humanity switch is on and the elder switch is off. Their pictures serve as
    // the reference images, and the assertion checks that the two differ.
    const QImage on = Form->HumanityDependentCheckBox->Picture();
    const QImage off = Form->ElderCheckBox->Picture();
    ASSERT_NE(on.cacheKey(), off.cacheKey());

    // Press is the widget that gets clicked, either the picture or the caption. Setting reads the
    // flag. Picture is the image that must show the flag's state.
    struct Case
    {
        const char* What;
        QWidget* Press;
        std::function<bool()> Setting;
        TImage* Picture;
    };
    const std::vector<Case> cases = {
        {"humanity by picture", Form->HumanityDependentCheckBox,
         [&] { return Form->HumanityDependent; }, Form->HumanityDependentCheckBox},
        {"willpower by caption", Form->WillpowerDependentLabel,
         [&] { return Form->WillpowerDependent; }, Form->WillpowerDependentCheckBox},
        {"elder by caption", Form->ElderLabel, [&] { return Form->ElderRules; },
         Form->ElderCheckBox},
        {"golconda by picture", Form->GolcondaCheckBox, [&] { return Form->GolcondaEnabled; },
         Form->GolcondaCheckBox},
    };
    for (const Case& c : cases) {
        const bool before = c.Setting();
        EXPECT_EQ(Ticked(c.Picture, on), before) << c.What;
        // A right press is used on purpose, to show that any mouse button toggles the switch.
        QTest::mousePress(c.Press, Qt::RightButton, Qt::NoModifier, {3, 3});
        EXPECT_EQ(c.Setting(), !before) << c.What << ": any button toggles";
        EXPECT_TRUE(Form->RulesChanged);
        // The picture follows the flag only at the next pass, so Ticked is checked after
        // RecalculateSheet.
        Form->RecalculateSheet();
        EXPECT_EQ(Ticked(c.Picture, on), !before) << c.What;
    }
    // The loop turned the Golconda and elder switches on, so both of their panels are expected to
    // show.
    EXPECT_TRUE(Form->GolcondaPanel->isVisible());
    EXPECT_TRUE(Form->ElderDiscPanel->isVisible());

    // The radio groups: exactly one picture of each group ticked.
    Click(Form->NormalCost);
    Form->RecalculateSheet();
    EXPECT_EQ(Form->SecondaryCostFactor, 1.0f);
    EXPECT_TRUE(Ticked(Form->NormalCostCheckBox, on));
    EXPECT_FALSE(Ticked(Form->HalfCostCheckBox, on));
    // A Golconda choice changes the dot limits at once, before any pass. Choice 1 gives
    // disciplines 10 dots and Strength 5; choice 2 raises Strength to 10.
    Click(Form->GolcondaChoiceLabels[1]);
    EXPECT_EQ(Form->DisciplineDots[0]->MaxDots(), 10) << "the limits change at once";
    EXPECT_EQ(Form->Strength->MaxDots(), 5);
    Form->RecalculateSheet();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Ticked(Form->GolcondaChoices[i], on), i == 1);
    Click(Form->GolcondaChoices[2]);
    EXPECT_EQ(Form->Strength->MaxDots(), 10);
}

TEST_F(RulesPanel, RightPressesOpenTheHumanityLimitsAndTheVirtueSets)
{
    // The list hook records nothing for a left press, so ListTarget must still be null.
    QTest::mousePress(Form->MaxHumanityEdit, Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(ListTarget, nullptr) << "a left press only places the caret";

    QTest::mousePress(Form->MaxHumanityEdit, Qt::RightButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(ListTarget, Form->MaxHumanityEdit);
    EXPECT_EQ(ListItems, (QStringList{u"5"_qs, u"Unlimited"_qs}));
    // The kind numbers are compared exactly as the window passes them.
    EXPECT_EQ(ListKind, 13);

    QTest::mousePress(Form->VirtueNamesEdit, Qt::RightButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(ListTarget, Form->VirtueNamesEdit);
    EXPECT_EQ(ListItems, Form->Lists.VirtueNameSets());
    EXPECT_EQ(ListKind, 9);

    // A choice arrives as the box's new text.
    Form->RulesChanged = false;
    Form->MaxHumanityEdit->setText(u"5"_qs);
    EXPECT_TRUE(Form->RulesChanged);
}

TEST_F(RulesPanel, EachCategoryKeepsAPriorityOfItsOwnWhenTwoValuesMeet)
{
    using Triple = std::array<int, 3>;
    struct Step
    {
        const char16_t* First;
        const char16_t* Second;
        const char16_t* Third;
        // The three category values that both choosers must show after the step.
        Triple Categories; // of both choosers
    };
    struct Case
    {
        const char* Name;
        std::vector<Step> Steps; // each case ends on 7/5/3 again
    };
    // Trace of the first case: from 7/5/3, typing 5/5/3 gives categories 5,5,3. Typing 8/5/3 then
    // gives 8,5,3, because the category that was primary stays primary even though two categories
    // held 5.
    const Case cases[] = {
        {"the primary typed down to the secondary and back",
         {{u"5", u"5", u"3", {5, 5, 3}},
          {u"8", u"5", u"3", {8, 5, 3}},
          {u"7", u"5", u"3", {7, 5, 3}}}},
        {"the tertiary typed up to the secondary and back",
         {{u"7", u"5", u"5", {7, 5, 5}}, {u"7", u"5", u"3", {7, 5, 3}}}},
        {"all three equal and apart again",
         {{u"4", u"4", u"4", {4, 4, 4}}, {u"7", u"5", u"3", {7, 5, 3}}}},
        {"values that trade places",
         {{u"3", u"5", u"7", {3, 5, 7}}, {u"7", u"5", u"3", {7, 5, 3}}}},
        {"a new value equal to another old one",
         {{u"10", u"7", u"5", {10, 7, 5}}, {u"7", u"5", u"3", {7, 5, 3}}}},
    };
    auto categories = [](const TPriorityBox* box) {
        return Triple{box->CategoryOne(), box->CategoryTwo(), box->CategoryThree()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const Step& s : c.Steps) {
            // Both choosers get the same texts in each step. Every case ends on 7/5/3, so the next
            // case starts from the usual values.
            Form->AttPriEdit->setText(QString::fromUtf16(s.First));
            Form->AttSecEdit->setText(QString::fromUtf16(s.Second));
            Form->AttTerEdit->setText(QString::fromUtf16(s.Third));
            Form->AbPriEdit->setText(QString::fromUtf16(s.First));
            Form->AbSecEdit->setText(QString::fromUtf16(s.Second));
            Form->AbTerEdit->setText(QString::fromUtf16(s.Third));
            Form->RecalculateSheet();
            EXPECT_EQ(categories(Form->AttributePriorities), s.Categories)
                << QString::fromUtf16(s.First).toStdString() << "/"
                << QString::fromUtf16(s.Second).toStdString() << "/"
                << QString::fromUtf16(s.Third).toStdString();
            EXPECT_EQ(categories(Form->AbilityPriorities), s.Categories);
        }
    }

    // A category that was not primary stays where it was through the meeting.
    QTest::mouseClick(Form->AttributePriorities, Qt::LeftButton, Qt::NoModifier, {35, 11});
    ASSERT_EQ(categories(Form->AttributePriorities), (Triple{5, 7, 3}));
    // Trace: the values are 7/5/3 with categories 5/7/3. Typing 5 gives values 5/5/3, where
    // categories one and two meet at 5. Typing 9 then makes category two, the primary, follow to
    // 9, while category one stays at 5.
    for (const char16_t* first : {u"5", u"9"}) {
        Form->AttPriEdit->setText(QString::fromUtf16(first));
        Form->RecalculateSheet();
    }
    EXPECT_EQ(categories(Form->AttributePriorities), (Triple{5, 9, 3}));
}

// Every switch and box of the page stands under the heading of its own kind:
// the nearest heading above it in its column is the one named.
TEST_F(RulesPanel, EachPartStandsUnderItsOwnHeading)
{
    // Only labels whose text is exactly one of these strings count as headings.
    const QStringList headings = {u"Attribute points:"_qs,
                                  u"Ability points:"_qs,
                                  u"Advantages:"_qs,
                                  u"Virtues:"_qs,
                                  u"Limits:"_qs,
                                  u"Finishing touches:"_qs,
                                  u"Secondary abilities"_qs,
                                  u"Beyond the generation"_qs,
                                  u"Dependencies"_qs,
                                  u"Elders"_qs,
                                  u"Touches:"_qs};
    QList<const QLabel*> found;
    // Only direct children of the Rules page are searched, so a label inside a nested panel is
    // never taken as a heading.
    for (const QLabel* label : Form->Rules->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (headings.contains(label->text()))
            found << label;
    // The nearest heading above a part, in the same column (left of the rule at
    // x 184, or right of it).
    const auto headingOver = [&](const QWidget* part) {
        // The part's rectangle is mapped into Rules coordinates, because a part may sit inside a
        // nested panel while the headings are measured on the page itself.
        const QRect box(part->mapTo(Form->Rules, QPoint(0, 0)), part->size());
        const bool left = box.left() < 184;
        const QLabel* nearest = nullptr;
        for (const QLabel* h : found) {
            // Headings in the other column are skipped, and so are headings whose bottom lies
            // below the part's top. Of the rest, the lowest one wins.
            if ((h->x() < 184) != left || h->geometry().bottom() > box.top())
                continue;
            if (!nearest || h->y() > nearest->y())
                nearest = h;
        }
        // An empty text means no heading stands above the part in its column.
        return nearest ? nearest->text() : QString();
    };
    const std::pair<const QWidget*, const char16_t*> cases[] = {
        {Form->HalfCostCheckBox, u"Secondary abilities"},
        {Form->NormalCostCheckBox, u"Secondary abilities"},
        {Form->GolcondaCheckBox, u"Beyond the generation"},
        {Form->GolcondaLabel, u"Beyond the generation"},
        {Form->HumanityDependentCheckBox, u"Dependencies"},
        {Form->WillpowerDependentCheckBox, u"Dependencies"},
        {Form->ElderCheckBox, u"Elders"},
        {Form->FreebiesEdit, u"Finishing touches:"},
        {Form->MaxPrimaryEdit, u"Limits:"},
        {Form->VirtueNamesEdit, u"Virtues:"},
        {Form->AttPriEdit, u"Attribute points:"},
    };
    for (const auto& [part, heading] : cases)
        EXPECT_EQ(headingOver(part), QString::fromUtf16(heading))
            << part->objectName().toStdString() << " " << part->y();

    // The switches' panels open below their switch and above the next heading.
    Click(Form->GolcondaLabel);
    Click(Form->ElderLabel);
    Settle();
    for (const QWidget* panel : {Form->GolcondaPanel, Form->ElderDiscPanel}) {
        ASSERT_TRUE(panel->isVisible());
        for (const QLabel* h : found)
            EXPECT_FALSE(panel->geometry().intersects(h->geometry())) << h->text().toStdString();
        EXPECT_LE(panel->geometry().bottom(), Form->Rules->height());
    }
}

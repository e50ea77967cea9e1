// The Rules panel: its boxes and switches, the presets and the two right-press
// lists. Its handlers only note that a rule changed; the recalculation pass reads
// the panel.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/VampireDots.h"
#include "platform/Resources.h"
#include "window/SheetRules.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QLabel>

using namespace SheetFonts;

using Skin::Label;

// Returns the fifteen rule boxes in one fixed order. CurrentRuleTexts, ApplyPreset and
// BuildRulesPanel pair entry i with the RuleTexts member that RuleBoxOrder[i] points to, so this
// order and RuleBoxOrder must agree entry for entry. If two entries swapped, each box would show
// and report the other field's text.
std::array<TNameBox*, 15> RuleBoxes(const TMainForm& f)
{
    return {f.AttPriEdit,       f.AttSecEdit,
            f.AttTerEdit,       f.AbPriEdit,
            f.AbSecEdit,        f.AbTerEdit,
            f.DisciplineEdit,   f.BackgroundEdit,
            f.VirtueEdit,       f.StartingGenerationEdit,
            f.VirtueNamesEdit,  f.MaxPrimaryEdit,
            f.MaxSecondaryEdit, f.MaxHumanityEdit,
            f.FreebiesEdit};
}

// Builds a RuleTexts from what the boxes show now. Each box's text goes through the member pointer
// at the same index of RuleBoxOrder, so no field is named here.
RuleTexts CurrentRuleTexts(const TMainForm& form)
{
    RuleTexts texts;
    const auto boxes = RuleBoxes(form);
    for (size_t i = 0; i < boxes.size(); ++i)
        texts.*RuleBoxOrder[i] = boxes[i]->text();
    return texts;
}

// Reads no box texts. It copies the three values of each priority box, plus the form's numeric
// fields and switches, into one RuleSettings snapshot.
RuleSettings CurrentRuleSettings(const TMainForm& f)
{
    RuleSettings s;
    // First, second, third: the same order in which StorePriorities writes them back.
    s.AttributePriorities = {f.AttributePriorities->ValueFirst(),
                             f.AttributePriorities->ValueSecond(),
                             f.AttributePriorities->ValueThird()};
    s.AbilityPriorities = {f.AbilityPriorities->ValueFirst(), f.AbilityPriorities->ValueSecond(),
                           f.AbilityPriorities->ValueThird()};
    s.DisciplinePoints = f.DisciplinePoints;
    s.BackgroundPoints = f.BackgroundPoints;
    s.VirtueDots = f.VirtueDots;
    s.MaxAbilityRating = f.MaxAbilityRating;
    s.MaxSecAbilityRating = f.MaxSecAbilityRating;
    s.MaxHumanityRating = f.MaxHumanityRating;
    s.FreebiePoints = f.FreebiePoints;
    s.StartingGeneration = f.StartingGeneration;
    s.SecondaryCostFactor = f.SecondaryCostFactor;
    s.GolcondaEnabled = f.GolcondaEnabled;
    s.GolcondaChoice = f.GolcondaChoice;
    s.HumanityDependent = f.HumanityDependent;
    s.WillpowerDependent = f.WillpowerDependent;
    s.ElderRules = f.ElderRules;
    s.ElysiumDisciplines = f.ElysiumDisciplines;
    s.DirtySecretsDisciplines = f.DirtySecretsDisciplines;
    return s;
}

namespace {

// The setters carry each category along to the new points of the row it stands
// on, so a value typed equal to another and apart again leaves every category
// where it was.
void StorePriorities(TPriorityBox& box, const PriorityValues& values)
{
    box.SetValueFirst(values.ValueFirst);
    box.SetValueSecond(values.ValueSecond);
    box.SetValueThird(values.ValueThird);
}

} // namespace

// Writes back only the priorities and the numeric fields. SecondaryCostFactor, the Golconda
// fields, the two dependency switches and the three elder switches keep whatever the form already
// holds.
void StoreRuleNumbers(TMainForm& f, const RuleSettings& s)
{
    // Both priority boxes go through the setters in StorePriorities, not a plain assignment, so
    // their categories follow the new points.
    StorePriorities(*f.AttributePriorities, s.AttributePriorities);
    StorePriorities(*f.AbilityPriorities, s.AbilityPriorities);
    f.DisciplinePoints = s.DisciplinePoints;
    f.BackgroundPoints = s.BackgroundPoints;
    f.VirtueDots = s.VirtueDots;
    f.MaxAbilityRating = s.MaxAbilityRating;
    f.MaxSecAbilityRating = s.MaxSecAbilityRating;
    f.MaxHumanityRating = s.MaxHumanityRating;
    f.FreebiePoints = s.FreebiePoints;
    f.StartingGeneration = s.StartingGeneration;
}

// Places every widget of the panel at a fixed pixel position. The text boxes are created empty and
// then filled together from a default RuleTexts. No handler is attached here; BindRulesHandlers
// does that.
void TMainForm::BuildRulesPanel()
{
    const QFont titleFont = Make(Blackletter, 19);
    const QFont headingFont = Make(Blackletter, 13);
    const QFont captionFont = Make(Serif, 13);
    const QFont boxFont = Make(Handwriting, 11);

    // Centred across the full 594-pixel width of the panel.
    Label(Rules, QStringLiteral("Rules"), titleFont, QRect(0, 6, 594, 26), Skin::DarkRed)
        ->setAlignment(Qt::AlignCenter);
    // Every heading gets the same 170 by 18 box at the given point.
    auto heading = [&](QWidget* parent, const QString& text, QPoint at) {
        QLabel* l = Label(parent, text, headingFont, QRect(at, QSize(170, 18)));
        return l;
    };
    // Writes the new box through a reference to the form's own member pointer. The form keeps the
    // box, and RuleBoxes can find it later.
    auto box = [&](TNameBox*& edit, const QString& text, const QRect& geometry) {
        edit = new TNameBox(Rules);
        edit->setFont(boxFont);
        edit->setGeometry(geometry);
        edit->SetTextQuietly(text);
    };

    // Three columns of point boxes.
    const RuleTexts start;
    const std::array<const char16_t*, 3> columnHeadings = {u"Attribute points:", u"Ability points:",
                                                           u"Advantages:"};
    const std::array<std::array<const char16_t*, 3>, 3> captions = {{
        {u"Primary.............", u"Secondary........", u"Tertiary............."},
        {u"Primary.............", u"Secondary........", u"Tertiary............."},
        {u"Disciplines.......", u"Backgrounds...", u"Virtues.............."},
    }};
    const std::array<std::array<TNameBox**, 3>, 3> pointBoxes = {{
        {&AttPriEdit, &AttSecEdit, &AttTerEdit},
        {&AbPriEdit, &AbSecEdit, &AbTerEdit},
        {&DisciplineEdit, &BackgroundEdit, &VirtueEdit},
    }};
    // Column c starts at x = 208 + 128c, giving 208, 336 and 464. Row r sits at y = 106 + 20r,
    // giving 106, 126 and 146. Each caption is 2 pixels lower than its box so the baselines line
    // up.
    for (int c = 0; c < 3; ++c) {
        const int left = 208 + 128 * c;
        heading(Rules, QString::fromUtf16(columnHeadings[c]), {left, 86});
        for (int r = 0; r < 3; ++r) {
            Label(Rules, QString::fromUtf16(captions[c][r]), captionFont,
                  QRect(left, 106 + 20 * r + 2, 80, 17));
            box(*pointBoxes[c][r], QString(), QRect(left + 80, 106 + 20 * r, 30, 21));
        }
    }
    Label(Rules, QStringLiteral("Starting generation........."), captionFont,
          QRect(208, 188, 128, 17));
    box(StartingGenerationEdit, QString(), QRect(336, 186, 30, 21));

    heading(Rules, QStringLiteral("Virtues:"), {208, 222});
    box(VirtueNamesEdit, QString(), QRect(208, 242, 321, 21));

    heading(Rules, QStringLiteral("Limits:"), {208, 278});
    const std::array<std::pair<TNameBox**, const char16_t*>, 3> limits = {{
        {&MaxPrimaryEdit, u"Max ability rating............"},
        {&MaxSecondaryEdit, u"Max secondary rating...."},
        {&MaxHumanityEdit, u"Max humanity................."},
    }};
    // The gaps between these three rows are 20 and 28 pixels, not an even step.
    const std::array<int, 3> limitTops = {298, 318, 346};
    for (int i = 0; i < 3; ++i) {
        Label(Rules, QString::fromUtf16(limits[i].second), captionFont,
              QRect(208, limitTops[i] + 2, 128, 17));
        box(*limits[i].first, QString(), QRect(336, limitTops[i], 73, 21));
    }

    // The last step of creation, where the freebie points are spent.
    heading(Rules, QStringLiteral("Finishing touches:"), {208, 382});
    Label(Rules, QStringLiteral("Freebie points..............."), captionFont,
          QRect(208, 404, 128, 17));
    box(FreebiesEdit, QString(), QRect(336, 402, 30, 21));

    // Fills all fifteen boxes from start, pairing boxes with fields through the same index order
    // as CurrentRuleTexts.
    const auto boxes = RuleBoxes(*this);
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->SetTextQuietly(start.*RuleBoxOrder[i]);

    // A one-pixel vertical line at x 184, running from y 80 down to y 502 (height 422). It parts
    // the column of switches from the boxes.
    auto* rule = new QWidget(Rules);
    rule->setGeometry(184, 80, 1, 502 - 80);
    rule->setAutoFillBackground(true);
    QPalette rp = rule->palette();
    rp.setColor(QPalette::Window, Skin::Ink);
    rule->setPalette(rp);

    // The switches of the left column.
    auto switchRow = [&](QWidget* parent, QPoint at, const QString& caption, int captionWidth,
                         int captionLines, TImage*& image, TClickLabel*& label,
                         const QColor& colour = Qt::black) {
        // Each switch starts unchecked here. Its caption sits 16 pixels right of the picture and 1
        // pixel up. The caption is 15 pixels tall per line plus 1, so three lines give 46.
        image = new TImage(parent);
        image->SetPicture(UnCheckedPicture);
        image->move(at);
        label = new TClickLabel(caption, parent);
        label->setFont(captionFont);
        label->SetColor(colour);
        // Wrapping is turned on only for captions given more than one line.
        label->setWordWrap(captionLines > 1);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(at.x() + 16, at.y() - 1, captionWidth, 15 * captionLines + 1);
    };
    heading(Rules, QStringLiteral("Secondary abilities"), {8, 86});
    switchRow(Rules, {8, 104}, QStringLiteral("Half cost, normal difficulty"), 158, 1,
              HalfCostCheckBox, HalfCost);
    switchRow(Rules, {8, 120}, QStringLiteral("Normal cost, -2 difficulty"), 158, 1,
              NormalCostCheckBox, NormalCost);
    // Each switch under a heading of its own kind.
    heading(Rules, QStringLiteral("Beyond the generation"), {8, 138});
    switchRow(Rules, {8, 156}, QStringLiteral("Golconda"), 120, 1, GolcondaCheckBox, GolcondaLabel);

    // Lies under the Golconda switch and starts hidden (see below). Its three choices sit at y 38,
    // 55 and 72 inside it.
    GolcondaPanel = new QWidget(Rules);
    GolcondaPanel->setGeometry(0, 172, 177, 97);
    Label(GolcondaPanel, QStringLiteral("Allows a vampire to exceed the normal limits in..."),
          captionFont, QRect(24, 2, 150, 32), Skin::Active)
        ->setWordWrap(true);
    const std::array<const char16_t*, 3> choices = {u"No trait", u"Disciplines only", u"Any trait"};
    // Index i here is the choice number; GolcondaChoice{i}MouseDown are bound to these same
    // indices.
    for (int i = 0; i < 3; ++i)
        switchRow(GolcondaPanel, {24, 38 + 17 * i}, QString::fromUtf16(choices[i]), 130, 1,
                  GolcondaChoices[i], GolcondaChoiceLabels[i]);
    GolcondaPanel->hide();

    heading(Rules, QStringLiteral("Dependencies"), {8, 274});
    switchRow(Rules, {8, 292}, QStringLiteral("Calculate Humanity or Path rating from Virtues"),
              158, 2, HumanityDependentCheckBox, HumanityDependentLabel);
    switchRow(Rules, {8, 324}, QStringLiteral("Calculate Willpower from Virtues"), 158, 2,
              WillpowerDependentCheckBox, WillpowerDependentLabel);
    heading(Rules, QStringLiteral("Elders"), {8, 360});
    switchRow(Rules, {8, 378}, QStringLiteral("Elder rules"), 120, 1, ElderCheckBox, ElderLabel);

    // Given a white, filled background and hidden like the Golconda panel.
    ElderDiscPanel = new QWidget(Rules);
    ElderDiscPanel->setGeometry(0, 393, 184, 105);
    ElderDiscPanel->setAutoFillBackground(true);
    QPalette ep = ElderDiscPanel->palette();
    ep.setColor(QPalette::Window, Qt::white);
    ElderDiscPanel->setPalette(ep);
    Label(ElderDiscPanel, QStringLiteral("Rules for Elder disciplines:"), captionFont,
          QRect(8, 4, 170, 17));
    switchRow(ElderDiscPanel, {8, 23},
              QStringLiteral("At least half of the dots must be clan disciplines (Elysium)"), 158,
              3, ElysiumDiscCheckBox, ElysiumDiscLabel);
    switchRow(ElderDiscPanel, {8, 55},
              QStringLiteral("Non-clan disciplines cannot exceed lowest clan discipline (Dirty "
                             "Secrets)"),
              158, 3, DirtySecretsDiscCheckBox, DirtySecretsDiscLabel);
    ElderDiscPanel->hide();

    // The presets.
    const QImage face = Skin::PresetButton({100, 49});
    // Three preset buttons at x 472, with tops at 288, 336 and 384. Each caption covers its whole
    // 100 by 49 picture.
    const std::array<std::tuple<TImage**, TClickLabel**, const char16_t*>, 3> presets = {{
        {&CamarillaButton, &CamarillaButtonLabel, u"Camarilla"},
        {&SabbatButton, &SabbatButtonLabel, u"Sabbat"},
        {&ElderButton, &ElderButtonLabel, u"Elder"},
    }};
    for (int i = 0; i < 3; ++i) {
        // The binding takes out the addresses of the form's pointers, so the assignments below set
        // the form's members.
        auto [image, label, caption] = presets[i];
        const QPoint at(472, 288 + 48 * i);
        *image = new TImage(Rules);
        (*image)->SetPicture(face);
        (*image)->move(at);
        *label = new TClickLabel(QString::fromUtf16(caption), Rules);
        (*label)->setFont(headingFont);
        (*label)->SetColor(Qt::black);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setGeometry(QRect(at, QSize(100, 49)));
    }
}

void TMainForm::BindRulesHandlers()
{
    // Every rule box, StartingGenerationEdit included, first gets PrioritiesChanged. The line
    // after then replaces that handler for StartingGenerationEdit alone. Swapping these two steps
    // would leave it calling PrioritiesChanged.
    for (TNameBox* edit : RuleBoxes(*this))
        edit->OnChange = [this](TNameBox*) { PrioritiesChanged(); };
    StartingGenerationEdit->OnChange = [this](TNameBox*) { StartingGenerationChange(); };
    // The handler receives the button. Only a right press opens a list (see
    // MaxHumanityEditMouseDown).
    MaxHumanityEdit->OnMouseDown = [this](TNameBox*, Qt::MouseButton b) {
        MaxHumanityEditMouseDown(b);
    };
    VirtueNamesEdit->OnMouseDown = [this](TNameBox*, Qt::MouseButton b) {
        VirtueNamesEditMouseDown(b);
    };
    // Like every box with a list, the two show the ankh.
    MaxHumanityEdit->setCursor(Resources::AnkhCursor());
    VirtueNamesEdit->setCursor(Resources::AnkhCursor());

    // A press of any button on a switch's picture or caption acts.
    auto onPress = [this](TImage* image, TClickLabel* label, void (TMainForm::*handler)()) {
        // The image gets its handler first, and the label takes a copy of it after. Both then call
        // the same member through the pointer-to-member.
        image->OnMouseDown = [this, handler](Qt::MouseButton) { (this->*handler)(); };
        label->OnMouseDown = image->OnMouseDown;
    };
    onPress(HalfCostCheckBox, HalfCost, &TMainForm::HalfCostMouseDown);
    onPress(NormalCostCheckBox, NormalCost, &TMainForm::NormalCostMouseDown);
    onPress(GolcondaCheckBox, GolcondaLabel, &TMainForm::GolcondaDown);
    // The three Golcondachoice pairs each get their own handler, one per index.
    onPress(GolcondaChoices[0], GolcondaChoiceLabels[0], &TMainForm::GolcondaChoice0MouseDown);
    onPress(GolcondaChoices[1], GolcondaChoiceLabels[1], &TMainForm::GolcondaChoice1MouseDown);
    onPress(GolcondaChoices[2], GolcondaChoiceLabels[2], &TMainForm::GolcondaChoice2MouseDown);
    onPress(HumanityDependentCheckBox, HumanityDependentLabel,
            &TMainForm::HumanityDependentMouseDown);
    onPress(WillpowerDependentCheckBox, WillpowerDependentLabel,
            &TMainForm::WillpowerDependentMouseDown);
    onPress(ElderCheckBox, ElderLabel, &TMainForm::ElderDown);
    onPress(ElysiumDiscCheckBox, ElysiumDiscLabel, &TMainForm::ElysiumDiscCheckBoxMouseDown);
    onPress(DirtySecretsDiscCheckBox, DirtySecretsDiscLabel,
            &TMainForm::DirtySecretsDiscCheckBoxMouseDown);
    onPress(CamarillaButton, CamarillaButtonLabel, &TMainForm::CamarillaButtonMouseDown);
    onPress(SabbatButton, SabbatButtonLabel, &TMainForm::SabbatButtonMouseDown);
    onPress(ElderButton, ElderButtonLabel, &TMainForm::ElderButtonMouseDown);

    // Changes of the Humanity and Willpower dots only forward to their own handlers.
    Humanity->OnChange = [this](TVampireDots*) { HumanityChanged(); };
    Willpower->OnChange = [this](TVampireDots*) { WillpowerChanged(); };
    AbilityPriorities->OnClick = [this](TPriorityBox*) { AbilityPrioritiesClick(); };
    // Every change of the ability points recounts the three columns; a right
    // press changes them as well and is no click.
    AbilityPriorities->OnChange = AbilityPriorities->OnClick;
}

// ---- Handlers ----------------------------------------------------------------------------

void TMainForm::StartingGenerationChange()
{
    // Sets both flags: the specific one for the generation and the general one that any rule
    // change sets.
    StartingGenerationChanged = true;
    RulesChanged = true;
}

void TMainForm::HalfCostMouseDown()
{
    // Sets 0.5 outright rather than toggling, so a second press of the same switch changes
    // nothing. The Normal cost switch sets 1.0 the same way.
    SecondaryCostFactor = 0.5f;
    RulesChanged = true;
}

void TMainForm::NormalCostMouseDown()
{
    SecondaryCostFactor = 1.0f;
    RulesChanged = true;
}

void TMainForm::GolcondaDown()
{
    // Flips the flag, and GenerationChange then runs with the new value before the rules are
    // marked changed.
    GolcondaEnabled = !GolcondaEnabled;
    GenerationChange();
    RulesChanged = true;
}

void TMainForm::GolcondaChoiceMouseDown(int choice)
{
    // The choice is stored narrowed to quint8. The three buttons pass 0, 1 or 2, so nothing is
    // lost.
    GolcondaChoice = static_cast<quint8>(choice);
    GenerationChange();
    RulesChanged = true;
}

void TMainForm::HumanityDependentMouseDown()
{
    // This handler and the four after it flip a bool and mark the rules changed, with no other
    // step.
    HumanityDependent = !HumanityDependent;
    RulesChanged = true;
}

void TMainForm::WillpowerDependentMouseDown()
{
    WillpowerDependent = !WillpowerDependent;
    RulesChanged = true;
}

void TMainForm::ElderDown()
{
    ElderRules = !ElderRules;
    RulesChanged = true;
}

void TMainForm::ElysiumDiscCheckBoxMouseDown()
{
    ElysiumDisciplines = !ElysiumDisciplines;
    RulesChanged = true;
}

void TMainForm::DirtySecretsDiscCheckBoxMouseDown()
{
    DirtySecretsDisciplines = !DirtySecretsDisciplines;
    RulesChanged = true;
}

namespace {

// Writes the preset's texts into the boxes in panel order; a box that already
// shows its text fires no change.
void ApplyPreset(TMainForm& form, RulePreset preset)
{
    // Reads the preset's texts by the same index order as the boxes.
    const RuleTexts& texts = PresetTexts(preset);
    const auto boxes = RuleBoxes(form);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Writes only where the text differs, so an unchanged box fires no change.
        if (boxes[i]->text() != texts.*RuleBoxOrder[i])
            boxes[i]->setText(texts.*RuleBoxOrder[i]);
    }
    // ElderRules comes from the preset. Cost factor, Golconda and the dependency switches stay as
    // they were.
    form.ElderRules = PresetElderRules(preset);
    form.RulesChanged = true;
}

} // namespace

void TMainForm::CamarillaButtonMouseDown()
{
    // The three preset buttons differ only in the RulePreset they pass.
    ApplyPreset(*this, RulePreset::Camarilla);
}

void TMainForm::SabbatButtonMouseDown()
{
    ApplyPreset(*this, RulePreset::Sabbat);
}

void TMainForm::ElderButtonMouseDown()
{
    ApplyPreset(*this, RulePreset::Elder);
}

void TMainForm::MaxHumanityEditMouseDown(Qt::MouseButton button)
{
    // Any other button does nothing here. A right press opens the list of maximum Humanity values
    // with PickMaxHumanity as its action.
    if (button == Qt::RightButton)
        OpenPickList(MaxHumanityEdit, MaxHumanityChoices(), PickMaxHumanity);
}

void TMainForm::VirtueNamesEditMouseDown(Qt::MouseButton button)
{
    // Same as the Humanity box, but lists the virtue name sets taken from Lists.
    if (button == Qt::RightButton)
        OpenPickList(VirtueNamesEdit, Lists.VirtueNameSets(), PickVirtueSet);
}

// Reading the Rules panel into the sheet, the first step of a pass after the
// rules changed, and the switch between the normal and the elder rules.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "rules/Generation.h"
#include "window/SheetRules.h"
#include "window/MainForm.h"
#include "skin/Skin.h"

#include <QLabel>

namespace {

// Shows the ticked or unticked picture; a picture already shown is left alone.
void ShowCheck(TImage* image, bool ticked, const QImage& checked, const QImage& unchecked)
{
    const QImage& wanted = ticked ? checked : unchecked;
    if (image->Picture().cacheKey() != wanted.cacheKey())
        image->SetPicture(wanted);
}

} // namespace

void TMainForm::ApplyRulesPanel()
{
    RuleSettings settings = CurrentRuleSettings(*this);
    const RulesPanelReading reading =
        ReadRulesPanel(CurrentRuleTexts(*this), settings, ElderRulesPrevious);

    const std::array<TClickLabel*, 3> presetLabels = {CamarillaButtonLabel, SabbatButtonLabel,
                                                      ElderButtonLabel};
    for (size_t i = 0; i < presetLabels.size(); ++i)
        presetLabels[i]->SetColor(reading.PresetHighlighted[i] ? Skin::Active : QColor(Qt::black));

    if (reading.ElderSwitched)
        ElderSwitch();
    ShowSwitchPictures();
    StoreRuleNumbers(*this, settings);

    const std::array<QLabel*, 3> virtues = {Virtue1, Virtue2, Virtue3};
    for (size_t i = 0; i < virtues.size(); ++i)
        virtues[i]->setText(PadWithDots(reading.VirtueNames[i], 80, virtues[i]->font()));

    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
    TraitNamesChanged = DisciplinesChanged = BackgroundsChanged = true;
    RulesChanged = false;
}

void TMainForm::ShowSwitchPictures()
{
    const QImage& on = CheckedPicture;
    const QImage& off = UnCheckedPicture;
    const bool normalCost = SecondaryCostFactor == 1.0f;
    ShowCheck(NormalCostCheckBox, normalCost, on, off);
    ShowCheck(HalfCostCheckBox, !normalCost, on, off);
    ShowCheck(GolcondaCheckBox, GolcondaEnabled, on, off);
    GolcondaPanel->setVisible(GolcondaEnabled);
    if (GolcondaEnabled) {
        for (int i = 0; i < 3; ++i)
            ShowCheck(GolcondaChoices[i], GolcondaChoice == i, on, off);
    }
    ShowCheck(HumanityDependentCheckBox, HumanityDependent, on, off);
    ShowCheck(WillpowerDependentCheckBox, WillpowerDependent, on, off);
    ShowCheck(ElderCheckBox, ElderRules, on, off);
    ShowCheck(ElysiumDiscCheckBox, ElysiumDisciplines, on, off);
    ShowCheck(DirtySecretsDiscCheckBox, DirtySecretsDisciplines, on, off);
}

void TMainForm::ElderSwitch()
{
    DisciplinesChanged = true;
    ElderDiscPanel->setVisible(ElderRules);
    Lists.SwitchElderGeneration(ElderRules);
    // The Generation background keeps its dots under its other name; the name
    // decides its price and its maximum.
    for (int i = 0; i < BackgroundRowCount; ++i) {
        TNameBox* box = BackgroundNames[i];
        if (const auto renamed = ElderSwitchedBackgroundName(StripDots(box->text()), ElderRules))
            box->setText(PadWithDots(*renamed, box->TextWidth(), box->font()));
    }
    ElderRulesPrevious = ElderRules;
}

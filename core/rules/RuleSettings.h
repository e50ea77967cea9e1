#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>

// The house rules a character is built under, as plain values: what the Rules
// panel's boxes and switches say once the recalculation pass has read them.

// The platform's integer conversion: leading blanks, an optional sign, then
// decimal digits or a hexadecimal number written "$1F" or "0x1F". Anything else
// (empty, letters, trailing blanks, a decimal value outside the 32-bit range, more
// than 32 bits of hexadecimal) gives the fallback. Hexadecimal is a 32-bit
// pattern, so "$FFFFFFFF" reads -1.
int StrToIntDef(QStringView text, int fallback);

// The three points of a priority chooser, first to third.
struct PriorityValues
{
    int ValueFirst = 0;
    int ValueSecond = 0;
    int ValueThird = 0;
    bool operator==(const PriorityValues&) const = default;
};

// Stands for "no limit" in the three rating limits; every rating stays below it.
inline constexpr int UnlimitedRating = 999;

struct RuleSettings
{
    PriorityValues AttributePriorities{7, 5, 3};
    PriorityValues AbilityPriorities{13, 9, 5};
    int DisciplinePoints = 3;
    int BackgroundPoints = 5;
    int VirtueDots = 7;
    int MaxAbilityRating = 3;
    int MaxSecAbilityRating = 3;
    int MaxHumanityRating = UnlimitedRating;
    int FreebiePoints = 15;
    int StartingGeneration = 13;
    float SecondaryCostFactor = 0.5f; // 0.5 half cost, 1.0 normal cost
    bool GolcondaEnabled = false;
    std::uint8_t GolcondaChoice = 2; // 0 no trait, 1 disciplines only, 2 any trait
    bool HumanityDependent = true;
    bool WillpowerDependent = true;
    bool ElderRules = false;
    bool ElysiumDisciplines = true;
    bool DirtySecretsDisciplines = true;

    bool operator==(const RuleSettings&) const = default;
};

// The texts of the Rules panel's boxes, named after the boxes; the start values
// are the texts the panel is built with.
struct RuleTexts
{
    QString AttPriEdit = QStringLiteral("7");
    QString AttSecEdit = QStringLiteral("5");
    QString AttTerEdit = QStringLiteral("3");
    QString AbPriEdit = QStringLiteral("13");
    QString AbSecEdit = QStringLiteral("9");
    QString AbTerEdit = QStringLiteral("5");
    QString DisciplineEdit = QStringLiteral("3");
    QString BackgroundEdit = QStringLiteral("5");
    QString VirtueEdit = QStringLiteral("7");
    QString StartingGenerationEdit = QStringLiteral("13");
    QString VirtueNamesEdit = QStringLiteral("Human (Conscience, Self-Control & Courage)");
    QString MaxPrimaryEdit = QStringLiteral("3");
    QString MaxSecondaryEdit = QStringLiteral("3");
    QString MaxHumanityEdit = QStringLiteral("Unlimited");
    QString FreebiesEdit = QStringLiteral("15");

    bool operator==(const RuleTexts&) const = default;
};

// The boxes in the order a preset fills them, which is also their tab order.
inline constexpr std::array<QString RuleTexts::*, 15> RuleBoxOrder = {
    &RuleTexts::AttPriEdit,       &RuleTexts::AttSecEdit,
    &RuleTexts::AttTerEdit,       &RuleTexts::AbPriEdit,
    &RuleTexts::AbSecEdit,        &RuleTexts::AbTerEdit,
    &RuleTexts::DisciplineEdit,   &RuleTexts::BackgroundEdit,
    &RuleTexts::VirtueEdit,       &RuleTexts::StartingGenerationEdit,
    &RuleTexts::VirtueNamesEdit,  &RuleTexts::MaxPrimaryEdit,
    &RuleTexts::MaxSecondaryEdit, &RuleTexts::MaxHumanityEdit,
    &RuleTexts::FreebiesEdit,
};

// Converts every number box, in panel order, into the settings; a box that does
// not convert stores its fallback. The switches and the virtue names are left alone.
void ReadRuleTexts(const RuleTexts& texts, RuleSettings& settings);

enum class RulePreset
{
    Camarilla,
    Sabbat,
    Elder
};
inline constexpr std::array<RulePreset, 3> RulePresets = {RulePreset::Camarilla, RulePreset::Sabbat,
                                                          RulePreset::Elder};

const RuleTexts& PresetTexts(RulePreset preset);
bool PresetElderRules(RulePreset preset);

// Whether the panel shows the preset, so its caption is drawn red. Camarilla and
// Sabbat compare all fifteen texts and ignore the elder switch; Elder compares all
// but the virtue names and needs the elder rules on.
bool PresetMatches(RulePreset preset, const RuleTexts& texts, bool elderRules);

// The three virtue names of a text like "Human (Conscience, Self-Control & Courage)",
// before they are padded with dots. A malformed text gives short or empty names.
std::array<QString, 3> SplitVirtueNames(QStringView text);

// What reading the panel gives the pass beyond the settings themselves.
struct RulesPanelReading
{
    std::array<bool, 3> PresetHighlighted{}; // Camarilla, Sabbat, Elder
    bool ElderSwitched = false;              // the elder change must run
    std::array<QString, 3> VirtueNames;      // captions of Virtue1..3, unpadded
};

// The computing half of applying the panel: the highlights, whether the elder
// switch flipped since the last pass, the numbers and the virtue names.
RulesPanelReading ReadRulesPanel(const RuleTexts& texts, RuleSettings& settings,
                                 bool elderRulesPrevious);

// The right-press list of the Humanity limit box.
QStringList MaxHumanityChoices();

/*
 * Turns a record into the forms the rule functions read: rule settings parsed from the Rules
 * page's stored texts with the switches copied over, and row counts, names and background rows
 * limited to the rows in use.
 */
#include "character/RecordQueries.h"

#include <algorithm>

RuleSettings SettingsOf(const CharacterRecord& r)
{
    RuleTexts texts;
    const ChooserPriorities& att = r.AttributePriorities;
    const ChooserPriorities& ab = r.AbilityPriorities;
    // The priority values are numbers in the record but ReadRuleTexts reads texts, so they are
    // written out as text and parsed back with the stored boxes.
    texts.AttPriEdit = QString::number(att.ValueFirst);
    texts.AttSecEdit = QString::number(att.ValueSecond);
    texts.AttTerEdit = QString::number(att.ValueThird);
    texts.AbPriEdit = QString::number(ab.ValueFirst);
    texts.AbSecEdit = QString::number(ab.ValueSecond);
    texts.AbTerEdit = QString::number(ab.ValueThird);
    texts.DisciplineEdit = r.DisciplineEdit;
    texts.BackgroundEdit = r.BackgroundEdit;
    texts.VirtueEdit = r.VirtueEdit;
    texts.StartingGenerationEdit = r.StartingGenerationEdit;
    texts.VirtueNamesEdit = r.VirtueNamesEdit;
    texts.MaxPrimaryEdit = r.MaxPrimaryEdit;
    texts.MaxSecondaryEdit = r.MaxSecondaryEdit;
    texts.MaxHumanityEdit = r.MaxHumanityEdit;
    texts.FreebiesEdit = r.FreebiesEdit;
    RuleSettings s;
    ReadRuleTexts(texts, s);
    s.SecondaryCostFactor = r.SecondaryCostFactor;
    s.GolcondaEnabled = r.GolcondaEnabled;
    // Clamped before narrowing, so -1 becomes 0 and 5 becomes 2 instead of wrapping.
    s.GolcondaChoice = std::uint8_t(std::clamp(r.GolcondaChoice, 0, 2));
    s.HumanityDependent = r.HumanityDependent;
    s.WillpowerDependent = r.WillpowerDependent;
    s.ElderRules = r.ElderRules;
    s.ElysiumDisciplines = r.ElysiumDisciplines;
    s.DirtySecretsDisciplines = r.DirtySecretsDisciplines;
    return s;
}

int RowCount(const CharacterRecord& r, RowList list)
{
    // Clamps a copy; the record's counter itself is left as it is.
    return std::clamp(RowCountOf(r, GroupOf(list)), 0, RowCapacity);
}

std::vector<QString> NamesOfRows(const CharacterRecord& r, RowList list)
{
    std::vector<QString> names;
    const RowTexts& texts = NamesOf(r, list);
    for (int row = 0; row < RowCount(r, list); ++row)
        names.push_back(StripDots(texts[row]));
    return names;
}

std::vector<BackgroundRow> BackgroundRows(const CharacterRecord& r)
{
    std::vector<BackgroundRow> rows;
    for (int row = 0; row < RowCount(r, RowList::Background); ++row)
        rows.push_back({StripDots(r.BackgroundNames[row]), r.BackgroundDots[row], 0});
    return rows;
}

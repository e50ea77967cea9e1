/*
 * Reads the main window's controls into plain values for printing and export. ReadSheetPage copies
 * texts, dot ratings and row lists into SheetPageData, stripping the dot leader from every row
 * name. ReadSheetText adds the freebie tally, the notes as plain text and the experience log. The
 * row helpers never read past RowCount rows.
 */
#include "print/SheetSource.h"

#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "sheet/MainForm.h"
#include "sheet/SheetFonts.h"

#include <QLabel>
#include <QTextEdit>

namespace {

SheetRating RatingOf(const TVampireDots* dots)
{
    // A rating is the control's maximum and its filled dots, in that order.
    return {dots->MaxDots(), dots->Filled()};
}

SheetTrait TraitOf(const TNameBox* name, const TVampireDots* dots)
{
    SheetTrait trait;
    trait.Name = StripDots(name->text());
    trait.Dots = RatingOf(dots);
    // A trait counts as standard when its name box uses the serif family.
    trait.Standard = name->font().family() == SheetFonts::Serif;
    return trait;
}

std::vector<SheetTrait> Rows(const TMainForm::NameRow& names, const TMainForm::DotsRow& dots,
                             int count)
{
    std::vector<SheetTrait> rows;
    // The count is capped at RowCount, and a zero or negative count gives an empty list: a row
    // count of 0 minus the free row gives -1 and no rows.
    for (int k = 0; k < count && k < TMainForm::RowCount; ++k)
        rows.push_back(
            TraitOf(names[static_cast<std::size_t>(k)], dots[static_cast<std::size_t>(k)]));
    return rows;
}

QStringList Entries(const TMainForm::NameRow& names, int count)
{
    QStringList entries;
    for (int k = 0; k < count && k < TMainForm::RowCount; ++k)
        entries << StripDots(names[static_cast<std::size_t>(k)]->text());
    return entries;
}

} // namespace

SheetPageData ReadSheetPage(const TMainForm& f)
{
    SheetPageData d;
    d.ExperienceMode = f.Experience.Enabled;
    d.ExperienceLeft = f.Experience.Left();
    d.ExperienceEarned = f.Experience.Earned();
    d.Name = f.Name->text();
    d.Player = f.Player->text();
    d.Chronicle = f.Chronicle->text();
    d.Nature = f.Nature->text();
    d.Demeanor = f.Demeanor->text();
    d.Clan = f.Clan->text();
    d.Generation = f.Generation->text();
    d.Haven = f.Haven->text();
    d.Concept = f.Concept->text();

    const TVampireDots* attributes[9] = {f.Strength,  f.Charisma,     f.Perception,
                                         f.Dexterity, f.Manipulation, f.Intelligence,
                                         f.Stamina,   f.Appearance,   f.Wits};
    // The array's order fixes the order of d.Attributes: Strength, Charisma, Perception, then the
    // next trait of each group, and so on.
    for (std::size_t i = 0; i < 9; ++i)
        d.Attributes[i] = RatingOf(attributes[i]);
    d.NoAppearance = f.NoAppearanceClan || f.NoAppearanceFlaw;

    // The lists' last row is the free one the user types into next.
    const int abilities = f.AbilityRowCount - 1;
    d.Talents = Rows(f.TalentNames, f.TalentDots, abilities);
    d.Skills = Rows(f.SkillNames, f.SkillDots, abilities);
    d.Knowledges = Rows(f.KnowledgeNames, f.KnowledgeDots, abilities);
    const int secondary = f.SecAbilityRowCount - 1;
    d.SecTalents = Rows(f.SecTalentNames, f.SecTalentDots, secondary);
    d.SecSkills = Rows(f.SecSkillNames, f.SecSkillDots, secondary);
    d.SecKnowledges = Rows(f.SecKnowledgeNames, f.SecKnowledgeDots, secondary);

    // Disciplines and backgrounds are read over all RowCount rows, with their visible row counts
    // passed alongside.
    d.Disciplines = Rows(f.DisciplineNames, f.DisciplineDots, TMainForm::RowCount);
    d.Backgrounds = Rows(f.BackgroundNames, f.BackgroundDots, TMainForm::RowCount);
    d.DisciplineRowCount = f.DisciplineRowCount;
    d.BackgroundRowCount = f.BackgroundRowCount;

    const QLabel* virtueNames[3] = {f.Virtue1, f.Virtue2, f.Virtue3};
    const TVampireDots* virtueDots[3] = {f.Conscience, f.SelfControl, f.Courage};
    for (std::size_t v = 0; v < 3; ++v)
        d.Virtues[v] = {StripDots(virtueNames[v]->text()), RatingOf(virtueDots[v]), true};

    d.Path = StripDots(f.Path->text());
    d.Humanity = RatingOf(f.Humanity);
    d.Willpower = RatingOf(f.Willpower);
    d.BloodTurn = f.BloodTurn->text();
    d.ExtraHealthLevel = f.ExtraHealthLevel;

    d.Merits = Entries(f.MeritNames, f.MeritRowCount - 1);
    d.Flaws = Entries(f.FlawNames, f.FlawRowCount - 1);
    return d;
}

SheetText ReadSheetText(const TMainForm& f)
{
    SheetText text;
    text.Sheet = ReadSheetPage(f);
    // The tally reads "spent/total".
    const QStringList tally = f.FreebieTally->text().split(u'/');
    // For example, "7/15" gives 7 and 15; a missing or non-numeric part gives 0.
    text.FreebiesSpent = tally.value(0).trimmed().toInt();
    text.FreebiesTotal = tally.value(1).trimmed().toInt();
    text.Notes = f.Notepad->toPlainText();
    text.ExperienceLog = f.Experience.Log;
    return text;
}

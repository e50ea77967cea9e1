// The generation box and the background names: the limits, the blood pool and
// the Generation background follow the generation.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "sheet/MainForm.h"

#include <QLabel>

namespace {

bool IsFiveDotBackground(const QString& name)
{
    // These three backgrounds are capped at five dots; every other background follows
    // MaxTraitRating.
    return name == u"Age" || name == u"Elder Status" || name == u"Elder Generation";
}

} // namespace

void TMainForm::BackgroundNameChange(TNameBox* box)
{
    const QString name = StripDots(box->text());
    // Tag is the row index, so the cap is worked out again whenever a background is renamed.
    BackgroundDots[box->Tag()]->SetMaxDots(IsFiveDotBackground(name) ? 5 : MaxTraitRating);
    RowNameChange(box);
}

void TMainForm::GenerationChange()
{
    const int g = GameData::LeadingInteger(Generation->text());
    // Only generations 3 to 15 are handled; any other text, including text without a number,
    // changes nothing.
    if (g <= 2 || g >= 16)
        return;
    // Generation 3 takes entry 0; an index past the list's end gives an empty string.
    BloodTurn->setText(Lists.GenerationBloodPerTurn().value(g - 3));

    const int width = Sheet->width();
    int shown = 0;
    if (g >= 8) {
        // A single centred row of boxes 12 pixels apart: generation 8 shows 15 boxes across 178
        // pixels, and generations 13 to 15 show 10.
        shown = std::max(23 - g, 10);
        for (int i = 0; i < shown; ++i)
            BloodPoolBoxes[i]->move(12 * i + (width - (12 * shown - 2)) / 2, 115);
    } else if (g >= 4) {
        // Rows of ten centred in a 118-pixel block: generation 7 shows 20 boxes and generation 4
        // shows 50. Generation 3 shows none, so every box is hidden.
        shown = 10 * (9 - g);
        for (int i = 0; i < shown; ++i)
            BloodPoolBoxes[i]->move(12 * (i % 10) + (width - 118) / 2, 115 + 12 * (i / 10));
    }
    for (int i = 0; i < BloodPoolSize; ++i)
        BloodPoolBoxes[i]->setVisible(i < shown);

    // Generation 8 gives 5 dots, 6 gives 7, and 3 gives 10.
    MaxTraitRating = std::clamp(13 - g, 5, 10);
    // Golconda choice 2 raises every trait to 10; choice 1 raises only the disciplines.
    if (GolcondaEnabled && GolcondaChoice == 2)
        MaxTraitRating = 10;
    for (TVampireDots* dots : {Strength, Dexterity, Stamina, Charisma, Manipulation, Appearance,
                               Perception, Intelligence, Wits})
        dots->SetMaxDots(MaxTraitRating);
    // The cross-out widens by 10 pixels for each possible dot, plus 83.
    AppCrossOut->resize(10 * MaxTraitRating + 83, AppCrossOut->height());
    for (DotsRow* row : {&TalentDots, &SkillDots, &KnowledgeDots, &SecTalentDots, &SecSkillDots,
                         &SecKnowledgeDots, &BackgroundDots})
        for (TVampireDots* dots : *row)
            dots->SetMaxDots(MaxTraitRating);
    // The flags make the next recalculation pass redo the budgets for these limits.
    TalentsChanged = SkillsChanged = KnowledgesChanged = BackgroundsChanged = true;
    const int disciplineMax = GolcondaEnabled && GolcondaChoice == 1 ? 10 : MaxTraitRating;
    for (TVampireDots* dots : DisciplineDots)
        dots->SetMaxDots(disciplineMax);
    DisciplinesChanged = true;

    int generationRow = -1;
    for (int i = 0; i < BackgroundRowCount; ++i) {
        const QString name = StripDots(BackgroundNames[i]->text());
        // When several rows match, the last one is taken.
        if (name == u"Generation" || name == u"Elder Generation")
            generationRow = i;
        BackgroundDots[i]->SetMaxDots(IsFiveDotBackground(name) ? 5 : MaxTraitRating);
    }

    const int now = GameData::LeadingInteger(Generation->text());
    if (generationRow >= 0) {
        // A generation above the starting one clears the background; otherwise its dots are the
        // difference, so starting at 13 and now at 10 gives 3.
        if (now > StartingGeneration) {
            BackgroundDots[generationRow]->SetFilled(0);
            BackgroundNames[generationRow]->setText(QString());
        } else {
            BackgroundDots[generationRow]->SetFilled(StartingGeneration - now);
        }
    } else if (now < StartingGeneration && BackgroundRowCount > 0) {
        // The free row at the end of the list takes the new background; a full
        // list has no free row, and no background on the sheet is overwritten.
        const int last = BackgroundRowCount - 1;
        // A new background is written only into an empty last row.
        if (StripDots(BackgroundNames[last]->text()).isEmpty()) {
            BackgroundNames[last]->setText(ElderRules ? QStringLiteral("Elder Generation")
                                                      : QStringLiteral("Generation"));
            BackgroundDots[last]->SetFilled(StartingGeneration - now);
        }
    }
}

void TMainForm::MeritFlawChange(TNameBox*)
{
    // Only sets the flag; the recalculation pass corrects merits and flaws.
    MeritsFlawsChanged = true;
}

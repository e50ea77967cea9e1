// The generation box and the background names: the limits, the blood pool and
// the Generation background follow the generation, and the generation follows the
// Generation background. Also the Age background and the elder derangements.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "rules/Generation.h"
#include "window/SheetRules.h"
#include "window/MainForm.h"

#include <QLabel>

namespace {

// The visible background rows as the generation rules read them.
std::vector<BackgroundRow> VisibleBackgrounds(const TMainForm& form)
{
    std::vector<BackgroundRow> rows;
    rows.reserve(form.BackgroundRowCount);
    for (int i = 0; i < form.BackgroundRowCount; ++i)
        rows.push_back({StripDots(form.BackgroundNames[i]->text()),
                        form.BackgroundDots[i]->Filled(), form.BackgroundDots[i]->Freebies()});
    return rows;
}

} // namespace

// The row's dot limit comes from its stripped name and the current MaxTraitRating, so it is set
// before RowNameChange handles the rest of the row.
void TMainForm::BackgroundNameChange(TNameBox* box)
{
    BackgroundDots[box->Tag()]->SetMaxDots(
        BackgroundMaxDots(StripDots(box->text()), MaxTraitRating));
    RowNameChange(box);
}

void TMainForm::GenerationChange()
{
    // The backgrounds are read before anything below changes them, so the rules see the sheet as
    // it stood when the generation text was typed.
    const std::vector<BackgroundRow> backgrounds = VisibleBackgrounds(*this);
    const auto change = ComputeGenerationChange(Generation->text(), CurrentRuleSettings(*this),
                                                backgrounds, Sheet->width());
    if (!change)
        return; // a generation outside 3rd ... 15th changes nothing

    BloodTurn->setText(BloodPerTurnCaption(Lists.GenerationBloodPerTurn(), change->Generation));
    // Every blood pool box is visited. The first Shown boxes are moved to their squares and shown,
    // the rest are hidden. With Shown 10, boxes 0 to 9 show and the others hide; hidden boxes keep
    // their old place.
    for (int i = 0; i < BloodPoolSize; ++i) {
        const bool shown = i < change->BloodPool.Shown;
        if (shown)
            BloodPoolBoxes[i]->move(change->BloodPool.Squares[i]);
        BloodPoolBoxes[i]->setVisible(shown);
    }

    // The new limit is stored before the dots use it, because BackgroundNameChange later reads
    // MaxTraitRating for a renamed row.
    MaxTraitRating = change->MaxTraitRating;
    for (TVampireDots* dots : {Strength, Dexterity, Stamina, Charisma, Manipulation, Appearance,
                               Perception, Intelligence, Wits})
        dots->SetMaxDots(MaxTraitRating);
    AppCrossOut->resize(change->AppCrossOutWidth, AppCrossOut->height());
    for (DotsRow* row : {&TalentDots, &SkillDots, &KnowledgeDots, &SecTalentDots, &SecSkillDots,
                         &SecKnowledgeDots})
        for (TVampireDots* dots : *row)
            dots->SetMaxDots(MaxTraitRating);
    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
    // RowCount rows get a limit here, hidden ones too, so BackgroundMaxDots must hold at least
    // RowCount entries.
    for (int i = 0; i < RowCount; ++i)
        BackgroundDots[i]->SetMaxDots(change->BackgroundMaxDots[i]);
    BackgroundsChanged = true;
    for (TVampireDots* dots : DisciplineDots)
        dots->SetMaxDots(change->DisciplineMaxDots);
    DisciplinesChanged = true;

    // The rules choose at most one edit of the Generation background row. Row is an index into
    // BackgroundNames and BackgroundDots in the order VisibleBackgrounds built.
    const GenerationBackgroundEdit& edit = change->Background;
    switch (edit.Action) {
    case GenerationBackgroundEdit::Kind::None:
        break;
    case GenerationBackgroundEdit::Kind::SetRating:
        BackgroundDots[edit.Row]->SetFilled(edit.Rating);
        break;
    case GenerationBackgroundEdit::Kind::Drop:
        // The rating is emptied and the name cleared, so the row is left free.
        BackgroundDots[edit.Row]->SetFilled(0);
        BackgroundNames[edit.Row]->setText(QString());
        break;
    case GenerationBackgroundEdit::Kind::Add:
        // Only into the free row at the end: a full list has none, and no
        // background on the sheet is overwritten.
        BackgroundNames[edit.Row]->setText(edit.Name);
        BackgroundDots[edit.Row]->SetFilled(edit.Rating);
        break;
    }
}

void TMainForm::GenerationStep()
{
    const std::vector<BackgroundRow> backgrounds = VisibleBackgrounds(*this);
    const ::GenerationStep step = ComputeGenerationStep(Generation->text(), StartingGeneration,
                                                        StartingGenerationChanged, backgrounds);
    // The flag is passed to the rules once and then cleared, so only the first step after a change
    // of starting generation sees it.
    StartingGenerationChanged = false;
    AgeFreebieBonus = step.Age.AgeFreebieBonus;
    AgeHumanityPenalty = step.Age.AgeHumanityPenalty;
    // The box is written only when the rules' text differs. Writing it runs GenerationChange
    // through OnChange. setText puts the caret at the end, so it is saved and put back.
    if (Generation->text() != step.Text) {
        const int caret = Generation->cursorPosition();
        Generation->setText(step.Text); // runs GenerationChange
        Generation->setCursorPosition(caret);
    }
}

void TMainForm::DerangementStep()
{
    // Without elder rules nothing is counted and the warning stays hidden.
    if (!ElderRules) {
        DerangementWarning->hide();
        return;
    }
    const std::array<int, 9> attributes = {
        Strength->Filled(),   Dexterity->Filled(),    Stamina->Filled(),
        Charisma->Filled(),   Manipulation->Filled(), Appearance->Filled(),
        Perception->Filled(), Intelligence->Filled(), Wits->Filled()};
    const std::array<int, 3> virtues = {Conscience->Filled(), SelfControl->Filled(),
                                        Courage->Filled()};
    // The first count ratings of a row are copied into a zeroed array of RowCount, so the rows
    // past count read as 0. count must not exceed RowCount.
    auto ratings = [](const DotsRow& row, int count) {
        std::array<int, RowCount> r{};
        for (int i = 0; i < count; ++i)
            r[i] = row[i]->Filled();
        return r;
    };
    const auto talents = ratings(TalentDots, AbilityRowCount);
    const auto skills = ratings(SkillDots, AbilityRowCount);
    const auto knowledges = ratings(KnowledgeDots, AbilityRowCount);
    const auto secTalents = ratings(SecTalentDots, SecAbilityRowCount);
    const auto secSkills = ratings(SecSkillDots, SecAbilityRowCount);
    const auto secKnowledges = ratings(SecKnowledgeDots, SecAbilityRowCount);
    const auto disciplines = ratings(DisciplineDots, DisciplineRowCount);
    const auto backgrounds = ratings(BackgroundDots, BackgroundRowCount);
    const int count =
        CountDerangements({attributes, talents, skills, knowledges, secTalents, secSkills,
                           secKnowledges, disciplines, backgrounds, virtues});
    // With no derangement the warning hides rather than showing a zero.
    if (count == 0) {
        DerangementWarning->hide();
        return;
    }
    DerangementWarning->setText(DerangementCaption(count));
    DerangementWarning->show();
}

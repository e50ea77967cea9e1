// Growth and compaction of the ability, secondary-ability, discipline and
// background lists: each keeps one free row at its end while it has fewer than 20,
// and a row emptied in the middle is closed up. One row at most moves per pass;
// the texts and ratings written here fire the rows' own change handlers, which set
// the list's flags again, so the next pass takes the next row.

#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "window/MainForm.h"

#include <vector>

namespace {

// One list: its columns side by side (three for the ability lists).
struct RowList
{
    std::vector<TMainForm::NameRow*> Names;
    std::vector<TMainForm::DotsRow*> Dots;
    int& Count;
    int FirstRemovable;  // rows above it are never removed
    QString Placeholder; // the name a freed last row gets
};

bool Used(const RowList& list, int row)
{
    for (size_t c = 0; c < list.Names.size(); ++c) {
        if ((*list.Dots[c])[row]->Filled() != 0 ||
            !StripDots((*list.Names[c])[row]->text()).isEmpty())
            return true;
    }
    return false;
}

void ShowRow(const RowList& list, int row, bool shown)
{
    for (size_t c = 0; c < list.Names.size(); ++c) {
        (*list.Names[c])[row]->setVisible(shown);
        (*list.Dots[c])[row]->setVisible(shown);
    }
}

// Grows by one row or closes up one empty row; tells whether the list changed.
bool Upkeep(TMainForm& form, RowList list)
{
    bool changed = false;
    int& count = list.Count;
    // A list always ends in one free row; a list with no row at all grows one.
    if (count < TMainForm::RowCount && (count == 0 || Used(list, count - 1))) {
        ShowRow(list, count, true);
        ++count;
        form.RelayoutSheet();
        changed = true;
    }
    for (int i = list.FirstRemovable; i < count - 1; ++i) {
        if (Used(list, i))
            continue;
        for (size_t c = 0; c < list.Names.size(); ++c) {
            TMainForm::NameRow& names = *list.Names[c];
            TMainForm::DotsRow& dots = *list.Dots[c];
            // The name first: a background's name decides its maximum.
            for (int j = i; j < count - 1; ++j) {
                names[j]->setText(names[j + 1]->text());
                dots[j]->SetFilled(dots[j + 1]->Filled());
            }
            names[count - 1]->setText(list.Placeholder);
            dots[count - 1]->SetFilled(0);
        }
        --count;
        ShowRow(list, count, false);
        form.RelayoutSheet();
        changed = true;
        break;
    }
    return changed;
}

const QString ShortPlaceholder = QStringLiteral("...");
const QString AbilityPlaceholder = QStringLiteral("...................");

} // namespace

void TMainForm::UpkeepDisciplineRows()
{
    Upkeep(*this, {{&DisciplineNames}, {&DisciplineDots}, DisciplineRowCount, 3, ShortPlaceholder});
}

void TMainForm::UpkeepBackgroundRows()
{
    if (Upkeep(*this,
               {{&BackgroundNames}, {&BackgroundDots}, BackgroundRowCount, 0, ShortPlaceholder}))
        Advantages->update();
}

void TMainForm::UpkeepAbilityRows()
{
    Upkeep(*this, {{&TalentNames, &SkillNames, &KnowledgeNames},
                   {&TalentDots, &SkillDots, &KnowledgeDots},
                   AbilityRowCount,
                   10,
                   AbilityPlaceholder});
    Upkeep(*this, {{&SecTalentNames, &SecSkillNames, &SecKnowledgeNames},
                   {&SecTalentDots, &SecSkillDots, &SecKnowledgeDots},
                   SecAbilityRowCount,
                   0,
                   AbilityPlaceholder});
}

// The experience ledger on the sheet. The history records a step's changes in
// the ledger once the step is complete (RecordExperience); every pass then shows
// the creation ratings the ledger implies: the budgets count those, and the dots
// bought since are drawn in their own colour (ExperienceStep).

#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "window/SheetFields.h"
#include "character/CharacterTotals.h"
#include "character/ExperienceRecording.h"
#include "window/MainForm.h"

#include <QDate>

std::vector<TMainForm::KeyedRating> TMainForm::KeyedRatings() const
{
    return KeyedRatings(SheetRecord(const_cast<TMainForm&>(*this)));
}

std::vector<TMainForm::KeyedRating> TMainForm::KeyedRatings(const CharacterRecord& record) const
{
    std::vector<KeyedRating> out;
    out.reserve(120);
    for (LedgerTrait& t : LedgerTraits(record)) {
        TVampireDots* dots = nullptr;
        if (t.What == LedgerTrait::Kind::Fixed)
            dots = SheetDots(*this, Trait(t.Field));
        else if (t.What == LedgerTrait::Kind::Row)
            if (const DotsRow* row = SheetRatings(*this, RowList(t.Field)))
                dots = (*row)[t.Row];
        out.push_back({std::move(t.Key), t.Rating, dots});
    }
    return out;
}

ExperiencePrices TMainForm::CurrentPrices() const
{
    CharacterRecord r;
    r.Clan = Clan->text();
    r.SecondaryCostFactor = SecondaryCostFactor;
    r.DisciplineRowCount = DisciplineRowCount;
    for (int row = 0; row < std::min(DisciplineRowCount, RowCapacity); ++row)
        r.DisciplineNames[row] = DisciplineNames[row]->text();
    return PricesOf(r, TotalsData{&Lists});
}

int TMainForm::CreationFilled(const TVampireDots* dots) const
{
    return CreationDots.value(dots, dots->Filled());
}

bool TMainForm::RecordExperience(const CharacterRecord& before, const CharacterRecord& after)
{
    if (!Experience.Enabled || !before.Experience.Enabled || !after.Experience.Enabled)
        return false;
    if (!RecordCharacterChange(Experience, before, after, CurrentPrices(), QDate::currentDate()))
        return false;
    // The creation ratings moved: the budgets see other ratings now.
    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
    DisciplinesChanged = BackgroundsChanged = true;
    ShowExperienceLedger();
    return true;
}

void TMainForm::ExperienceStep()
{
    if (!Experience.Enabled) {
        if (!CreationDots.isEmpty() || ExperienceDotsShown) {
            for (const KeyedRating& k : KeyedRatings()) {
                if (k.Dots)
                    k.Dots->SetExperienceDots(0);
            }
            CreationDots.clear();
            ExperienceDotsShown = false;
        }
        return;
    }
    // The creation ratings: each trait's first entry's "from"; a trait the log
    // never touched is as it was created.
    QHash<QString, int> creation;
    for (const ExperienceEntry& e : Experience.Log) {
        if (!creation.contains(e.Key))
            creation.insert(e.Key, e.From);
    }
    CreationDots.clear();
    for (const KeyedRating& k : KeyedRatings()) {
        if (!k.Dots)
            continue;
        const auto it = creation.constFind(k.Key);
        const int atCreation = it == creation.cend() ? k.Rating : *it;
        if (atCreation != k.Rating)
            CreationDots.insert(k.Dots, atCreation);
        k.Dots->SetExperienceDots(k.Rating - atCreation);
    }
    ExperienceDotsShown = true;
}

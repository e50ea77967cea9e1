// The recalculation pass on a shown window (offscreen): a pass with every change
// flag set recalculates the whole sheet, a pass with nothing to do must cost next
// to nothing, since it runs whenever the application goes idle.
#include "platform/Fonts.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "window/MainForm.h"
#include "window/UndoRedo.h"
#include "support/BenchProgramDir.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A character with something in every list, at rest.
std::unique_ptr<TMainForm> MakeSheet()
{
    const QString exeDir = BenchProgramDir::Path();
    TMainForm::SetAnimationsEnabled(false);
    auto form = std::make_unique<TMainForm>(StartupOptions{exeDir, {exeDir + u"Quillex"_qs}});
    form->show();
    QApplication::processEvents();
    form->Clan->setText(u"Ventrue"_qs);
    form->Strength->SetFilled(4);
    form->Charisma->SetFilled(3);
    form->Wits->SetFilled(3);
    form->Conscience->SetFilled(3);
    for (int i = 0; i < 6; ++i)
        form->TalentDots[i]->SetFilled(i % 4);
    form->TalentNames[10]->setText(u"Carousing"_qs);
    form->SecSkillNames[0]->setText(u"Archery"_qs);
    form->SecSkillDots[0]->SetFilled(2);
    form->DisciplineDots[0]->SetFilled(2);
    form->BackgroundNames[0]->setText(u"Allies"_qs);
    form->BackgroundDots[0]->SetFilled(3);
    form->MeritNames[0]->setText(u"Iron Will (3)"_qs);
    form->FlawNames[0]->setText(u"Deep Sleeper (1)"_qs);
    for (int i = 0; i < 10; ++i)
        form->RecalculateSheet();
    return form;
}

void SetEveryFlag(TMainForm& form)
{
    form.RulesChanged = true;
    form.TalentsChanged = form.SkillsChanged = form.KnowledgesChanged = true;
    form.TraitNamesChanged = form.DisciplinesChanged = form.BackgroundsChanged = true;
    form.ClanChangedFlag = form.MeritsFlawsChanged = form.BooksChanged = true;
}

} // namespace

static void BM_PassWithEveryFlag(benchmark::State& state)
{
    auto form = MakeSheet();
    for (auto _ : state) {
        SetEveryFlag(*form);
        form->RecalculateSheet();
    }
    benchmark::DoNotOptimize(form->FreebieTally);
}
BENCHMARK(BM_PassWithEveryFlag)->Unit(benchmark::kMicrosecond);

static void BM_IdlePass(benchmark::State& state)
{
    auto form = MakeSheet();
    for (auto _ : state)
        form->RecalculateSheet();
    benchmark::DoNotOptimize(form->FreebieTally);
}
BENCHMARK(BM_IdlePass)->Unit(benchmark::kMicrosecond);

namespace {

// The sheet after creation, with a log of 200 entries: Humanity lost and bought
// back again and again, and the Allies changed in play.
std::unique_ptr<TMainForm> MakeExperienceSheet()
{
    auto form = MakeSheet();
    form->Experience.Enabled = true;
    form->Experience.Awards = {{QDate(2026, 1, 1), 500, u"the chronicle so far"_qs}};
    const QDate day(2026, 2, 1);
    const int humanity = form->Humanity->Filled();
    for (int i = 0; i < 100; ++i) {
        form->Experience.Log.append({day, u"Humanity"_qs, humanity, humanity - 1, 0});
        form->Experience.Log.append(
            {day, u"Humanity"_qs, humanity - 1, humanity, 2 * (humanity - 1)});
    }
    for (int i = 0; i < 10; ++i)
        form->RecalculateSheet();
    return form;
}

} // namespace

static void BM_ExperienceIdlePass(benchmark::State& state)
{
    auto form = MakeExperienceSheet();
    for (auto _ : state)
        form->RecalculateSheet();
    benchmark::DoNotOptimize(form->Experience.Log.size());
}
BENCHMARK(BM_ExperienceIdlePass)->Unit(benchmark::kMicrosecond);

// Each step records a change as the history takes it once the user acted: the
// sheet settled, compared with the last step and the ledger written. Strength
// raised (a purchase, the log grows to 201) and lowered again (the refund takes
// it back).
static void BM_ExperienceStepRecordingAChange(benchmark::State& state)
{
    auto form = MakeExperienceSheet();
    form->History->RecordStep();
    const int strength = form->Strength->Filled();
    bool up = false;
    for (auto _ : state) {
        up = !up;
        form->Strength->SetFilled(up ? strength + 1 : strength);
        form->History->RecordStep();
    }
    benchmark::DoNotOptimize(form->Experience.Log.size());
}
BENCHMARK(BM_ExperienceStepRecordingAChange)->Unit(benchmark::kMicrosecond);

// A step of the history restored: undo and redo of one dot on a full character,
// each putting the whole character back on the sheet and bringing it to rest.
static void BM_UndoAndRedoAStep(benchmark::State& state)
{
    auto form = MakeExperienceSheet();
    form->History->StartFresh();
    form->History->RecordStep();
    form->Strength->SetFilled(form->Strength->Filled() + 1);
    form->History->RecordStep();
    for (auto _ : state) {
        form->History->Undo();
        form->History->Redo();
    }
    state.SetItemsProcessed(2 * state.iterations()); // restores
}
BENCHMARK(BM_UndoAndRedoAStep)->Unit(benchmark::kMillisecond);

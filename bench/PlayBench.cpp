// Play at the table: one roll of a large pool, and a change of the trackers as
// the Play panel makes it on a shown window (offscreen): the rules, the panel
// painted, the sheet brought to rest and the step taken by the history.
#include "play/Dice.h"
#include "window/MainForm.h"
#include "panels/PlayPanel.h"
#include "window/UndoRedo.h"
#include "support/BenchProgramDir.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

static void BM_RollTwentyDice(benchmark::State& state)
{
    DiceRoller roller(20260415);
    const RollRequest request{20, 6, true, false, 0, SpecialtyTens::Reroll};
    int successes = 0;
    for (auto _ : state)
        successes += roller.Roll(request).Successes;
    benchmark::DoNotOptimize(successes);
}
BENCHMARK(BM_RollTwentyDice)->Unit(benchmark::kMicrosecond);

namespace {

std::unique_ptr<TMainForm> MakeSheet()
{
    const QString exeDir = BenchProgramDir::Path();
    TMainForm::SetAnimationsEnabled(false);
    auto form = std::make_unique<TMainForm>(StartupOptions{exeDir, {exeDir + u"Quillex"_qs}});
    form->show();
    QApplication::processEvents();
    form->PlayButtonMouseDown();
    for (int i = 0; i < 10; ++i)
        form->RecalculateSheet();
    form->History->RecordStep();
    return form;
}

} // namespace

// Lethal damage and its healing, one after the other: each a whole change as a
// click on the panel makes it, the history's step included.
static void BM_TrackerChangeWithPass(benchmark::State& state)
{
    auto form = MakeSheet();
    bool hurt = false;
    for (auto _ : state) {
        hurt = !hurt;
        if (hurt)
            form->PlayDesk->Damage(DamageKind::Lethal);
        else
            form->PlayDesk->Heal(DamageKind::Lethal);
    }
    benchmark::DoNotOptimize(form->Play.Lethal);
}
BENCHMARK(BM_TrackerChangeWithPass)->Unit(benchmark::kMicrosecond);

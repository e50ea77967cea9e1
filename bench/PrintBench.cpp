// Composing the printed sheet: the one-bit page image of a whole character, from
// the sheet's data to the finished picture, as each print does it anew.
#include "platform/Fonts.h"
#include "export/SheetPage.h"
#include "tests/print/SampleCharacter.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void BM_ComposeSheetPage(benchmark::State& state)
{
    const SheetPageData data = SampleCharacter::Full();
    for (auto _ : state) {
        QImage page = SheetPage(data).Compose();
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_ComposeSheetPage)->Unit(benchmark::kMillisecond);

// Every list at its longest: the tallest page there is.
static void BM_ComposeLongestSheetPage(benchmark::State& state)
{
    SheetPageData data = SampleCharacter::Full();
    for (auto* list : {&data.Talents, &data.Skills, &data.Knowledges, &data.SecTalents,
                       &data.SecSkills, &data.SecKnowledges})
        while (list->size() < 19)
            list->push_back({QStringLiteral("Thaumaturgical Countermagic"), {5, 3}, false});
    data.DisciplineRowCount = data.BackgroundRowCount = 20;
    while (data.Merits.size() < 19)
        data.Merits << QStringLiteral("Unbondable (3)");
    data.Flaws = data.Merits;
    for (auto _ : state) {
        QImage page = SheetPage(data).Compose();
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_ComposeLongestSheetPage)->Unit(benchmark::kMillisecond);

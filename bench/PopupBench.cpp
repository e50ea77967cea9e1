// The pick-list popup on the largest list of the game data with every book
// selected: opening it (layout, backdrop, frame) and one fade step at its
// busiest, when every entry is redrawn and the whole side panel moves.
#include "platform/Fonts.h"
#include "controls/NameBox.h"
#include "data/PickLists.h"
#include "dialogs/SelectionBox.h"
#include "window/MainForm.h"
#include "support/BenchProgramDir.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Shared by the three benchmarks: a shown main form with every book selected, a popup and a target
// built apart from it, and a copy of the longest pick list.
struct Setup
{
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TSelectionBox> Popup;
    std::unique_ptr<TNameBox> Target;
    QStringList Items;

    Setup()
    {
        const QString exeDir = BenchProgramDir::Path();
        TMainForm::SetAnimationsEnabled(false);
        // With the timer off, no fade runs by itself; the fade benchmark drives FadeStep by hand.
        TSelectionBox::SetFadeTimerEnabled(false);
        Form = std::make_unique<TMainForm>(StartupOptions{exeDir, {exeDir + u"Quillex"}});
        Form->show();
        for (const QString& title : Form->BookTitles)
            Form->SelectedBooks.Add(title);
        Form->ApplyBookFilter();
        Popup = std::make_unique<TSelectionBox>(Form.get());
        Target = std::make_unique<TNameBox>();
        const PickLists& lists = Form->Lists;
        for (const SortedStringList* list :
             {&lists.ClanNames(), &lists.Archetypes(), &lists.TalentList(), &lists.SkillList(),
              &lists.KnowledgeList(), &lists.BackgroundList(), &lists.DisciplineList(),
              &lists.PathList(), &lists.MeritList(), &lists.FlawList()}) {
            // Only a strictly longer list replaces the current one, so on a tie the earlier list
            // in this order is kept.
            if (list->Count() > Items.size())
                Items = list->List();
        }
        // Pending events are handled here, so that showing the form and moving the cursor are
        // finished before any timing starts.
        QCursor::setPos(Form->mapToGlobal(QPoint(300, 280)));
        QApplication::processEvents();
    }

    void Open() { Popup->ShowList(Target.get(), Items, PickMeritFlaw); }

    void Close()
    {
        Popup->hide();
        QApplication::processEvents();
    }

    // Puts the pointer on an entry, which draws its description.
    void Hover(int index)
    {
        // A few pixels to the right of and below the entry's position, so the move lands on that
        // entry.
        const QPoint local = Popup->ItemPosition(index) + QPoint(3, 7);
        QMouseEvent move(QEvent::MouseMove, local, Popup->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Popup.get(), &move);
    }
};

void BM_OpenLargestList(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        s.Open();
        // Closing runs with the timer paused, so only opening is measured.
        state.PauseTiming();
        s.Close();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(s.Items.size() + 1);
}
BENCHMARK(BM_OpenLargestList)->Unit(benchmark::kMillisecond);

void BM_FirstFadeStepOfLargestList(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        // Opening and the hover on entry 1 are untimed; only the first fade step after that hover
        // is measured.
        state.PauseTiming();
        s.Open();
        s.Hover(1);
        state.ResumeTiming();
        s.Popup->FadeStep();
        state.PauseTiming();
        s.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFadeStepOfLargestList)->Unit(benchmark::kMicrosecond);

void BM_DescriptionPaneOfAClan(benchmark::State& state)
{
    Setup s;
    s.Popup->ShowList(s.Target.get(), s.Form->Lists.ClanNames(), PickClan);
    int entry = 0;
    const int count = s.Form->Lists.ClanNames().Count();
    // Wraps around the clan list: entry starts at 0, so with 3 clans the hovers go 1, 2, 0, 1 and
    // so on.
    for (auto _ : state)
        s.Hover(entry = (entry + 1) % count);
    s.Close();
}
BENCHMARK(BM_DescriptionPaneOfAClan)->Unit(benchmark::kMicrosecond);

} // namespace

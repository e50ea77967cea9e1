// Writing a character from the main window into its file lines and reading it
// back onto the window, with about 10 KB of notes: a character of a usual size,
// and one with every row list filled to its twentieth row.
#include "platform/Fonts.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "window/MainForm.h"
#include "window/UndoRedo.h"
#include "support/BenchProgramDir.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// How many rows of each list the character uses (its last one left empty).
struct RowsUsed
{
    int Abilities, SecAbilities, Disciplines, Backgrounds, Merits, Flaws;
};

constexpr RowsUsed UsualRows{13, 2, 5, 4, 4, 3};
constexpr RowsUsed AllRows{20, 20, 20, 20, 20, 20};

// A window showing a character with the rows given and notes of about 10 KB.
class BenchProgram
{
public:
    explicit BenchProgram(const RowsUsed& rows)
    {
        const QString dir = BenchProgramDir::Path();
        Form = std::make_unique<TMainForm>(StartupOptions{dir, {dir + QStringLiteral("Quillex")}});
        FillCharacter(rows);
    }

    TMainForm& Window() { return *Form; }

private:
    void FillCharacter(const RowsUsed& rows)
    {
        TMainForm& f = *Form;
        f.Name->setText(QStringLiteral("Mara Voss"));
        f.Clan->setText(QStringLiteral("Gangrel"));
        f.Generation->setText(QStringLiteral("10th"));
        f.AbilityRowCount = rows.Abilities;
        f.SecAbilityRowCount = rows.SecAbilities;
        f.DisciplineRowCount = rows.Disciplines;
        f.BackgroundRowCount = rows.Backgrounds;
        f.MeritRowCount = rows.Merits;
        f.FlawRowCount = rows.Flaws;
        auto fill = [](TMainForm::NameRow& names, TMainForm::DotsRow* dots, int from, int count,
                       const QString& name) {
            for (int k = from; k < count - 1; ++k) {
                names[k]->setText(name.arg(k));
                if (dots)
                    (*dots)[k]->SetFilled(1 + k % 3);
            }
        };
        for (auto [names, dots] :
             {std::pair{&f.TalentNames, &f.TalentDots}, std::pair{&f.SkillNames, &f.SkillDots},
              std::pair{&f.KnowledgeNames, &f.KnowledgeDots}})
            fill(*names, dots, 10, rows.Abilities, QStringLiteral("Ability %1"));
        for (auto [names, dots] : {std::pair{&f.SecTalentNames, &f.SecTalentDots},
                                   std::pair{&f.SecSkillNames, &f.SecSkillDots},
                                   std::pair{&f.SecKnowledgeNames, &f.SecKnowledgeDots}})
            fill(*names, dots, 0, rows.SecAbilities, QStringLiteral("Lore %1"));
        fill(f.DisciplineNames, &f.DisciplineDots, 3, rows.Disciplines, QStringLiteral("Power %1"));
        fill(f.BackgroundNames, &f.BackgroundDots, 0, rows.Backgrounds,
             QStringLiteral("Allies %1"));
        fill(f.MeritNames, nullptr, 0, rows.Merits, QStringLiteral("Merit %1 (1)"));
        fill(f.FlawNames, nullptr, 0, rows.Flaws, QStringLiteral("Flaw %1 (1)"));

        QTextCursor cursor(f.Notes->Document());
        QTextCharFormat plain, bold;
        bold.setFontWeight(QFont::Bold);
        while (f.Notes->Document()->characterCount() < 9000) {
            cursor.insertText(QStringLiteral("Embraced on the docks in 1962, "), plain);
            cursor.insertText(QStringLiteral("owes Café Noir a favour"), bold);
            cursor.insertText(QStringLiteral(" and keeps a diary of every night since.\n"), plain);
        }
        f.Notes->Document()->setModified(true);
        // Through a file once, so that the notes are as a loaded file has them.
        f.WriteCharacter();
        f.ReadCharacter();
    }

    std::unique_ptr<TMainForm> Form;
};

TMainForm& Window(const benchmark::State& state)
{
    static BenchProgram usual(UsualRows);
    static BenchProgram all(AllRows);
    return (state.range(0) ? all : usual).Window();
}

} // namespace

// Save and the unsaved-changes check: notes not edited since they were loaded.
static void BM_WriteCharacter(benchmark::State& state)
{
    TMainForm& f = Window(state);
    for (auto _ : state) {
        f.WriteCharacter();
        benchmark::DoNotOptimize(f.FileLines.size());
    }
    state.counters["lines"] = double(f.FileLines.size());
    state.counters["notes_bytes"] = double(f.NotesForFile().size());
}
BENCHMARK(BM_WriteCharacter)->ArgName("all_rows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with notes that were edited: the editor's document is written anew.
static void BM_WriteCharacterEditedNotes(benchmark::State& state)
{
    TMainForm& f = Window(state);
    for (auto _ : state) {
        f.Notes->Document()->setModified(true);
        f.WriteCharacter();
        benchmark::DoNotOptimize(f.FileLines.size());
    }
    f.Notes->Document()->setModified(false);
}
BENCHMARK(BM_WriteCharacterEditedNotes)
    ->ArgName("all_rows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Load: the lines onto the window, every control's own reaction running.
static void BM_ReadCharacter(benchmark::State& state)
{
    TMainForm& f = Window(state);
    f.WriteCharacter();
    const QStringList lines = f.FileLines;
    for (auto _ : state) {
        f.FileLines = lines;
        f.ReadCharacter();
    }
}
BENCHMARK(BM_ReadCharacter)->ArgName("all_rows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A save followed by loading what was saved.
static void BM_WriteAndReadCharacter(benchmark::State& state)
{
    TMainForm& f = Window(state);
    for (auto _ : state) {
        f.WriteCharacter();
        f.ReadCharacter();
    }
}
BENCHMARK(BM_WriteAndReadCharacter)
    ->ArgName("all_rows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Undo and redo on the same characters. Recording a step: a dot changed, then
// the history's look at the sheet once the rules have answered (the passes until
// the sheet is at rest, the character read off it and compared, the step named).
static void BM_RecordUndoStep(benchmark::State& state)
{
    TMainForm& f = Window(state);
    f.History->RecordStep(); // where this history begins
    int rating = 2;
    for (auto _ : state) {
        f.Strength->SetFilled(rating);
        f.History->RecordStep();
        rating = rating == 2 ? 3 : 2;
    }
    state.counters["steps"] = double(f.History->Steps().UndoCount());
}
BENCHMARK(BM_RecordUndoStep)->ArgName("all_rows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undoing one step: the character before it back on the window, every reaction
// running as in a load, then the passes until the sheet is at rest. The redo that
// makes the step again for the next round is not timed.
// The step is a dot (range 1 false) or the clan (true), whose undo runs the
// clan's reaction over every discipline row.
static void BM_UndoStep(benchmark::State& state)
{
    TMainForm& f = Window(state);
    f.History->RecordStep();
    if (state.range(1))
        f.Clan->setText(f.Clan->text() == u"Brujah" ? QStringLiteral("Gangrel")
                                                   : QStringLiteral("Brujah"));
    else
        f.Strength->SetFilled(f.Strength->Filled() == 4 ? 3 : 4);
    f.History->RecordStep();
    for (auto _ : state) {
        f.History->Undo();
        state.PauseTiming();
        f.History->Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoStep)
    ->ArgNames({"all_rows", "clan"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Writing a full character from the main window into its file lines and reading
// it back onto the window, with about 10 KB of notes.
#include "app/Fonts.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "sheet/MainForm.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A program directory of its own, so that the run leaves nothing behind.
class BenchProgram
{
public:
    BenchProgram()
    {
        for (const char* name : {"Quil1.dat", "Quil2.dat", "Quil3.dat", "Quil4.dat", "Quil5.dat"})
            QFile::copy(QStringLiteral(QUILLEX_BIN_DIR "/") + QLatin1String(name),
                        Dir.filePath(QLatin1String(name)));
        Form = std::make_unique<TMainForm>(
            StartupOptions{Dir.path() + u'/', {Dir.filePath(QStringLiteral("Quillex"))}});
        FillCharacter();
    }

    TMainForm& Window() { return *Form; }

private:
    // Every list filled to its last row, every rating set, and notes of about
    // 10 KB in several styles.
    void FillCharacter()
    {
        TMainForm& f = *Form;
        f.Name->setText(QStringLiteral("Mara Voss"));
        f.Clan->setText(QStringLiteral("Gangrel"));
        f.Generation->setText(QStringLiteral("10th"));
        f.AbilityRowCount = f.SecAbilityRowCount = f.DisciplineRowCount = TMainForm::RowCount;
        f.BackgroundRowCount = f.MeritRowCount = f.FlawRowCount = TMainForm::RowCount;
        for (int k = 0; k < TMainForm::RowCount; ++k) {
            const QString n = QString::number(k);
            for (auto* row :
                 {&f.TalentNames, &f.SkillNames, &f.KnowledgeNames, &f.SecTalentNames,
                  &f.SecSkillNames, &f.SecKnowledgeNames, &f.DisciplineNames, &f.BackgroundNames})
                if (k >= 10 || row == &f.SecTalentNames || row == &f.SecSkillNames ||
                    row == &f.SecKnowledgeNames || row == &f.DisciplineNames ||
                    row == &f.BackgroundNames)
                    (*row)[k]->setText(QStringLiteral("Trait ") + n);
            for (auto* row :
                 {&f.TalentDots, &f.SkillDots, &f.KnowledgeDots, &f.SecTalentDots, &f.SecSkillDots,
                  &f.SecKnowledgeDots, &f.DisciplineDots, &f.BackgroundDots})
                (*row)[k]->SetFilled(k % 4);
            f.MeritNames[k]->setText(QStringLiteral("Merit %1 (1)").arg(k));
            f.FlawNames[k]->setText(QStringLiteral("Flaw %1 (1)").arg(k));
        }
        QTextCursor cursor(f.Notepad->document());
        QTextCharFormat plain, bold;
        bold.setFontWeight(QFont::Bold);
        while (f.Notepad->document()->characterCount() < 9000) {
            cursor.insertText(QStringLiteral("Embraced on the docks in 1962, "), plain);
            cursor.insertText(QStringLiteral("owes Café Noir a favour"), bold);
            cursor.insertText(QStringLiteral(" and keeps a diary of every night since.\n"), plain);
        }
        f.Notepad->document()->setModified(true);
        f.WriteCharacter();
        f.ReadCharacter();
    }

    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Form;
};

BenchProgram& Program()
{
    static BenchProgram program;
    return program;
}

} // namespace

// Save and the unsaved-changes check: notes not edited since they were loaded.
static void BM_WriteCharacter(benchmark::State& state)
{
    TMainForm& f = Program().Window();
    for (auto _ : state) {
        f.WriteCharacter();
        benchmark::DoNotOptimize(f.FileLines.size());
    }
    state.counters["notes_bytes"] = double(f.NotesForFile().size());
}
BENCHMARK(BM_WriteCharacter)->Unit(benchmark::kMillisecond);

// The same with notes that were edited: the editor's document is written anew.
static void BM_WriteCharacterEditedNotes(benchmark::State& state)
{
    TMainForm& f = Program().Window();
    for (auto _ : state) {
        f.Notepad->document()->setModified(true);
        f.WriteCharacter();
        benchmark::DoNotOptimize(f.FileLines.size());
    }
}
BENCHMARK(BM_WriteCharacterEditedNotes)->Unit(benchmark::kMillisecond);

// Load: the lines onto the window, every control's own reaction running.
static void BM_ReadCharacter(benchmark::State& state)
{
    TMainForm& f = Program().Window();
    f.WriteCharacter();
    const QStringList lines = f.FileLines;
    for (auto _ : state) {
        f.FileLines = lines;
        f.ReadCharacter();
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_ReadCharacter)->Unit(benchmark::kMillisecond);

// A save followed by loading what was saved.
static void BM_WriteAndReadCharacter(benchmark::State& state)
{
    TMainForm& f = Program().Window();
    for (auto _ : state) {
        f.WriteCharacter();
        f.ReadCharacter();
    }
}
BENCHMARK(BM_WriteAndReadCharacter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Fonts::Registration fonts =
        Fonts::RegisterProgramFonts(QStringLiteral(QUILLEX_BIN_DIR "/"));
    TMainForm::SetAnimationsEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Fonts::RemoveProgramFonts(fonts);
    return 0;
}

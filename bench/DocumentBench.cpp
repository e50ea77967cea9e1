// One edit's whole cycle in the character document on a full character: the
// operation, the sheet's reactions, the ledger, the undo step, the totals and the
// change signal with its parts. The dots go up and down again, so every
// iteration is a real change.
#include "character/CharacterDocument.h"
#include "data/GameDataSet.h"
#include "data/PickLists.h"
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

struct FullCharacter
{
    GameDataSet Data = GameDataSet::Read(QStringLiteral(QUILLEX_BIN_DIR "/Quil1.dat"),
                                         QStringLiteral(QUILLEX_BIN_DIR "/no-books"));
    CharacterRecord Record = DefaultCharacter(QStringLiteral("..."));
    PickLists Lists;
    bool Read = false;

    FullCharacter()
    {
        QFile file(QStringLiteral(QUILLEX_SOURCE_DIR "/tests/files/cases/current-full.qvx"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        ReadCharacterInto(Record, SplitCharacterFile(file.readAll()),
                          QStringLiteral("full.qvx"), RowLeaders{PlaceholderRowName, QString()});
        Lists = Data.ListsFor(Record.SelectedBooks, Record.ElderRules);
        Read = true;
    }
};

template <typename Edit> void Cycle(benchmark::State& state, Edit edit)
{
    FullCharacter full;
    if (!full.Read) {
        state.SkipWithError("no character file");
        return;
    }
    CharacterDocument doc;
    doc.SetData({&full.Lists, {}, {PlaceholderRowName, QStringLiteral("...")}});
    doc.Reset(full.Record);
    int heard = 0;
    QObject::connect(&doc, &CharacterDocument::Changed, &doc,
                     [&heard](const DocumentChange&) { ++heard; });
    int k = 0;
    for (auto _ : state)
        edit(doc, k++);
    if (heard != k)
        state.SkipWithError("an edit changed nothing");
}

void BM_DocumentAttributeEdit(benchmark::State& state)
{
    Cycle(state, [](CharacterDocument& doc, int) {
        doc.DotsChange(Trait::Wits, doc.Record().Wits == 2 ? 3 : 2);
    });
}
BENCHMARK(BM_DocumentAttributeEdit)->Unit(benchmark::kMicrosecond);

void BM_DocumentBackgroundEdit(benchmark::State& state)
{
    // The background list's last rated row: the generation rules run both ways.
    Cycle(state, [](CharacterDocument& doc, int) {
        doc.RowDotsChange(RowList::Background, 0, doc.Record().BackgroundDots[0] == 1 ? 2 : 1);
    });
}
BENCHMARK(BM_DocumentBackgroundEdit)->Unit(benchmark::kMicrosecond);

} // namespace

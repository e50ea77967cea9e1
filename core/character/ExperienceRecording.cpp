#include "character/ExperienceRecording.h"

#include "rules/Generation.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

constexpr RowList RatedLists[] = {RowList::Talent,     RowList::Skill,     RowList::Knowledge,
                                  RowList::SecTalent,  RowList::SecSkill,  RowList::SecKnowledge,
                                  RowList::Discipline, RowList::Background};

// "Talent" of "TalentNames": the stem of the list's keys.
QString Stem(RowList list)
{
    QString stem = NamesFieldName(list);
    stem.chop(5);
    return stem;
}

// The key of a rated row that has no name: "Background:unnamed row 2".
QString UnnamedRowKey(const QString& stem, int row)
{
    return ExperienceRowKey(stem, QStringLiteral("unnamed row %1").arg(row + 1));
}

} // namespace

std::vector<LedgerTrait> LedgerTraits(const CharacterRecord& record)
{
    std::vector<LedgerTrait> traits;
    traits.reserve(120);
    for (int t = int(Trait::Strength); t <= int(Trait::Willpower); ++t)
        traits.push_back(
            {FieldName(Trait(t)), RatingOf(record, Trait(t)), LedgerTrait::Kind::Fixed, t, 0});
    QSet<QString> seen;
    auto rows = [&](RowList list) {
        const QString stem = Stem(list);
        const RowTexts& names = NamesOf(record, list);
        const RowRatings* ratings = RatingsOf(record, list);
        const int count = std::clamp(RowCountOf(record, GroupOf(list)), 0, RowCapacity);
        for (int row = 0; row < count; ++row) {
            const int rating = ratings ? (*ratings)[row] : 1;
            const bool unnamed =
                names[row].trimmed().isEmpty() || StripDots(names[row]).trimmed().isEmpty();
            // A rated row without a name is a trait all the same: its dots
            // after creation are a change like any other row's. Its key names
            // its place, which a name given later takes over as a rename.
            if (unnamed && (!ratings || rating == 0))
                continue;
            QString key = unnamed ? UnnamedRowKey(stem, row) : ExperienceRowKey(stem, names[row]);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            traits.push_back({std::move(key), rating, LedgerTrait::Kind::Row, int(list), row});
        }
    };
    for (RowList list : RatedLists)
        rows(list);
    rows(RowList::Merit);
    rows(RowList::Flaw);
    const int generation = ReadGenerationNumber(record.Generation);
    if (generation >= LowestGeneration && generation <= HighestGeneration)
        traits.push_back(
            {QStringLiteral("Generation"), generation, LedgerTrait::Kind::Generation, 0, 0});
    return traits;
}

bool RecordCharacterChange(ExperienceLedger& ledger, const CharacterRecord& before,
                           const CharacterRecord& after, const ExperiencePrices& prices,
                           const QDate& date)
{
    const std::vector<LedgerTrait> was = LedgerTraits(before);
    const std::vector<LedgerTrait> now = LedgerTraits(after);
    QHash<QString, const LedgerTrait*> wasByKey;
    QHash<QString, const LedgerTrait*> nowByKey;
    for (const LedgerTrait& t : was)
        wasByKey.insert(t.Key, &t);
    for (const LedgerTrait& t : now)
        nowByKey.insert(t.Key, &t);

    const ExperienceLedger old = ledger;
    QSet<QString> renamed; // old keys that went on under another name
    for (const LedgerTrait& t : now) {
        int from = 0;
        if (const LedgerTrait* same = wasByKey.value(t.Key)) {
            from = same->Rating;
        } else if (t.What == LedgerTrait::Kind::Row) {
            // The same row of the same list under another name: a rename.
            const auto it = std::find_if(was.begin(), was.end(), [&](const LedgerTrait& w) {
                return w.What == LedgerTrait::Kind::Row && w.Field == t.Field && w.Row == t.Row &&
                       !nowByKey.contains(w.Key);
            });
            if (it != was.end()) {
                ledger.RenameKey(it->Key, t.Key);
                renamed.insert(it->Key);
                from = it->Rating;
            }
        } else if (t.What == LedgerTrait::Kind::Generation) {
            continue; // a generation the sheet did not know before: nothing to compare
        }
        ledger.RecordChange(t.Key, from, t.Rating, date, prices);
    }
    // Traits that left the sheet count as lowered to nothing, in key order.
    QStringList gone;
    for (const LedgerTrait& w : was) {
        if (w.What == LedgerTrait::Kind::Row && w.Rating != 0 && !nowByKey.contains(w.Key) &&
            !renamed.contains(w.Key))
            gone.append(w.Key);
    }
    gone.sort();
    for (const QString& key : gone)
        ledger.RecordChange(key, wasByKey.value(key)->Rating, 0, date, prices);
    return !(ledger == old);
}

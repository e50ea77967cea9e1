/*
 * Builds the named, rated traits a roll's pool can draw on, and the one trait behind each quick
 * roll. Virtue names come from the record's virtue-name text, with the human names filling any
 * blank slot, and Humanity goes by the record's Path text when it has one. RollableTraits lists
 * the attributes, then the named rows of each list, then the virtues, Willpower and Humanity, so
 * the order follows the sheet.
 */
#include "play/RollPools.h"

#include "rules/RowName.h"
#include "rules/RuleSettings.h"

#include <array>

namespace {

// Each slot falls back on its own human name at the same position, so a text that gives only some
// names keeps the human names for the blank ones.
std::array<QString, 3> VirtueNamesOf(const CharacterRecord& record)
{
    static const std::array<QString, 3> human = {
        QStringLiteral("Conscience"), QStringLiteral("Self-Control"), QStringLiteral("Courage")};
    std::array<QString, 3> names = SplitVirtueNames(record.VirtueNamesEdit);
    for (int k = 0; k < 3; ++k) {
        names[k] = names[k].trimmed();
        if (names[k].isEmpty())
            names[k] = human[k];
    }
    return names;
}

// A blank or whitespace-only Path box reads as Humanity.
QString PathName(const CharacterRecord& record)
{
    const QString path = record.Path.trimmed();
    return path.isEmpty() ? QStringLiteral("Humanity") : path;
}

} // namespace

QString PoolTraitName(const CharacterRecord& record, Trait trait)
{
    switch (trait) {
    case Trait::Conscience:
        return VirtueNamesOf(record)[0];
    case Trait::SelfControl:
        return VirtueNamesOf(record)[1];
    case Trait::Courage:
        return VirtueNamesOf(record)[2];
    case Trait::Humanity:
        return PathName(record);
    // Every other trait, Willpower among them, keeps the name FieldName gives it.
    default:
        return FieldName(trait);
    }
}

std::vector<PoolTrait> RollableTraits(const CharacterRecord& record, const CharacterTotals& totals)
{
    std::vector<PoolTrait> traits;
    // The attributes are read as the run of Trait values from Strength to Wits, each int cast back
    // to a Trait.
    for (int t = int(Trait::Strength); t <= int(Trait::Wits); ++t)
        traits.push_back({FieldName(Trait(t)), EffectiveRating(record, Trait(t))});
    for (RowList list :
         {RowList::Talent, RowList::Skill, RowList::Knowledge, RowList::SecTalent,
          RowList::SecSkill, RowList::SecKnowledge, RowList::Discipline, RowList::Background}) {
        const RowTexts& names = NamesOf(record, list);
        const RowRatings& ratings = *RatingsOf(record, list);
        // Only the rows the group shows are read, and never more than RowCapacity of them.
        const int count = std::min(RowCountOf(record, GroupOf(list)), RowCapacity);
        for (int row = 0; row < count; ++row) {
            // A row whose name is empty once its dots and spaces are stripped is left out,
            // whatever its rating.
            const QString name = StripDots(names[row]).trimmed();
            if (!name.isEmpty())
                traits.push_back({name, ratings[row]});
        }
    }
    for (Trait t : {Trait::Conscience, Trait::SelfControl, Trait::Courage})
        traits.push_back({PoolTraitName(record, t), RatingOf(record, t)});
    traits.push_back({PoolTraitName(record, Trait::Willpower), totals.Willpower});
    traits.push_back({PoolTraitName(record, Trait::Humanity), totals.Humanity});
    return traits;
}

PoolTrait QuickRollTrait(QuickRoll roll, const CharacterRecord& record,
                         const CharacterTotals& totals)
{
    const std::array<QString, 3> virtues = VirtueNamesOf(record);
    // Morality breaks out of the switch to the Humanity or path trait below, which also serves any
    // value outside the four.
    switch (roll) {
    case QuickRoll::Frenzy:
        return {virtues[1], record.SelfControl};
    case QuickRoll::Rotschreck:
        return {virtues[2], record.Courage};
    case QuickRoll::Conscience:
        return {virtues[0], record.Conscience};
    case QuickRoll::Morality:
        break;
    }
    return {PathName(record), totals.Humanity};
}

QString QuickRollName(QuickRoll roll)
{
    switch (roll) {
    case QuickRoll::Frenzy:
        return QStringLiteral("Frenzy");
    case QuickRoll::Rotschreck:
        return QStringLiteral("R\u00f6tschreck");
    case QuickRoll::Conscience:
        return QStringLiteral("Conscience");
    case QuickRoll::Morality:
        break;
    }
    return QStringLiteral("Humanity");
}

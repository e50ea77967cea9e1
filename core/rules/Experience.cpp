/*
 * Prices experience by the key a trait is stored under and keeps a ledger of rating changes. A
 * key's kind comes from its row stem or its whole fixed-trait name; DotCost prices one step up
 * from a rating, and RaiseCost sums those steps. ExperienceLedger appends a raise with its cost,
 * and on a lowering takes back the trait's newest unsettled raises before writing any remainder as
 * a free loss. The caption functions turn keys and entries into the words the ledger shows.
 */
#include "rules/Experience.h"

#include "rules/RowName.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct KindName
{
    QStringView Name;
    ExperienceKind Kind;
};

// Row stems end with a colon; fixed traits are whole keys.
constexpr KindName RowKinds[] = {
    {u"Talent:", ExperienceKind::Ability},        {u"Skill:", ExperienceKind::Ability},
    {u"Knowledge:", ExperienceKind::Ability},     {u"SecTalent:", ExperienceKind::SecAbility},
    {u"SecSkill:", ExperienceKind::SecAbility},   {u"SecKnowledge:", ExperienceKind::SecAbility},
    {u"Discipline:", ExperienceKind::Discipline}, {u"Background:", ExperienceKind::InPlay},
    {u"Merit:", ExperienceKind::InPlay},          {u"Flaw:", ExperienceKind::InPlay},
};

constexpr KindName FixedKinds[] = {
    {u"Strength", ExperienceKind::Attribute},     {u"Dexterity", ExperienceKind::Attribute},
    {u"Stamina", ExperienceKind::Attribute},      {u"Charisma", ExperienceKind::Attribute},
    {u"Manipulation", ExperienceKind::Attribute}, {u"Appearance", ExperienceKind::Attribute},
    {u"Perception", ExperienceKind::Attribute},   {u"Intelligence", ExperienceKind::Attribute},
    {u"Wits", ExperienceKind::Attribute},         {u"Conscience", ExperienceKind::Virtue},
    {u"SelfControl", ExperienceKind::Virtue},     {u"Courage", ExperienceKind::Virtue},
    {u"Humanity", ExperienceKind::Humanity},      {u"Willpower", ExperienceKind::Willpower},
};

// A new ability's first dot costs 3, then 2 per current dot: 0 to 1 costs 3, 2 to 3 costs 4.
int AbilityCost(int rating)
{
    return rating == 0 ? 3 : rating * 2;
}

} // namespace

// Row stems are tried before whole fixed names; any other key counts as InPlay.
ExperienceKind ExperienceKindOfKey(QStringView key)
{
    for (const KindName& k : RowKinds) {
        if (key.startsWith(k.Name))
            return k.Kind;
    }
    for (const KindName& k : FixedKinds) {
        if (key == k.Name)
            return k.Kind;
    }
    return ExperienceKind::InPlay;
}

// The price of the dot that takes the trait from rating to rating + 1; nothing for kinds that
// change in play.
std::optional<int> DotCost(QStringView key, int rating, const ExperiencePrices& prices)
{
    switch (ExperienceKindOfKey(key)) {
    case ExperienceKind::Attribute:
        return rating * 4;
    case ExperienceKind::Ability:
        return AbilityCost(rating);
    case ExperienceKind::SecAbility:
        // The secondary price rounds up: a factor of 0.5 on a first dot of 3 gives ceil(1.5) = 2.
        return int(std::ceil(AbilityCost(rating) * double(prices.SecondaryCostFactor)));
    case ExperienceKind::Discipline: {
        // The row name after the first colon is what the path and clan lists are matched against.
        const QString name = key.mid(key.indexOf(u':') + 1).toString();
        // Secondary paths are checked first, so they keep 7 for the first dot and 4 per dot after
        // it, Caitiff or not.
        if (prices.SecondaryPaths.contains(name))
            return rating == 0 ? 7 : rating * 4;
        if (rating == 0)
            return 10;
        if (prices.Caitiff)
            return rating * 6;
        // A primary path is priced as the discipline the PrimaryPaths map names for it, and a name
        // not in the map stands for itself. Blank clan slots never match, so at rating 2 a clan
        // discipline costs 10 and any other 14.
        const QString pricedAs = prices.PrimaryPaths.value(name, name);
        const bool clan =
            std::any_of(prices.ClanDisciplines.begin(), prices.ClanDisciplines.end(),
                        [&](const QString& d) { return !d.isEmpty() && d == pricedAs; });
        return rating * (clan ? 5 : 7);
    }
    case ExperienceKind::Virtue:
    case ExperienceKind::Humanity:
        return rating * 2;
    case ExperienceKind::Willpower:
        return rating;
    case ExperienceKind::InPlay:
        return std::nullopt;
    }
    return std::nullopt;
}

// Sums each step from "from" up to "to"; from at or above to gives 0, and unpriced kinds add 0. An
// attribute from 2 to 4 costs 8 + 12 = 20.
int RaiseCost(QStringView key, int from, int to, const ExperiencePrices& prices)
{
    int total = 0;
    for (int rating = from; rating < to; ++rating)
        total += DotCost(key, rating, prices).value_or(0);
    return total;
}

// Nothing once the rating has reached the maximum, whatever the kind.
std::optional<int> NextDotCost(QStringView key, int rating, int maxRating,
                               const ExperiencePrices& prices)
{
    if (rating >= maxRating)
        return std::nullopt;
    return DotCost(key, rating, prices);
}

QString PriceNote(const QString& key, int rating, int maxDots, const ExperiencePrices& prices)
{
    if (rating >= maxDots)
        return QStringLiteral("No further dot");
    if (const std::optional<int> cost = DotCost(key, rating, prices))
        return QStringLiteral("Next dot: %1 experience").arg(*cost);
    return QStringLiteral("Changed in play, at no cost");
}

int ExperienceLedger::Earned() const
{
    int total = 0;
    for (const ExperienceAward& a : Awards)
        total += a.Amount;
    return total;
}

int ExperienceLedger::Spent() const
{
    int total = 0;
    for (const ExperienceEntry& e : Log)
        total += e.Cost;
    return total;
}

// The From of the trait's oldest logged entry, taken as its rating before any change; nothing when
// the trait was never logged.
std::optional<int> ExperienceLedger::CreationRating(QStringView key) const
{
    for (const ExperienceEntry& e : Log) {
        if (e.Key == key)
            return e.From;
    }
    return std::nullopt;
}

void ExperienceLedger::RecordChange(const QString& key, int from, int to, const QDate& date,
                                    const ExperiencePrices& prices)
{
    // Unchanged ratings and ratings outside 0 ... MaxLedgerRating leave the log as it is.
    if (to == from || std::min(from, to) < 0 || std::max(from, to) > MaxLedgerRating)
        return;
    if (to > from) {
        Log.append({date, key, from, to, RaiseCost(key, from, to, prices)});
        return;
    }
    // Take back the trait's own latest raises, newest first, while each ends at
    // the rating the trait has now.
    int rating = from;
    // The walk never reaches below Settled, so entries before it are never altered, and it stops
    // once the target rating is reached.
    for (qsizetype i = Log.size() - 1; i >= std::max<qsizetype>(Settled, 0) && rating > to; --i) {
        ExperienceEntry& e = Log[i];
        if (e.Key != key)
            continue;
        // A lowering entry, or a raise that does not end at the rating reached so far, stops the
        // walk, so only an unbroken chain of raises is undone.
        if (e.To <= e.From || e.To != rating)
            break;
        // A raise starting at or above the target goes whole: with 1→2 and 2→4 logged, lowering 4
        // to 1 removes both.
        if (e.From >= to) {
            rating = e.From;
            Log.removeAt(i);
        } else {
            // The new rating falls inside this purchase: keep the dots below it.
            e.Cost = std::min(e.Cost, RaiseCost(key, e.From, to, prices));
            e.To = to;
            rating = to;
        }
    }
    // What the raises could not cover becomes a free loss: lowering 3 to 1 with no raises logged
    // appends 3→1 at cost 0.
    if (rating > to)
        Log.append({date, key, rating, to, 0});
}

// Every entry is renamed, settled ones too, so CreationRating and later takebacks still find the
// trait.
void ExperienceLedger::RenameKey(const QString& from, const QString& to)
{
    for (ExperienceEntry& e : Log) {
        if (e.Key == from)
            e.Key = to;
    }
}

QString LedgerTraitCaption(QStringView key)
{
    static const std::pair<QStringView, QStringView> kinds[] = {
        {u"Talent", u"talent"},
        {u"Skill", u"skill"},
        {u"Knowledge", u"knowledge"},
        {u"SecTalent", u"secondary talent"},
        {u"SecSkill", u"secondary skill"},
        {u"SecKnowledge", u"secondary knowledge"},
        {u"Discipline", u"discipline"},
        {u"Background", u"background"},
        {u"Merit", u"merit"},
        {u"Flaw", u"flaw"},
    };
    const qsizetype colon = key.indexOf(u':');
    // A key without a colon is a fixed trait.
    if (colon < 0) {
        // The fixed traits name their kind as the rows do.
        const QString name =
            key == u"SelfControl" ? QStringLiteral("Self-Control") : key.toString();
        switch (ExperienceKindOfKey(key)) {
        case ExperienceKind::Attribute:
            return name + QStringLiteral(" (attribute)");
        case ExperienceKind::Virtue:
            return name + QStringLiteral(" (virtue)");
        case ExperienceKind::Humanity:
            return name + QStringLiteral(" (morality)");
        case ExperienceKind::Willpower:
            return name + QStringLiteral(" (permanent)");
        default:
            return name;
        }
    }
    const QStringView stem = key.first(colon);
    for (const auto& [name, words] : kinds) {
        if (stem == name)
            return key.mid(colon + 1) + u" (" + words + u')';
    }
    return key.mid(colon + 1).toString();
}

QString LedgerChangeText(const ExperienceEntry& entry)
{
    // Merits and flaws are told as taken or given up rather than by their ratings.
    if (entry.Key.startsWith(u"Merit:") || entry.Key.startsWith(u"Flaw:"))
        return entry.To > entry.From ? QStringLiteral("taken in play")
                                     : QStringLiteral("given up in play");
    QString text = QStringLiteral("%1 \u2192 %2").arg(entry.From).arg(entry.To);
    // A lowering is a loss in play, a raise at cost 0 a change in play, and a paid raise shows
    // only its two ratings.
    if (entry.To < entry.From)
        text += QStringLiteral(", lost in play");
    else if (entry.Cost == 0)
        text += QStringLiteral(", in play");
    return text;
}

// The stem, a colon, and the name with its dots stripped: the form the RowKinds stems match as
// prefixes.
QString ExperienceRowKey(QStringView stem, QStringView name)
{
    return stem + u':' + StripDots(name.toString());
}

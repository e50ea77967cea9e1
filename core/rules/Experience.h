#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Experience after creation: what a dot costs, and the ledger of awards and
// purchases. Plain values; the window and the file build on them.
//
// A trait is named by its key: the control name of a fixed trait ("Strength",
// "SelfControl", "Humanity", "Generation") or, for a row, its list and its name
// without the dot leader ("Talent:Alertness", "Discipline:Auspex").

enum class ExperienceKind
{
    Attribute,
    Ability,
    SecAbility,
    Discipline,
    Virtue,
    Humanity, // Humanity or a Path
    Willpower,
    InPlay, // backgrounds, merits, flaws, the generation: changed in play, never bought
};

ExperienceKind ExperienceKindOfKey(QStringView key);

// How the ledger writes its dates, in the file and on the panel.
inline const QString LedgerDateFormat = QStringLiteral("yyyy-MM-dd");

// The highest rating the ledger logs: far above any dot count, merit points or
// generation. A change beyond it is no change the sheet can make.
inline constexpr int MaxLedgerRating = 99;

// What the price of a dot depends on beyond the trait and its rating.
struct ExperiencePrices
{
    QStringList ClanDisciplines;      // the clan's three, names without dots
    bool Caitiff = false;             // every discipline at the Caitiff price
    float SecondaryCostFactor = 0.5f; // the Rules panel's half-cost switch
    // Paths of powers on discipline rows (Thaumaturgy's "Lure of Flames"). Where
    // the discipline has a row of its own, that row is its primary path and
    // every path row of it is secondary: 7 for the first dot and the current
    // rating times 4 after. Without it, the first path row is the primary path,
    // priced as the discipline itself, and any further one is secondary.
    QHash<QString, QString> PrimaryPaths = {}; // path -> its discipline
    QSet<QString> SecondaryPaths = {};
};

// The price of raising key from rating to rating + 1; nothing where experience
// does not buy the trait.
std::optional<int> DotCost(QStringView key, int rating, const ExperiencePrices& prices);
// The sum of the single steps from one rating to a higher one; 0 for in-play traits.
int RaiseCost(QStringView key, int from, int to, const ExperiencePrices& prices);
// The next dot's price, or nothing at the maximum or where experience does not buy.
std::optional<int> NextDotCost(QStringView key, int rating, int maxRating,
                               const ExperiencePrices& prices);

// The next dot's price in words, as a dot row's tool tip and spoken rating and
// the Experience panel say it: "Next dot: 12 experience", "No further dot" at
// the maximum, "Changed in play, at no cost" where experience does not buy.
QString PriceNote(const QString& key, int rating, int maxDots, const ExperiencePrices& prices);

struct ExperienceAward
{
    QDate Date;
    int Amount = 0;
    QString Note;
    // An award a file held that cannot be read: its lines as they stand, kept
    // and written back unchanged; it counts for nothing.
    QStringList Unread = {};
    bool operator==(const ExperienceAward&) const = default;
};

// One change of a rating after creation: a purchase (to above from, cost
// charged), a raise in play (cost 0), or a loss in play (to below from, cost 0).
struct ExperienceEntry
{
    QDate Date;
    QString Key;
    int From = 0;
    int To = 0;
    int Cost = 0;
    QStringList Unread = {}; // as for an award
    bool operator==(const ExperienceEntry&) const = default;
};

struct ExperienceLedger
{
    bool Enabled = false; // creation finished: changes are recorded
    QList<ExperienceAward> Awards;
    QList<ExperienceEntry> Log; // oldest first
    // How many of the log's first entries an earlier session made (they were
    // loaded, or saved since): a purchase among them stays spent when its dots
    // are lowered, which is a loss in play. Not part of the character.
    qsizetype Settled = 0;

    int Earned() const;
    int Spent() const;
    int Left() const { return Earned() - Spent(); }

    // The rating the trait had when creation finished: its first entry's
    // "from"; nothing when the log never touched it.
    std::optional<int> CreationRating(QStringView key) const;

    // Records a change of key's rating. A raise is charged the sum of its
    // single steps (in-play traits at no cost). A lowering takes back the
    // trait's latest purchases of this session down to the new rating, partly
    // where the new rating falls inside one, as a mis-click; what remains
    // below them is a loss in play, logged at no cost.
    void RecordChange(const QString& key, int from, int to, const QDate& date,
                      const ExperiencePrices& prices);
    // A trait renamed: its entries follow it to the new key.
    void RenameKey(const QString& from, const QString& to);

    // The same character's ledger: Settled is a fact of the session.
    bool operator==(const ExperienceLedger& other) const
    {
        return Enabled == other.Enabled && Awards == other.Awards && Log == other.Log;
    }
};

// A ledger key as a person reads it: "Discipline:Auspex" is "Auspex
// (discipline)", "SecTalent:Haggling" is "Haggling (secondary talent)",
// "SelfControl" is "Self-Control".
QString LedgerTraitCaption(QStringView key);
// What an entry changed, in words: "2 \u2192 3", "3 \u2192 2, lost in play",
// "taken in play" or "given up in play" for a merit or flaw.
QString LedgerChangeText(const ExperienceEntry& entry);

// A row's key: the list's stem, a colon and the name without trailing dots.
QString ExperienceRowKey(QStringView stem, QStringView name);

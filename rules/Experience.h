#pragma once

#include <QDate>
#include <QList>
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
};

// The price of raising key from rating to rating + 1; nothing where experience
// does not buy the trait.
std::optional<int> DotCost(QStringView key, int rating, const ExperiencePrices& prices);
// The sum of the single steps from one rating to a higher one; 0 for in-play traits.
int RaiseCost(QStringView key, int from, int to, const ExperiencePrices& prices);
// The next dot's price, or nothing at the maximum or where experience does not buy.
std::optional<int> NextDotCost(QStringView key, int rating, int maxRating,
                               const ExperiencePrices& prices);

struct ExperienceAward
{
    QDate Date;
    int Amount = 0;
    QString Note;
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
    bool operator==(const ExperienceEntry&) const = default;
};

struct ExperienceLedger
{
    bool Enabled = false; // creation finished: changes are recorded
    QList<ExperienceAward> Awards;
    QList<ExperienceEntry> Log; // oldest first

    int Earned() const;
    int Spent() const;
    int Left() const { return Earned() - Spent(); }

    // The rating the trait had when creation finished: its first entry's
    // "from"; nothing when the log never touched it.
    std::optional<int> CreationRating(QStringView key) const;

    // Records a change of key's rating. A raise is charged the sum of its
    // single steps (in-play traits at no cost). A lowering takes back the
    // trait's latest purchases down to the new rating, partly where the new
    // rating falls inside one; what remains below them is a loss in play.
    void RecordChange(const QString& key, int from, int to, const QDate& date,
                      const ExperiencePrices& prices);
    // A trait renamed: its entries follow it to the new key.
    void RenameKey(const QString& from, const QString& to);

    bool operator==(const ExperienceLedger&) const = default;
};

// A row's key: the list's stem, a colon and the name without trailing dots.
QString ExperienceRowKey(QStringView stem, QStringView name);

/*
 * Reads merit and flaw entries written as a name and point value, and works out their points and
 * effects. It also completes a typed name, finds mutually exclusive pairs, places the "Short (1)"
 * that "Child (3)" implies and lists clan corrections. Every match is on exact text, point suffix
 * included. The functions take rows as spans and return totals or lists of edits (conflicts,
 * corrections, a row index) for the caller to apply; none writes to the lists it receives.
 */
#include "rules/MeritsFlaws.h"

#include "data/GameData.h"

#include <algorithm>

namespace {

bool Contains(std::span<const QString> names, QStringView name)
{
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return n == name; });
}

} // namespace

int PointValue(QStringView entry)
{
    const qsizetype open = entry.lastIndexOf(u'(');
    if (open < 0)
        return 0;
    // Only two characters are read, so "(4)" yields "4)" and reads 4, and "(12)" reads 12.
    return GameData::LeadingInteger(entry.mid(open + 1, 2));
}

QString BareName(QStringView entry)
{
    // An entry shorter than four characters gives an empty name.
    return entry.first(std::max<qsizetype>(entry.size() - 4, 0)).toString();
}

std::optional<QString> CompleteEntry(QStringView typed, const QStringList& meritList,
                                     const QStringList& flawList)
{
    // Each match becomes the entry the later ones are compared with.
    QString entry = typed.toString();
    bool completed = false;
    for (const QStringList* list : {&meritList, &flawList}) {
        for (const QString& candidate : *list) {
            const QStringView bare =
                QStringView(candidate).first(std::max<qsizetype>(candidate.size() - 4, 0));
            // Typing "Huge Size" turns the entry into "Huge Size (4)"; a later candidate then
            // matches only if its bare name is that full entry, so the last match in this chain
            // wins.
            if (bare == entry) {
                entry = candidate;
                completed = true;
            }
        }
    }
    if (!completed)
        return std::nullopt;
    return entry;
}

QString ExclusionMessage(QStringView entry, QStringView other)
{
    return BareName(entry) + QStringLiteral(" and ") + BareName(other) +
           QStringLiteral(" is mutually exclusive.\nRemove ") + other + u'?';
}

std::vector<ExclusionConflict> FindExclusions(QStringView entry, const QStringList& exclusionFirst,
                                              const QStringList& exclusionSecond,
                                              std::span<const QString> meritNames,
                                              std::span<const QString> flawNames)
{
    std::vector<ExclusionConflict> conflicts;
    // Pairs beyond the shorter list have no partner and are not checked.
    const qsizetype pairs = std::min(exclusionFirst.size(), exclusionSecond.size());
    auto collect = [&](const QStringList& own, const QStringList& partner,
                       std::span<const QString> rows, bool inFlaws) {
        for (qsizetype p = 0; p < pairs; ++p) {
            if (own[p] != entry)
                continue;
            // Every row holding the partner gives its own conflict, so a partner listed twice is
            // offered twice.
            for (size_t row = 0; row < rows.size(); ++row) {
                if (rows[row] != partner[p])
                    continue;
                conflicts.push_back({static_cast<int>(p), inFlaws, static_cast<int>(row),
                                     partner[p], ExclusionMessage(entry, partner[p])});
            }
        }
    };
    collect(exclusionFirst, exclusionSecond, flawNames, true);
    collect(exclusionSecond, exclusionFirst, meritNames, false);
    return conflicts;
}

std::optional<int> ImpliedShortRow(QStringView entry, std::span<const QString> flawNames)
{
    if (entry != u"Child (3)" || Contains(flawNames, u"Short (1)"))
        return std::nullopt;
    const auto lastUsed = std::find_if(flawNames.rbegin(), flawNames.rend(),
                                       [](const QString& n) { return !n.isEmpty(); });
    // The distance from rend is the index after the last non-empty row: flaws "A", "B", "", ""
    // give row 2, and no used row gives row 0.
    const int row = static_cast<int>(flawNames.rend() - lastUsed);
    // Twenty used rows would give row 20, outside the list.
    if (row >= MaxMeritFlawRows)
        return std::nullopt;
    return row;
}

MeritFlawTotals ComputeMeritFlawTotals(std::span<const QString> meritNames,
                                       std::span<const QString> flawNames)
{
    MeritFlawTotals totals;
    for (const QString& merit : meritNames) {
        // Empty rows have no "(" and add 0.
        totals.MeritPointsTotal += PointValue(merit);
        if (merit == u"Huge Size (4)")
            totals.ExtraHealthLevel = true;
    }
    for (const QString& flaw : flawNames) {
        totals.FlawPointsTotal += PointValue(flaw);
        // Each penalty is set, not added, so a repeated flaw still gives 5.
        if (flaw == u"Disfigured (2)" || flaw == u"Monstrous (3)")
            totals.NoAppearanceFlaw = true;
        else if (flaw == u"Inept (5)")
            totals.TalentPenalty = 5;
        else if (flaw == u"Unskilled (5)")
            totals.SkillPenalty = 5;
        else if (flaw == u"Uneducated (5)")
            totals.KnowledgePenalty = 5;
    }
    return totals;
}

bool IsNoAppearanceClan(QStringView clan)
{
    return clan == u"Nosferatu" || clan == u"Nosferatu Antitribu" || clan == u"Samedi" ||
           clan == u"Gargoyles";
}

bool IsClanWithoutDisciplines(QStringView clan)
{
    return clan == u"Caitiff" || clan == u"Panders (Sabbat Caitiff)";
}

std::vector<MeritFlawCorrection> CorrectMeritsFlaws(QStringView clan, bool noAppearanceClan,
                                                    std::span<const QString> meritNames,
                                                    std::span<const QString> flawNames)
{
    std::vector<MeritFlawCorrection> corrections;
    auto replace = [&](bool flaw, size_t row, const QString& name) {
        corrections.push_back({flaw, static_cast<int>(row), name});
    };
    for (size_t row = 0; row < flawNames.size(); ++row) {
        const QString& n = flawNames[row];
        // The else-if chain makes at most one correction per row. Monstrous follows the clan: a
        // clan without Appearance takes the 1-point entry, and any other clan takes the 3-point
        // one.
        if ((n == u"Selective Digestion (2)" || n == u"Prey Exclusion (1)") && clan == u"Ventrue")
            replace(true, row, {});
        else if (n == u"Monstrous (1)" && !noAppearanceClan)
            replace(true, row, QStringLiteral("Monstrous (3)"));
        else if (n == u"Monstrous (3)" && noAppearanceClan)
            replace(true, row, QStringLiteral("Monstrous (1)"));
        else if (n == u"Disfigured (2)" && noAppearanceClan)
            replace(true, row, {});
        else if (n == u"Cast No Reflection (2)" &&
                 (clan == u"Lasombra" || clan == u"Old Clan Lasombra"))
            replace(true, row, {});
        else if (n == u"Insane Sire (1)" &&
                 (clan == u"Malkavian" || clan == u"Malkavian Anititribu"))
            replace(true, row, {});
    }
    for (size_t row = 0; row < meritNames.size(); ++row) {
        // Baby Face is removed only for clans without Appearance.
        if (meritNames[row] == u"Baby Face (2)" && noAppearanceClan)
            replace(false, row, {});
    }
    return corrections;
}

/*
 * Derives what depends on the generation: trait and discipline limits, the blood pool's size and
 * square positions, the blood-per-turn caption, the Generation and Age backgrounds, the elder
 * discipline budget and the derangement count. ComputeGenerationStep reads the backgrounds to find
 * the generation the box should show. ComputeGenerationChange starts from the box text and returns
 * limits, layout and one edit of the Generation background row for the caller to apply. The
 * functions hold no state, and InTable turns away generations outside 3rd to 15th.
 */
#include "rules/Generation.h"

#include "data/GameData.h"

#include <algorithm>

namespace {

constexpr int BloodPoolTop = 115;
constexpr int BloodSquarePitch = 12; // a 10-pixel square and its gap
constexpr int ElderBackgroundMax = 5;

bool InTable(int generation)
{
    return generation >= LowestGeneration && generation <= HighestGeneration;
}

int BloodPoolSize(int generation)
{
    // From 8th up the pool is 23 minus the generation, never under 10: 8th gives 15, and 13th to
    // 15th give 10. From 4th to 7th it is ten per step below 9th: 7th gives 20, and 4th gives 50,
    // the square count. 3rd gets 0.
    if (generation >= 8)
        return std::max(23 - generation, 10);
    if (generation >= 4)
        return 10 * (9 - generation);
    return 0;
}

bool IsElderBackground(QStringView name)
{
    return name == u"Age" || name == u"Elder Status" || name == u"Elder Generation";
}

} // namespace

std::optional<GenerationRow> GenerationTable(int generation)
{
    if (!InTable(generation))
        return std::nullopt;
    GenerationRow row;
    // 13th gives 0, which is raised to 5; 7th gives 6; 3rd reaches the cap of 10.
    row.MaxTraitRating = std::clamp(13 - generation, 5, 10);
    row.BloodPool = BloodPoolSize(generation);
    // 7th generation's 20 squares take 2 rows, and 4th's 50 take 5.
    row.BloodPoolRows = generation >= 8 ? 1 : row.BloodPool / 10;
    return row;
}

int MaxTraitRatingFor(int generation, bool golcondaEnabled, int golcondaChoice)
{
    if (golcondaEnabled && golcondaChoice == 2)
        return 10;
    return std::clamp(13 - generation, 5, 10);
}

int DisciplineMaxDots(int maxTraitRating, bool golcondaEnabled, int golcondaChoice)
{
    return golcondaEnabled && golcondaChoice == 1 ? 10 : maxTraitRating;
}

int BackgroundMaxDots(QStringView name, int maxTraitRating)
{
    return IsElderBackground(name) ? ElderBackgroundMax : maxTraitRating;
}

int AppCrossOutWidth(int maxTraitRating)
{
    // Ten pixels per dot plus 83: 5 dots give 133, the default width.
    return 10 * maxTraitRating + 83;
}

BloodPoolLayout LayoutBloodPool(int generation, int panelWidth)
{
    BloodPoolLayout layout;
    if (!InTable(generation))
        return layout;
    layout.Shown = BloodPoolSize(generation);
    const int n = layout.Shown;
    for (int i = 0; i < n; ++i) {
        if (generation >= 8) // one centred row
            layout.Squares[i] =
                QPoint(BloodSquarePitch * i + (panelWidth - (12 * n - 2)) / 2, BloodPoolTop);
        else // centred rows of ten
            layout.Squares[i] = QPoint(BloodSquarePitch * (i % 10) + (panelWidth - 118) / 2,
                                       BloodPoolTop + BloodSquarePitch * (i / 10));
    }
    return layout;
}

QString BloodPerTurnCaption(const QStringList& generationBloodPerTurn, int generation)
{
    const int index = generation - LowestGeneration;
    if (index < 0 || index >= generationBloodPerTurn.size())
        return {};
    return generationBloodPerTurn[index];
}

int ReadGenerationNumber(QStringView text)
{
    return GameData::LeadingInteger(text);
}

QString GenerationText(int generation)
{
    return QString::number(generation) + (generation == 3 ? u"rd" : u"th");
}

AgeEffect AgeEffectFor(int ageRating)
{
    static constexpr std::array<AgeEffect, 6> table = {
        {{0, 0}, {30, -1}, {55, -2}, {75, -3}, {90, -4}, {100, -5}}};
    // Ratings outside 0 to 5 take the nearest end, so a rating of 7 reads as 5: a 100-point
    // freebie bonus and -5 Humanity.
    return table[std::clamp(ageRating, 0, 5)];
}

bool IsGenerationBackground(QStringView name)
{
    return name == u"Generation" || name == u"Elder Generation";
}

QString GenerationBackgroundName(bool elderRules)
{
    return elderRules ? QStringLiteral("Elder Generation") : QStringLiteral("Generation");
}

std::optional<QString> ElderSwitchedBackgroundName(QStringView name, bool elderRules)
{
    if (elderRules && name == u"Generation")
        return QStringLiteral("Elder Generation");
    if (!elderRules && name == u"Elder Generation")
        return QStringLiteral("Generation");
    return std::nullopt;
}

GenerationStep ComputeGenerationStep(QStringView generationText, int startingGeneration,
                                     bool startingGenerationChanged,
                                     std::span<const BackgroundRow> backgrounds)
{
    GenerationStep step;
    // Only the Generation background lowers the generation below the starting
    // one; a higher one chosen from the list stays.
    int g = std::max(ReadGenerationNumber(generationText), startingGeneration);
    if (startingGenerationChanged)
        g = startingGeneration;
    for (const BackgroundRow& row : backgrounds) {
        // Each Generation or Elder Generation row overwrites g from the starting generation, so
        // the last such row wins and the box text is then ignored: 3 dots over a starting 13th
        // give 10th.
        if (IsGenerationBackground(row.Name))
            g = startingGeneration - row.Filled;
        else if (row.Name == u"Age")
            step.Age = AgeEffectFor(row.Filled);
    }
    // There is only a floor: a starting 13th with 12 dots gives 1st, raised to 3rd.
    step.Generation = std::max(g, LowestGeneration);
    step.Text = GenerationText(step.Generation);
    return step;
}

std::optional<GenerationChangeResult>
ComputeGenerationChange(QStringView generationText, const RuleSettings& rules,
                        std::span<const BackgroundRow> backgrounds, int panelWidth)
{
    const int g = ReadGenerationNumber(generationText);
    if (!InTable(g))
        return std::nullopt;
    // Rows past MaxRows are dropped so every index fits BackgroundMaxDots.
    backgrounds = backgrounds.first(std::min<size_t>(backgrounds.size(), MaxRows));

    GenerationChangeResult result;
    result.Generation = g;
    result.BloodPerTurnIndex = g - LowestGeneration;
    result.BloodPool = LayoutBloodPool(g, panelWidth);
    result.MaxTraitRating = MaxTraitRatingFor(g, rules.GolcondaEnabled, rules.GolcondaChoice);
    result.AppCrossOutWidth = AppCrossOutWidth(result.MaxTraitRating);
    result.DisciplineMaxDots =
        DisciplineMaxDots(result.MaxTraitRating, rules.GolcondaEnabled, rules.GolcondaChoice);
    // The array is filled first so that rows beyond the visible ones also carry the trait maximum.
    result.BackgroundMaxDots.fill(result.MaxTraitRating);

    int generationRow = -1; // the last Generation background wins
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        if (IsGenerationBackground(backgrounds[i].Name))
            generationRow = static_cast<int>(i);
        result.BackgroundMaxDots[i] = BackgroundMaxDots(backgrounds[i].Name, result.MaxTraitRating);
    }

    GenerationBackgroundEdit& edit = result.Background;
    if (generationRow >= 0) {
        edit.Row = generationRow;
        // A box generation above the starting one cannot come from the background, so the row is
        // dropped. Otherwise its rating is the difference: a starting 13th with a box of 10th
        // gives 3, and equal generations give 0.
        if (g > rules.StartingGeneration) {
            edit.Action = GenerationBackgroundEdit::Kind::Drop;
        } else {
            edit.Action = GenerationBackgroundEdit::Kind::SetRating;
            edit.Rating = rules.StartingGeneration - g;
        }
    } else if (g < rules.StartingGeneration && !backgrounds.empty()) {
        // The new background goes into the free row at the end of the list. With
        // all rows in use there is none, and no background is overwritten; the
        // generation then falls back to the starting one at the next pass.
        const BackgroundRow& last = backgrounds.back();
        // The free row is known only by an empty name and no filled dots.
        if (last.Name.isEmpty() && last.Filled == 0) {
            edit.Action = GenerationBackgroundEdit::Kind::Add;
            edit.Row = static_cast<int>(backgrounds.size()) - 1;
            edit.Name = GenerationBackgroundName(rules.ElderRules);
            edit.Rating = rules.StartingGeneration - g;
        }
    }
    return result;
}

ElderDisciplineBudget ComputeElderDisciplineBudget(std::span<const int> ratings,
                                                   int disciplinePoints, bool elysiumDisciplines,
                                                   bool dirtySecretsDisciplines)
{
    ratings = ratings.first(std::min<size_t>(ratings.size(), MaxRows));
    const size_t clanRows = std::min<size_t>(ratings.size(), 3);
    ElderDisciplineBudget result;
    auto& locked = result.DisciplineLockedDots;

    // Dirty Secrets: an out-of-clan discipline may not pass the lowest clan one;
    // its dots above that are freebie dots (a lower one gets a negative count).
    if (dirtySecretsDisciplines && clanRows > 0) {
        // Clan rows of 3, 2 and 4 give a low of 2, so an out-of-clan rating of 3 has 1 locked dot.
        const int low = *std::min_element(ratings.begin(), ratings.begin() + clanRows);
        for (size_t i = clanRows; i < ratings.size(); ++i)
            locked[i] = ratings[i] - low;
    }
    // Elysium: out-of-clan dots may use at most half of the points.
    if (elysiumDisciplines) {
        // This is a running total of out-of-clan dots not locked by Dirty Secrets, and each row
        // locks what the total passes over half the points, rounded down. With 10 points and
        // out-of-clan ratings 3 and 4, the first row locks nothing and the second locks 7 - 5 = 2.
        long long outOfClan = 0;
        for (size_t i = clanRows; i < ratings.size(); ++i) {
            outOfClan += ratings[i] - locked[i];
            locked[i] =
                static_cast<int>(std::max<long long>(locked[i], outOfClan - disciplinePoints / 2));
        }
    }
    // The points then pay for the dots left, in row order.
    RowBudget& budget = result.Budget;
    budget.Budget = disciplinePoints;
    long long paid = 0;
    for (size_t i = 0; i < ratings.size(); ++i) {
        // paid counts the unlocked dots so far; once it passes the points, the excess lands on the
        // row as freebies beside its locked ones. With 5 points and ratings 3 and 3, the first row
        // takes none, the second takes 1, and Used comes to 5.
        paid += ratings[i] - locked[i];
        const long long freebies =
            std::max<long long>(locked[i], paid - disciplinePoints + locked[i]);
        budget.Freebies[i] = ClampFreebies(freebies, ratings[i], 0);
        budget.Used += ratings[i] - budget.Freebies[i];
    }
    return result;
}

int CountDerangements(std::initializer_list<std::span<const int>> ratingGroups)
{
    int count = 0;
    for (std::span<const int> group : ratingGroups)
        count += static_cast<int>(
            std::count_if(group.begin(), group.end(), [](int r) { return r > 5; }));
    return count;
}

QString DerangementCaption(int count)
{
    return QStringLiteral("Elder character should have ") + QString::number(count) +
           QStringLiteral(" derangement") + (count > 1 ? QStringLiteral("s") : QString());
}

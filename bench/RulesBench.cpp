// The computing part of a full recalculation pass: every budget, the generation,
// the merits and flaws and the freebie tally of a fully used character, as the
// pass runs them when every change flag is set.
#include "rules/Budgets.h"
#include "rules/Freebies.h"
#include "rules/Generation.h"
#include "rules/MeritsFlaws.h"
#include "rules/RuleSettings.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <numeric>
#include <vector>

namespace {

// A fixed, fully used sheet built once. A pass writes only the Backgrounds' Freebies, recomputed
// from the unchanged Filled ratings, so every iteration starts from the same inputs.
struct Character
{
    RuleTexts Texts;
    RuleSettings Settings;
    // Three groups of three, which FullPass takes in order as indexes 3g to 3g + 2.
    std::array<int, 9> Attributes = {3, 4, 2, 2, 3, 1, 3, 3, 4};
    std::array<int, 3> Virtues = {3, 4, 2};
    std::array<std::vector<int>, 3> Abilities, SecAbilities;
    // Twenty discipline rows, with the first six rated.
    std::vector<int> Disciplines = {3, 2, 2, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<BackgroundRow> Backgrounds;
    std::vector<QString> Merits, Flaws;
    QStringList MeritList, FlawList, ExclusionFirst, ExclusionSecond;

    Character()
    {
        // Each column gets MaxRows ratings: Abilities run (i + c) % 5, from 0 to 4, and
        // SecAbilities run (3i + c) % 4, from 0 to 3; for c = 1 and i = 2 both give 3.
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < MaxRows; ++i) {
                Abilities[c].push_back((i + c) % 5);
                SecAbilities[c].push_back((i * 3 + c) % 4);
            }
        }
        // MaxRows - 1 named rows rated i % 4, two of them then renamed Generation and Age at 2,
        // plus a blank last row, making MaxRows rows; MaxRows must exceed 8 for index 7 to exist.
        for (int i = 0; i < MaxRows - 1; ++i)
            Backgrounds.push_back({QStringLiteral("Background %1").arg(i), i % 4, 0});
        Backgrounds[3] = {QStringLiteral("Generation"), 2, 0};
        Backgrounds[7] = {QStringLiteral("Age"), 2, 0};
        Backgrounds.push_back({});
        // Costs cycle from 1 to 7: i = 10 gives "Merit number 10 (4)".
        for (int i = 0; i < 300; ++i) {
            MeritList.append(QStringLiteral("Merit number %1 (%2)").arg(i).arg(i % 7 + 1));
            FlawList.append(QStringLiteral("Flaw number %1 (%2)").arg(i).arg(i % 7 + 1));
        }
        // The first list takes every seventh merit and the second every fifth flaw; the highest
        // indexes, 203 and 145, stay inside the 300 entries.
        for (int i = 0; i < 30; ++i) {
            ExclusionFirst.append(MeritList[i * 7]);
            ExclusionSecond.append(FlawList[i * 5]);
        }
        Merits = {QStringLiteral("Huge Size (4)"), QStringLiteral("Eat Food (1)"), {}};
        Flaws = {QStringLiteral("Monstrous (3)"), QStringLiteral("Inept (5)"), {}};
    }
};

// Accumulates into an int starting at 0, so an empty range sums to 0.
int Sum(const auto& values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

int FullPass(Character& ch)
{
    RuleSettings& s = ch.Settings;
    // Its result is kept only so that the call is not optimised away.
    const RulesPanelReading panel = ReadRulesPanel(ch.Texts, s, s.ElderRules);
    benchmark::DoNotOptimize(panel.VirtueNames[2].size());

    std::array<TripleBudget, 3> attributes;
    const std::array<int, 3> budgets = {s.AttributePriorities.ValueFirst,
                                        s.AttributePriorities.ValueSecond,
                                        s.AttributePriorities.ValueThird};
    // Group g rates attributes 3g to 3g + 2 against the g-th priority value: g = 1 takes {2, 2, 3}
    // against ValueSecond.
    for (int g = 0; g < 3; ++g)
        attributes[g] = ComputeTripleBudget(
            {ch.Attributes[3 * g], ch.Attributes[3 * g + 1], ch.Attributes[3 * g + 2]}, budgets[g]);
    // The virtues form one triple against the single VirtueDots budget.
    const TripleBudget virtues = ComputeTripleBudget(ch.Virtues, s.VirtueDots);

    VirtueFollowInput follow;
    follow.Conscience = ch.Virtues[0];
    follow.SelfControl = ch.Virtues[1];
    follow.Courage = ch.Virtues[2];
    const VirtueFollow derived = ComputeVirtueFollow(follow);

    const RowBudget disciplines = ComputeDisciplineBudget(ch.Disciplines, s.DisciplinePoints);
    const ElderDisciplineBudget elder = ComputeElderDisciplineBudget(
        ch.Disciplines, s.DisciplinePoints, s.ElysiumDisciplines, s.DirtySecretsDisciplines);
    benchmark::DoNotOptimize(elder.Budget.Used);

    std::vector<int> backgroundRatings;
    backgroundRatings.reserve(ch.Backgrounds.size());
    for (const BackgroundRow& row : ch.Backgrounds)
        backgroundRatings.push_back(row.Filled);
    // The background freebies are written into the rows before the generation step and the freebie
    // input read those rows, so this order is needed.
    const RowBudget backgrounds = ComputeBackgroundBudget(backgroundRatings, s.BackgroundPoints);
    for (size_t i = 0; i < ch.Backgrounds.size(); ++i)
        ch.Backgrounds[i].Freebies = backgrounds.Freebies[i];
    const GenerationStep step =
        ComputeGenerationStep(u"13th", s.StartingGeneration, false, ch.Backgrounds);
    const auto change = ComputeGenerationChange(step.Text, s, ch.Backgrounds, 200);
    benchmark::DoNotOptimize(change->BloodPool.Shown);

    const MeritFlawTotals meritsFlaws = ComputeMeritFlawTotals(ch.Merits, ch.Flaws);
    // The penalties go in the order talents, skills, knowledges, matching ability column c below.
    const std::array<int, 3> penalties = {meritsFlaws.TalentPenalty, meritsFlaws.SkillPenalty,
                                          meritsFlaws.KnowledgePenalty};
    const std::array<int, 3> abilityPoints = {s.AbilityPriorities.ValueFirst,
                                              s.AbilityPriorities.ValueSecond,
                                              s.AbilityPriorities.ValueThird};
    int abilityFreebies = 0, secFreebies = 0;
    // Each column pairs Abilities[c] with SecAbilities[c]; only the summed freebies leave the
    // loop.
    for (int c = 0; c < 3; ++c) {
        const AbilityBudget column =
            ComputeAbilityBudget(ch.Abilities[c], ch.SecAbilities[c],
                                 {abilityPoints[c], penalties[c], s.MaxAbilityRating,
                                  s.MaxSecAbilityRating, s.SecondaryCostFactor});
        abilityFreebies += Sum(column.Freebies);
        secFreebies += Sum(column.SecFreebies);
        benchmark::DoNotOptimize(column.Tally());
    }
    const auto corrections = CorrectMeritsFlaws(u"Nosferatu", true, ch.Merits, ch.Flaws);
    const auto exclusions = FindExclusions(ch.MeritList[14], ch.ExclusionFirst, ch.ExclusionSecond,
                                           ch.Merits, ch.Flaws);
    const auto completed = CompleteEntry(u"Merit number 299", ch.MeritList, ch.FlawList);
    benchmark::DoNotOptimize(corrections.size() + exclusions.size() + completed.has_value());

    FreebieInput in;
    // The attribute freebies add up the sums of all three groups.
    in.AttributeFreebies =
        Sum(attributes[0].Freebies) + Sum(attributes[1].Freebies) + Sum(attributes[2].Freebies);
    in.AbilityFreebies = abilityFreebies;
    in.SecAbilityFreebies = secFreebies;
    in.DisciplineFreebies = Sum(disciplines.Freebies);
    in.Backgrounds = ch.Backgrounds;
    in.VirtueFreebies = Sum(virtues.Freebies);
    in.WillpowerFreebies = derived.WillpowerFreebies;
    in.AgeFreebieBonus = step.Age.AgeFreebieBonus;
    in.MeritPointsTotal = meritsFlaws.MeritPointsTotal;
    in.FlawPointsTotal = meritsFlaws.FlawPointsTotal;
    const FreebieTotals totals = ComputeFreebieTally(in);
    const int derangements =
        CountDerangements({ch.Attributes, ch.Abilities[0], ch.Abilities[1], ch.Abilities[2],
                           ch.Disciplines, backgroundRatings, ch.Virtues});
    // The return combines the caption's length and the derangement count, so the result depends on
    // the whole pass.
    return static_cast<int>(totals.Caption().size()) + derangements;
}

void BM_FullPassComputation(benchmark::State& state)
{
    // Built outside the loop, so its setup is not timed.
    Character ch;
    for (auto _ : state)
        benchmark::DoNotOptimize(FullPass(ch));
}
BENCHMARK(BM_FullPassComputation)->Unit(benchmark::kMicrosecond);

} // namespace

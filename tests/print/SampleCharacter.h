/*
 * Builds sample character sheets for the print tests in three stages, each starting from the one
 * before. Fresh gives an unplayed sheet, Full fills every section on top of it, and Longest grows
 * every list to its longest. A change to Fresh therefore also reaches Full and Longest. Traits
 * turns name and dot pairs into ability rows, and LongNotes makes a notes text of at least 10 KB.
 */
#pragma once

#include "export/SheetPage.h"

#include <initializer_list>
#include <utility>

// Characters for the printed sheet, built directly as the page reads them.
namespace SampleCharacter {

// Each pair becomes one row whose dot count is maxDots and whose filled dots are the pair's
// number. For example, {u"Carousing", 1} gives {5, 1}. Filled is stored as given, not limited to
// maxDots.
inline std::vector<SheetTrait> Traits(std::initializer_list<std::pair<const char16_t*, int>> rows,
                                      int maxDots = 5)
{
    std::vector<SheetTrait> traits;
    for (const auto& [name, filled] : rows)
        traits.push_back({QString::fromUtf16(name), {maxDots, filled}, false});
    return traits;
}

// A fresh sheet: standard abilities at zero, the clan's rows empty.
inline SheetPageData Fresh()
{
    SheetPageData d;
    d.Generation = QStringLiteral("13th");
    // Every attribute starts at one filled dot of five, written in the same {max, filled} order
    // that Traits uses.
    for (SheetRating& a : d.Attributes)
        a = {5, 1};
    d.Talents = Traits({{u"Acting", 0},
                        {u"Alertness", 0},
                        {u"Athletics", 0},
                        {u"Brawl", 0},
                        {u"Dodge", 0},
                        {u"Empathy", 0},
                        {u"Intimidation", 0},
                        {u"Leadership", 0},
                        {u"Streetwise", 0},
                        {u"Subterfuge", 0}});
    d.Skills = Traits({{u"Animal Ken", 0},
                       {u"Drive", 0},
                       {u"Etiquette", 0},
                       {u"Firearms", 0},
                       {u"Melee", 0},
                       {u"Music", 0},
                       {u"Repair", 0},
                       {u"Security", 0},
                       {u"Stealth", 0},
                       {u"Survival", 0}});
    d.Knowledges = Traits({{u"Bureaucracy", 0},
                           {u"Computer", 0},
                           {u"Finance", 0},
                           {u"Investigation", 0},
                           {u"Law", 0},
                           {u"Linguistics", 0},
                           {u"Medicine", 0},
                           {u"Occult", 0},
                           {u"Politics", 0},
                           {u"Science", 0}});
    // Twenty default rows give the discipline and background lists their full length, the same
    // count Longest later sets as the row count.
    d.Disciplines.resize(20);
    d.Backgrounds.resize(20);
    // Virtues carry true in the third field where ability rows carry false.
    d.Virtues = {SheetTrait{QStringLiteral("Conscience"), {5, 1}, true},
                 SheetTrait{QStringLiteral("Self-Control"), {5, 1}, true},
                 SheetTrait{QStringLiteral("Courage"), {5, 1}, true}};
    // Humanity and Willpower are ten-dot tracks.
    d.Humanity = {10, 2};
    d.Willpower = {10, 1};
    return d;
}

// A finished character with something in every section.
inline SheetPageData Full()
{
    SheetPageData d = Fresh();
    d.Name = QStringLiteral("Isolde Marchetti");
    d.Player = QStringLiteral("Ruth");
    d.Chronicle = QStringLiteral("Nights of the Salt Road");
    d.Nature = QStringLiteral("Architect");
    d.Demeanor = QStringLiteral("Bon Vivant");
    d.Clan = QStringLiteral("Toreador");
    d.Generation = QStringLiteral("10th");
    d.Haven = QStringLiteral("A loft above the old glassworks");
    d.Concept = QStringLiteral("Restorer of ruined frescoes");
    // The nine ratings are assigned in the container's own attribute order.
    d.Attributes = {
        SheetRating{5, 2}, {5, 4}, {5, 3}, {5, 3}, {5, 3}, {5, 3}, {5, 2}, {5, 4}, {5, 2}};
    // These arrays line up by index with the ten rows Fresh lists, so talents[5] rates Empathy 3.
    // The loop below depends on each list holding at least ten rows.
    const int talents[10] = {2, 1, 0, 0, 2, 3, 0, 1, 0, 2};
    const int skills[10] = {0, 1, 3, 0, 1, 2, 0, 0, 1, 0};
    const int knowledges[10] = {0, 1, 0, 2, 0, 1, 0, 2, 1, 0};
    for (int i = 0; i < 10; ++i) {
        d.Talents[static_cast<std::size_t>(i)].Dots.Filled = talents[i];
        d.Skills[static_cast<std::size_t>(i)].Dots.Filled = skills[i];
        d.Knowledges[static_cast<std::size_t>(i)].Dots.Filled = knowledges[i];
    }
    // Rows pushed here land after the ten standard rows, at index 10.
    d.Talents.push_back({QStringLiteral("Artistic Expression"), {5, 2}, false});
    d.Skills.push_back({QStringLiteral("Crafts (Fresco)"), {5, 3}, false});
    d.Knowledges.push_back({QStringLiteral("Art History"), {5, 2}, false});
    d.SecTalents = Traits({{u"Carousing", 1}, {u"Seduction", 0}});
    d.SecSkills = Traits({{u"Gambling", 0}, {u"Lockpicking", 1}});
    d.SecKnowledges = Traits({{u"Heraldry", 1}, {u"Theology", 0}});

    // Indices 0 to 3 overwrite Fresh's default rows. Row 4 stays empty but is still counted by the
    // row count of 5.
    d.Disciplines[0] = {QStringLiteral("Auspex"), {5, 2}, true};
    d.Disciplines[1] = {QStringLiteral("Celerity"), {5, 1}, true};
    d.Disciplines[2] = {QStringLiteral("Presence"), {5, 1}, true};
    d.Disciplines[3] = {QStringLiteral("Obfuscate"), {5, 1}, false};
    d.DisciplineRowCount = 5;
    d.Backgrounds[0] = {QStringLiteral("Generation"), {5, 3}, false};
    d.Backgrounds[1] = {QStringLiteral("Resources"), {5, 2}, false};
    d.Backgrounds[2] = {QStringLiteral("Contacts"), {5, 1}, false};
    d.Backgrounds[3] = {QStringLiteral("Herd"), {5, 1}, false};
    d.BackgroundRowCount = 5;
    d.Virtues[0].Dots.Filled = 3;
    d.Virtues[1].Dots.Filled = 2;
    d.Virtues[2].Dots.Filled = 4;

    d.Humanity = {10, 6};
    d.Willpower = {10, 4};
    // The blood per turn is kept as text, not as a number.
    d.BloodTurn = QStringLiteral("1");
    d.Merits = {QStringLiteral("Eidetic Memory (2)"), QStringLiteral("Light Sleeper (2)")};
    d.Flaws = {QStringLiteral("Prey Exclusion: Artists (1)"), QStringLiteral("Nightmares (1)")};
    return d;
}

// Full, with every list at its longest (19 listed rows of 20, merits and flaws
// too), each added row named apart ("Added Talent A" ...) and rated 1 to 5 in turn.
inline SheetPageData Longest()
{
    SheetPageData d = Full();
    // The list is cut to `from` rows, then filled up to 19. Row i is named stem plus the letter
    // 'A' + i - from and rated i % 5 + 1. For Talents from 10, i = 10 gives "Added Talent A" rated
    // 1, and i = 18 gives "Added Talent I" rated 4.
    auto fill = [](std::vector<SheetTrait>& rows, const QString& stem, int from) {
        rows.resize(static_cast<std::size_t>(from));
        for (int i = from; i < 19; ++i)
            rows.push_back({stem + QChar(u'A' + i - from), {5, i % 5 + 1}, false});
    };
    fill(d.Talents, QStringLiteral("Added Talent "), 10);
    fill(d.Skills, QStringLiteral("Added Skill "), 10);
    fill(d.Knowledges, QStringLiteral("Added Knowledge "), 10);
    // A start of 0 discards Full's two secondary rows, so each list holds only the 19 added ones.
    fill(d.SecTalents, QStringLiteral("Second Talent "), 0);
    fill(d.SecSkills, QStringLiteral("Second Skill "), 0);
    fill(d.SecKnowledges, QStringLiteral("Second Knowledge "), 0);
    fill(d.Disciplines, QStringLiteral("Discipline "), 3);
    // The list goes back to 20 rows, which leaves one empty row after the 19 filled ones.
    d.Disciplines.resize(20);
    fill(d.Backgrounds, QStringLiteral("Background "), 0);
    d.Backgrounds.resize(20);
    d.DisciplineRowCount = d.BackgroundRowCount = 20;
    d.Merits.clear();
    d.Flaws.clear();
    // Nineteen entries are lettered A to S, each with a number that cycles 1 to 7. For example, i
    // = 7 gives "Merit H (1)".
    for (int i = 0; i < 19; ++i) {
        d.Merits << QStringLiteral("Merit %1 (%2)").arg(QChar(u'A' + i)).arg(i % 7 + 1);
        d.Flaws << QStringLiteral("Flaw %1 (%2)").arg(QChar(u'A' + i)).arg(i % 7 + 1);
    }
    return d;
}

// About 10 KB of notes: numbered entries, one a paragraph, the first with
// characters that Markdown would take as markup.
inline QString LongNotes()
{
    // The entries are joined again on every pass, and the loop stops once the joined text reaches
    // 10 * 1024 UTF-16 units.
    QStringList entries = {
        QStringLiteral("# Debts: *three* boons <owed> to the harpy_s court [unpaid]")};
    for (int i = 1; entries.join(u'\n').size() < 10 * 1024; ++i)
        entries << QStringLiteral("Entry %1. Met the Nosferatu at the old cistern; he "
                                  "wants the ledger back before the Prince's salon.")
                       .arg(i, 3, 10, QChar(u'0'));
    // Entry numbers are zero-padded to three digits, so the first is "Entry 001.".
    return entries.join(u'\n');
}

} // namespace SampleCharacter

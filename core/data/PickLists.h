#pragma once

#include "data/GameData.h"
#include "data/SortedStringList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The kinds of list the pick-list popup shows. The number is what the popup is
// handed; it decides the "<NONE>" entry, the layout and the description pane.
enum PickKind : int
{
    PickClan = 1,
    PickGeneration = 2,
    PickArchetype = 3,
    PickAbility = 4,
    PickBackground = 5,
    PickDiscipline = 6,
    PickPath = 7,
    PickMeritFlaw = 8,
    PickVirtueSet = 9,
    PickPower = 10,
    PickFontSize = 11,
    PickFontName = 12,
    PickMaxHumanity = 13,
};

// What the side panel shows for the entry under the pointer.
enum class DescriptionPane
{
    Clan,          // name, description, weakness and the three disciplines
    Generation,    // title, generation, maximum rating, blood pool, blood per turn
    Path,          // name without "Path of", description
    Heading,       // the entry as it stands
    SplitHeading,  // a heading broken into two lines when too wide
    VirtueSetName, // the set's name, up to the text before " ("
};

struct PickKindInfo
{
    bool AddsNone; // "<NONE>" on top; the caller hands a scratch copy of the list
    DescriptionPane Pane;
    bool OneColumn; // never laid out in several columns
};

// Out-of-range kinds get the plain heading-only behaviour.
PickKindInfo KindInfo(int kind);

// The sheet fields whose pick lists come from the game data.
enum class PickField
{
    Clan,
    Generation,
    Nature,
    Demeanor,
    Talent,
    Skill,
    Knowledge,
    SecTalent,
    SecSkill,
    SecKnowledge,
    Background,
    Discipline,
    Path,
    Merit,
    Flaw,
    VirtueNames,
};

// The list a field offers and how. When WithoutChosen is set, the caller offers
// a copy without the names already on the sheet (the popup then adds "<NONE>").
struct PickSource
{
    const QStringList* Items;
    PickKind Kind;
    bool WithoutChosen;
};

// Every pick list filled from the game data, rebuilt from scratch whenever the
// selection of source books changes. Sorted lists ignore case and hold no
// repeats; the lists beside a name list hold the other lines of the same record
// at the same position.
class PickLists
{
public:
    static constexpr int PathExtraLineCount = 10;

    // Every list starts empty.
    PickLists() = default;

    // Drops the entries of every book not in selectedBooks (compared ignoring
    // case) from dataLines into FilteredLines, then refills every list.
    void ApplyBookFilter(const QStringList& dataLines, const SortedStringList& selectedBooks,
                         bool elderRules);
    // Refills every list from FilteredLines. Under the elder rules the
    // background "Generation" is offered as "Elder Generation".
    void ParseGameData(bool elderRules);

    // For each title of bookTitles, whether the book is selected.
    static QList<bool> BookSelected(const SortedStringList& bookTitles,
                                    const SortedStringList& selectedBooks);

    // Renames the background "Generation" to "Elder Generation" (elderRules on)
    // or back, at its sorted place; nothing happens when the name to replace is
    // not offered.
    void SwitchElderGeneration(bool elderRules);

    // Position in DisciplineList of the discipline named exactly (case
    // included) disciplineName, or -1: the discipline's dots then have no power
    // list. The name is passed without its dot leader.
    int PowerListIndex(const QString& disciplineName) const;

    PickSource SourceFor(PickField field) const;

    const QStringList& FilteredLines() const { return Filtered; }

    // The descriptions house books give natures, backgrounds, disciplines,
    // powers, merits and flaws, by the entry as the list shows it; they outlive
    // the rebuilding of the lists.
    void SetDescriptions(QHash<QString, QString> descriptions)
    {
        HouseDescriptions = std::move(descriptions);
    }
    QString Description(const QString& entry) const { return HouseDescriptions.value(entry); }
    // The description of an entry of a list of kind (a PickKind): the words
    // shipped with the program, else a house book's; empty when neither has one.
    // Clans, generations and paths carry theirs in their records.
    QString Description(int kind, const QString& entry) const;

    const SortedStringList& ClanNames() const { return Clans; }
    const QStringList& ClanDiscipline1() const { return ClanDisciplines[0]; }
    const QStringList& ClanDiscipline2() const { return ClanDisciplines[1]; }
    const QStringList& ClanDiscipline3() const { return ClanDisciplines[2]; }
    const QStringList& ClanDescription() const { return ClanDescriptions; }
    // The three disciplines of a clan of any book, ticked on the Sourcebooks
    // page or not; empty for a clan no book knows.
    QStringList DisciplinesOfClan(const QString& clan) const;
    // The discipline a path of powers belongs to ("Thaumaturgy" for "Lure of
    // Flames"), in any book: the data names a path in brackets after each of
    // its powers ("1: Candle (Lure of Flames)"). Empty for anything else.
    QString DisciplineOfPath(const QString& path) const;
    const QStringList& ClanWeakness() const { return ClanWeaknesses; }

    const QStringList& GenerationNames() const { return Generations[0]; }
    const QStringList& GenerationTitles() const { return Generations[1]; }
    const QStringList& GenerationMaxTrait() const { return Generations[2]; }
    const QStringList& GenerationBloodPool() const { return Generations[3]; }
    const QStringList& GenerationBloodPerTurn() const { return Generations[4]; }

    const SortedStringList& Archetypes() const { return ArchetypeNames; }
    const QStringList& BasicAbilities() const { return BasicAbilityNames; }
    const SortedStringList& TalentList() const { return Abilities[0]; }
    const SortedStringList& SkillList() const { return Abilities[1]; }
    const SortedStringList& KnowledgeList() const { return Abilities[2]; }
    const SortedStringList& SecTalentList() const { return Abilities[3]; }
    const SortedStringList& SecSkillList() const { return Abilities[4]; }
    const SortedStringList& SecKnowledgeList() const { return Abilities[5]; }
    const SortedStringList& BackgroundList() const { return Backgrounds; }

    const SortedStringList& DisciplineList() const { return Disciplines; }
    // The power lines of the discipline at position index of DisciplineList,
    // sorted by their text; there is one list for every discipline, however
    // many the books bring. Lists past the last discipline are empty.
    const SortedStringList& DisciplinePowers(int index) const;

    const SortedStringList& PathList() const { return Paths; }
    const QStringList& PathDescriptions() const { return PathDescriptionLines; }
    // The ten further lines of each path record, line 0 to 9.
    const QStringList& PathExtraLines(int line) const { return PathExtras[line]; }

    const SortedStringList& MeritList() const { return Merits; }
    const SortedStringList& FlawList() const { return Flaws; }
    const QStringList& ExclusionFirst() const { return Exclusions[0]; }
    const QStringList& ExclusionSecond() const { return Exclusions[1]; }
    const QStringList& VirtueNameSets() const { return VirtueSets; }

private:
    void Clear();
    void IndexEveryBook(const QStringList& dataLines, bool elderRules);

    QStringList Filtered;
    QHash<QString, QString> HouseDescriptions;

    SortedStringList Clans;
    std::array<QStringList, 3> ClanDisciplines;
    QStringList ClanDescriptions;
    QStringList ClanWeaknesses;
    std::array<QStringList, 5> Generations;
    SortedStringList ArchetypeNames;
    QStringList BasicAbilityNames;
    std::array<SortedStringList, 6> Abilities;
    SortedStringList Backgrounds;
    SortedStringList Disciplines;
    std::vector<SortedStringList> Powers; // one per entry of Disciplines
    SortedStringList Paths;
    QStringList PathDescriptionLines;
    std::array<QStringList, PathExtraLineCount> PathExtras;
    SortedStringList Merits;
    SortedStringList Flaws;
    std::array<QStringList, 2> Exclusions;
    QStringList VirtueSets;

    // What the pricing of experience needs from every book, whatever the
    // selection: the clans' disciplines and the paths' disciplines.
    QHash<QString, QStringList> EveryClanDisciplines;
    QHash<QString, QString> EveryPathDiscipline;
};

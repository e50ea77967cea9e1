#pragma once

#include <QString>
#include <QStringView>

// The keys the Foundry VTT system "World of Darkness 20th edition" uses for
// what our sheet holds by name: clans, paths, abilities, virtue labels, item
// kinds. Facts about that system, kept in one place so that the export and the
// import cannot disagree.
namespace Foundry {

inline const QString SystemId = QStringLiteral("worldofdarkness");
inline const QString SystemVersion = QStringLiteral("7.2.5");
inline const QString CoreVersion = QStringLiteral("14");
inline const QString ActorType = QStringLiteral("Vampire");
inline const QString GenericActorType = QStringLiteral("PC");
inline const QString Custom = QStringLiteral("custom");

// "wod.bio.vampire.brujah" for a clan the system knows, "custom" for any other
// (whose name then goes into system.custom.clan); empty for no clan.
QString ClanKey(QStringView clanName);
// Our clan name for a key of ClanKey, or nothing for "custom", "" and keys the
// system has that we do not map.
QString ClanNameOfKey(QStringView key);

// "wod.advantages.path.humanity", "wod.advantages.path.caine" for a path the
// system knows, "custom" for any other (its name then goes into
// system.advantages.path.custom).
QString PathLabel(QStringView pathName);
// Our path name for a label of PathLabel; empty for "custom" and unknown labels.
QString PathNameOfLabel(QStringView label);

// An ability's key as the system spells it: lower case, letters and digits
// only ("Animal Ken" is "animalken"). Whether the system has the key is for the
// caller to look up in the default data.
QString AbilityKey(QStringView name);

// The text of a name box without its dot leader (and blanks before it).
QString WithoutLeader(QStringView text);

// A merit or flaw as the sheet holds it, "Iron Will (3)", split into its name
// and points; points 0 when the text has no "(n)" at its end.
struct PricedTrait
{
    QString Name;
    int Points = 0;
};
PricedTrait SplitPricedTrait(QStringView text);

// The virtue labels of the system.
inline const QString ConscienceLabel = QStringLiteral("wod.advantages.virtue.conscience");
inline const QString ConvictionLabel = QStringLiteral("wod.advantages.virtue.conviction");
inline const QString SelfControlLabel = QStringLiteral("wod.advantages.virtue.selfcontrol");
inline const QString InstinctLabel = QStringLiteral("wod.advantages.virtue.instinct");
inline const QString CourageLabel = QStringLiteral("wod.advantages.virtue.courage");

// The labels of the first two virtues for the sheet's virtue-name set
// ("Path of Caine (Conviction, Instincts & Courage)"): Conviction and Instinct
// where the set names them, the system's defaults otherwise.
struct VirtueLabels
{
    QString First = ConscienceLabel;
    QString Second = SelfControlLabel;
};
VirtueLabels VirtueLabelsOf(QStringView virtueNameSet);

// Item kinds (system.type).
inline const QString DisciplineType = QStringLiteral("wod.types.discipline");
inline const QString BackgroundType = QStringLiteral("wod.types.background");
inline const QString MeritType = QStringLiteral("wod.types.merit");
inline const QString FlawType = QStringLiteral("wod.types.flaw");
inline const QString ExpGainedType = QStringLiteral("wod.types.expgained");
inline const QString ExpSpentType = QStringLiteral("wod.types.expspent");
inline const QString TalentSecondaryType = QStringLiteral("wod.types.talentsecondability");
inline const QString SkillSecondaryType = QStringLiteral("wod.types.skillsecondability");
inline const QString KnowledgeSecondaryType = QStringLiteral("wod.types.knowledgesecondability");

} // namespace Foundry

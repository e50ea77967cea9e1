// The export of a character as a Foundry VTT actor of the "World of Darkness
// 20th edition" system: held against the system's default vampire data, and
// the way each part of our sheet maps onto the system's keys.
#include "interop/FoundryExport.h"
#include "character/CharacterTotals.h"
#include "FoundryTestData.h"
#include "interop/FoundryKeys.h"
#include "interop/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace FoundryTestData;

namespace {

// Checks the export of a character record as a JSON actor for the World of Darkness 20th edition
// system. Export parses the bytes from Foundry::ExportActor back into an object, so tests can read
// values by dotted path with At. ExpectSameShape holds the actor's system part against the
// compiled-in VampireDefaults, key by key and kind by kind. The Mapping table changes a fresh
// default record in one way per row and reads one path. Other tests check item ids and counts, the
// byte form of the output, that both writers match QJsonDocument's Indented output, and how play
// state and clan clamp or zero values.
QJsonObject Export(const CharacterRecord& record)
{
    return QJsonDocument::fromJson(Foundry::ExportActor(record, Lists())).object();
}

// Turns a JSON type into a word for fault messages; an absent key, which QJsonObject::value
// returns as Undefined, reads as "missing".
const char* KindName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return "bool";
    case QJsonValue::Double:
        return "number";
    case QJsonValue::String:
        return "string";
    case QJsonValue::Array:
        return "array";
    case QJsonValue::Object:
        return "object";
    // Undefined breaks out to the return after the switch, so every enumerator gets a name.
    case QJsonValue::Undefined:
        break;
    }
    return "missing";
}

// Every key of expected, at every depth, present in actual with the same kind;
// and no key in actual that expected lacks.
void ExpectSameShape(const QJsonObject& expected, const QJsonObject& actual, const QString& where,
                     QStringList& faults)
{
    // First pass, over expected: each key must be present in actual with the same type; two
    // objects recurse, so every depth is checked, while arrays are compared by type only.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString path = where + u'.' + it.key();
        const QJsonValue value = actual.value(it.key());
        // An absent key in actual gives Undefined, which never equals a real type, so it is
        // reported as, for example, "number expected, missing written".
        if (value.type() != it.value().type())
            faults << path + u": " + QString::fromLatin1(KindName(it.value().type())) +
                          u" expected, " + QString::fromLatin1(KindName(value.type())) +
                          u" written";
        else if (value.isObject())
            ExpectSameShape(it.value().toObject(), value.toObject(), path, faults);
    }
    // Second pass, over actual: any key at this level that expected lacks is a fault; deeper
    // extras are found when the recursion runs both passes again.
    for (auto it = actual.begin(); it != actual.end(); ++it)
        if (!expected.contains(it.key()))
            faults << where + u'.' + it.key() + u": not a key of the system";
}

TEST(FoundryExport, EveryCharacterHasTheWholeVampireDataWithTheSystemsKinds)
{
    // Every case ReadableCases yields is exported and checked, so each readable file produces the
    // whole default shape.
    for (const QString& name : ReadableCases()) {
        SCOPED_TRACE(name.toStdString());
        // Faults are gathered over the whole tree, so a single failure lists every mismatch at
        // once.
        QStringList faults;
        ExpectSameShape(Foundry::VampireDefaults(),
                        Export(ReadCase(name)).value(QStringLiteral("system")).toObject(),
                        QStringLiteral("system"), faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// The compiled-in default data is the Vampire type's template merge: spot
// checks of facts from each of the four templates, so that a regenerated file
// that lost one shows here.
TEST(FoundryExport, DefaultDataHoldsTheFourTemplatesOfTheVampireType)
{
    const QJsonObject& d = Foundry::VampireDefaults();
    // Wrapped under "system" so the fact paths read as they would in an exported actor.
    const QJsonObject actor{{QStringLiteral("system"), d}};
    const std::pair<const char*, QJsonValue> facts[] = {
        // base
        {"system.settings.era", QStringLiteral("wod.era.modern")},
        {"system.settings.isupdated", true},
        {"system.traits.health.totalhealthlevels.max", 7},
        {"system.money.bank", 0},
        {"system.player", QString()},
        // ability
        {"system.abilities.animalken.type", QStringLiteral("skill")},
        {"system.abilities.martialarts.label", QStringLiteral("wod.abilities.martialarts")},
        {"system.abilities.primalurge.isvisible", false},
        // mortal
        {"system.settings.version", QString()},
        {"system.settings.powers.hasdisciplines", false},
        {"system.attributes.composure.isvisible", false},
        {"system.attributes.wits.value", 1},
        {"system.advantages.bloodpool.perturn", 1},
        {"system.advantages.path.label", QStringLiteral("wod.advantages.path.humanity")},
        {"system.advantages.virtues.courage.max", 5},
        {"system.health.incapacitated.penalty", -99},
        // vampire
        {"system.generation", 13},
        {"system.custom.clan", QString()},
        {"system.advantages.yinchi.max", 10},
        {"system.conditions.isfrenzy", false},
        {"system.sire", QString()},
    };
    // QJsonValue equality compares type as well as content, so 7 as a number and "7" as a string
    // differ.
    for (const auto& [path, value] : facts)
        EXPECT_EQ(At(actor, QString::fromLatin1(path)), value) << path;
    int talents = 0, skills = 0, knowledges = 0;
    // Counts each ability by its type field; a type other than the three counts nowhere.
    for (const QJsonValue& ability : d.value(QStringLiteral("abilities")).toObject()) {
        const QString type = ability.toObject().value(QStringLiteral("type")).toString();
        // Each bool comparison adds 1 or 0.
        talents += type == u"talent";
        skills += type == u"skill";
        knowledges += type == u"knowledge";
    }
    // Expected counts of each kind (16, 14 and 19), and 11 attributes; a default file that lost a
    // template would change at least one of them.
    EXPECT_EQ(talents, 16);
    EXPECT_EQ(skills, 14);
    EXPECT_EQ(knowledges, 19);
    EXPECT_EQ(d.value(QStringLiteral("attributes")).toObject().size(), 11);
}

// One row of Mapping: change one default record, then read one path of its export.
struct MappingCase
{
    // Empty on rows that continue the group above; it is printed only when the row fails.
    const char* Shows;
    // Applied to a fresh record, so no row's change reaches another.
    std::function<void(CharacterRecord&)> Change;
    const char* Path;
    // Undefined marks text from the game data, which is only checked to be a non-empty string.
    QJsonValue Expected;
};

// Fills one row as the sheet holds it: the name with four dots of padding, and dots when the list
// has ratings, that is when RatingsOf returns a rating list.
void SetRow(CharacterRecord& r, RowList list, int row, const char* name, int dots = 0)
{
    NamesOf(r, list)[row] = QString::fromUtf8(name) + QStringLiteral("....");
    if (RowRatings* ratings = RatingsOf(r, list))
        (*ratings)[row] = dots;
    // Raises the group's row count to at least row + 2, keeping one empty row after the filled
    // one; for example row 10 makes it at least 12, and a larger count stays as it is.
    int& count = RowCountOf(r, GroupOf(list));
    count = std::max(count, row + 2);
}

// clang-format off
const MappingCase Mapping[] = {
    {"name at the top, in the data and on the token", [](CharacterRecord& r) { r.Name = QStringLiteral("Mara Voss"); }, "name", QStringLiteral("Mara Voss")},
    {"", [](CharacterRecord& r) { r.Name = QStringLiteral("Mara Voss"); }, "system.name", QStringLiteral("Mara Voss")},
    {"", [](CharacterRecord& r) { r.Name = QStringLiteral("Mara Voss"); }, "prototypeToken.name", QStringLiteral("Mara Voss")},
    {"the token is linked", [](CharacterRecord&) {}, "prototypeToken.actorLink", true},
    {"the vampire type", [](CharacterRecord&) {}, "type", QStringLiteral("Vampire")},
    {"the default image", [](CharacterRecord&) {}, "img", QStringLiteral("icons/svg/mystery-man.svg")},
    {"the system", [](CharacterRecord&) {}, "_stats.systemId", QStringLiteral("worldofdarkness")},
    {"", [](CharacterRecord&) {}, "_stats.systemVersion", QStringLiteral("7.2.5")},
    {"no migration over the import", [](CharacterRecord&) {}, "system.settings.version", QStringLiteral("7.2.5")},
    {"", [](CharacterRecord&) {}, "system.settings.iscreated", true},
    {"", [](CharacterRecord&) {}, "system.settings.isupdated", false},
    {"", [](CharacterRecord&) {}, "system.settings.variant", QStringLiteral("general")},
    {"", [](CharacterRecord&) {}, "system.settings.era", QStringLiteral("wod.era.modern")},
    {"", [](CharacterRecord&) {}, "system.settings.haswillpower", true},
    {"", [](CharacterRecord&) {}, "system.settings.haspath", true},
    {"", [](CharacterRecord&) {}, "system.settings.hasbloodpool", true},
    {"", [](CharacterRecord&) {}, "system.settings.hasvirtue", true},
    {"", [](CharacterRecord&) {}, "system.settings.powers.hasdisciplines", true},
    {"player, nature, demeanor, concept as text", [](CharacterRecord& r) { r.Player = QStringLiteral("Jo"); }, "system.player", QStringLiteral("Jo")},
    {"", [](CharacterRecord& r) { r.Nature = QStringLiteral("Survivor....."); }, "system.nature", QStringLiteral("Survivor")},
    {"", [](CharacterRecord& r) { r.Demeanor = QStringLiteral("Bravo"); }, "system.demeanor", QStringLiteral("Bravo")},
    {"", [](CharacterRecord& r) { r.Concept = QStringLiteral("Dockworker"); }, "system.concept", QStringLiteral("Dockworker")},
    {"chronicle and haven in the biography", [](CharacterRecord& r) { r.Chronicle = QStringLiteral("Ash & Bone"); r.Haven = QStringLiteral("Docks"); }, "system.background", QStringLiteral("<p><strong>Chronicle:</strong> Ash &amp; Bone</p><p><strong>Haven:</strong> Docks</p>")},
    {"a clan the system knows", [](CharacterRecord& r) { r.Clan = QStringLiteral("Brujah........"); }, "system.clan", QStringLiteral("wod.bio.vampire.brujah")},
    {"", [](CharacterRecord& r) { r.Clan = QStringLiteral("Followers of Set"); }, "system.clan", QStringLiteral("wod.bio.vampire.set")},
    {"", [](CharacterRecord& r) { r.Clan = QStringLiteral("Caitiff"); }, "system.clan", QStringLiteral("wod.bio.vampire.caitiff")},
    {"", [](CharacterRecord& r) { r.Clan = QStringLiteral("Tzimisce"); }, "system.custom.clan", QString()},
    {"the clan's weakness from the game data", [](CharacterRecord& r) { r.Clan = QStringLiteral("Brujah"); }, "system.weakness", QJsonValue(QJsonValue::Undefined)},
    {"a clan without a key", [](CharacterRecord& r) { r.Clan = QStringLiteral("Baali"); }, "system.clan", QStringLiteral("custom")},
    {"", [](CharacterRecord& r) { r.Clan = QStringLiteral("Baali"); }, "system.custom.clan", QStringLiteral("Baali")},
    {"", [](CharacterRecord& r) { r.Clan = QStringLiteral("Brujah Antitribu"); }, "system.custom.clan", QStringLiteral("Brujah Antitribu")},
    {"the generation as a number", [](CharacterRecord& r) { r.Generation = QStringLiteral("8th"); }, "system.generation", 8},
    {"blood pool of the generation", [](CharacterRecord& r) { r.Generation = QStringLiteral("8th"); }, "system.advantages.bloodpool.max", 15},
    {"", [](CharacterRecord& r) { r.Generation = QStringLiteral("8th"); }, "system.advantages.bloodpool.temporary", 15},
    {"", [](CharacterRecord& r) { r.Generation = QStringLiteral("8th"); }, "system.advantages.bloodpool.perturn", 3},
    {"", [](CharacterRecord& r) { r.Generation = QStringLiteral("13th"); }, "system.advantages.bloodpool.max", 10},
    {"", [](CharacterRecord& r) { r.Generation = QStringLiteral("4th"); }, "system.advantages.bloodpool.perturn", 10},
    {"attributes", [](CharacterRecord& r) { r.Stamina = 4; }, "system.attributes.stamina.value", 4},
    {"", [](CharacterRecord& r) { r.Wits = 3; }, "system.attributes.wits.value", 3},
    {"a basic ability with a key", [](CharacterRecord& r) { r.SkillDots[0] = 2; }, "system.abilities.animalken.value", 2},
    {"", [](CharacterRecord&) {}, "system.abilities.animalken.isvisible", true},
    {"", [](CharacterRecord& r) { r.TalentDots[4] = 3; }, "system.abilities.dodge.value", 3},
    {"an ability of the system our sheet lacks stays hidden", [](CharacterRecord&) {}, "system.abilities.kenning.isvisible", false},
    {"an added ability with a key", [](CharacterRecord& r) { SetRow(r, RowList::Skill, 10, "Martial Arts", 2); }, "system.abilities.martialarts.value", 2},
    {"a basic ability without a key is a trait", [](CharacterRecord& r) { r.TalentDots[0] = 3; }, "items[Acting].system.value", 3},
    {"", [](CharacterRecord&) {}, "items[Acting].type", QStringLiteral("Trait")},
    {"", [](CharacterRecord&) {}, "items[Acting].system.type", QStringLiteral("wod.types.talentsecondability")},
    {"", [](CharacterRecord&) {}, "items[Acting].system.label", QStringLiteral("Acting")},
    {"", [](CharacterRecord&) {}, "items[Music].system.type", QStringLiteral("wod.types.skillsecondability")},
    {"", [](CharacterRecord&) {}, "items[Repair].system.type", QStringLiteral("wod.types.skillsecondability")},
    {"an added row the system does not know", [](CharacterRecord& r) { SetRow(r, RowList::Knowledge, 10, "Riddles", 3); }, "items[Riddles].system.type", QStringLiteral("wod.types.knowledgesecondability")},
    {"a secondary ability is a trait", [](CharacterRecord& r) { SetRow(r, RowList::SecTalent, 0, "Gambling", 1); }, "items[Gambling].system.type", QStringLiteral("wod.types.talentsecondability")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::SecKnowledge, 0, "Occult lore", 2); }, "items[Occult lore].system.value", 2},
    {"willpower as the sheet shows it", [](CharacterRecord& r) { r.WillpowerDependent = false; r.Willpower = 6; }, "system.advantages.willpower.permanent", 6},
    {"", [](CharacterRecord& r) { r.WillpowerDependent = false; r.Willpower = 6; }, "system.advantages.willpower.temporary", 6},
    {"", [](CharacterRecord& r) { r.Courage = 4; r.WillpowerBought = 1; }, "system.advantages.willpower.permanent", 5},
    {"humanity as the sheet shows it", [](CharacterRecord& r) { r.HumanityDependent = false; r.Humanity = 7; }, "system.advantages.path.permanent", 7},
    {"", [](CharacterRecord& r) { r.Conscience = 3; r.SelfControl = 4; }, "system.advantages.path.permanent", 7},
    {"the Generation background the generation implies", [](CharacterRecord& r) { r.Generation = QStringLiteral("10th"); }, "items[Generation].system.level", 3},
    {"", [](CharacterRecord&) {}, "system.advantages.path.label", QStringLiteral("wod.advantages.path.humanity")},
    {"a path the system knows", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of Caine"); }, "system.advantages.path.label", QStringLiteral("wod.advantages.path.caine")},
    {"", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of the Feral Heart"); }, "system.advantages.path.label", QStringLiteral("wod.advantages.path.feralheart")},
    {"", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of Honorable Accord"); }, "system.advantages.path.label", QStringLiteral("wod.advantages.path.accord")},
    {"", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of Power and the Inner Voice"); }, "system.advantages.path.label", QStringLiteral("wod.advantages.path.innervoice")},
    {"", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of Typhon"); }, "system.advantages.path.label", QStringLiteral("wod.advantages.path.typhon")},
    {"", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of Caine"); }, "system.advantages.path.custom", QString()},
    {"a path without a key", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of Harmony"); }, "system.advantages.path.label", QStringLiteral("custom")},
    {"", [](CharacterRecord& r) { r.Path = QStringLiteral("Path of Harmony"); }, "system.advantages.path.custom", QStringLiteral("Path of Harmony")},
    {"virtues", [](CharacterRecord& r) { r.SelfControl = 4; }, "system.advantages.virtues.selfcontrol.permanent", 4},
    {"", [](CharacterRecord& r) { r.Courage = 3; }, "system.advantages.virtues.courage.permanent", 3},
    {"human virtues keep the system's labels", [](CharacterRecord&) {}, "system.advantages.virtues.conscience.label", QStringLiteral("wod.advantages.virtue.conscience")},
    {"a path's Conviction and Instinct", [](CharacterRecord& r) { r.VirtueNamesEdit = QStringLiteral("Path of Caine (Conviction, Instincts & Courage)"); }, "system.advantages.virtues.conscience.label", QStringLiteral("wod.advantages.virtue.conviction")},
    {"", [](CharacterRecord& r) { r.VirtueNamesEdit = QStringLiteral("Path of Caine (Conviction, Instincts & Courage)"); }, "system.advantages.virtues.selfcontrol.label", QStringLiteral("wod.advantages.virtue.instinct")},
    {"", [](CharacterRecord& r) { r.VirtueNamesEdit = QStringLiteral("Path of Death and the Soul (Conviction, Self-Control & Courage)"); }, "system.advantages.virtues.selfcontrol.label", QStringLiteral("wod.advantages.virtue.selfcontrol")},
    {"a discipline is a power", [](CharacterRecord& r) { SetRow(r, RowList::Discipline, 0, "Potence", 2); }, "items[Potence].type", QStringLiteral("Power")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Discipline, 0, "Potence", 2); }, "items[Potence].system.type", QStringLiteral("wod.types.discipline")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Discipline, 0, "Potence", 2); }, "items[Potence].system.game", QStringLiteral("vampire")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Discipline, 0, "Potence", 2); }, "items[Potence].system.value", 2},
    {"a background is a feature", [](CharacterRecord& r) { SetRow(r, RowList::Background, 0, "Allies", 3); }, "items[Allies].system.type", QStringLiteral("wod.types.background")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Background, 0, "Allies", 3); }, "items[Allies].system.level", 3},
    {"a merit without its points in the name", [](CharacterRecord& r) { SetRow(r, RowList::Merit, 0, "Iron Will (3)"); }, "items[Iron Will].system.type", QStringLiteral("wod.types.merit")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Merit, 0, "Iron Will (3)"); }, "items[Iron Will].system.level", 3},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Flaw, 0, "Nightmares (1)"); }, "items[Nightmares].system.type", QStringLiteral("wod.types.flaw")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Flaw, 0, "Nightmares (1)"); }, "items[Nightmares].system.level", 1},
    {"items are made, visible, of this version", [](CharacterRecord& r) { SetRow(r, RowList::Discipline, 0, "Potence", 2); }, "items[Potence].system.version", QStringLiteral("7.2.5")},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Discipline, 0, "Potence", 2); }, "items[Potence].system.iscreated", true},
    {"", [](CharacterRecord& r) { SetRow(r, RowList::Discipline, 0, "Potence", 2); }, "items[Potence].system.isvisible", true},
    {"an award is experience gained", [](CharacterRecord& r) { r.Experience.Enabled = true; r.Experience.Awards << ExperienceAward{QDate(2026, 1, 5), 4, QStringLiteral("Session one")}; }, "items[Session one].system.type", QStringLiteral("wod.types.expgained")},
    {"", [](CharacterRecord& r) { r.Experience.Enabled = true; r.Experience.Awards << ExperienceAward{QDate(2026, 1, 5), 4, QStringLiteral("Session one")}; }, "items[Session one].system.amount", 4},
    {"", [](CharacterRecord& r) { r.Experience.Enabled = true; r.Experience.Awards << ExperienceAward{QDate(2026, 1, 5), 4, QStringLiteral("Session one")}; }, "items[Session one].system.isspent", false},
    {"a purchase is experience spent", [](CharacterRecord& r) { r.Experience.Enabled = true; r.Experience.Log << ExperienceEntry{QDate(2026, 1, 6), QStringLiteral("Strength"), 3, 4, 12}; }, "items[Strength 3 to 4].system.type", QStringLiteral("wod.types.expspent")},
    {"", [](CharacterRecord& r) { r.Experience.Enabled = true; r.Experience.Log << ExperienceEntry{QDate(2026, 1, 6), QStringLiteral("Strength"), 3, 4, 12}; }, "items[Strength 3 to 4].system.amount", 12},
    {"", [](CharacterRecord& r) { r.Experience.Enabled = true; r.Experience.Log << ExperienceEntry{QDate(2026, 1, 6), QStringLiteral("Strength"), 3, 4, 12}; }, "items[Strength 3 to 4].system.isspent", true},
    {"no effects, no flags", [](CharacterRecord&) {}, "effects", QJsonArray()},
    {"", [](CharacterRecord&) {}, "flags", QJsonObject()},
};
// clang-format on

TEST(FoundryExport, MapsEachPartOfTheSheetOntoTheSystemsKeys)
{
    for (const MappingCase& c : Mapping) {
        // A new DefaultCharacter record per row, built with Leaders.Merit, so rows never depend on
        // each other.
        CharacterRecord record = DefaultCharacter(Leaders.Merit);
        c.Change(record);
        // The whole record is exported each time; item paths written as items[Name] select an item
        // by its name.
        const QJsonValue value = At(Export(record), QString::fromLatin1(c.Path));
        // An absent key or a non-string value gives an empty toString, so both of these fail here.
        if (c.Expected.isUndefined()) // a text from the game data: present, not empty
            EXPECT_FALSE(value.toString().isEmpty()) << c.Path;
        else
            EXPECT_EQ(value, c.Expected) << c.Path << " (" << c.Shows << ")";
    }
}

TEST(FoundryExport, ItemsHaveSixteenCharacterIdsNeverTwiceAndNothingIsDropped)
{
    // The actor holds the character as the sheet shows it.
    const CharacterRecord record = SettledRecord(ReadCase(QStringLiteral("experience")));
    // Reads the items of the exported actor from the settled record.
    const QJsonArray items = Export(record).value(QStringLiteral("items")).toArray();
    QSet<QString> ids;
    // Exactly sixteen ASCII letters or digits, nothing else.
    static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9]{16}$"));
    for (const QJsonValue& item : items) {
        const QString id = item.toObject().value(QStringLiteral("_id")).toString();
        EXPECT_TRUE(idForm.match(id).hasMatch()) << id.toStdString();
        // A repeated id fails here, with the id named.
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids.insert(id);
    }
    // Acting, Music, Repair, the added and secondary rows, disciplines,
    // backgrounds, merits, flaws, awards and log entries: one item each.
    int expected = 3 + record.Experience.Awards.size() + record.Experience.Log.size();
    // In the three main lists, rows from StandardAbilityRows up to AbilityRowCount are added rows;
    // those below are the basic rows, already counted either as system keys or among the three.
    for (RowList list : {RowList::Talent, RowList::Skill, RowList::Knowledge})
        for (int row = StandardAbilityRows; row < record.AbilityRowCount; ++row)
            expected += !Foundry::WithoutLeader(NamesOf(record, list)[row]).isEmpty();
    // These lists count from row 0, each up to the row count of its own group.
    for (RowList list : {RowList::SecTalent, RowList::SecSkill, RowList::SecKnowledge,
                         RowList::Discipline, RowList::Background, RowList::Merit, RowList::Flaw})
        for (int row = 0; row < RowCountOf(record, GroupOf(list)); ++row)
            expected += !Foundry::WithoutLeader(NamesOf(record, list)[row]).isEmpty();
    // Any item missing or added beyond these counts shows as a size difference.
    EXPECT_EQ(items.size(), expected);
}

TEST(FoundryExport, WritesIndentedUtf8WithSortedKeysTheSameEveryTime)
{
    CharacterRecord record = ReadCase(QStringLiteral("current-full"));
    // A name outside ASCII, to show that it is written as UTF-8 and not as escapes.
    record.Name = QStringLiteral("Zoë Ångström");
    const QByteArray bytes = Foundry::ExportActor(record, Lists());
    // Two exports of the same record give the same bytes, so ids and key order are the same on
    // every run.
    EXPECT_EQ(bytes, Foundry::ExportActor(record, Lists()));
    EXPECT_TRUE(bytes.contains("\"name\": \"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m\""))
        << bytes.left(400).constData();
    // A four-space indent with "_stats" first, because keys are sorted and '_' comes before the
    // lowercase letters in ASCII.
    EXPECT_TRUE(bytes.startsWith("{\n    \"_stats\": {\n")) << bytes.left(80).constData();
    EXPECT_TRUE(bytes.endsWith("}\n"));
    QStringList topKeys;
    // Top-level keys are the lines indented by exactly four spaces and then a quote; mid(5, ...)
    // takes the text up to the next quote.
    for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith("    \"") && !line.startsWith("     "))
            topKeys << QString::fromUtf8(line.mid(5, line.indexOf('"', 5) - 5));
    // The top level has exactly these nine keys, in sorted order.
    EXPECT_EQ(topKeys, (QStringList{"_stats", "effects", "flags", "img", "items", "name",
                                    "prototypeToken", "system", "type"}));
}

} // namespace

TEST(FoundryExport, OwnJsonWriterMatchesQtsByteForByte)
{
    CharacterRecord record = ReadCase(QStringLiteral("current-full"));
    // Quotes, a backslash, a tab, control characters, accented text and a character outside the
    // Basic Multilingual Plane, so every escaping path is compared.
    record.Name = QStringLiteral("Zoë \"Quote\" \\ back\tslash\x01\x1f \u00e9\u2603 \U0001F987");
    // The object form of the export; its flags key is replaced below.
    QJsonObject actor = Foundry::ActorObject(record, Lists());
    // Numbers the sheet never writes, so that every kind of value is compared.
    actor[QStringLiteral("flags")] =
        QJsonObject{{QStringLiteral("half"), 0.5},
                    {QStringLiteral("big"), 1e20},
                    {QStringLiteral("neg"), -7},
                    {QStringLiteral("tiny"), 1.25e-7},
                    {QStringLiteral("null"), QJsonValue()},
                    {QStringLiteral("empty"), QJsonArray()},
                    {QStringLiteral("nested"), QJsonArray{QJsonObject(), 1, false}}};
    // IndentedJson must match Qt's Indented output byte for byte, numbers and empty containers
    // included.
    EXPECT_EQ(IndentedJson(actor), QJsonDocument(actor).toJson(QJsonDocument::Indented));
}

TEST(FoundryExport, FileIsTheActorObjectAsQtWritesIt)
{
    // The export writes its items straight as text; they must come out as the
    // objects would.
    for (const QString& name : {QStringLiteral("current-full"), QStringLiteral("experience")}) {
        SCOPED_TRACE(name.toStdString());
        const CharacterRecord record = ReadCase(name);
        // ExportActor's text must equal the object form of the same record as QJsonDocument writes
        // it.
        EXPECT_EQ(Foundry::ExportActor(record, Lists()).toStdString(),
                  QJsonDocument(Foundry::ActorObject(record, Lists()))
                      .toJson(QJsonDocument::Indented)
                      .toStdString());
    }
}

// A played character carries its blood, Willpower points and damage, clamped to
// what its sheet allows; an unplayed one has a full pool and no damage.
TEST(FoundryExport, APlayedCharacterCarriesItsPointsAndDamage)
{
    // Expected exported values for one play state; Penalty is the system's woundpenalty key.
    struct Case
    {
        const char* What;
        PlayState Play;
        int Blood, Willpower, Bashing, Lethal, Aggravated, Penalty;
    };
    CharacterRecord record = ReadCase(QStringLiteral("current-full"));
    record.WillpowerDependent = false; // the rating stands as stored, not following the virtues
    const QJsonObject fresh = Export(record);
    // Pool and rating of this record, read from an export before any Play is set; the cases below
    // are clamped to them.
    const int pool = At(fresh, u"system.advantages.bloodpool.max"_qs).toInt();
    const int rating = At(fresh, u"system.advantages.willpower.permanent"_qs).toInt();
    // At least 2, so that the wounded case's Willpower of 1 lies below the rating and is not
    // clamped.
    ASSERT_GE(rating, 2);
    // Unplayed: a full pool and the full rating. Wounded: 3 blood, 1 Willpower, 2 bashing and 1
    // lethal give a penalty of -1. Beyond: 99 blood and 40 Willpower clamp to pool and rating, 9
    // bashing clamps to the default 7 health levels, and the penalty is -99, the defaults'
    // incapacitated value.
    const Case cases[] = {
        {"unplayed", {}, pool, rating, 0, 0, 0, 0},
        {"wounded", {true, 3, 1, 2, 1, 0}, 3, 1, 2, 1, 0, -1},
        {"beyond the sheet's maxima", {true, 99, 40, 9, 0, 0}, pool, rating, 7, 0, 0, -99},
    };
    // The same record each time, with only Play replaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        record.Play = c.Play;
        const QJsonObject actor = Export(record);
        EXPECT_EQ(At(actor, u"system.advantages.bloodpool.temporary"_qs).toInt(), c.Blood);
        EXPECT_EQ(At(actor, u"system.advantages.willpower.temporary"_qs).toInt(), c.Willpower);
        EXPECT_EQ(At(actor, u"system.health.damage.bashing"_qs).toInt(), c.Bashing);
        EXPECT_EQ(At(actor, u"system.health.damage.lethal"_qs).toInt(), c.Lethal);
        EXPECT_EQ(At(actor, u"system.health.damage.aggravated"_qs).toInt(), c.Aggravated);
        EXPECT_EQ(At(actor, u"system.health.damage.woundpenalty"_qs).toInt(), c.Penalty);
    }
}

// A clan without Appearance sends none to the table, though its file keeps the
// dot the sheet strikes through.
TEST(FoundryExport, AClanWithoutAppearanceSendsNone)
{
    // Nosferatu must export 0 though the record holds 1; Toreador keeps the 1.
    const std::pair<const char16_t*, int> cases[] = {{u"Nosferatu", 0}, {u"Toreador", 1}};
    for (const auto& [clan, expected] : cases) {
        CharacterRecord record = ReadCase(QStringLiteral("current-full"));
        record.Clan = QString::fromUtf16(clan);
        record.Appearance = 1;
        const QJsonObject actor = Export(record);
        // Both value and total are checked; toInt(-1) makes a missing or non-numeric key fail
        // instead of reading as 0.
        for (const char16_t* field : {u"value", u"total"})
            EXPECT_EQ(At(actor, u"system.attributes.appearance."_qs + QString::fromUtf16(field))
                          .toInt(-1),
                      expected)
                << QString::fromUtf16(clan).toStdString();
    }
}

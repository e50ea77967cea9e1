// Reading a Foundry VTT actor back: the generic PC actor, what has no place on
// the sheet, and files that are no such actor.
#include "interop/FoundryImport.h"
#include "FoundryTestData.h"
#include "files/RecordTarget.h"
#include "platform/Rtf.h"
#include "support/FileNamingHtml.h"
#include "support/TestData.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace FoundryTestData;

namespace {

Foundry::ImportResult Import(const QByteArray& json, const CharacterRecord& base)
{
    // Every import in this file goes through here with the shared game lists and row leaders, so a
    // test only chooses the JSON and the template record it starts from.
    return Foundry::ImportActor(json, base, Lists(), Leaders);
}

QString NotesText(const CharacterRecord& record)
{
    // Notes are kept as RTF; reading them into a text document and taking plain text lets the
    // tests compare wording without markup.
    QTextDocument doc;
    Rtf::Read(record.Notes, doc);
    return doc.toPlainText();
}

// A generic actor as the system's newer sheets keep a vampire: texts under
// bio, the splat's fields beside them, abilities and advantages as items.
const QByteArray PcActor = R"({
  "name": "Ilse Brandt", "type": "PC",
  "_stats": {"systemId": "worldofdarkness", "systemVersion": "7.2.5"},
  "system": {
    "bio": {"name": "Ilse", "nature": "Architect", "demeanor": "Judge", "concept": "Archivist",
            "derangement": "", "background": "<p><strong>Haven:</strong> The old mill</p><p>Born in Lübeck.</p>",
            "notes": "<p>Owes <em>Otto</em> a favour.</p>",
            "splatfields": {"clan": "wod.bio.vampire.tremere", "generation": 10, "sire": "Otto", "sect": "wod.bio.vampire.camarilla"}},
    "attributes": {"strength": {"value": 2}, "intelligence": {"value": 4}, "wits": {"value": "3"}}
  },
  "items": [
    {"name": "Alertness", "type": "Ability", "system": {"id": "alertness", "type": "wod.abilities.talent", "value": 2}},
    {"name": "Occult", "type": "Ability", "system": {"id": "occult", "type": "wod.abilities.knowledge", "value": 3}},
    {"name": "Kenning", "type": "Ability", "system": {"id": "kenning", "type": "wod.abilities.talent", "value": 1}},
    {"name": "Willpower", "type": "Advantage", "system": {"id": "willpower", "permanent": 6}},
    {"name": "Humanity", "type": "Advantage", "system": {"id": "path", "label": "wod.advantages.path.humanity", "permanent": 7}},
    {"name": "Conscience", "type": "Advantage", "system": {"id": "conscience", "permanent": 3}},
    {"name": "Self-Control", "type": "Advantage", "system": {"id": "selfcontrol", "permanent": 2}},
    {"name": "Courage", "type": "Advantage", "system": {"id": "courage", "permanent": 4}},
    {"name": "Blood Pool", "type": "Advantage", "system": {"id": "bloodpool", "permanent": 13}},
    {"name": "Vampire", "type": "Splat", "system": {}},
    {"name": "Thaumaturgy", "type": "Power", "system": {"type": "wod.types.discipline", "value": 2}},
    {"name": "Deflection of Wooden Doom", "type": "Power", "system": {"type": "wod.types.ritual", "level": 1}},
    {"name": "Resources", "type": "Feature", "system": {"type": "wod.types.background", "level": "2"}},
    {"name": "Eidetic Memory", "type": "Feature", "system": {"type": "wod.types.merit", "level": 2}},
    {"name": "Knife", "type": "Melee Weapon", "system": {}}
  ]
})";

// The template is a fresh default sheet, so any value not taken from the actor is that sheet's
// default.
TEST(FoundryImport, ReadsTheVampireFieldsOfAGenericActor)
{
    const CharacterRecord base = DefaultCharacter(Leaders.Merit);
    const Foundry::ImportResult result = Import(PcActor, base);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    const CharacterRecord& r = result.Record;
    EXPECT_EQ(r.Name, u"Ilse Brandt");
    EXPECT_EQ(r.Nature, u"Architect");
    EXPECT_EQ(r.Demeanor, u"Judge");
    EXPECT_EQ(r.Concept, u"Archivist");
    EXPECT_EQ(r.Clan, u"Tremere");
    EXPECT_EQ(r.Generation, u"10th");
    EXPECT_EQ(r.Haven, u"The old mill");
    // Charisma is absent from the actor and stays at 1, and "wits" arrives as the string "3" yet
    // is read as the number 3.
    EXPECT_EQ((std::array{r.Strength, r.Intelligence, r.Wits, r.Charisma}),
              (std::array{2, 4, 3, 1}));
    EXPECT_EQ(r.TalentDots[1], 2);    // Alertness, a basic row
    EXPECT_EQ(r.KnowledgeDots[7], 3); // Occult
    // Kenning has no basic talent row, so it takes the first added row, index 10, under its own
    // name.
    EXPECT_EQ(r.TalentNames[10], u"Kenning");
    EXPECT_EQ(r.TalentDots[10], 1);
    EXPECT_EQ(r.AbilityRowCount, 12);
    EXPECT_EQ((std::array{r.Willpower, r.Humanity, r.Conscience, r.SelfControl, r.Courage}),
              (std::array{6, 7, 3, 2, 4}));
    EXPECT_EQ(r.Path, u"Humanity");
    EXPECT_EQ(r.DisciplineNames[0], u"Thaumaturgy");
    EXPECT_EQ(r.DisciplineDots[0], 2);
    EXPECT_EQ(r.BackgroundNames[0], u"Resources");
    EXPECT_EQ(r.BackgroundDots[0], 2);
    // A merit's level is written into its name in parentheses rather than given a rating.
    EXPECT_EQ(r.MeritNames[0], u"Eidetic Memory (2)");
    // Unplaced keeps this order: the splat fields the sheet lacks, what is left of the background
    // once the Haven line is taken out, the ritual, then the weapon. The Splat item adds no line.
    EXPECT_EQ(result.Unplaced,
              (QStringList{"Sire: Otto", "Sect: Camarilla", "Background: Born in Lübeck.",
                           "Power: Deflection of Wooden Doom (ritual)", "Melee Weapon: Knife"}));
    const QString notes = NotesText(r);
    // The notes hold the actor's own notes first, then the unplaced heading, then each unplaced
    // line in the same order.
    EXPECT_TRUE(
        notes.startsWith(u"Owes Otto a favour.\n" + Foundry::UnplacedHeading + u"\nSire: Otto\n"))
        << notes.toStdString();
    EXPECT_TRUE(notes.endsWith(u"Melee Weapon: Knife")) << notes.toStdString();
}

TEST(FoundryImport, KeepsTheTemplatesRulesAndEmptiesTheRest)
{
    // The template is a fully filled golden case, so anything the import failed to empty would
    // show up as a difference.
    CharacterRecord base = ReadCase(QStringLiteral("current-full"));
    const Foundry::ImportResult result =
        Import(R"({"name": "Nobody", "type": "Vampire", "system": {}})", base);
    ASSERT_TRUE(result.Ok);
    // What the template says of the rules stays; the character is the actor's.
    CharacterRecord expected = base;
    const CharacterRecord fresh = DefaultCharacter(Leaders.Merit);
    // This relies on the enum order: every text field up to Path belongs to the character and is
    // reset to the fresh sheet's value, except Generation, which keeps the template's value.
    for (int f = 0; f <= static_cast<int>(TextField::Path); ++f)
        if (static_cast<TextField>(f) != TextField::Generation)
            TextOf(expected, static_cast<TextField>(f)) = TextOf(fresh, static_cast<TextField>(f));
    // Every rating trait up to Willpower is reset in the same way.
    for (int t = 0; t <= static_cast<int>(Trait::Willpower); ++t)
        RatingOf(expected, static_cast<Trait>(t)) = RatingOf(fresh, static_cast<Trait>(t));
    for (int l = 0; l <= static_cast<int>(RowList::Flaw); ++l) {
        NamesOf(expected, static_cast<RowList>(l)) = NamesOf(fresh, static_cast<RowList>(l));
        // Some lists have no ratings and RatingsOf returns null for them, so only their names and
        // row counts are reset.
        if (RowRatings* ratings = RatingsOf(expected, static_cast<RowList>(l)))
            *ratings = *RatingsOf(fresh, static_cast<RowList>(l));
        RowCountOf(expected, GroupOf(static_cast<RowList>(l))) =
            RowCountOf(fresh, GroupOf(static_cast<RowList>(l)));
    }
    // Bought points, notes and the experience ledger belong to the character and start empty.
    expected.HumanityBought = expected.WillpowerBought = 0;
    expected.Notes.clear();
    expected.Experience = ExperienceLedger();
    expected.Name = QStringLiteral("Nobody");
    // The system's own virtue labels: the human set of the game data.
    expected.VirtueNamesEdit = QStringLiteral("Human (Conscience, Self-Control & Courage)");
    EXPECT_EQ(result.Record.VirtueNamesEdit, expected.VirtueNamesEdit);
    // Comparing the whole record shows that the rule settings, book selection and priorities came
    // through from the template unchanged.
    EXPECT_TRUE(result.Record == expected);
    EXPECT_TRUE(result.Unplaced.isEmpty());
}

TEST(FoundryImport, RowsBeyondTheSheetGoToTheNotes)
{
    QByteArray items;
    // Twenty-two discipline powers of one dot each; only the first item has no leading comma,
    // which keeps the JSON array valid.
    for (int i = 0; i < 22; ++i)
        items +=
            QStringLiteral(
                R"(%1{"name": "Power %2", "type": "Power", "system": {"type": "wod.types.discipline", "value": 1}})")
                .arg(i ? QStringLiteral(",") : QString())
                .arg(i)
                .toUtf8();
    const Foundry::ImportResult result =
        Import(R"({"name": "Many", "type": "Vampire", "system": {}, "items": [)" + items + "]}",
               DefaultCharacter(Leaders.Merit));
    ASSERT_TRUE(result.Ok);
    // Rows fill up to index 19. The two powers beyond the sheet's capacity go to Unplaced with
    // their dots, as "Power 20 1" and "Power 21 1".
    EXPECT_EQ(result.Record.DisciplineNames[19], u"Power 19");
    EXPECT_EQ(result.Record.DisciplineRowCount, RowCapacity);
    EXPECT_EQ(result.Unplaced, (QStringList{"Discipline: Power 20 1", "Discipline: Power 21 1"}));
}

// One input the import must refuse.
struct Refusal
{
    // Label printed with each failure so the case can be found.
    const char* Shows;
    QByteArray Json;
    // Text the error message must contain, not its whole wording.
    const char* Says;
};

TEST(FoundryImport, RefusesWhatIsNoActorOfTheSystemAndChangesNothing)
{
    const Refusal refusals[] = {
        {"empty", "", "JSON is broken"},
        {"not JSON", "{ this is not json", "JSON is broken at character"},
        {"a list", "[1, 2]", "no actor type"},
        {"an item", R"({"name": "Knife", "type": "Melee Weapon", "system": {}})",
         "\"Melee Weapon\""},
        {"another actor type", R"({"name": "Fang", "type": "Werewolf", "system": {}})",
         "\"Werewolf\"; Quillex reads \"Vampire\" and \"PC\""},
        {"another system",
         R"({"name": "Bob", "type": "character", "system": {}, "_stats": {"systemId": "dnd5e"}})",
         "\"dnd5e\""},
        {"no data", R"({"name": "Bob", "type": "Vampire"})", "no actor type or data"},
        {"data of the wrong kind", R"({"name": "Bob", "type": "Vampire", "system": [1]})",
         "no actor type or data"},
    };
    const CharacterRecord base = ReadCase(QStringLiteral("current-full"));
    for (const Refusal& r : refusals) {
        const Foundry::ImportResult result = Import(r.Json, base);
        EXPECT_FALSE(result.Ok) << r.Shows;
        EXPECT_TRUE(result.Error.contains(QString::fromUtf8(r.Says)))
            << r.Shows << ": " << result.Error.toStdString();
        // A refused import returns the template untouched, so nothing half-read reaches the
        // caller.
        EXPECT_TRUE(result.Record == base) << r.Shows;
    }
}

TEST(FoundryImport, TellsJsonFromACharacterFile)
{
    EXPECT_TRUE(Foundry::LooksLikeJson("{}"));
    // A UTF-8 byte order mark and leading whitespace are skipped before the check for an opening
    // brace.
    EXPECT_TRUE(Foundry::LooksLikeJson("\xEF\xBB\xBF \r\n\t{\"name\": 1}"));
    EXPECT_FALSE(Foundry::LooksLikeJson("Quillex98 v1.43\r\n"));
    EXPECT_FALSE(Foundry::LooksLikeJson("   "));
    // Only an object counts; input that is only whitespace, or that starts with an array, does
    // not.
    EXPECT_FALSE(Foundry::LooksLikeJson("[{}]"));
}

TEST(FoundryImport, HostileValuesStayWithinTheSheet)
{
    // Each value lies outside what the sheet can show or arrives as the wrong JSON type.
    const Foundry::ImportResult result =
        Import(R"({"name": "Odd\nName\u0000", "type": "Vampire", "system": {
        "generation": 99, "attributes": {"strength": {"value": 1e300}, "dexterity": {"value": -5}},
        "abilities": {"brawl": {"value": "12"}},
        "advantages": {"willpower": {"permanent": 40}, "path": {"permanent": -3, "label": 7}}}})",
               DefaultCharacter(Leaders.Merit));
    ASSERT_TRUE(result.Ok);
    const CharacterRecord& r = result.Record;
    // The newline becomes a space and the NUL is dropped.
    EXPECT_EQ(r.Name, u"Odd Name");
    // Generation 99 is clamped to 13th, and the raw value is kept as an unplaced line.
    EXPECT_EQ(r.Generation, u"13th");
    // Ratings are clamped to their ranges: 1e300 and the string "12" become 10, -5 becomes 1 for
    // an attribute, willpower 40 becomes 10, and a humanity of -3 becomes 0.
    EXPECT_EQ((std::array{r.Strength, r.Dexterity, r.TalentDots[3], r.Willpower, r.Humanity}),
              (std::array{10, 1, 10, 10, 0}));
    EXPECT_EQ(result.Unplaced, QStringList{"Generation: 99"});

    // An ability the sheet does not know, under a key with control characters
    // in it: a row name our own file can hold.
    const Foundry::ImportResult odd = Import(R"({"name": "X", "type": "Vampire", "system": {
        "background": "<p>Chronicle: Ni\u0000ghts\u2028of Ash</p>",
        "abilities": {"inv\u0000\u0001tigation": {"value": 2, "type": "wod.types.skill"}}}})",
                                             DefaultCharacter(Leaders.Merit));
    ASSERT_TRUE(odd.Ok);
    QStringList names;
    // Only added rows, from index 10 up to capacity, can carry a name taken from the actor's key.
    // The Chronicle, taken from the background text, is checked with them.
    for (RowList list : {RowList::Talent, RowList::Skill, RowList::Knowledge})
        for (int row = 10; row < RowCapacity; ++row)
            if (!NamesOf(odd.Record, list)[row].isEmpty())
                names << NamesOf(odd.Record, list)[row];
    ASSERT_FALSE(names.isEmpty());
    names << odd.Record.Chronicle;
    for (const QString& name : names)
        for (QChar c : name)
            EXPECT_GE(c.unicode(), 0x20) << name.toStdString();
}

// The actor's HTML may name files: style sheets (a link, an @import) and
// images. None is opened: a FIFO no one writes would make the import wait for
// ever, and /dev/zero would fill the memory.
TEST(FoundryImport, LoadsNothingTheActorsHtmlNames)
{
    QTemporaryDir dir;
    const QString fifo = dir.path() + u"/fifo"_qs;
    // Nothing is ever written to the FIFO, so opening it would block forever; the test stops if
    // the FIFO cannot be created.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList names{fifo, u"/dev/zero"_qs, u"file://"_qs + fifo};
    const QString html = FileNamingHtml(names);
    // The same HTML is put into both notes and background, so both parsing paths are exercised.
    QJsonObject bio{{u"notes"_qs, html}, {u"background"_qs, html}};
    const QJsonObject actor{{u"name"_qs, u"Ilse"_qs},
                            {u"type"_qs, u"PC"_qs},
                            {u"system"_qs, QJsonObject{{u"bio"_qs, bio}}}};
    const Foundry::ImportResult result =
        Import(QJsonDocument(actor).toJson(), DefaultCharacter(Leaders.Merit));
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    const QString notes = NotesText(result.Record);
    // The text around the names must survive each time. The notes repeat the three unplaced
    // background lines after the actor's own notes, which gives six copies.
    EXPECT_EQ(notes.count(u"Owes a boon."_qs), 6) << notes.toStdString();
    EXPECT_EQ(std::count_if(result.Unplaced.cbegin(), result.Unplaced.cend(),
                            [](const QString& line) {
                                return line.startsWith(u"Background: Owes a boon."_qs);
                            }),
              3)
        << result.Unplaced.join(u'\n').toStdString();
}

// What an import puts into the character is what its file keeps: saved and
// loaded again, the same character. The system's keys arrive as they are, so
// a label with control characters in it must not reach the sheet as it is.
TEST(FoundryImport, AnImportedCharacterIsWhatItsFileKeeps)
{
    // The label is pasted into the JSON text as it stands, so the escapes in each argument are
    // decoded by the JSON parser and not by C++.
    const auto vampire = [](const char* label) -> QByteArray {
        return QByteArray(R"({"name": "Ilse", "type": "Vampire", "system": {"advantages": )"
                          R"({"path": {"permanent": 6, "label": ")") +
               label + R"("}}}})";
    };
    const struct
    {
        // Name shown by SCOPED_TRACE when a case fails.
        const char* What;
        QByteArray Json;
    } cases[] = {
        {"an actor as a damaged export left it",
         TestData::ReadFile(
             TestData::SourcePath(u"tests/interop/actors/path-label-with-nul.json"_qs))},
        {"NUL in a path's key", vampire(R"(wod.advantages.path.hum\u0000\u0000anity)")},
        {"a line break in a path's key", vampire(R"(wod.advantages.path.of\r\nthe\u2028Beast)")},
        {"a tab in a path's key", vampire(R"(wod.advantages.path.\tcaine)")},
        {"letters the code page lacks",
         R"({"name": "Ярослав", "type": "Vampire", "system": {"clan": "Tr\u07c6 emere",
            "nature": "Café", "abilities": {"ведовство": {"value": 2, "type": "wod.types.skill"}}}})"},
        {"plain", PcActor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Rows and merits led as a fresh sheet leads them, so that rows the
        // reading empties look like rows it never reached.
        const RowLeaders leaders{PlaceholderRowName, QString(40, u'.')};
        const Foundry::ImportResult result =
            Foundry::ImportActor(c.Json, DefaultCharacter(leaders.Merit), Lists(), leaders);
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        // The path label must lose its control characters on the way in, or the file written below
        // could not hold it.
        for (QChar ch : result.Record.Path)
            EXPECT_GE(ch.unicode(), 0x20) << result.Record.Path.toStdString();
        // The record is written to file bytes, split and read back into a fresh sheet with the
        // same leaders. The reload must succeed and must equal the import.
        const QByteArray saved = CharacterFileBytes(WriteCharacter(result.Record));
        CharacterRecord loaded = DefaultCharacter(leaders.Merit);
        ASSERT_EQ(ReadCharacterInto(loaded, SplitCharacterFile(saved), u"x.qvx"_qs, leaders)
                      .Outcome.Status,
                  ReadStatus::Read);
        EXPECT_TRUE(loaded == result.Record) << result.Record.Path.toStdString();
    }
}

} // namespace

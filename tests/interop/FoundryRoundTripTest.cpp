// Export, then import: the same character for everything the sheet holds of
// it. The rule settings, book selection and priorities are no part of a
// Foundry actor; the import takes them from the template it starts from.
#include "FoundryTestData.h"
#include "character/CharacterTotals.h"
#include "interop/FoundryExport.h"
#include "interop/FoundryImport.h"
#include "interop/FoundryKeys.h"
#include "platform/Rtf.h"

#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>

using namespace FoundryTestData;

namespace {

QStringList Rows(const CharacterRecord& r, RowList list, int from, bool sorted = false)
{
    QStringList rows;
    const RowRatings* ratings = RatingsOf(r, list);
    for (int row = from; row < std::min(RowCountOf(r, GroupOf(list)), RowCapacity); ++row) {
        const QString name = Foundry::WithoutLeader(NamesOf(r, list)[row]);
        if (!name.isEmpty())
            rows << (ratings ? QStringLiteral("%1 %2").arg(name).arg((*ratings)[row]) : name);
    }
    if (sorted)
        rows.sort();
    return rows;
}

// What the sheet holds of the character, one line per trait.
std::string Character(const CharacterRecord& r)
{
    QStringList lines;
    for (TextField field :
         {TextField::Name, TextField::Player, TextField::Chronicle, TextField::Nature,
          TextField::Demeanor, TextField::Clan, TextField::Generation, TextField::Haven,
          TextField::Concept, TextField::Path})
        lines << FieldName(field) + u": " + Foundry::WithoutLeader(TextOf(r, field).simplified());
    for (int t = static_cast<int>(Trait::Strength); t <= static_cast<int>(Trait::Willpower); ++t)
        lines << FieldName(static_cast<Trait>(t)) + u": " +
                     QString::number(RatingOf(r, static_cast<Trait>(t)));
    for (RowList list : {RowList::Talent, RowList::Skill, RowList::Knowledge}) {
        for (int row = 0; row < StandardAbilityRows; ++row)
            lines << RatingsFieldName(list) + u'[' + QString::number(row) + u"]: " +
                         QString::number((*RatingsOf(r, list))[row]);
        // Added rows come back grouped, those the system has a field for first.
        lines << NamesFieldName(list) + u": " +
                     Rows(r, list, StandardAbilityRows, true).join(u", ");
    }
    for (RowList list : {RowList::SecTalent, RowList::SecSkill, RowList::SecKnowledge,
                         RowList::Discipline, RowList::Background, RowList::Merit, RowList::Flaw})
        lines << NamesFieldName(list) + u": " + Rows(r, list, 0).join(u", ");
    QTextDocument notes;
    Rtf::Read(r.Notes, notes);
    lines << u"Notes: " + notes.toPlainText();
    lines << u"Experience: " + QString::number(r.Experience.Enabled) + u' ' +
                 QString::number(r.Experience.Awards.size()) + u' ' +
                 QString::number(r.Experience.Log.size());
    return lines.join(u'\n').toStdString();
}

Foundry::ImportResult RoundTrip(const CharacterRecord& record, const CharacterRecord& base)
{
    return Foundry::ImportActor(Foundry::ExportActor(record, Lists()), base, Lists(), Leaders);
}

TEST(FoundryRoundTrip, GivesBackEveryGoldenCharacter)
{
    const QStringList cases = ReadableCases();
    ASSERT_GE(cases.size(), 25);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        CharacterRecord record = ReadCase(name);
        // Ledger lines a file holds but cannot read stay in that file: they have
        // no meaning to carry to Foundry.
        record.Experience.Awards.removeIf([](const auto& a) { return !a.Unread.isEmpty(); });
        record.Experience.Log.removeIf([](const auto& e) { return !e.Unread.isEmpty(); });
        const Foundry::ImportResult back = RoundTrip(record, record);
        ASSERT_TRUE(back.Ok) << back.Error.toStdString();
        EXPECT_EQ(back.Unplaced.join(u'\n').toStdString(), "");
        // The actor holds the character as the sheet shows it after Load, and
        // the import gives back what the actor holds.
        EXPECT_EQ(Character(back.Record), Character(SettledRecord(record)));
        EXPECT_TRUE(back.Record.Experience == record.Experience);
    }
}

TEST(FoundryRoundTrip, ClansAndPathsWithoutAKeyComeBackByName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Baali", "Path of Harmony"},     {"Brujah Antitribu", "Path of Bones"},
        {"Kiasyd", "Path of Self-Focus"}, {"Followers of Set", "Path of Typhon"},
        {"Lasombra", "Path of Night"},
    };
    for (const auto& [clan, path] : cases) {
        CharacterRecord record = DefaultCharacter(Leaders.Merit);
        record.Clan = QString::fromLatin1(clan);
        record.Path = QString::fromLatin1(path);
        const Foundry::ImportResult back = RoundTrip(record, DefaultCharacter(Leaders.Merit));
        ASSERT_TRUE(back.Ok);
        EXPECT_EQ(back.Record.Clan, record.Clan);
        EXPECT_EQ(back.Record.Path, record.Path);
        // The path's own virtues come with it from the game data.
        EXPECT_TRUE(back.Record.VirtueNamesEdit.startsWith(record.Path + u" (") ||
                    back.Record.VirtueNamesEdit == DefaultCharacter(QString()).VirtueNamesEdit)
            << back.Record.VirtueNamesEdit.toStdString();
        EXPECT_TRUE(back.Unplaced.isEmpty());
    }
}

} // namespace

// The points and damage of a played character come back; an unplayed one, or
// one at full points without damage, comes back unplayed.
TEST(FoundryRoundTrip, GivesBackThePlayState)
{
    CharacterRecord record = ReadCase(QStringLiteral("current-full"));
    record.WillpowerDependent = false;
    const struct
    {
        const char* What;
        PlayState Play;
        PlayState Back;
    } cases[] = {
        {"unplayed", {}, {}},
        {"wounded and spent", {true, 3, 1, 2, 1, 1}, {true, 3, 1, 2, 1, 1}},
        {"played but whole again", {true, 12, 6, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        record.Play = c.Play;
        const Foundry::ImportResult back = RoundTrip(record, record);
        ASSERT_TRUE(back.Ok);
        EXPECT_TRUE(back.Record.Play == c.Back)
            << back.Record.Play.BloodNow << " " << back.Record.Play.WillpowerNow << " "
            << back.Record.Play.Bashing << " " << back.Record.Play.Lethal << " "
            << back.Record.Play.Aggravated;
    }
}

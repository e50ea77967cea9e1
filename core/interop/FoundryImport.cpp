/*
 * Reads a JSON actor of the Foundry VTT "World of Darkness 20th edition" system back into a
 * CharacterRecord. ImportActor checks the size, byte order mark, JSON syntax, system id and actor
 * type, then starts from a default character that carries the template's rule settings. It drives
 * a Reader through the header, attributes, abilities, advantages and items in that order. Reader
 * places traits through a Rows helper that counts the used rows of each list, and both append
 * whatever has no place to the shared Unplaced list, which Reader::Finish writes into the notes as
 * rich text. Play points are derived from the finished record, and every text is then passed
 * through the Windows-1252 round trip of the character file.
 */
#include "interop/FoundryImport.h"

#include "data/PickLists.h"
#include "interop/FoundryExport.h"
#include "interop/FoundryKeys.h"
#include "platform/CodePage.h"
#include "platform/QuietDocument.h"
#include "platform/Rtf.h"
#include "rules/Generation.h"
#include "play/Play.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>

namespace Foundry {

namespace {

// Index 0, 1 and 2 are talents, skills and knowledges, the same numbering that ColumnOfType and
// ListedColumn return, so a column number picks the list directly.
constexpr RowList AbilityLists[] = {RowList::Talent, RowList::Skill, RowList::Knowledge};
constexpr RowList SecAbilityLists[] = {RowList::SecTalent, RowList::SecSkill,
                                       RowList::SecKnowledge};
// Upper bound of every imported rating; the lower bound is 0, or 1 for attributes.
constexpr int MaxRating = 10;
constexpr int MaxTextLength = 200; // more than any box of the sheet shows

// A text on one line: line breaks, tabs and other control characters are
// blanks, and runs of blanks one.
QString OneLine(QString text)
{
    // Each character below 0x20 (tab, CR, LF and the rest), DEL and the Unicode line and paragraph
    // separators become blanks; simplified then trims the ends and merges runs, so "a\n\n  b"
    // gives "a b".
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return text.simplified();
}

// A text of the actor for one line of the sheet, cut to a sane length.
QString LineText(const QJsonValue& value)
{
    // Numbers, objects and missing keys give an empty text; the cut comes after collapsing, so it
    // counts visible characters.
    return OneLine(value.isString() ? value.toString() : QString()).left(MaxTextLength);
}

// A whole number wherever the system may keep one as text ("3") or as a number.
int Number(const QJsonValue& value)
{
    // The double is clamped to ±1e6 before the cast so a huge value cannot overflow int; the
    // fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (value.isDouble())
        return static_cast<int>(std::clamp(value.toDouble(), -1e6, 1e6));
    // A string toInt cannot read, such as "3.5", "three" or an empty one, gives 0, and so does one
    // too large for int.
    if (value.isString())
        return std::clamp(value.toString().trimmed().toInt(), -1000000, 1000000);
    // Booleans, arrays, objects, null and missing keys all count as 0.
    return 0;
}

// The points and damage the actor has in play. Counts the actor leaves out are
// those of an unplayed character; a character at full points without damage
// stays unplayed.
PlayState PlayOfActor(const QJsonObject& system, const CharacterRecord& record,
                      const PickLists& lists)
{
    // The limits come from the totals of the record as imported, so this must run after
    // Reader::Finish, once every trait is in place.
    const PlayLimits limits = PlayLimitsOf(ComputeTotals(record, {&lists}));
    const PlayState fresh = FreshPlay(limits);
    const QJsonObject advantages = system.value(QStringLiteral("advantages")).toObject();
    const QJsonObject damage = system.value(QStringLiteral("health"))
                                   .toObject()
                                   .value(QStringLiteral("damage"))
                                   .toObject();
    // Only an absent or null key takes the default; any other value goes through Number, so an
    // empty string reads as 0, not as the default.
    auto count = [](const QJsonValue& value, int absent) {
        return value.isUndefined() || value.isNull() ? absent : Number(value);
    };
    // Blood and willpower default to the full counts of a fresh state, the three kinds of damage
    // to none.
    PlayState play = fresh;
    play.BloodNow = count(
        advantages.value(QStringLiteral("bloodpool")).toObject().value(QStringLiteral("temporary")),
        fresh.BloodNow);
    play.WillpowerNow = count(
        advantages.value(QStringLiteral("willpower")).toObject().value(QStringLiteral("temporary")),
        fresh.WillpowerNow);
    play.Bashing = count(damage.value(QStringLiteral("bashing")), 0);
    play.Lethal = count(damage.value(QStringLiteral("lethal")), 0);
    play.Aggravated = count(damage.value(QStringLiteral("aggravated")), 0);
    // Counts outside the limits are brought within them before the comparison, so a count that
    // clamps back to the fresh value still counts as unplayed.
    play = ClampPlay(play, limits);
    play.Present = play != fresh;
    // An unchanged state is returned as a default PlayState, not as the fresh one.
    return play.Present ? play : PlayState{};
}

// Clamps to [lowest, 10]: "-2" gives 0, "12" gives 10, and attributes pass 1 so a 0 reads as 1.
int Rating(const QJsonValue& value, int lowest = 0)
{
    return std::clamp(Number(value), lowest, MaxRating);
}

// The paragraphs of an HTML field as plain lines, blank ones dropped.
QStringList HtmlLines(const QString& html)
{
    // Each QTextBlock is one paragraph; a <br> inside it stays in the block as a line separator,
    // which OneLine turns into a blank, so "<p>a<br>b</p>" gives the single line "a b".
    QuietDocument doc;
    doc.setHtml(html);
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString line = OneLine(block.text());
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// "wod.types.disciplinepower" reads "disciplinepower" in a note.
QString KindCaption(const QString& key)
{
    // Without a dot lastIndexOf gives -1, so the whole key comes back; a trailing dot gives an
    // empty caption.
    return key.mid(key.lastIndexOf(u'.') + 1);
}

// The rule settings, book selection and priorities of base: what a new
// character takes from the template.
void KeepSettings(const CharacterRecord& base, CharacterRecord& record)
{
    // Only the fields listed in these three loops and the four members below pass from the
    // template; everything else keeps DefaultCharacter's value or what the actor gives.
    for (TextField field :
         {TextField::DisciplineEdit, TextField::BackgroundEdit, TextField::VirtueEdit,
          TextField::MaxPrimaryEdit, TextField::MaxSecondaryEdit, TextField::MaxHumanityEdit,
          TextField::FreebiesEdit, TextField::VirtueNamesEdit, TextField::StartingGenerationEdit})
        TextOf(record, field) = TextOf(base, field);
    for (FlagField field :
         {FlagField::GolcondaEnabled, FlagField::HumanityDependent, FlagField::WillpowerDependent,
          FlagField::ElysiumDisciplines, FlagField::DirtySecretsDisciplines, FlagField::ElderRules})
        FlagOf(record, field) = FlagOf(base, field);
    for (NumberField field : {NumberField::GolcondaChoice, NumberField::StartingGeneration})
        NumberOf(record, field) = NumberOf(base, field);
    record.SecondaryCostFactor = base.SecondaryCostFactor;
    record.AttributePriorities = base.AttributePriorities;
    record.AbilityPriorities = base.AbilityPriorities;
    record.SelectedBooks = base.SelectedBooks;
}

// Puts traits into the rows of the record, in the order they come, and notes
// what finds no free row.
class Rows
{
public:
    // Holds references to the record, the caller's list of unplaced lines and the pick lists; all
    // three must outlive the Rows object.
    Rows(CharacterRecord& record, QStringList& unplaced, const PickLists& lists)
        : Record(record), Unplaced(unplaced), Lists(lists)
    {
    }

    // A primary ability: its basic row when its name is one, an added row of
    // its column otherwise.
    void Ability(int column, const QString& name, int dots)
    {
        // A basic row is found by comparing AbilityKey of both names, so a name spelled
        // differently with the same key lands there; only the rating is written and the row keeps
        // the game data's name. A second match overwrites the first rating.
        const QString key = AbilityKey(name);
        for (int row = 0; row < StandardAbilityRows; ++row) {
            if (AbilityKey(Basic(column, row)) == key) {
                (*RatingsOf(Record, AbilityLists[column]))[row] = dots;
                return;
            }
        }
        // Counts, per column, the rows added after the basic ones; rows are filled in order from
        // StandardAbilityRows upward, and a repeated name takes a second row.
        int& used = AddedAbilities[column];
        // Once the basic rows plus the added ones reach RowCapacity the column is full and the
        // ability is noted instead.
        if (StandardAbilityRows + used >= RowCapacity) {
            Unplaced << QStringLiteral("Ability: %1 %2").arg(name).arg(dots);
            return;
        }
        // Post-increment: the first added ability goes to row StandardAbilityRows and the counter
        // becomes 1.
        Set(AbilityLists[column], StandardAbilityRows + used++, name, dots);
    }

    // Secondary columns have no basic rows, so each name simply takes the next free row of its own
    // column.
    void Secondary(int column, const QString& name, int dots)
    {
        Append(SecAbilityLists[column], SecAbilities[column], name, dots,
               QStringLiteral("Secondary ability"));
    }

    void Discipline(const QString& name, int dots)
    {
        Append(RowList::Discipline, Disciplines, name, dots, QStringLiteral("Discipline"));
    }

    void Background(const QString& name, int dots)
    {
        Append(RowList::Background, Backgrounds, name, dots, QStringLiteral("Background"));
    }

    // Merits and flaws keep only names; the points go into the text, so a merit of 3 points reads
    // "Name (3)", and no rating is written.
    void Merit(bool flaw, const QString& name, int points)
    {
        const QString text = QStringLiteral("%1 (%2)").arg(name).arg(points);
        int& used = flaw ? Flaws : Merits;
        if (used >= RowCapacity) {
            Unplaced << (flaw ? QStringLiteral("Flaw: ") : QStringLiteral("Merit: ")) + text;
            return;
        }
        NamesOf(Record, flaw ? RowList::Flaw : RowList::Merit)[used++] = text;
    }

    // The row counters: every filled row and one free row, within the rows
    // there are, never fewer than a new sheet has.
    void Finish()
    {
        // One more than the filled rows leaves a free row, raised to the new sheet's count and cut
        // at RowCapacity: with a fresh count of 3, two disciplines give 3 and five give 6.
        const auto count = [](int filled, int fewest) {
            return std::clamp(filled + 1, fewest, RowCapacity);
        };
        const CharacterRecord fresh;
        // The three primary columns share one row count, so the column with the most added
        // abilities decides it.
        Record.AbilityRowCount = count(
            StandardAbilityRows + *std::max_element(AddedAbilities.begin(), AddedAbilities.end()),
            fresh.AbilityRowCount);
        Record.SecAbilityRowCount = count(
            *std::max_element(SecAbilities.begin(), SecAbilities.end()), fresh.SecAbilityRowCount);
        Record.DisciplineRowCount = count(Disciplines, fresh.DisciplineRowCount);
        Record.BackgroundRowCount = count(Backgrounds, fresh.BackgroundRowCount);
        Record.MeritRowCount = count(Merits, fresh.MeritRowCount);
        Record.FlawRowCount = count(Flaws, fresh.FlawRowCount);
    }

    // BasicAbilities is read as one flat list in column blocks of StandardAbilityRows; value()
    // gives an empty string past its end, so a short list yields empty names.
    QString Basic(int column, int row) const
    {
        return Lists.BasicAbilities().value(column * StandardAbilityRows + row);
    }

private:
    // The name and the rating go to the same index of the list's names and ratings.
    void Set(RowList list, int row, const QString& name, int dots)
    {
        NamesOf(Record, list)[row] = name;
        (*RatingsOf(Record, list))[row] = dots;
    }

    // used is the caller's own counter, raised only when a row is actually written.
    void Append(RowList list, int& used, const QString& name, int dots, const QString& what)
    {
        if (used >= RowCapacity) {
            // The note reads, for example, "Discipline: Name 3".
            Unplaced << QStringLiteral("%1: %2 %3").arg(what, name).arg(dots);
            return;
        }
        Set(list, used++, name, dots);
    }

    CharacterRecord& Record;
    QStringList& Unplaced;
    const PickLists& Lists;
    std::array<int, 3> AddedAbilities{};
    std::array<int, 3> SecAbilities{};
    int Disciplines = 0;
    int Backgrounds = 0;
    int Merits = 0;
    int Flaws = 0;
};

// The column (0 talents, 1 skills, 2 knowledges) our pick lists give a name,
// or -1.
int ListedColumn(const PickLists& lists, const QString& name, bool secondary)
{
    // Talents are searched first, then skills, then knowledges, so a name listed in two columns
    // takes the lower one.
    const QString key = AbilityKey(name);
    const SortedStringList* columns[] = {secondary ? &lists.SecTalentList() : &lists.TalentList(),
                                         secondary ? &lists.SecSkillList() : &lists.SkillList(),
                                         secondary ? &lists.SecKnowledgeList()
                                                   : &lists.KnowledgeList()};
    for (int column = 0; column < 3; ++column)
        for (const QString& entry : *columns[column])
            if (AbilityKey(entry) == key)
                return column;
    return -1;
}

// "skill" is tested before "knowledge"; any other type, the empty one included, is column 0.
int ColumnOfType(QStringView type)
{
    if (type.contains(u"skill"))
        return 1;
    if (type.contains(u"knowledge"))
        return 2;
    return 0;
}

// A name for an ability the system knows by key only: ours when a pick list
// has it, else the key with a capital ("kenning" is "Kenning").
QString AbilityName(const PickLists& lists, const QString& key)
{
    // The primary lists come before the secondary ones, so when both hold the key the primary
    // spelling is used.
    const SortedStringList* all[] = {&lists.TalentList(),    &lists.SkillList(),
                                     &lists.KnowledgeList(), &lists.SecTalentList(),
                                     &lists.SecSkillList(),  &lists.SecKnowledgeList()};
    for (const SortedStringList* list : all)
        for (const QString& entry : *list)
            if (AbilityKey(entry) == key)
                return entry;
    // Only the first letter is raised; an empty key stays empty.
    return key.isEmpty() ? key : key.front().toUpper() + key.mid(1);
}

// A text as the character file keeps it: the file is Windows-1252, and a letter
// the code page lacks is written as "?". The character is given that text at
// once, so that what the window shows is what a save and a load give back.
QString AsTheFileKeepsIt(const QString& text)
{
    // A letter outside Windows-1252 comes back as "?", so after this the record already holds what
    // a save would keep.
    return CodePage::FromWindows1252(CodePage::ToWindows1252(text));
}

// The loops cover every enumerator from Name to StartingGenerationEdit and from Talent to Flaw, so
// a text field or row list outside those bounds is not converted.
void KeepWhatTheFileKeeps(CharacterRecord& record)
{
    for (int f = int(TextField::Name); f <= int(TextField::StartingGenerationEdit); ++f)
        TextOf(record, TextField(f)) = AsTheFileKeepsIt(TextOf(record, TextField(f)));
    for (int l = int(RowList::Talent); l <= int(RowList::Flaw); ++l)
        for (QString& name : NamesOf(record, RowList(l)))
            name = AsTheFileKeepsIt(name);
    for (ExperienceAward& award : record.Experience.Awards)
        award.Note = AsTheFileKeepsIt(award.Note);
    for (ExperienceEntry& entry : record.Experience.Log)
        entry.Key = AsTheFileKeepsIt(entry.Key);
}

// Reads the actor's sections into the record; each section method fills record fields or notes
// lines, and Finish must come last because it sets the row counts and writes the notes from
// everything gathered.
class Reader
{
public:
    Reader(const PickLists& lists, CharacterRecord& record, QStringList& unplaced)
        : Lists(lists), Record(record), Unplaced(unplaced), Placer(record, unplaced, lists)
    {
    }

    void Header(const QJsonObject& fields, const QString& actorName)
    {
        const QString name = LineText(fields.value(QStringLiteral("name")));
        // The actor's own name wins; the sheet's name field is used only when the actor has none.
        Record.Name = actorName.isEmpty() ? name : actorName;
        Record.Player = LineText(fields.value(QStringLiteral("player")));
        Record.Nature = LineText(fields.value(QStringLiteral("nature")));
        Record.Demeanor = LineText(fields.value(QStringLiteral("demeanor")));
        Record.Concept = LineText(fields.value(QStringLiteral("concept")));
        // Derangement, sire and bloodline have no field of our sheet, so a non-empty one becomes a
        // note line.
        Note(QStringLiteral("Derangement"), fields.value(QStringLiteral("derangement")));
        Note(QStringLiteral("Sire"), fields.value(QStringLiteral("sire")));
        Note(QStringLiteral("Bloodline"), fields.value(QStringLiteral("bloodline")));

        const QJsonObject custom = fields.value(QStringLiteral("custom")).toObject();
        Record.Clan = SplatName(fields.value(QStringLiteral("clan")),
                                custom.value(QStringLiteral("clan")), true);
        const QString sect = SplatName(fields.value(QStringLiteral("sect")),
                                       custom.value(QStringLiteral("sect")), false);
        // A sect has no field either, so it is noted.
        if (!sect.isEmpty())
            Unplaced << QStringLiteral("Sect: ") + sect;
        const QString weakness = LineText(fields.value(QStringLiteral("weakness")));
        // The weakness is noted only when the clan is not in the game data or its weakness there
        // differs after simplifying; a weakness equal to the listed one is dropped.
        const int clanIndex = Lists.ClanNames().IndexOf(Record.Clan);
        if (!weakness.isEmpty() &&
            (clanIndex < 0 || Lists.ClanWeakness().value(clanIndex).simplified() != weakness))
            Unplaced << QStringLiteral("Weakness: ") + weakness;

        // An absent or null generation keeps the template's, set in ImportActor; a number
        // GenerationTable rejects is noted and the template's stays.
        const QJsonValue generation = fields.value(QStringLiteral("generation"));
        if (!generation.isUndefined() && !generation.isNull()) {
            const int number = Number(generation);
            if (GenerationTable(number))
                Record.Generation = GenerationText(number);
            else
                Unplaced << QStringLiteral("Generation: %1").arg(number);
        }

        for (const QString& line :
             HtmlLines(fields.value(QStringLiteral("background")).toString())) {
            // The prefixes are matched with case; mid(10) and mid(6) skip exactly "Chronicle:" and
            // "Haven:", and any other line is noted.
            if (line.startsWith(u"Chronicle:"))
                Record.Chronicle = line.mid(10).trimmed().left(MaxTextLength);
            else if (line.startsWith(u"Haven:"))
                Record.Haven = line.mid(6).trimmed().left(MaxTextLength);
            else
                Unplaced << QStringLiteral("Background: ") + line;
        }
        // Appearance, roleplaying tip and gear have no place; each of their lines is noted with
        // its caption.
        const std::pair<const char*, const char*> texts[] = {
            {"appearance", "Appearance"}, {"roleplaytip", "Roleplaying tip"}, {"gear", "Gear"}};
        for (const auto& [field, caption] : texts)
            for (const QString& line :
                 HtmlLines(fields.value(QString::fromLatin1(field)).toString()))
                Unplaced << QString::fromLatin1(caption) + u": " + line;
        // Kept until Finish, so the actor's notes come before the lines that found no place.
        NotesHtml = fields.value(QStringLiteral("notes")).toString();
    }

    void Attributes(const QJsonObject& attributes)
    {
        // The key is the trait's field name in lower case; a missing or non-object entry leaves
        // the default rating, and a present one is never below 1.
        for (Trait trait : {Trait::Strength, Trait::Dexterity, Trait::Stamina, Trait::Charisma,
                            Trait::Manipulation, Trait::Appearance, Trait::Perception,
                            Trait::Intelligence, Trait::Wits}) {
            const QJsonValue attribute = attributes.value(FieldName(trait).toLower());
            if (attribute.isObject())
                RatingOf(Record, trait) =
                    Rating(attribute.toObject().value(QStringLiteral("value")), 1);
        }
    }

    // The system's own ability fields: those with dots.
    void Abilities(const QJsonObject& abilities)
    {
        // Abilities with no dots are skipped so they do not take an added row.
        for (auto it = abilities.begin(); it != abilities.end(); ++it) {
            const QJsonObject ability = it.value().toObject();
            const int dots = Rating(ability.value(QStringLiteral("value")));
            if (dots > 0)
                PrimaryAbility(LineText(it.key()), ability.value(QStringLiteral("type")).toString(),
                               dots);
        }
    }

    // The key is checked against the basic rows of all three columns, whatever the type says; the
    // first match in column order wins.
    void PrimaryAbility(const QString& key, const QString& type, int dots)
    {
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < StandardAbilityRows; ++row) {
                if (AbilityKey(Placer.Basic(column, row)) == key) {
                    Placer.Ability(column, Placer.Basic(column, row), dots);
                    return;
                }
            }
        }
        // Otherwise the name comes from our pick lists or is the capitalised key, and the column
        // from our primary lists, else from the system's type.
        const QString name = AbilityName(Lists, key);
        const int listed = ListedColumn(Lists, name, false);
        Placer.Ability(listed >= 0 ? listed : ColumnOfType(type), name, dots);
    }

    void Advantages(const QJsonObject& advantages)
    {
        const QJsonObject willpower = advantages.value(QStringLiteral("willpower")).toObject();
        // Willpower changes only when "permanent" is present; otherwise the default stays.
        if (willpower.contains(QStringLiteral("permanent")))
            Record.Willpower = Rating(willpower.value(QStringLiteral("permanent")));
        const QJsonObject path = advantages.value(QStringLiteral("path")).toObject();
        // The path rating is taken from "permanent" when that key exists, else from "value".
        if (!path.isEmpty())
            Path(path.value(QStringLiteral("label")).toString(),
                 LineText(path.value(QStringLiteral("custom"))),
                 path.contains(QStringLiteral("permanent"))
                     ? path.value(QStringLiteral("permanent"))
                     : path.value(QStringLiteral("value")));
        const QJsonObject virtues = advantages.value(QStringLiteral("virtues")).toObject();
        // Pointers into the record, so one loop sets all three virtues; a virtue without
        // "permanent" keeps its default.
        const std::pair<const char*, int*> fields[] = {{"conscience", &Record.Conscience},
                                                       {"selfcontrol", &Record.SelfControl},
                                                       {"courage", &Record.Courage}};
        for (const auto& [key, rating] : fields) {
            const QJsonObject virtue = virtues.value(QString::fromLatin1(key)).toObject();
            if (virtue.contains(QStringLiteral("permanent")))
                *rating = Rating(virtue.value(QStringLiteral("permanent")));
        }
        // toString with a default gives our label when the system has none or a non-string; these
        // labels decide the virtue names in ChooseVirtueNames.
        Labels.First = virtues.value(QStringLiteral("conscience"))
                           .toObject()
                           .value(QStringLiteral("label"))
                           .toString(ConscienceLabel);
        Labels.Second = virtues.value(QStringLiteral("selfcontrol"))
                            .toObject()
                            .value(QStringLiteral("label"))
                            .toString(SelfControlLabel);
    }

    // The label is the system's key of the path; a key it does not know is
    // still a name of the sheet, on one line like every other text.
    void Path(const QString& rawLabel, const QString& custom, const QJsonValue& rating)
    {
        const QString label = OneLine(rawLabel).left(MaxTextLength);
        // A known key wins, then a custom name, then the last part of an unknown path key; a label
        // matching none of these leaves the path as it was, while humanity is always set.
        const QString known = PathNameOfLabel(label);
        if (!known.isEmpty())
            Record.Path = known;
        else if (!custom.isEmpty())
            Record.Path = custom;
        else if (label.startsWith(u"wod.advantages.path."))
            Record.Path =
                AbilityName(Lists, KindCaption(label).trimmed()); // a path we do not know by key
        Record.Humanity = Rating(rating);
    }

    void Items(const QJsonArray& items, bool genericActor)
    {
        // Items are read in array order, so rows fill in the order the actor lists them.
        for (const QJsonValue& value : items) {
            const QJsonObject item = value.toObject();
            const QString type = item.value(QStringLiteral("type")).toString();
            const QString name = LineText(item.value(QStringLiteral("name")));
            const QJsonObject system = item.value(QStringLiteral("system")).toObject();
            const QString kind = system.value(QStringLiteral("type")).toString();
            const QJsonObject flags =
                item.value(QStringLiteral("flags")).toObject().value(FlagScope).toObject();
            // Items without a name are skipped, except experience, whose name is optional.
            if (name.isEmpty() && type != u"Experience")
                continue;
            if (type == u"Power" && kind == DisciplineType)
                Placer.Discipline(name, Rating(system.value(QStringLiteral("value"))));
            else if (type == u"Feature" && kind == BackgroundType)
                Placer.Background(name, Rating(FeatureLevel(system)));
            else if (type == u"Feature" && (kind == MeritType || kind == FlawType))
                Placer.Merit(kind == FlawType, SplitPricedTrait(name).Name,
                             std::clamp(Number(FeatureLevel(system)), -99, 99));
            else if (type == u"Trait" && kind.endsWith(u"secondability"))
                TraitAbility(name, kind, Rating(system.value(QStringLiteral("value"))),
                             flags.value(QStringLiteral("list")).toString());
            else if (type == u"Experience")
                Experience(item, system, flags);
            else if (genericActor && type == u"Ability")
                PrimaryAbility(GenericKey(name, system), kind,
                               Rating(system.value(QStringLiteral("value"))));
            else if (genericActor && type == u"Advantage")
                GenericAdvantage(name, system);
            else if (!(genericActor && type == u"Splat"))
                Unplaced << QStringLiteral("%1: %2%3")
                                .arg(type.isEmpty() ? QStringLiteral("Item") : type, name,
                                     kind.isEmpty() ? QString() : u" (" + KindCaption(kind) + u')');
        }
    }

    // A trait the export wrote for an ability without a field of the system,
    // or a secondary ability made in Foundry.
    void TraitAbility(const QString& name, const QString& kind, int dots, const QString& list)
    {
        // The "list" flag names the row list the trait came from, which puts it back in the same
        // list.
        static const QStringList primary = {QStringLiteral("Talent"), QStringLiteral("Skill"),
                                            QStringLiteral("Knowledge")};
        static const QStringList secondary = {QStringLiteral("SecTalent"),
                                              QStringLiteral("SecSkill"),
                                              QStringLiteral("SecKnowledge")};
        // Used only for a trait without a known list flag.
        const int column = ColumnOfType(kind);
        if (primary.contains(list)) {
            Placer.Ability(primary.indexOf(list), name, dots);
            return;
        }
        if (secondary.contains(list)) {
            Placer.Secondary(secondary.indexOf(list), name, dots);
            return;
        }
        // Made in Foundry: a basic row's name or a primary ability of our
        // lists goes to the primary rows, anything else is secondary.
        const int listed = ListedColumn(Lists, name, false);
        bool basic = false;
        // Basic rows are checked only in the column the kind gives.
        for (int row = 0; row < StandardAbilityRows; ++row)
            basic = basic || AbilityKey(Placer.Basic(column, row)) == AbilityKey(name);
        if (basic)
            Placer.Ability(column, name, dots);
        else if (listed >= 0 && ListedColumn(Lists, name, true) < 0)
            Placer.Ability(listed, name, dots);
        else
            Placer.Secondary(column, name, dots);
    }

    void Experience(const QJsonObject& item, const QJsonObject& system, const QJsonObject& flags)
    {
        const QString kind = system.value(QStringLiteral("type")).toString();
        // Spent when the type says so, or when it is not the gained type and "isspent" is true.
        const bool spent =
            kind == ExpSpentType ||
            (kind != ExpGainedType && system.value(QStringLiteral("isspent")).toBool());
        const int amount = std::clamp(Number(system.value(QStringLiteral("amount"))), 0, 100000);
        const QString name = LineText(item.value(QStringLiteral("name")));
        // The date comes from the flag, else from the first yyyy-MM-dd in the description, else
        // today; a match such as "2020-13-40" is not a valid date and also falls back to today.
        QDate date = QDate::fromString(flags.value(QStringLiteral("date")).toString(), Qt::ISODate);
        if (!date.isValid()) {
            static const QRegularExpression iso(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"));
            date = QDate::fromString(
                iso.match(system.value(QStringLiteral("description")).toString()).captured(),
                Qt::ISODate);
        }
        if (!date.isValid())
            date = QDate::currentDate();
        const QString key = LineText(flags.value(QStringLiteral("key")));
        // A spending without a key cannot enter the log, so it is noted with its amount.
        if (spent && key.isEmpty()) {
            Unplaced << QStringLiteral("Experience spent: %1 (%2)").arg(name).arg(amount);
            return;
        }
        // Any placed award or spending turns experience on.
        Record.Experience.Enabled = true;
        if (spent) {
            // The from and to flags are read as ratings, so each is held to 0..10.
            Record.Experience.Log << ExperienceEntry{
                date, key, Rating(flags.value(QStringLiteral("from"))),
                Rating(flags.value(QStringLiteral("to"))), amount};
        } else {
            const QJsonValue note = flags.value(QStringLiteral("note"));
            Record.Experience.Awards << ExperienceAward{
                date, amount,
                note.isString() ? LineText(note) : (name == u"Experience" ? QString() : name)};
        }
    }

    // The generic actor keeps its pools and virtues as items.
    void GenericAdvantage(const QString& name, const QJsonObject& system)
    {
        // The system's id is preferred; the item's name is the fallback.
        const QString id = GenericKey(name, system);
        const QJsonValue permanent = system.value(QStringLiteral("permanent"));
        const QString label = system.value(QStringLiteral("label")).toString();
        if (id == u"willpower")
            Record.Willpower = Rating(permanent);
        else if (id == u"path" || id == u"humanity")
            Path(label.isEmpty() ? QStringLiteral("wod.advantages.path.") + id : label,
                 LineText(system.value(QStringLiteral("custom"))), permanent);
        else if (id == u"conscience" || id == u"conviction") {
            Record.Conscience = Rating(permanent);
            // The id also chooses the virtue label, which later decides the virtue names.
            Labels.First = id == u"conscience" ? ConscienceLabel : ConvictionLabel;
        } else if (id == u"selfcontrol" || id == u"instinct" || id == u"instincts") {
            Record.SelfControl = Rating(permanent);
            Labels.Second = id == u"selfcontrol" ? SelfControlLabel : InstinctLabel;
        } else if (id == u"courage")
            Record.Courage = Rating(permanent);
        else if (id != u"bloodpool")
            Unplaced << QStringLiteral("Advantage: %1 %2").arg(name).arg(Number(permanent));
    }

    // The notes: the actor's own, then what had no place.
    void Finish(const CharacterRecord& base)
    {
        // Row counts are set first, from the counters the earlier reads left.
        Placer.Finish();
        ChooseVirtueNames(base);
        QuietDocument doc;
        doc.setHtml(NotesHtml);
        // Notes whose text is only blanks are cleared, so an empty paragraph does not come before
        // the heading or give an RTF of nothing.
        if (doc.toPlainText().trimmed().isEmpty())
            doc.clear();
        if (!Unplaced.isEmpty()) {
            QTextCursor cursor(&doc);
            cursor.movePosition(QTextCursor::End);
            // A new block is opened only when there are notes, so the heading is not preceded by
            // an empty line.
            if (!doc.isEmpty())
                cursor.insertBlock();
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            // The heading is bold; each line gets a fresh plain format so the bold does not carry
            // on.
            cursor.insertText(UnplacedHeading, bold);
            for (const QString& line : Unplaced) {
                cursor.insertBlock();
                cursor.insertText(line, QTextCharFormat());
            }
        }
        // An empty document gives empty notes rather than RTF.
        Record.Notes = doc.isEmpty() ? QByteArray() : Rtf::Write(doc);
    }

private:
    void Note(const QString& caption, const QJsonValue& value)
    {
        const QString text = LineText(value);
        if (!text.isEmpty())
            Unplaced << caption + u": " + text;
    }

    // A clan or sect: a key of the system, "custom" with the name beside it, or
    // plain text.
    QString SplatName(const QJsonValue& value, const QJsonValue& custom, bool clan)
    {
        // The value "custom" means the name is in the field beside it.
        const QString key = LineText(value);
        if (key == Custom)
            return LineText(custom);
        // Only clans are looked up by key; a sect never is.
        if (clan) {
            const QString known = ClanNameOfKey(key);
            if (!known.isEmpty())
                return known;
        }
        // Any other "wod." key reads as its last part, spelled through AbilityName; plain text
        // stays as it is.
        if (key.startsWith(u"wod."))
            return AbilityName(Lists, KindCaption(key));
        return key;
    }

    static QJsonValue FeatureLevel(const QJsonObject& system)
    {
        const QJsonValue level = system.value(QStringLiteral("level"));
        // A level of 0, missing or unreadable falls back to "value": level "0" with value 3 gives
        // 3.
        return Number(level) != 0 ? level : system.value(QStringLiteral("value"));
    }

    static QString GenericKey(const QString& name, const QJsonObject& system)
    {
        const QString id = system.value(QStringLiteral("id")).toString();
        return AbilityKey(id.isEmpty() ? name : id);
    }

    void ChooseVirtueNames(const CharacterRecord& base)
    {
        // The path's own set where the game data has one; else the first set
        // with the same virtues; else the template's.
        const QString path = WithoutLeader(Record.Path);
        for (const QString& set : Lists.VirtueNameSets()) {
            if (set.startsWith(path + u" (")) {
                Record.VirtueNamesEdit = set;
                return;
            }
        }
        const VirtueLabels now = VirtueLabelsOf(base.VirtueNamesEdit);
        // When the template's labels already match, the set KeepSettings copied stays.
        if (now.First == Labels.First && now.Second == Labels.Second)
            return;
        for (const QString& set : Lists.VirtueNameSets()) {
            const VirtueLabels labels = VirtueLabelsOf(set);
            if (labels.First == Labels.First && labels.Second == Labels.Second) {
                Record.VirtueNamesEdit = set;
                return;
            }
        }
    }

    const PickLists& Lists;
    CharacterRecord& Record;
    QStringList& Unplaced;
    Rows Placer;
    QString NotesHtml;
    VirtueLabels Labels;
};

// The record is the template unchanged and Ok keeps its default value.
ImportResult Failure(const CharacterRecord& base, const QString& error)
{
    ImportResult result;
    result.Record = base;
    result.Error = error;
    return result;
}

} // namespace

// After an optional UTF-8 byte order mark, only the first byte that is not a blank decides: "{"
// counts, so an array or a file of blanks does not.
bool LooksLikeJson(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{';
    }
    return false;
}

ImportResult ImportActor(QByteArrayView json, const CharacterRecord& base, const PickLists& lists,
                         const RowLeaders& leaders)
{
    const QString notActor = QStringLiteral("This file is not a Foundry VTT actor: %1");
    // The size is checked before the bytes are copied.
    if (json.size() > MaxActorBytes)
        return Failure(base, notActor.arg(QStringLiteral("it is far too large.")));
    QByteArray bytes = json.toByteArray();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    // The parser's offset and message go into the error text.
    if (parse.error != QJsonParseError::NoError)
        return Failure(base, notActor.arg(QStringLiteral("its JSON is broken at character %1 (%2).")
                                              .arg(parse.offset)
                                              .arg(parse.errorString())));
    // For an array, object() gives an empty object; the isObject check below rejects that case.
    const QJsonObject actor = doc.object();
    const QJsonValue systemId =
        actor.value(QStringLiteral("_stats")).toObject().value(QStringLiteral("systemId"));
    // A missing or non-string systemId passes; only a different string is refused.
    if (systemId.isString() && systemId.toString() != SystemId)
        return Failure(base, QStringLiteral("This Foundry VTT actor belongs to the game system "
                                            "\"%1\"; Quillex reads actors of \"World of Darkness "
                                            "20th edition\" only.")
                                 .arg(LineText(systemId)));
    const QString type = LineText(actor.value(QStringLiteral("type")));
    const QJsonObject system = actor.value(QStringLiteral("system")).toObject();
    if (!doc.isObject() || type.isEmpty() || !actor.value(QStringLiteral("system")).isObject())
        return Failure(base, notActor.arg(QStringLiteral("it has no actor type or data.")));
    // Two actor types are read: the system's own vampire type and the generic one.
    const bool generic = type == GenericActorType;
    if (type != ActorType && !generic)
        return Failure(base, QStringLiteral("This Foundry VTT actor is a \"%1\"; Quillex reads "
                                            "\"Vampire\" and \"PC\" actors only.")
                                 .arg(type));

    ImportResult result;
    result.Ok = true;
    // A fresh default takes the template's settings and generation, so an actor without a
    // generation keeps the template's.
    result.Record = DefaultCharacter(leaders.Merit);
    KeepSettings(base, result.Record);
    result.Record.Generation = base.Generation;
    Reader reader(lists, result.Record, result.Unplaced);
    const QString actorName = LineText(actor.value(QStringLiteral("name")));
    // For the generic actor, values already in bio win over splat fields of the same key, and the
    // player comes from the system only when bio has none.
    if (generic) {
        // The generic actor keeps its texts under bio, its splat's fields
        // beside them, and abilities and advantages as items.
        QJsonObject bio = system.value(QStringLiteral("bio")).toObject();
        const QJsonObject splat = bio.value(QStringLiteral("splatfields")).toObject();
        for (auto it = splat.begin(); it != splat.end(); ++it)
            if (!bio.contains(it.key()))
                bio.insert(it.key(), it.value());
        if (!bio.contains(QStringLiteral("player")))
            bio.insert(QStringLiteral("player"), system.value(QStringLiteral("player")));
        reader.Header(bio, actorName);
    } else {
        reader.Header(system, actorName);
    }
    // Abilities are read before items, so the system's ability fields fill basic rows before trait
    // items add rows; generic advantage items, read after Advantages, overwrite what it set.
    reader.Attributes(system.value(QStringLiteral("attributes")).toObject());
    reader.Abilities(system.value(QStringLiteral("abilities")).toObject());
    reader.Advantages(system.value(QStringLiteral("advantages")).toObject());
    reader.Items(actor.value(QStringLiteral("items")).toArray(), generic);
    reader.Finish(base);
    // Play comes after Finish, once the record's traits are final.
    result.Record.Play = PlayOfActor(system, result.Record, lists);
    // Last, so every text the earlier steps wrote is converted.
    KeepWhatTheFileKeeps(result.Record);
    return result;
}

} // namespace Foundry

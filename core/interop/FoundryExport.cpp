/*
 * Turns a character record into a JSON actor for the system's vampire data model. BuildActor
 * settles the character and starts from the bundled default system object. It fills in the header,
 * attributes, abilities, advantages and play state with Put. It gathers traits, disciplines,
 * backgrounds, merits, flaws and experience as ActorItem values through ItemWriter, which gives
 * each item a repeatable id. ActorObject assembles the result as QJson objects, while ExportActor
 * writes the same shape as text through JsonText, writing the items directly. ListsOfEveryBook
 * prepares PickLists with every book selected.
 */
#include "interop/FoundryExport.h"
#include "interop/JsonText.h"

#include "data/PickLists.h"
#include "interop/FoundryKeys.h"
#include "platform/QuietDocument.h"
#include "platform/Rtf.h"
#include "character/SettledCharacter.h"
#include "play/Play.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Foundry {

namespace {

// These three arrays are index-aligned: column 0 is talents, 1 skills and 2 knowledges in each of
// them.
constexpr RowList AbilityLists[] = {RowList::Talent, RowList::Skill, RowList::Knowledge};
constexpr RowList SecAbilityLists[] = {RowList::SecTalent, RowList::SecSkill,
                                       RowList::SecKnowledge};
const QString SecondaryTypes[] = {TalentSecondaryType, SkillSecondaryType, KnowledgeSecondaryType};

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The notes as simple HTML for the system's notes field: a paragraph per line,
// bold, italic and underline kept.
QString NotesHtml(const QByteArray& rtf)
{
    // Empty RTF, or RTF whose text is only whitespace, gives an empty string rather than empty
    // paragraphs.
    if (rtf.isEmpty())
        return QString();
    QuietDocument doc;
    Rtf::Read(rtf, doc);
    if (doc.toPlainText().trimmed().isEmpty())
        return QString();
    QString html;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        html += u"<p>";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Text is escaped before any tag wraps it, so markup characters typed in the notes
            // stay literal.
            QString text = Escaped(fragment.text());
            // Underline is wrapped innermost and bold outermost, so bold italic text becomes
            // <strong><em>text</em></strong>.
            if (format.fontUnderline())
                text = u"<u>" + text + u"</u>";
            if (format.fontItalic())
                text = u"<em>" + text + u"</em>";
            // Any weight at or above Bold counts as bold, so heavier weights are marked too.
            if (format.fontWeight() >= QFont::Bold)
                text = u"<strong>" + text + u"</strong>";
            html += text;
        }
        html += u"</p>";
    }
    return html;
}

QString BackgroundHtml(const CharacterRecord& record)
{
    QString html;
    const std::pair<QString, QString> lines[] = {{QStringLiteral("Chronicle"), record.Chronicle},
                                                 {QStringLiteral("Haven"), record.Haven}};
    // Blank entries are left out, and the text is trimmed both for this test and for the output.
    for (const auto& [caption, text] : lines)
        if (!text.trimmed().isEmpty())
            html += u"<p><strong>" + caption + u":</strong> " + Escaped(text.trimmed()) + u"</p>";
    return html;
}

// Item ids: 16 letters and digits, the same for the same character every time,
// never twice in one actor.
class ItemIds
{
public:
    // Hashes the seed together with the running count and a salt. When the id collides with one
    // already used, the salt rises until a new id appears. Because the count is part of the hash,
    // the same seeds given in the same order produce the same ids on every export.
    QString Next(const QString& seed)
    {
        static constexpr char Alphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int salt = 0;; ++salt) {
            const QByteArray hash = QCryptographicHash::hash(
                (seed + u'#' + QString::number(Count) + u'#' + QString::number(salt)).toUtf8(),
                QCryptographicHash::Sha256);
            QString id;
            for (int i = 0; i < 16; ++i)
                id += QLatin1Char(Alphabet[static_cast<unsigned char>(hash[i]) % 62]);
            if (!Used.contains(id)) {
                Used.insert(id);
                // Count rises only on success, so salts tried after a collision do not shift the
                // ids that follow.
                ++Count;
                return id;
            }
        }
    }

private:
    QSet<QString> Used;
    int Count = 0;
};

// The fields of an item's object, in any order: they are sorted on writing,
// as a JSON object's keys are.
using Fields = std::vector<std::pair<QString, QJsonValue>>;

struct ActorItem
{
    QString Id;
    QString Name;
    QString Type;
    Fields System;
    Fields Flags; // under FlagScope; none gives an empty "flags"
};

void SortFields(Fields& fields)
{
    std::sort(fields.begin(), fields.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

QJsonObject ObjectOf(const Fields& fields)
{
    QJsonObject object;
    // A repeated key replaces the earlier value, because a QJsonObject keeps one value per key.
    for (const auto& [key, value] : fields)
        object.insert(key, value);
    return object;
}

const QString ItemImage = QStringLiteral("icons/svg/item-bag.svg");

// An item as a JSON object, for a caller that wants the actor as one.
QJsonObject ItemObject(const ActorItem& item)
{
    // flags is an empty object when the item has none, and otherwise holds a single FlagScope
    // member with the item's flags.
    return {{QStringLiteral("_id"), item.Id},
            {QStringLiteral("name"), item.Name},
            {QStringLiteral("type"), item.Type},
            {QStringLiteral("img"), ItemImage},
            {QStringLiteral("system"), ObjectOf(item.System)},
            {QStringLiteral("effects"), QJsonArray()},
            {QStringLiteral("flags"),
             item.Flags.empty() ? QJsonObject() : QJsonObject{{FlagScope, ObjectOf(item.Flags)}}}};
}

// An item written straight as text, the same as ItemObject's object would be:
// an actor holds hundreds of items, and building each as a JSON object first
// is most of an export's time.
void WriteItem(JsonText& out, const ActorItem& item, int depth)
{
    // Members are written in the sorted order _id, effects, flags, img, name, system, type, which
    // is how ItemObject's keys come out, since QJsonObject keeps its keys sorted. The item's
    // members sit at depth + 1, and the FlagScope member at depth + 2.
    out.BeginObject();
    out.Member(QStringLiteral("_id"), item.Id, depth + 1);
    out.Member(QStringLiteral("effects"), QJsonArray(), depth + 1);
    out.Key(QStringLiteral("flags"), depth + 1);
    if (item.Flags.empty()) {
        out.Value(QJsonObject(), depth + 1);
    } else {
        out.BeginObject();
        out.Key(FlagScope, depth + 2);
        out.Fields(item.Flags, depth + 2);
        out.EndObject(depth + 1);
    }
    out.Member(QStringLiteral("img"), ItemImage, depth + 1);
    out.Member(QStringLiteral("name"), item.Name, depth + 1);
    out.Key(QStringLiteral("system"), depth + 1);
    out.Fields(item.System, depth + 1);
    out.Member(QStringLiteral("type"), item.Type, depth + 1);
    out.EndObject(depth);
}

struct ItemWriter
{
    std::vector<ActorItem> Items;
    ItemIds Ids;

    void Add(const QString& name, const QString& type, Fields system, const QString& list,
             Fields flags = {})
    {
        // Every item's system gets iscreated, isvisible and version, and they are sorted in among
        // the caller's fields.
        system.emplace_back(QStringLiteral("iscreated"), true);
        system.emplace_back(QStringLiteral("isvisible"), true);
        system.emplace_back(QStringLiteral("version"), SystemVersion);
        SortFields(system);
        // The list flag is added only when a list name is given; experience items pass none.
        if (!list.isEmpty())
            flags.emplace_back(QStringLiteral("list"), list);
        SortFields(flags);
        // The id seed is type/name, so two items with the same type and name still get different
        // ids through ItemIds' count.
        Items.push_back(
            {Ids.Next(type + u'/' + name), name, type, std::move(system), std::move(flags)});
    }

    void AddTrait(const QString& name, int dots, const QString& type, RowList list)
    {
        // max is at least 5: 3 dots give max 5, and 7 dots give max 7. The list flag is the list's
        // names field name with its last five characters dropped.
        Add(name, QStringLiteral("Trait"),
            {{QStringLiteral("type"), type},
             {QStringLiteral("label"), name},
             {QStringLiteral("value"), dots},
             {QStringLiteral("max"), std::max(5, dots)}},
            NamesFieldName(list).chopped(5));
    }
};

void PutAt(QJsonObject& obj, const QString* key, const QString* end, const QJsonValue& value)
{
    // Recurses down the path: each level reads the existing inner object (or an empty one when
    // there is none), sets the rest inside it, and stores it back. The store is needed because
    // toObject gives a copy.
    if (key + 1 == end) {
        obj[*key] = value;
        return;
    }
    QJsonObject inner = obj.value(*key).toObject();
    PutAt(inner, key + 1, end, value);
    obj[*key] = inner;
}

// Sets obj[path...] = value, making the objects on the way.
void Put(QJsonObject& obj, std::initializer_list<QString> path, const QJsonValue& value)
{
    PutAt(obj, path.begin(), path.end(), value);
}

// Calls f(name, dots) for every row of the list from row on that has a name,
// in order; merits and flaws have no dots (0).
template <typename F>
void ForEachFilledRow(const CharacterRecord& record, RowList list, int from, F f)
{
    const RowRatings* ratings = RatingsOf(record, list);
    // The row count is clamped to 0..RowCapacity, so a bad count in the record cannot index past
    // the rows.
    const int rows = std::clamp(RowCountOf(record, GroupOf(list)), 0, RowCapacity);
    for (int row = from; row < rows; ++row) {
        // Names are taken without their dot leader, and a row left empty after that is skipped.
        const QString name = WithoutLeader(NamesOf(record, list)[row]);
        if (!name.isEmpty())
            f(name, ratings ? (*ratings)[row] : 0);
    }
}

void WriteAbilities(const CharacterRecord& record, const PickLists& lists, QJsonObject& system,
                    ItemWriter& items)
{
    // Starts from the abilities already in the system object, so known abilities keep their other
    // fields.
    QJsonObject abilities = system.value(QStringLiteral("abilities")).toObject();
    QSet<QString> used;
    const QStringList& basic = lists.BasicAbilities();
    for (int column = 0; column < 3; ++column) {
        const RowList list = AbilityLists[column];
        const RowRatings& dots = *RatingsOf(record, list);
        // At least the standard rows are always visited, even when the record's count is lower.
        const int rows = std::clamp(record.AbilityRowCount, StandardAbilityRows, RowCapacity);
        for (int row = 0; row < rows; ++row) {
            // The standard rows take their names from the game data's basic list, and the rows
            // after them take the record's names.
            const QString name = row < StandardAbilityRows
                                     ? basic.value(column * StandardAbilityRows + row)
                                     : WithoutLeader(NamesOf(record, list)[row]);
            if (name.isEmpty())
                continue;
            const QString key = AbilityKey(name);
            // A name whose key exists in the defaults is set in place only the first time. A
            // second row with the same key, or a name with no default, becomes a Trait item
            // instead.
            if (abilities.contains(key) && !used.contains(key)) {
                used.insert(key);
                QJsonObject ability = abilities.value(key).toObject();
                ability[QStringLiteral("value")] = dots[row];
                ability[QStringLiteral("isvisible")] = true;
                abilities[key] = ability;
            } else {
                items.AddTrait(name, dots[row], SecondaryTypes[column], list);
            }
        }
    }
    system[QStringLiteral("abilities")] = abilities;

    // Every named secondary ability becomes a Trait item carrying its column's type.
    for (int column = 0; column < 3; ++column)
        ForEachFilledRow(record, SecAbilityLists[column], 0, [&](const QString& name, int dots) {
            items.AddTrait(name, dots, SecondaryTypes[column], SecAbilityLists[column]);
        });
}

void WriteRows(const CharacterRecord& record, ItemWriter& items)
{
    // Disciplines become Power items with value and a max of at least 5, and backgrounds become
    // Feature items with a level.
    ForEachFilledRow(record, RowList::Discipline, 0, [&](const QString& name, int dots) {
        items.Add(name, QStringLiteral("Power"),
                  {{QStringLiteral("type"), DisciplineType},
                   {QStringLiteral("game"), QStringLiteral("vampire")},
                   {QStringLiteral("value"), dots},
                   {QStringLiteral("max"), std::max(5, dots)}},
                  QStringLiteral("Discipline"));
    });
    ForEachFilledRow(record, RowList::Background, 0, [&](const QString& name, int dots) {
        items.Add(name, QStringLiteral("Feature"),
                  {{QStringLiteral("type"), BackgroundType}, {QStringLiteral("level"), dots}},
                  QStringLiteral("Background"));
    });
    for (RowList list : {RowList::Merit, RowList::Flaw}) {
        ForEachFilledRow(record, list, 0, [&](const QString& text, int) {
            // Merit and flaw text is split into a name and its points; these rows have no dots, so
            // the second argument is ignored.
            const PricedTrait trait = SplitPricedTrait(text);
            items.Add(trait.Name, QStringLiteral("Feature"),
                      {{QStringLiteral("type"), list == RowList::Merit ? MeritType : FlawType},
                       {QStringLiteral("level"), trait.Points}},
                      NamesFieldName(list).chopped(5));
        });
    }
}

// The trait of a ledger key as a person reads it: "Talent:Alertness" is Alertness.
QString KeyCaption(const QString& key)
{
    // Text without a colon is returned whole.
    const qsizetype colon = key.indexOf(u':');
    return colon < 0 ? key : key.mid(colon + 1);
}

void AddExperience(ItemWriter& items, const QString& name, bool spent, int amount,
                   const QDate& date, Fields flags)
{
    // An invalid date gives an empty day string, and with it an empty description.
    const QString day = date.toString(Qt::ISODate);
    flags.emplace_back(QStringLiteral("date"), day);
    items.Add(name, QStringLiteral("Experience"),
              {{QStringLiteral("type"), spent ? ExpSpentType : ExpGainedType},
               {QStringLiteral("amount"), amount},
               {QStringLiteral("isspent"), spent},
               {QStringLiteral("description"), day.isEmpty() ? QString() : u"<p>" + day + u"</p>"}},
              QString(), flags);
}

void WriteExperience(const ExperienceLedger& ledger, ItemWriter& items)
{
    // A disabled ledger adds no experience items at all.
    if (!ledger.Enabled)
        return;
    // What a file held and could not read stays in the file; it has no item.
    for (const ExperienceAward& award : ledger.Awards) {
        // Awards become gained-experience items, named after their note, or Experience when the
        // note is empty.
        if (award.Unread.isEmpty())
            AddExperience(items, award.Note.isEmpty() ? QStringLiteral("Experience") : award.Note,
                          false, award.Amount, award.Date, {{QStringLiteral("note"), award.Note}});
    }
    // Spent entries are named from the key's caption and the range: key Talent:Alertness from 2 to
    // 3 gives "Alertness 2 to 3".
    for (const ExperienceEntry& entry : ledger.Log) {
        if (entry.Unread.isEmpty())
            AddExperience(items,
                          QStringLiteral("%1 %2 to %3")
                              .arg(KeyCaption(entry.Key))
                              .arg(entry.From)
                              .arg(entry.To),
                          true, entry.Cost, entry.Date,
                          {{QStringLiteral("key"), entry.Key},
                           {QStringLiteral("from"), entry.From},
                           {QStringLiteral("to"), entry.To}});
    }
}

QString ClanWeakness(const PickLists& lists, const QString& clan)
{
    // The weakness is found by the clan's position in the clan name list; an unknown clan, or a
    // weakness list too short, gives an empty string.
    const int index = lists.ClanNames().IndexOf(clan);
    return index < 0 ? QString() : lists.ClanWeakness().value(index);
}

} // namespace

const QJsonObject& VampireDefaults()
{
    // Loaded once from the resource on first use and kept for the rest of the run; a missing
    // resource throws logic_error. Text that fails to parse gives an empty object, because
    // fromJson then returns a null document.
    static const QJsonObject defaults = [] {
        QFile file(QStringLiteral(":/interop/foundry-vampire-default.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::logic_error("the Foundry default data is not compiled in");
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return defaults;
}

namespace {

// The actor without its items, and the items.
struct ActorParts
{
    QJsonObject Actor;
    std::vector<ActorItem> Items;
};

ActorParts BuildActor(const CharacterRecord& read, const PickLists& lists)
{
    // The character as the sheet shows it, not the file's raw numbers: the
    // generation with its Generation background, Humanity and Willpower as the
    // virtues leave them, and the blood pool of that generation.
    const SettledCharacter settled = SettleCharacter(read, {&lists});
    // Everything below reads the settled record and its totals, never read directly.
    const CharacterRecord& record = settled.Record;
    const CharacterTotals& totals = settled.Totals;
    // The system starts as a copy of the defaults, and Put fills or overrides values inside it.
    QJsonObject system = VampireDefaults();
    ItemWriter items;

    // Settings, so that the system takes the actor as a made vampire of today's
    // version and runs no migration over it.
    Put(system, {QStringLiteral("settings"), QStringLiteral("version")}, SystemVersion);
    Put(system, {QStringLiteral("settings"), QStringLiteral("iscreated")}, true);
    Put(system, {QStringLiteral("settings"), QStringLiteral("isupdated")}, false);
    Put(system, {QStringLiteral("settings"), QStringLiteral("variant")}, QStringLiteral("general"));
    Put(system, {QStringLiteral("settings"), QStringLiteral("era")},
        QStringLiteral("wod.era.modern"));
    for (const char* flag : {"haswillpower", "haspath", "hasbloodpool", "hasvirtue"})
        Put(system, {QStringLiteral("settings"), QString::fromLatin1(flag)}, true);
    Put(system,
        {QStringLiteral("settings"), QStringLiteral("powers"), QStringLiteral("hasdisciplines")},
        true);

    // Header.
    const QString name = record.Name.trimmed();
    system[QStringLiteral("name")] = name;
    system[QStringLiteral("player")] = record.Player.trimmed();
    system[QStringLiteral("nature")] = WithoutLeader(record.Nature);
    system[QStringLiteral("demeanor")] = WithoutLeader(record.Demeanor);
    system[QStringLiteral("concept")] = record.Concept.trimmed();
    const QString clan = WithoutLeader(record.Clan);
    // A clan that gives the Custom key has its own text stored under custom.clan; a known clan
    // leaves custom.clan empty.
    const QString clanKey = ClanKey(clan);
    system[QStringLiteral("clan")] = clanKey;
    Put(system, {QStringLiteral("custom"), QStringLiteral("clan")},
        clanKey == Custom ? clan : QString());
    system[QStringLiteral("weakness")] = ClanWeakness(lists, clan);
    system[QStringLiteral("generation")] = totals.Generation;
    system[QStringLiteral("background")] = BackgroundHtml(record);
    system[QStringLiteral("notes")] = NotesHtml(record.Notes);

    // Attributes.
    for (Trait trait :
         {Trait::Strength, Trait::Dexterity, Trait::Stamina, Trait::Charisma, Trait::Manipulation,
          Trait::Appearance, Trait::Perception, Trait::Intelligence, Trait::Wits}) {
        // Each attribute's key is its field name in lower case, and both value and total get the
        // effective rating.
        const QString key = FieldName(trait).toLower();
        for (const char* field : {"value", "total"})
            Put(system, {QStringLiteral("attributes"), key, QString::fromLatin1(field)},
                EffectiveRating(record, trait));
    }

    WriteAbilities(record, lists, system, items);

    // Advantages.
    const QString advantages = QStringLiteral("advantages");
    // Willpower and blood start full, with temporary equal to permanent or to max; a played
    // character overrides them below.
    for (const char* field : {"permanent", "temporary"})
        Put(system, {advantages, QStringLiteral("willpower"), QString::fromLatin1(field)},
            totals.Willpower);
    Put(system, {advantages, QStringLiteral("bloodpool"), QStringLiteral("max")}, totals.BloodPool);
    Put(system, {advantages, QStringLiteral("bloodpool"), QStringLiteral("temporary")},
        totals.BloodPool);
    Put(system, {advantages, QStringLiteral("bloodpool"), QStringLiteral("perturn")},
        totals.BloodPerTurnPoints);
    // A played character carries its points and damage as they stand.
    if (record.Play.Present) {
        // Temporary Willpower and blood are replaced by the current points, and the three damage
        // kinds and the wound penalty are written.
        const PlayState now = CurrentPlay(record, totals);
        const int levels = PlayLimitsOf(totals).HealthLevels;
        Put(system, {advantages, QStringLiteral("willpower"), QStringLiteral("temporary")},
            now.WillpowerNow);
        Put(system, {advantages, QStringLiteral("bloodpool"), QStringLiteral("temporary")},
            now.BloodNow);
        const QString damage = QStringLiteral("damage");
        const QString health = QStringLiteral("health");
        Put(system, {health, damage, QStringLiteral("bashing")}, now.Bashing);
        Put(system, {health, damage, QStringLiteral("lethal")}, now.Lethal);
        Put(system, {health, damage, QStringLiteral("aggravated")}, now.Aggravated);
        // The system's own Incapacitated level has the penalty -99.
        Put(system, {health, damage, QStringLiteral("woundpenalty")},
            WoundPenalty(now, levels).value_or(-99));
    }
    const QString path = WithoutLeader(record.Path);
    const QString pathLabel = PathLabel(path);
    // Humanity from the totals fills both permanent and value of the path, whatever path is
    // chosen.
    for (const char* field : {"permanent", "value"})
        Put(system, {advantages, QStringLiteral("path"), QString::fromLatin1(field)},
            totals.Humanity);
    Put(system, {advantages, QStringLiteral("path"), QStringLiteral("label")}, pathLabel);
    // custom holds the path's text only when the label is Custom.
    Put(system, {advantages, QStringLiteral("path"), QStringLiteral("custom")},
        pathLabel == Custom ? path : QString());
    // The Conscience and Self-Control labels come from the virtue names, while Courage's label is
    // fixed.
    const VirtueLabels labels = VirtueLabelsOf(record.VirtueNamesEdit);
    const std::tuple<const char*, int, QString> virtues[] = {
        {"conscience", record.Conscience, labels.First},
        {"selfcontrol", record.SelfControl, labels.Second},
        {"courage", record.Courage, CourageLabel}};
    for (const auto& [key, rating, label] : virtues) {
        for (const char* field : {"permanent", "temporary"})
            Put(system,
                {advantages, QStringLiteral("virtues"), QString::fromLatin1(key),
                 QString::fromLatin1(field)},
                rating);
        Put(system,
            {advantages, QStringLiteral("virtues"), QString::fromLatin1(key),
             QStringLiteral("label")},
            label);
    }

    // Items are added in a fixed order: ability traits, then disciplines, backgrounds, merits,
    // flaws and experience. The ids depend on that order.
    WriteRows(record, items);
    WriteExperience(record.Experience, items);

    QJsonObject actor;
    actor[QStringLiteral("name")] = name;
    actor[QStringLiteral("type")] = ActorType;
    actor[QStringLiteral("img")] = QStringLiteral("icons/svg/mystery-man.svg");
    actor[QStringLiteral("system")] = system;
    // items is left empty here; ActorObject and ExportActor each supply the items their own way.
    actor[QStringLiteral("items")] = QJsonArray();
    actor[QStringLiteral("effects")] = QJsonArray();
    actor[QStringLiteral("flags")] = QJsonObject();
    actor[QStringLiteral("prototypeToken")] =
        QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("actorLink"), true}};
    actor[QStringLiteral("_stats")] = QJsonObject{{QStringLiteral("systemId"), SystemId},
                                                  {QStringLiteral("systemVersion"), SystemVersion},
                                                  {QStringLiteral("coreVersion"), CoreVersion}};
    return {actor, std::move(items.Items)};
}

} // namespace

QJsonObject ActorObject(const CharacterRecord& record, const PickLists& lists)
{
    ActorParts parts = BuildActor(record, lists);
    QJsonArray items;
    // Gives the same content as ExportActor, but with every item built as a QJsonObject first.
    for (const ActorItem& item : parts.Items)
        items.append(ItemObject(item));
    parts.Actor[QStringLiteral("items")] = items;
    return parts.Actor;
}

QByteArray ExportActor(const CharacterRecord& record, const PickLists& lists)
{
    const ActorParts parts = BuildActor(record, lists);
    JsonText out(64 * 1024 + 1024 * static_cast<qsizetype>(parts.Items.size()));
    // For the items key, the callback writes the array itself from parts.Items and returns true.
    // Any other key, or an actor with no items, returns false and leaves the value in the actor to
    // be written as it is.
    out.Object(parts.Actor, 0, [&](JsonText& text, const QString& key, int depth) {
        if (key != QStringLiteral("items") || parts.Items.empty())
            return false;
        text.Key(key, depth);
        text.BeginArray();
        for (const ActorItem& item : parts.Items) {
            text.Element(depth + 1);
            WriteItem(text, item, depth + 1);
        }
        text.EndArray(depth);
        return true;
    });
    return out.Finish();
}

} // namespace Foundry

namespace Foundry {

PickLists ListsOfEveryBook(const QStringList& dataLines)
{
    PickLists lists;
    // Every book title that CollectBooks finds is passed as the selection.
    lists.ApplyBookFilter(dataLines, GameData::CollectBooks(dataLines).BookTitles, false);
    return lists;
}

} // namespace Foundry

/*
 * Renders a character record, and the result of reading one, as text with one "key: value" line
 * per item. Record prints the fields in a fixed order: the texts, the attributes, the basic
 * ability ratings as one line per list, then each row group through Rows, the virtues, notes,
 * priorities, settings, flags and books, and last the experience ledger when the character has
 * one. Reading puts the outcome, the version and the messages ahead of that same record text.
 * Because expected output is compared line for line, any change to the order or the format changes
 * every expected text.
 */
#include "CharacterDump.h"

#include "files/CharacterFile.h"

#include <QTextStream>

namespace {

// An empty string also counts as all dots, because all_of on an empty range is true, so an empty
// name marks a row as unused.
bool OnlyDots(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.'; });
}

// The six numbers are separated by spaces, categories first and then values; {10, 7, 5, 10, 7, 5}
// prints as "10 7 5 10 7 5".
QString Priorities(const ChooserPriorities& p)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(p.CategoryOne)
        .arg(p.CategoryTwo)
        .arg(p.CategoryThree)
        .arg(p.ValueFirst)
        .arg(p.ValueSecond)
        .arg(p.ValueThird);
}

// Prints the group's counter, then checks every row up to RowCapacity rather than stopping at the
// counter. A row is printed when it lies below the counter or when any list of the group still
// holds a name that is not only dots or a nonzero rating. All lists of the group are printed for
// that row together, so names and ratings of one row stay adjacent.
void Rows(QTextStream& out, const CharacterRecord& r, RowGroup group)
{
    const int count = RowCountOf(r, group);
    // Ability rows below StandardAbilityRows are left out here because Record has already printed
    // their ratings on the bulk lines.
    const int first = group == RowGroup::Abilities ? StandardAbilityRows : 0;
    out << FieldName(group) << ": " << count << '\n';
    for (int row = first; row < RowCapacity; ++row) {
        bool used = row < count;
        for (RowList list : ListsOf(group)) {
            const RowRatings* ratings = RatingsOf(r, list);
            // Lists without a ratings column give a null pointer, so for them only the name
            // decides; once used is true the || keeps it true.
            used = used || !OnlyDots(NamesOf(r, list)[row]) || (ratings && (*ratings)[row] != 0);
        }
        if (!used)
            continue;
        for (RowList list : ListsOf(group)) {
            out << NamesFieldName(list) << '[' << row << "]: " << NamesOf(r, list)[row] << '\n';
            if (const RowRatings* ratings = RatingsOf(r, list))
                out << RatingsFieldName(list) << '[' << row << "]: " << (*ratings)[row] << '\n';
        }
    }
}

} // namespace

namespace CharacterDump {

QString Record(const CharacterRecord& r)
{
    QString text;
    QTextStream out(&text);
    // Steps through the enum as ints, so the fields from Name to Concept must stay contiguous in
    // the enum.
    for (int f = int(TextField::Name); f <= int(TextField::Concept); ++f)
        out << FieldName(TextField(f)) << ": " << TextOf(r, TextField(f)) << '\n';
    for (int t = int(Trait::Strength); t <= int(Trait::Wits); ++t)
        out << FieldName(Trait(t)) << ": " << RatingOf(r, Trait(t)) << '\n';

    // The basic ability rows, whose names the file does not hold, on one line each.
    for (RowList list : ListsOf(RowGroup::Abilities)) {
        // The basic rows have no names in the file, so only their ratings are printed,
        // space-separated after a fixed "[0-9]" label.
        out << RatingsFieldName(list) << "[0-9]:";
        for (int row = 0; row < StandardAbilityRows; ++row)
            out << ' ' << (*RatingsOf(r, list))[row];
        out << '\n';
    }
    Rows(out, r, RowGroup::Abilities);
    Rows(out, r, RowGroup::SecAbilities);
    Rows(out, r, RowGroup::Disciplines);
    Rows(out, r, RowGroup::Backgrounds);
    for (Trait t :
         {Trait::Conscience, Trait::SelfControl, Trait::Courage, Trait::Humanity, Trait::Willpower})
        out << FieldName(t) << ": " << RatingOf(r, t) << '\n';
    Rows(out, r, RowGroup::Merits);
    Rows(out, r, RowGroup::Flaws);
    out << "Path: " << r.Path << '\n';
    out << "HumanityBought: " << r.HumanityBought << '\n';
    out << "WillpowerBought: " << r.WillpowerBought << '\n';

    // Notes are raw bytes, split with the file's own line rules; notes "a\r\nb" give "2 lines, 4
    // bytes" followed by the lines "a" and "b".
    const QStringList notes = SplitCharacterFile(r.Notes);
    out << "Notes: " << notes.size() << " lines, " << r.Notes.size() << " bytes\n";
    for (int i = 0; i < notes.size(); ++i)
        out << "Notes[" << i << "]: " << notes[i] << '\n';

    out << "AttributePriorities: " << Priorities(r.AttributePriorities) << '\n';
    out << "AbilityPriorities: " << Priorities(r.AbilityPriorities) << '\n';
    for (int f = int(TextField::DisciplineEdit); f <= int(TextField::StartingGenerationEdit); ++f)
        out << FieldName(TextField(f)) << ": " << TextOf(r, TextField(f)) << '\n';
    out << "StartingGeneration: " << r.StartingGeneration << '\n';
    // QString::number does not use the locale, so 0.5 always prints as "0.5" and 1.0 prints as
    // "1".
    out << "SecondaryCostFactor: " << QString::number(double(r.SecondaryCostFactor)) << '\n';
    out << "GolcondaChoice: " << r.GolcondaChoice << '\n';
    // Flags are printed as 1 or 0 for every field from GolcondaEnabled to ElderRules, which must
    // stay contiguous in the enum.
    for (int f = int(FlagField::GolcondaEnabled); f <= int(FlagField::ElderRules); ++f)
        out << FieldName(FlagField(f)) << ": " << (FlagOf(r, FlagField(f)) ? 1 : 0) << '\n';
    // An empty book list prints the key with an empty value.
    out << "SelectedBooks: " << r.SelectedBooks.List().join(u"; ") << '\n';
    // The ledger only where a character has one, so that the cases of
    // characters in creation read as they always did.
    const ExperienceLedger& x = r.Experience;
    if (x.Enabled || !x.Awards.isEmpty() || !x.Log.isEmpty()) {
        out << "ExperienceMode: " << int(x.Enabled) << '\n';
        for (const ExperienceAward& a : x.Awards) {
            // An entry that kept unread parts prints those parts as they stand, instead of its
            // date and values.
            if (!a.Unread.isEmpty())
                out << "ExperienceAward: unread | " << a.Unread.join(u" | ") << '\n';
            else
                out << "ExperienceAward: " << a.Date.toString(Qt::ISODate) << " | " << a.Amount
                    << " | " << a.Note << '\n';
        }
        for (const ExperienceEntry& e : x.Log) {
            if (!e.Unread.isEmpty())
                out << "ExperienceLog: unread | " << e.Unread.join(u" | ") << '\n';
            else
                out << "ExperienceLog: " << e.Date.toString(Qt::ISODate) << " | " << e.Key << " | "
                    << e.From << " | " << e.To << " | " << e.Cost << '\n';
        }
    }
    return text;
}

// Escaping the line breaks keeps each message on one line; text "a\nb" becomes "a\\nb".
QString Message(const FileMessage& message)
{
    QString text = message.Text;
    text.replace(u"\n"_qs, u"\\n"_qs);
    return u"message: " + message.Caption + u" | " + text + u'\n';
}

QString Reading(const RecordReading& reading, const CharacterRecord& record)
{
    QString text;
    const ReadOutcome& o = reading.Outcome;
    switch (o.Status) {
    case ReadStatus::Read:
        text += u"outcome: read\n"_qs;
        break;
    case ReadStatus::Rejected:
        text += u"outcome: rejected\n"_qs;
        break;
    case ReadStatus::Corrupt:
        text += QStringLiteral("outcome: corrupt at field %1, line %2\n")
                    .arg(o.StoppedAtField)
                    .arg(o.StoppedAtLine);
        break;
    }
    // A rejected banner yields no version, so that line is left out.
    if (o.Status != ReadStatus::Rejected)
        text += u"version: " + o.Version + u'\n';
    for (const FileMessage& m : reading.Messages)
        text += Message(m);
    // The record is appended for every status, so a rejected or corrupt reading still shows what
    // the record holds afterwards.
    return text + Record(record);
}

} // namespace CharacterDump

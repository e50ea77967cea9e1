/*
 * Builds the short label for one undo step by comparing the character before and after it.
 * DescribeChange tries each area in a fixed order and returns the first non-empty text from the
 * Describe functions, each of which compares one field, trait or row list. Captions come from
 * field names, the record's own virtue and path names, or fixed tables indexed by enum position,
 * so those tables follow the enums' order.
 */
#include "character/StepDescription.h"

#include "rules/RowName.h"
#include "rules/RuleSettings.h"

#include <QStringList>

namespace {

const QString Arrow = QStringLiteral(" → ");

QString Ratings(const QString& what, int before, int after)
{
    return what + u' ' + QString::number(before) + Arrow + QString::number(after);
}

QString OnOff(const QString& what, bool on)
{
    return what + (on ? QStringLiteral(" on") : QStringLiteral(" off"));
}

QString Caption(TextField field)
{
    if (field <= TextField::Path) // the header boxes and the path go by their names
        return FieldName(field);
    // Indexed from DisciplineEdit on, so the nine entries must stay in the TextField order that
    // DescribeChange walks up to StartingGenerationEdit.
    static const char* const rules[] = {
        "Discipline points", "Background points", "Virtue dots",
        "Ability maximum",   "Secondary maximum", "Humanity maximum",
        "Freebie points",    "Virtues",           "Starting generation"};
    return QString::fromLatin1(rules[int(field) - int(TextField::DisciplineEdit)]);
}

// Fields whose new text says it all; the others are numbers, shown old to new.
bool NamedByNewText(TextField field)
{
    return field <= TextField::Path || field == TextField::MaxHumanityEdit ||
           field == TextField::VirtueNamesEdit;
}

QString Caption(Trait trait, const CharacterRecord& r)
{
    switch (trait) {
    case Trait::Conscience:
    case Trait::SelfControl:
    case Trait::Courage: {
        static const char* const defaults[] = {"Conscience", "Self-Control", "Courage"};
        const int k = static_cast<int>(trait) - static_cast<int>(Trait::Conscience);
        // The record's virtue names text is split and taken by position; an empty entry falls back
        // to the default name.
        const QString name = SplitVirtueNames(r.VirtueNamesEdit)[k];
        return name.isEmpty() ? QString::fromLatin1(defaults[k]) : name;
    }
    case Trait::Humanity:
        return r.Path.isEmpty() ? QStringLiteral("Humanity") : r.Path;
    default:
        return FieldName(trait);
    }
}

QString Kind(RowList list)
{
    static const char* const kinds[] = {"Talent",          "Skill",
                                        "Knowledge",       "Secondary talent",
                                        "Secondary skill", "Secondary knowledge",
                                        "Discipline",      "Background",
                                        "Merit",           "Flaw"};
    // Indexed by the RowList value, so the table follows the enum from Talent to Flaw.
    return QString::fromLatin1(kinds[static_cast<int>(list)]);
}

QStringList ShownNames(const CharacterRecord& r, RowList list)
{
    QStringList names;
    const RowTexts& texts = NamesOf(r, list);
    const int count = RowCountOf(r, GroupOf(list));
    // Counts only named rows within the counter, so closing up empty rows or adding a free row
    // changes no names.
    for (int row = 0; row < count && row < RowCapacity; ++row) {
        QString name = StripDots(texts[row]);
        if (!name.isEmpty())
            names.append(std::move(name));
    }
    return names;
}

// The first name of from that to lacks, counting repeats.
QString FirstMissing(const QStringList& from, QStringList to)
{
    // to is a copy and each match removes one entry, so repeats count. Example: from A, A, B
    // against A, B gives A, since the second A finds nothing left.
    for (const QString& name : from) {
        if (!to.removeOne(name))
            return name;
    }
    return QString();
}

QString DescribeBooks(const CharacterRecord& before, const CharacterRecord& after)
{
    const QStringList& was = before.SelectedBooks.List();
    const QStringList& is = after.SelectedBooks.List();
    if (was == is)
        return QString();
    // Exactly one book added or removed is named; any other difference gets the generic caption.
    if (is.size() == was.size() + 1)
        return OnOff(FirstMissing(is, was), true);
    if (was.size() == is.size() + 1)
        return OnOff(FirstMissing(was, is), false);
    return QStringLiteral("Sourcebooks");
}

QString DescribeSwitches(const CharacterRecord& b, const CharacterRecord& a)
{
    if (b.SecondaryCostFactor != a.SecondaryCostFactor)
        return a.SecondaryCostFactor == 1.0f ? QStringLiteral("Normal cost")
                                             : QStringLiteral("Half cost");
    const std::pair<FlagField, const char*> flags[] = {
        {FlagField::GolcondaEnabled, "Golconda"},
        {FlagField::HumanityDependent, "Humanity from virtues"},
        {FlagField::WillpowerDependent, "Willpower from Courage"},
        {FlagField::ElderRules, "Elder rules"},
        {FlagField::ElysiumDisciplines, "Elysium disciplines"},
        {FlagField::DirtySecretsDisciplines, "Dirty Secrets disciplines"},
    };
    for (const auto& [flag, caption] : flags) {
        if (FlagOf(b, flag) != FlagOf(a, flag))
            return OnOff(QString::fromLatin1(caption), FlagOf(a, flag));
    }
    if (b.GolcondaChoice != a.GolcondaChoice)
        return QStringLiteral("Golconda choice");
    if (b.AttributePriorities != a.AttributePriorities)
        return QStringLiteral("Attribute priorities");
    if (b.AbilityPriorities != a.AbilityPriorities)
        return QStringLiteral("Ability priorities");
    return QString();
}

} // namespace

QString DescribeText(TextField field, const CharacterRecord& before, const CharacterRecord& after)
{
    const QString& was = TextOf(before, field);
    const QString& is = TextOf(after, field);
    if (was == is)
        return QString();
    if (!NamedByNewText(field))
        return Caption(field) + u' ' + was + Arrow + is;
    // A text of spaces only counts as cleared.
    if (is.trimmed().isEmpty())
        return Caption(field) + QStringLiteral(" cleared");
    // "Path of Caine" names itself.
    if (is.startsWith(Caption(field) + u' '))
        return is;
    return Caption(field) + u' ' + is;
}

QString DescribeRating(Trait trait, const CharacterRecord& before, const CharacterRecord& after)
{
    const int was = RatingOf(before, trait);
    const int is = RatingOf(after, trait);
    // The caption uses the after record's names, so a virtue renamed in the same step shows its
    // new name.
    return was == is ? QString() : Ratings(Caption(trait, after), was, is);
}

QString DescribeRowRating(RowList list, int row, const CharacterRecord& before,
                          const CharacterRecord& after)
{
    const RowRatings* was = RatingsOf(before, list);
    const RowRatings* is = RatingsOf(after, list);
    // A list without ratings or a row out of range gives no text.
    if (!was || row < 0 || row >= RowCapacity || (*was)[row] == (*is)[row])
        return QString();
    // A row emptied in this step is named from the before record, and a row named in neither by
    // its kind.
    QString name = StripDots(NamesOf(after, list)[row]);
    if (name.isEmpty())
        name = StripDots(NamesOf(before, list)[row]);
    if (name.isEmpty())
        name = Kind(list);
    return Ratings(name, (*was)[row], (*is)[row]);
}

QString DescribeRowNames(RowList list, const CharacterRecord& before, const CharacterRecord& after)
{
    const QStringList was = ShownNames(before, list);
    const QStringList is = ShownNames(after, list);
    // Arrivals are checked first, so renaming a row reports the new name: Acting to Alertness
    // gives Talent Alertness.
    if (const QString added = FirstMissing(is, was); !added.isEmpty())
        return Kind(list) + u' ' + added;
    if (const QString removed = FirstMissing(was, is); !removed.isEmpty())
        return Kind(list) + u' ' + removed + QStringLiteral(" removed");
    return QString();
}

QString DescribeChange(const CharacterRecord& before, const CharacterRecord& after)
{
    for (int f = int(TextField::Name); f <= int(TextField::Path); ++f) {
        if (QString d = DescribeText(TextField(f), before, after); !d.isEmpty())
            return d;
    }
    // Walks the traits by enum position from Strength to Courage; Humanity and Willpower come
    // later, so a virtue the user moved is named before the Humanity and Willpower that
    // VirtueReaction may move with it.
    for (int t = int(Trait::Strength); t <= int(Trait::Courage); ++t) {
        if (QString d = DescribeRating(Trait(t), before, after); !d.isEmpty())
            return d;
    }
    for (int l = int(RowList::Talent); l <= int(RowList::Flaw); ++l) {
        if (QString d = DescribeRowNames(RowList(l), before, after); !d.isEmpty())
            return d;
    }
    // Rated rows only up to backgrounds; merits and flaws are covered by their names above.
    for (int l = int(RowList::Talent); l <= int(RowList::Background); ++l) {
        for (int row = 0; row < RowCapacity; ++row) {
            if (QString d = DescribeRowRating(RowList(l), row, before, after); !d.isEmpty())
                return d;
        }
    }
    for (Trait t : {Trait::Humanity, Trait::Willpower}) {
        if (QString d = DescribeRating(t, before, after); !d.isEmpty())
            return d;
    }
    for (int f = int(TextField::DisciplineEdit); f <= int(TextField::StartingGenerationEdit); ++f) {
        if (QString d = DescribeText(TextField(f), before, after); !d.isEmpty())
            return d;
    }
    if (QString d = DescribeSwitches(before, after); !d.isEmpty())
        return d;
    if (QString d = DescribeBooks(before, after); !d.isEmpty())
        return d;
    return QStringLiteral("Change");
}

/*
 * Turns a character's sheet data into Markdown text. SheetMarkdown writes the sections in a fixed
 * order: a title, a header list, attributes, abilities, advantages, merits and flaws, status, the
 * experience log and the notes. Listed picks which rows to print, and Group puts them under a
 * level-three heading as list items showing dots and a number. Entries does the same for merits
 * and flaws, whose point values it rewrites in words. All text a player typed passes through
 * Escaped or EscapedParagraph before it reaches the output. RatingDots, ExperienceTraitWords and
 * MarkdownText are declared in the header and can also be called from outside this file.
 */
#include "export/SheetMarkdown.h"
#include "export/MarkdownText.h"

#include "character/CharacterRecord.h"
#include "rules/Generation.h"
#include "play/Play.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// Text that Markdown would otherwise take as markup shown as typed.
QString Escaped(const QString& text)
{
    // Each backslash, backtick, asterisk, underscore, bracket or less-than sign gets a backslash
    // in front, so "a_b" becomes "a\_b". The output can only grow, so reserving the input's size
    // avoids most regrowth.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (QStringView(u"\\`*_[]<").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// A line that would start a heading, quote, list or rule keeps its first
// character as text.
QString EscapedParagraph(const QString& line)
{
    // Trimming comes first so leading spaces cannot hide a marker. Escaping also comes before the
    // checks, so a line that began with "[" already starts with a backslash and passes the checks
    // below untouched.
    QString text = Escaped(line.trimmed());
    static const QRegularExpression ordered(QStringLiteral("^(\\d+)([.)])"));
    // The backslash goes between the number and its mark: "12. Done" becomes "12\. Done", and
    // Markdown no longer reads it as an ordered list.
    if (const QRegularExpressionMatch m = ordered.match(text); m.hasMatch())
        return m.captured(1) + u'\\' + text.mid(m.capturedLength(1));
    // "# x" becomes "\# x" and "- y" becomes "\- y".
    if (!text.isEmpty() && QStringView(u"#>-+=|~").contains(text.front()))
        return u'\\' + text;
    return text;
}

struct Rated
{
    QString Name;
    SheetRating Dots;
};

// True when anything but white space remains. Every section uses it to skip blank rows and
// entries.
bool Named(const QString& name)
{
    return !name.trimmed().isEmpty();
}

// List items of a name and a value, one space between them. Padding the names
// to line the values up would not survive: Markdown viewers collapse the spaces.
void Items(QString& out, const std::vector<std::pair<QString, QString>>& items)
{
    for (const auto& [name, value] : items)
        out += QStringLiteral("- ") + Escaped(name.trimmed()) + u' ' + value + u'\n';
}

QString Rating(const SheetRating& dots)
{
    // With Filled 3 and MaxDots 5 this gives "●●●○○ 3".
    return RatingDots(dots.Filled, dots.MaxDots) + u' ' + QString::number(dots.Filled);
}

// A group of rated rows under its heading; nothing when the group has no row.
void Group(QString& out, const QString& heading, const std::vector<Rated>& rows)
{
    // Returning early keeps an empty group from leaving a bare heading behind.
    if (rows.empty())
        return;
    out += QStringLiteral("### ") + heading + QStringLiteral("\n\n");
    std::vector<std::pair<QString, QString>> items;
    for (const Rated& row : rows)
        items.emplace_back(row.Name, Rating(row.Dots));
    Items(out, items);
    out += u'\n';
}

// The named rows of a list, the first count of them; abilities only when rated,
// whether printed on the sheet or added by the player.
enum class Unrated
{
    Shown,
    LeftOut
};
// A negative count means every row; otherwise only the first min(count, size) rows are read. For
// example, a count of 4 over 6 rows reads rows 0 to 3.
std::vector<Rated> Listed(const std::vector<SheetTrait>& rows, Unrated unrated, int count = -1)
{
    std::vector<Rated> listed;
    const int n =
        count < 0 ? static_cast<int>(rows.size()) : std::min(count, static_cast<int>(rows.size()));
    for (int i = 0; i < n; ++i) {
        const SheetTrait& row = rows[static_cast<std::size_t>(i)];
        // Rows without a name are always skipped. With LeftOut, rows rated 0 are skipped as well.
        if (!Named(row.Name) || (unrated == Unrated::LeftOut && row.Dots.Filled == 0))
            continue;
        listed.push_back({row.Name, row.Dots});
    }
    return listed;
}

// "Eidetic Memory (2)" as "Eidetic Memory (2 points)".
QString MeritOrFlaw(const QString& entry)
{
    // The pattern wants a name ending in a non-space character, then a whole number, possibly
    // negative, in parentheses at the very end. "Bad Sight (-1)" becomes "Bad Sight (-1 point)",
    // because the absolute value is 1. An entry that does not match is printed escaped and
    // unchanged.
    static const QRegularExpression points(QStringLiteral("^(.*\\S)\\s*\\((-?\\d+)\\)$"));
    const QString text = entry.trimmed();
    const QRegularExpressionMatch m = points.match(text);
    if (!m.hasMatch())
        return Escaped(text);
    const int value = m.captured(2).toInt();
    return Escaped(m.captured(1)) +
           QStringLiteral(" (%1 %2)").arg(value).arg(std::abs(value) == 1 ? u"point" : u"points");
}

// Named entries are gathered first so that the heading is written only when at least one entry
// exists.
void Entries(QString& out, const QString& heading, const QStringList& entries)
{
    QStringList named;
    for (const QString& entry : entries)
        if (Named(entry))
            named << entry;
    if (named.isEmpty())
        return;
    out += QStringLiteral("### ") + heading + QStringLiteral("\n\n");
    for (const QString& entry : named)
        out += QStringLiteral("- ") + MeritOrFlaw(entry) + u'\n';
    out += u'\n';
}

// The log of changes after creation, one line each, oldest first.
void ExperienceLog(QString& out, const SheetText& text)
{
    const SheetPageData& d = text.Sheet;
    // Nothing is written outside experience mode or when the log is empty.
    if (!d.ExperienceMode || text.ExperienceLog.isEmpty())
        return;
    // The sheet's own virtue names are passed along, so renamed virtues appear in the log as they
    // do on the sheet.
    const std::array<QString, 3> virtues = {
        d.Virtues[0].Name.trimmed(), d.Virtues[1].Name.trimmed(), d.Virtues[2].Name.trimmed()};
    out += QStringLiteral("\n### Experience log\n\n");
    for (const ExperienceEntry& e : text.ExperienceLog) {
        // A zero cost means the value changed in play: "raised in play" when To exceeds From,
        // otherwise "lost in play". A cost of 5 reads "5 xp".
        const QString cost = e.Cost == 0 ? (e.To > e.From ? QStringLiteral("raised in play")
                                                          : QStringLiteral("lost in play"))
                                         : QStringLiteral("%1 xp").arg(e.Cost);
        out += QStringLiteral("- ") + e.Date.toString(Qt::ISODate) + u' ' +
               Escaped(ExperienceTraitWords(e.Key, virtues, d.Path.trimmed())) + u' ' +
               QString::number(e.From) + QStringLiteral(" \u2192 ") + QString::number(e.To) +
               QStringLiteral(", ") + cost + u'\n';
    }
}

} // namespace

QString ExperienceTraitWords(const QString& key, const std::array<QString, 3>& virtues,
                             const QString& path)
{
    static const std::pair<const char16_t*, const char16_t*> lists[] = {
        {u"Talent", u"Talent"},
        {u"Skill", u"Skill"},
        {u"Knowledge", u"Knowledge"},
        {u"SecTalent", u"Secondary Talent"},
        {u"SecSkill", u"Secondary Skill"},
        {u"SecKnowledge", u"Secondary Knowledge"},
        {u"Discipline", u"Discipline"},
        {u"Background", u"Background"},
        {u"Merit", u"Merit"},
        {u"Flaw", u"Flaw"},
    };
    // A key of the form "Stem:Name" with at least one character before the colon is matched
    // against the list. "Talent:Alertness" gives "Alertness (Talent)", and "SecSkill:Riding" gives
    // "Riding (Secondary Skill)". An unknown stem falls through to the fixed keys below.
    if (const qsizetype colon = key.indexOf(u':'); colon > 0) {
        const QString stem = key.left(colon);
        for (const auto& [name, words] : lists)
            if (stem == QStringView(name))
                return key.mid(colon + 1) + QStringLiteral(" (") + QString::fromUtf16(words) + u')';
    }
    // Each fixed key takes the name written on the sheet and falls back to the standard name when
    // that field is empty.
    const std::pair<const char16_t*, QString> fixed[] = {
        {u"Conscience", virtues[0].isEmpty() ? QStringLiteral("Conscience") : virtues[0]},
        {u"SelfControl", virtues[1].isEmpty() ? QStringLiteral("Self-Control") : virtues[1]},
        {u"Courage", virtues[2].isEmpty() ? QStringLiteral("Courage") : virtues[2]},
        {u"Humanity", path.isEmpty() ? QStringLiteral("Humanity") : path},
    };
    for (const auto& [name, words] : fixed)
        if (key == QStringView(name))
            return words;
    // A key that matches nothing is returned as it is.
    return key;
}

QString RatingDots(int filled, int maxDots)
{
    // Filled is clamped to 0 through maxDots. Filled 7 with maxDots 5 gives five black dots and no
    // white ones, and a negative maxDots gives an empty string.
    filled = std::clamp(filled, 0, std::max(maxDots, 0));
    return QString(filled, QChar(0x25CF)) + QString(std::max(maxDots - filled, 0), QChar(0x25CB));
}

QString SheetMarkdown(const SheetText& text)
{
    const SheetPageData& d = text.Sheet;
    QString out;
    out += QStringLiteral("# ") +
           (Named(d.Name) ? Escaped(d.Name.trimmed()) : QStringLiteral("Unnamed character")) +
           QStringLiteral("\n\n");

    // Blank fields are left out. anyHeader records whether any line was written, so the blank line
    // after the header appears only when needed.
    const std::pair<const char16_t*, const QString*> header[] = {
        {u"Player", &d.Player},     {u"Chronicle", &d.Chronicle}, {u"Nature", &d.Nature},
        {u"Demeanor", &d.Demeanor}, {u"Clan", &d.Clan},           {u"Generation", &d.Generation},
        {u"Haven", &d.Haven},       {u"Concept", &d.Concept},
    };
    bool anyHeader = false;
    for (const auto& [caption, value] : header) {
        if (!Named(*value))
            continue;
        out += QStringLiteral("- **") + QString::fromUtf16(caption) + QStringLiteral(":** ") +
               Escaped(value->trimmed()) + u'\n';
        anyHeader = true;
    }
    // A played character's state ends the header, as a player posts it.
    if (d.Played) {
        const PlayLimits limits{d.BloodPool, 1, d.Willpower.Filled,
                                HealthLevelCount(d.ExtraHealthLevel)};
        out += QStringLiteral("- **In play:** ") + PlayStatusLine(d.Play, limits) + u'\n';
        anyHeader = true;
    }
    if (anyHeader)
        out += u'\n';

    // The page's order is row by row; the groups are its columns.
    static const char16_t* const attributeNames[9] = {
        u"Strength",     u"Charisma", u"Perception", u"Dexterity", u"Manipulation",
        u"Intelligence", u"Stamina",  u"Appearance", u"Wits"};
    static const char16_t* const attributeGroups[3] = {u"Physical", u"Social", u"Mental"};
    out += QStringLiteral("## Attributes\n\n");
    for (int column = 0; column < 3; ++column) {
        std::vector<Rated> rows;
        for (int row = 0; row < 3; ++row) {
            // The attribute arrays run row by row, so column 0 takes indices 0, 3 and 6: Strength,
            // Dexterity and Stamina. Index 7 is Appearance, which NoAppearance removes.
            const int i = 3 * row + column;
            if (i == 7 && d.NoAppearance)
                continue;
            rows.push_back(
                {QString::fromUtf16(attributeNames[i]), d.Attributes[static_cast<std::size_t>(i)]});
        }
        Group(out, QString::fromUtf16(attributeGroups[column]), rows);
    }

    const std::vector<Rated> talents = Listed(d.Talents, Unrated::LeftOut);
    const std::vector<Rated> skills = Listed(d.Skills, Unrated::LeftOut);
    const std::vector<Rated> knowledges = Listed(d.Knowledges, Unrated::LeftOut);
    // The Abilities heading appears only when at least one of the three groups has a rated row.
    if (!talents.empty() || !skills.empty() || !knowledges.empty()) {
        out += QStringLiteral("## Abilities\n\n");
        Group(out, QStringLiteral("Talents"), talents);
        Group(out, QStringLiteral("Skills"), skills);
        Group(out, QStringLiteral("Knowledges"), knowledges);
    }
    const std::vector<Rated> secTalents = Listed(d.SecTalents, Unrated::LeftOut);
    const std::vector<Rated> secSkills = Listed(d.SecSkills, Unrated::LeftOut);
    const std::vector<Rated> secKnowledges = Listed(d.SecKnowledges, Unrated::LeftOut);
    if (!secTalents.empty() || !secSkills.empty() || !secKnowledges.empty()) {
        out += QStringLiteral("## Secondary Abilities\n\n");
        Group(out, QStringLiteral("Secondary Talents"), secTalents);
        Group(out, QStringLiteral("Secondary Skills"), secSkills);
        Group(out, QStringLiteral("Secondary Knowledges"), secKnowledges);
    }

    out += QStringLiteral("## Advantages\n\n");
    // Only the first DisciplineRowCount - 1 rows are read. Shown keeps named disciplines even when
    // they are rated 0.
    Group(out, QStringLiteral("Disciplines"),
          Listed(d.Disciplines, Unrated::Shown, d.DisciplineRowCount - 1));
    Group(out, QStringLiteral("Backgrounds"),
          Listed(d.Backgrounds, Unrated::Shown, d.BackgroundRowCount - 1));
    std::vector<Rated> virtues;
    for (const SheetTrait& virtue : d.Virtues)
        if (Named(virtue.Name))
            virtues.push_back({virtue.Name, virtue.Dots});
    Group(out, QStringLiteral("Virtues"), virtues);

    // The section heading appears only when some merit or flaw has a name. Entries then skips any
    // kind that has none.
    if (std::any_of(d.Merits.begin(), d.Merits.end(), Named) ||
        std::any_of(d.Flaws.begin(), d.Flaws.end(), Named)) {
        out += QStringLiteral("## Merits and Flaws\n\n");
        Entries(out, QStringLiteral("Merits"), d.Merits);
        Entries(out, QStringLiteral("Flaws"), d.Flaws);
    }

    out += QStringLiteral("## Status\n\n");
    std::vector<std::pair<QString, QString>> status = {
        {d.Path, Rating(d.Humanity)}, {QStringLiteral("Willpower"), Rating(d.Willpower)}};
    // The blood pool line appears only when GenerationTable returns a row for the number read from
    // the generation text.
    if (const std::optional<GenerationRow> generation =
            GenerationTable(ReadGenerationNumber(d.Generation)))
        status.emplace_back(QStringLiteral("Blood pool"), QStringLiteral("%1, %2 per turn")
                                                              .arg(generation->BloodPool)
                                                              .arg(Escaped(d.BloodTurn.trimmed())));
    if (Named(d.Generation))
        status.emplace_back(QStringLiteral("Generation"), Escaped(d.Generation.trimmed()));
    // The freebies line is always written.
    status.emplace_back(
        QStringLiteral("Freebies"),
        QStringLiteral("%1 of %2 spent").arg(text.FreebiesSpent).arg(text.FreebiesTotal));
    if (d.ExperienceMode)
        status.emplace_back(
            QStringLiteral("Experience"),
            QStringLiteral("Current %1, Total %2").arg(d.ExperienceLeft).arg(d.ExperienceEarned));
    Items(out, status);
    // The log comes directly after the status list. Its heading starts with a line end, which ends
    // the list.
    ExperienceLog(out, text);

    // Every line of the notes its own paragraph, so that rendering keeps them apart.
    static const QRegularExpression lineEnd(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"));
    QStringList paragraphs;
    for (const QString& line : text.Notes.split(lineEnd))
        if (Named(line))
            paragraphs << EscapedParagraph(line);
    if (!paragraphs.isEmpty())
        out += QStringLiteral("\n## Notes\n\n") + paragraphs.join(QStringLiteral("\n\n")) + u'\n';
    return out;
}

// Exposes the same escaping for any single piece of text.
QString MarkdownText(const QString& text)
{
    return Escaped(text);
}

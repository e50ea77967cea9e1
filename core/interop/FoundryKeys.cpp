/*
 * Maps sheet names for clans and paths to the system's keys and back through two fixed
 * name-and-key tables, and derives ability keys, merit or flaw prices and virtue labels from sheet
 * text. Each name-side lookup first strips the dot leader with WithoutLeader. Names match ignoring
 * case while keys must match exactly, so a round trip returns the table's spelling.
 */
#include "interop/FoundryKeys.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace Foundry {

namespace {

using Pair = std::pair<const char16_t*, const char16_t*>;

// Our clan names and the system's clan keys.
constexpr std::array<Pair, 14> Clans = {{
    {u"Assamite", u"assamite"},
    {u"Brujah", u"brujah"},
    {u"Caitiff", u"caitiff"},
    {u"Followers of Set", u"set"},
    {u"Gangrel", u"gangrel"},
    {u"Giovanni", u"giovanni"},
    {u"Lasombra", u"lasombra"},
    {u"Malkavian", u"malkavian"},
    {u"Nosferatu", u"nosferatu"},
    {u"Ravnos", u"ravnos"},
    {u"Toreador", u"toreador"},
    {u"Tremere", u"tremere"},
    {u"Tzimisce", u"tzimisce"},
    {u"Ventrue", u"ventrue"},
}};

// Our path names and the system's path keys.
constexpr std::array<Pair, 13> Paths = {{
    {u"Humanity", u"humanity"},
    {u"Path of Blood", u"blood"},
    {u"Path of Bones", u"bones"},
    {u"Path of Caine", u"caine"},
    {u"Path of Cathari", u"cathari"},
    {u"Path of the Feral Heart", u"feralheart"},
    {u"Path of Honorable Accord", u"accord"},
    {u"Path of Lilith", u"lilith"},
    {u"Path of Metamorphosis", u"metamorphosis"},
    {u"Path of Night", u"night"},
    {u"Path of Paradox", u"paradox"},
    {u"Path of Power and the Inner Voice", u"innervoice"},
    {u"Path of Typhon", u"typhon"},
}};

constexpr QStringView ClanPrefix = u"wod.bio.vampire.";
constexpr QStringView PathPrefix = u"wod.advantages.path.";

// The first pair whose name matches ignoring case wins; nullptr means the table has no such name.
template <size_t N> const char16_t* FindKey(const std::array<Pair, N>& table, QStringView name)
{
    for (const Pair& p : table)
        if (name.compare(QStringView(p.first), Qt::CaseInsensitive) == 0)
            return p.second;
    return nullptr;
}

// Exact, case-sensitive key match; an empty QString means no pair has this key.
template <size_t N> QString FindName(const std::array<Pair, N>& table, QStringView key)
{
    for (const Pair& p : table)
        if (key == QStringView(p.second))
            return QString::fromUtf16(p.first);
    return QString();
}

} // namespace

QString ClanKey(QStringView clanName)
{
    const QString name = WithoutLeader(clanName);
    if (name.isEmpty())
        return QString();
    const char16_t* key = FindKey(Clans, name);
    // "brujah ....." strips to "brujah", matches "Brujah" and gives "wod.bio.vampire.brujah"; a
    // name not in the table gives Custom.
    return key ? ClanPrefix + QStringView(key) : Custom;
}

QString ClanNameOfKey(QStringView key)
{
    // The prefix is required: "wod.bio.vampire.set" gives "Followers of Set", while a bare "set"
    // gives nothing.
    return key.startsWith(ClanPrefix) ? FindName(Clans, key.mid(ClanPrefix.size())) : QString();
}

QString PathLabel(QStringView pathName)
{
    const QString name = WithoutLeader(pathName);
    // An empty name counts as Humanity, so a character with no path still gets a label.
    const char16_t* key = FindKey(Paths, name.isEmpty() ? QStringView(u"Humanity") : name);
    return key ? PathPrefix + QStringView(key) : Custom;
}

QString PathNameOfLabel(QStringView label)
{
    return label.startsWith(PathPrefix) ? FindName(Paths, label.mid(PathPrefix.size())) : QString();
}

QString AbilityKey(QStringView name)
{
    QString key;
    for (QChar c : WithoutLeader(name))
        if (c.isLetterOrNumber())
            key += c.toLower();
    return key;
}

QString WithoutLeader(QStringView text)
{
    // Dots and blanks are chopped from the end in any mix; leading blanks go only through trimmed.
    while (!text.isEmpty() && (text.endsWith(u'.') || text.back().isSpace()))
        text.chop(1);
    return text.trimmed().toString();
}

PricedTrait SplitPricedTrait(QStringView text)
{
    // "Dark Secret (-1)" gives {"Dark Secret", -1}; "X (1234)" does not match, so the whole text
    // is the name with 0 points.
    static const QRegularExpression priced(QStringLiteral("^(.*?)\\s*\\((-?\\d{1,3})\\)$"));
    const QString trimmed = WithoutLeader(text);
    const QRegularExpressionMatch match = priced.match(trimmed);
    if (!match.hasMatch())
        return {trimmed, 0};
    return {match.captured(1), match.captured(2).toInt()};
}

VirtueLabels VirtueLabelsOf(QStringView virtueNameSet)
{
    VirtueLabels labels;
    const qsizetype open = virtueNameSet.indexOf(u'(');
    // Only text from the first '(' is searched, so a path name before it never sets a label;
    // "Instinct" also matches "Instincts".
    const QStringView names = open < 0 ? QStringView() : virtueNameSet.mid(open);
    if (names.contains(u"Conviction", Qt::CaseInsensitive))
        labels.First = ConvictionLabel;
    if (names.contains(u"Instinct", Qt::CaseInsensitive))
        labels.Second = InstinctLabel;
    return labels;
}

} // namespace Foundry

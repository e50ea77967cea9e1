/*
 * Reads the TOML descriptions file with toml++ into a table keyed by pick-list kind, then by entry
 * name. Each top-level table must be one of the kinds in Kinds. The power table holds one
 * sub-table per discipline, and all their entries land in the same kind's hash. Read stops at the
 * first fault with a line-numbered message and replaces out only after the whole file has been
 * read. Shipped reads the resource copy once and keeps it.
 */
#include "data/EntryDescriptions.h"

#include "data/PickLists.h"

#include <QFile>
#include <array>
#include <string_view>

#include <toml++/toml.h>

namespace EntryDescriptions {

namespace {

struct KindTable
{
    std::string_view Name;
    int Kind;
    bool PerDiscipline; // a table of tables, one per discipline
};

// merit and flaw map to the same kind, so a name listed under both needs identical text, just as a
// shared power does.
constexpr std::array<KindTable, 7> Kinds = {{
    {"archetype", PickArchetype, false},
    {"ability", PickAbility, false},
    {"background", PickBackground, false},
    {"discipline", PickDiscipline, false},
    {"power", PickPower, true},
    {"merit", PickMeritFlaw, false},
    {"flaw", PickMeritFlaw, false},
}};

QString Q(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString At(const toml::node& node, const QString& what)
{
    return QStringLiteral("line %1: %2").arg(node.source().begin.line).arg(what);
}

// Adds the entries of one table of texts; the message of the first fault.
std::optional<QString> ReadEntries(const toml::table& table, const QString& where,
                                   QHash<QString, QString>& out)
{
    for (auto&& [key, node] : table) {
        // Keys are trimmed and texts simplified before any comparison, so "a  b" with a line break
        // before " c" and "a b c" count as the same description.
        const QString entry = Q(key.str()).trimmed();
        if (!node.is_string())
            return At(node, QStringLiteral("the description of \"%1\" in %2 is a text in quotes")
                                .arg(entry, where));
        const QString text = Q(node.as_string()->get()).simplified();
        if (entry.isEmpty() || text.isEmpty())
            return At(node, QStringLiteral("%1 has an empty name or description").arg(where));
        // A power two disciplines share has one description.
        if (out.contains(entry) && out.value(entry) != text)
            return At(node,
                      QStringLiteral("\"%1\" is described twice, in different words").arg(entry));
        out.insert(entry, text);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> Read(QByteArrayView toml, Table& out)
{
    toml::table root;
    try {
        // toml::parse reports a syntax fault by throwing parse_error, which is turned into a
        // message shaped like the others.
        root = toml::parse(std::string_view(toml.data(), static_cast<std::size_t>(toml.size())));
    } catch (const toml::parse_error& error) {
        return QStringLiteral("line %1: %2")
            .arg(error.source().begin.line)
            .arg(Q(error.description()));
    }
    Table read;
    for (auto&& [key, node] : root) {
        const KindTable* kind = nullptr;
        for (const KindTable& k : Kinds) {
            if (k.Name == key.str())
                kind = &k;
        }
        const QString name = Q(key.str());
        if (!kind)
            return At(node, QStringLiteral("[%1] is not a kind of entry; the kinds are "
                                           "archetype, ability, background, discipline, power, "
                                           "merit and flaw")
                                .arg(name));
        const toml::table* table = node.as_table();
        if (!table)
            return At(node, QStringLiteral("%1 is a table, written [%1]").arg(name));
        // operator[] creates the kind's hash on first use. read is local, so a fault leaves out
        // untouched.
        QHash<QString, QString>& entries = read[kind->Kind];
        if (!kind->PerDiscipline) {
            if (auto fault = ReadEntries(*table, QStringLiteral("[%1]").arg(name), entries))
                return fault;
            continue;
        }
        for (auto&& [discipline, powers] : *table) {
            const QString where = QStringLiteral("[%1.%2]").arg(name, Q(discipline.str()));
            const toml::table* inner = powers.as_table();
            if (!inner)
                return At(powers, QStringLiteral("%1 is a table of powers").arg(where));
            if (auto fault = ReadEntries(*inner, where, entries))
                return fault;
        }
    }
    out = std::move(read);
    return std::nullopt;
}

QString ShippedPath()
{
    return QStringLiteral(":/content/Descriptions.toml");
}

const Table& Shipped()
{
    // Built on the first call only. A resource that fails to open or to read gives an empty table,
    // not an error.
    static const Table shipped = [] {
        Table table;
        QFile file(ShippedPath());
        if (file.open(QIODevice::ReadOnly))
            Read(file.readAll(), table); // checked by the tests of the shipped content
        return table;
    }();
    return shipped;
}

} // namespace EntryDescriptions

/*
 * Presents ChronicleRows as the Chronicle tab's table and filters it. Shown gives each cell's
 * text. SortKey gives the value that a view sorts by through SortRole. data adds the colours and
 * tips. ChronicleModel keeps its rows in a vector found by path. SetRow and RemovePath send the
 * model signals that keep views in step. ChronicleFilter sorts by SortRole and hides rows by text
 * and by status.
 */
#include "chronicle/ChronicleModel.h"

#include "chronicle/PlayColumns.h"
#include "chronicle/RulesBroken.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

namespace {

// Both at least 4.5 : 1 on the table's parchment and on its darker rows.
const QColor Over(170, 0, 0);
// The grey of every cell of an unreadable row.
const QColor Unreadable(88, 80, 72);

QString Pair(long long a, long long b)
{
    return QStringLiteral("%1 / %2").arg(a).arg(b);
}

QVariant Shown(const ChronicleRow& row, int column)
{
    // An unreadable row shows its file name, its reason under Player, and its file date. It falls
    // through for RulesBroken only to get an empty text there.
    if (!row.Readable()) {
        switch (column) {
        case ChronicleModel::NameColumn:
            return row.FileName;
        case ChronicleModel::PlayerColumn:
            return QString(QStringLiteral("unreadable: ") + row.Reason);
        case ChronicleModel::FileDateColumn:
        case ChronicleModel::RulesBrokenColumn:
            break;
        default:
            return QVariant();
        }
    }
    switch (column) {
    case ChronicleModel::NameColumn:
        // A record with no name shows its file name instead.
        return row.Name().isEmpty() ? row.FileName : row.Name();
    case ChronicleModel::PlayerColumn:
        return row.Player();
    case ChronicleModel::ClanColumn:
        return row.Clan();
    case ChronicleModel::GenerationColumn:
        return row.Generation();
    case ChronicleModel::NatureColumn:
        return row.Nature();
    case ChronicleModel::ExperienceColumn:
        return Pair(row.ExperienceEarned(), row.ExperienceLeft());
    case ChronicleModel::PathColumn:
        // For example "Humanity 7": the path's name, then its rating.
        return QStringLiteral("%1 %2").arg(row.PathName()).arg(row.PathRating());
    case ChronicleModel::WillpowerColumn:
        return row.Willpower();
    case ChronicleModel::BloodColumn:
        return Pair(BloodNow(row), row.BloodMax());
    case ChronicleModel::HealthColumn:
        return HealthWord(row);
    case ChronicleModel::FreebiesColumn:
        return Pair(row.FreebiesSpent(), row.FreebiesTotal());
    case ChronicleModel::FileDateColumn:
        return QLocale().toString(row.Stamp.Modified, QLocale::ShortFormat);
    case ChronicleModel::WillpowerNowColumn:
        return WillpowerNow(row);
    case ChronicleModel::RulesBrokenColumn:
        return row.Readable() ? RulesBroken(row.Totals).join(QStringLiteral("; ")) : QString();
    }
    return QVariant();
}

// This is the value ChronicleFilter sorts by, so numbers compare as numbers and not as the texts
// Shown gives.
QVariant SortKey(const ChronicleRow& row, int column)
{
    switch (column) {
    case ChronicleModel::GenerationColumn:
        // Unreadable rows take 99. In an ascending sort they follow every readable row whose
        // generation is below 99.
        return row.Readable() ? row.Generation() : 99;
    case ChronicleModel::ExperienceColumn:
        // The Experience column sorts by what is left, not by what was earned.
        return row.ExperienceLeft();
    case ChronicleModel::PathColumn:
        return row.PathRating();
    case ChronicleModel::WillpowerColumn:
        return row.Willpower();
    case ChronicleModel::BloodColumn:
        return BloodNow(row);
    case ChronicleModel::FreebiesColumn:
        // The column sorts by overspend. For example, 18 spent of 15 gives 3 and 10 of 15 gives
        // -5, so overspent rows come last in an ascending sort.
        return row.FreebiesSpent() - row.FreebiesTotal();
    case ChronicleModel::FileDateColumn:
        return row.Stamp.Modified;
    case ChronicleModel::WillpowerNowColumn:
        // -1 puts unreadable rows below any count of points.
        return row.Readable() ? WillpowerNow(row) : -1;
    default:
        // Case-folded, so "ventrue" and "Ventrue" sort side by side.
        return Shown(row, column).toString().toCaseFolded();
    }
}

} // namespace

int ChronicleModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(Items.size());
}

int ChronicleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ChronicleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(Items.size()))
        return QVariant();
    const ChronicleRow& row = Items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return Shown(row, index.column());
    case SortRole:
        return SortKey(row, index.column());
    case Qt::ForegroundRole:
        // Grey wins over red, so an unreadable row is never marked as over.
        if (!row.Readable())
            return QBrush(Unreadable);
        if (index.column() == FreebiesColumn && row.Totals.FreebiesOverspent())
            return QBrush(Over);
        if (index.column() == ExperienceColumn && row.Totals.ExperienceLeft < 0)
            return QBrush(Over);
        // Always red; the cell is empty when no rule is broken.
        if (index.column() == RulesBrokenColumn)
            return QBrush(Over);
        return QVariant();
    case Qt::ToolTipRole:
        if (!row.Readable())
            return QString(row.FileName + QStringLiteral(": ") + row.Reason);
        if (index.column() == ExperienceColumn && row.Totals.ExperienceLeft < 0)
            return QStringLiteral("Experience overspent by %1").arg(-row.Totals.ExperienceLeft);
        if (index.column() == RulesBrokenColumn && row.Status == RowStatus::Over)
            return RulesBroken(row.Totals).join(u'\n');
        // Any other cell's tip is the file's full path.
        return row.Path;
    default:
        return QVariant();
    }
}

QVariant ChronicleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    // Short captions over narrow columns; the tip says them in full.
    static const QStringList captions = {
        QStringLiteral("Name"),     QStringLiteral("Player"),      QStringLiteral("Clan"),
        QStringLiteral("Gen."),     QStringLiteral("Nature"),      QStringLiteral("Exp."),
        QStringLiteral("Path"),     QStringLiteral("Will"),        QStringLiteral("Blood"),
        QStringLiteral("Health"),   QStringLiteral("Freebies"),    QStringLiteral("Saved"),
        QStringLiteral("Will now"), QStringLiteral("Rules broken")};
    static const QStringList tips = {
        QStringLiteral("Name"),
        QStringLiteral("Player"),
        QStringLiteral("Clan"),
        QStringLiteral("Generation"),
        QStringLiteral("Nature"),
        QStringLiteral("Experience earned / left (red when overspent)"),
        QStringLiteral("Humanity or the path, and its rating"),
        QStringLiteral("Willpower"),
        QStringLiteral("Blood now / the pool's size"),
        QStringLiteral("Health: healthy, wounded or incapacitated"),
        QStringLiteral("Freebie points spent / total (red when over)"),
        QStringLiteral("The date the file was saved"),
        QStringLiteral("Willpower points left in play"),
        QStringLiteral("The rules the character breaks")};
    if (role == Qt::DisplayRole)
        return captions.value(section);
    if (role == Qt::ToolTipRole)
        return tips.value(section);
    return QVariant();
}

int ChronicleModel::IndexOf(const QString& path) const
{
    // A linear search by path, giving -1 when no row has it.
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].Path == path)
            return int(i);
    }
    return -1;
}

const ChronicleRow* ChronicleModel::RowOfPath(const QString& path) const
{
    const int i = IndexOf(path);
    // The pointer is good only until the next SetRow, RemovePath or Clear changes Items.
    return i < 0 ? nullptr : &Items[i];
}

void ChronicleModel::SetRow(ChronicleRow row)
{
    const int i = IndexOf(row.Path);
    if (i >= 0) {
        Items[i] = std::move(row);
        // Every column of the row is signalled, since any figure of the file may have changed.
        Q_EMIT dataChanged(index(i, 0), index(i, ColumnCount - 1));
        return;
    }
    const int end = int(Items.size());
    // New rows always go at the end; ChronicleFilter's sort places them.
    beginInsertRows({}, end, end);
    Items.push_back(std::move(row));
    endInsertRows();
}

void ChronicleModel::RemovePath(const QString& path)
{
    const int i = IndexOf(path);
    if (i < 0)
        return;
    beginRemoveRows({}, i, i);
    Items.erase(Items.begin() + i);
    endRemoveRows();
}

void ChronicleModel::Clear()
{
    beginResetModel();
    Items.clear();
    endResetModel();
}

QString ShownCount(int shown, int total)
{
    // Counted is given the singular and the plural word.
    if (shown == total)
        return Counted(total, QStringLiteral("file"), QStringLiteral("files"));
    return QStringLiteral("%1 of %2 shown").arg(shown).arg(total);
}

ChronicleFilter::ChronicleFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ChronicleModel::SortRole);
    // A dynamic filter re-sorts and re-filters each row that SetRow replaces or adds.
    setDynamicSortFilter(true);
}

void ChronicleFilter::SetText(const QString& text)
{
    Text = text.trimmed();
    // Runs filterAcceptsRow again over every row.
    invalidateFilter();
}

void ChronicleFilter::SetOnlyBroken(bool only)
{
    OnlyBroken = only;
    invalidateFilter();
}

bool ChronicleFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // Assumes the source model is a ChronicleModel.
    const auto* model = static_cast<const ChronicleModel*>(sourceModel());
    const ChronicleRow& row = model->Rows()[sourceRow];
    // Only Over rows pass the switch, so unreadable files are hidden too.
    if (OnlyBroken && row.Status != RowStatus::Over)
        return false;
    if (Text.isEmpty())
        return true;
    // The file name is searched as well, so an unreadable row with no record can still be found.
    for (const QString& field : {row.Name(), row.Player(), row.Clan(), row.FileName}) {
        if (field.contains(Text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

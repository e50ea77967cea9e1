#pragma once

#include "chronicle/ChronicleFile.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

// The rows of the Chronicle tab: one per file of the folder, replaced as a
// file changes and taken out as it goes.
class ChronicleModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        PlayerColumn,
        ClanColumn,
        GenerationColumn,
        NatureColumn,
        ExperienceColumn, // earned / left, red when overspent
        PathColumn,       // Humanity or the path, with its rating
        WillpowerColumn,
        BloodColumn, // now / maximum
        HealthColumn,
        FreebiesColumn, // spent / total, red when over
        FileDateColumn,
        WillpowerNowColumn, // the points left in play
        RulesBrokenColumn,  // in words
        ColumnCount
    };
    // What a column sorts by: numbers as numbers, texts ignoring case.
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Puts the row in, in place of the row of the same file.
    void SetRow(ChronicleRow row);
    void RemovePath(const QString& path);
    void Clear();

    const std::vector<ChronicleRow>& Rows() const { return Items; }
    const ChronicleRow* RowOfPath(const QString& path) const;

private:
    int IndexOf(const QString& path) const;
    std::vector<ChronicleRow> Items;
};

// How many rows are shown: "12 files", or "12 of 80 shown" while a filter
// hides some.
QString ShownCount(int shown, int total);

// The filter box and the switch over the rows: a text found in the name, the
// player or the clan, and only the characters with a rule broken.
class ChronicleFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ChronicleFilter(QObject* parent = nullptr);

    void SetText(const QString& text);
    void SetOnlyBroken(bool only);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString Text;
    bool OnlyBroken = false;
};

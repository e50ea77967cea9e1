#pragma once

#include <QString>
#include <QStringList>

// Compares two texts the way the pick lists sort them: ignoring case, by the
// rules of the user's locale.
int CompareText(const QString& a, const QString& b);

// A string list kept in order by CompareText that ignores an entry equal
// (ignoring case) to one it already holds.
class SortedStringList
{
public:
    // Adds text at its place; returns its index, or -1 when an equal entry is there.
    int Add(const QString& text);
    // Index of the entry equal to text ignoring case, or -1.
    int IndexOf(const QString& text) const;
    bool Contains(const QString& text) const { return IndexOf(text) >= 0; }
    void Remove(const QString& text);
    void Clear() { Items.clear(); }

    int Count() const { return static_cast<int>(Items.size()); }
    const QString& operator[](int i) const { return Items[i]; }
    const QStringList& List() const { return Items; }

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    // First position whose entry is not less than text, and whether it is equal.
    std::pair<int, bool> Find(const QString& text) const;

    QStringList Items;
};

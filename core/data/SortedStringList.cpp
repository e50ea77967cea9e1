#include "data/SortedStringList.h"

#include <QCollator>

int CompareText(const QString& a, const QString& b)
{
    // One collator per thread: building one costs far more than a comparison.
    thread_local const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int byLocale = collator.compare(a, b);
    if (byLocale != 0)
        return byLocale;
    // Texts the collation calls equal are equal only if they differ just in case;
    // anything else keeps a stable order of its own.
    return a.compare(b, Qt::CaseInsensitive);
}

std::pair<int, bool> SortedStringList::Find(const QString& text) const
{
    int low = 0;
    int high = Count();
    while (low < high) {
        const int mid = (low + high) / 2;
        const int c = CompareText(Items[mid], text);
        if (c == 0)
            return {mid, true};
        if (c < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return {low, false};
}

int SortedStringList::Add(const QString& text)
{
    const auto [index, found] = Find(text);
    if (found)
        return -1;
    Items.insert(index, text);
    return index;
}

int SortedStringList::IndexOf(const QString& text) const
{
    const auto [index, found] = Find(text);
    return found ? index : -1;
}

void SortedStringList::Remove(const QString& text)
{
    const int index = IndexOf(text);
    if (index >= 0)
        Items.removeAt(index);
}

/*
 * Turns each Sourcebooks preset into a selection of titles, and works out which preset captions to
 * light for a given selection. Apply visits the Shelf's installed titles, starting from each
 * title's current state, so the clanbook presets adjust the selection while the others replace it.
 * LightsFor judges a selection by its installed titles alone. In both, a clanbook counts only when
 * it is not a house book.
 */
#include "data/BookPresets.h"

#include <algorithm>

namespace BookPresets {

namespace {

const QString CoreBook = QStringLiteral("Vampire - The Masquerade");
const QString PlayersGuide = QStringLiteral("Vampire Players Guide");

// A clanbook the presets switch: a shipped one.
bool IsClanbook(const QString& title, const Shelf& shelf)
{
    return title.contains(u"Clanbook:") && !shelf.HouseTitles.Contains(title);
}

} // namespace

SortedStringList Apply(Preset preset, const Shelf& shelf, const SortedStringList& current,
                       const QStringList& kept)
{
    SortedStringList selected;
    // All keeps every current title, installed or not, and adds every installed one, house books
    // included.
    if (preset == Preset::All) {
        selected = current;
        for (const QString& title : shelf.Titles)
            selected.Add(title);
        return selected;
    }
    for (const QString& title : shelf.Titles) {
        // on starts as the title's current state, which the clanbook presets keep or change.
        // Titles in current that are not installed are never visited, so they drop out unless they
        // are added again below.
        bool on = current.Contains(title);
        switch (preset) {
        case Preset::None:
            on = false;
            break;
        case Preset::Classic:
            on = title == CoreBook || title == PlayersGuide;
            break;
        case Preset::Vampire:
            on = shelf.Vampire.Contains(title);
            break;
        case Preset::AllClanbooks:
            on = on || IsClanbook(title, shelf);
            break;
        case Preset::NoClanbooks:
            on = on && !IsClanbook(title, shelf);
            break;
        case Preset::All:
            break;
        }
        if (on)
            selected.Add(title);
    }
    // The Vampire preset may name a book that is not installed.
    if (preset == Preset::Vampire) {
        for (const QString& title : shelf.Vampire)
            selected.Add(title);
    }
    // Kept titles come back whatever the preset, even after None.
    for (const QString& title : kept)
        selected.Add(title);
    return selected;
}

Lights LightsFor(const Shelf& shelf, const SortedStringList& selected)
{
    // Titles that are not installed are dropped first, so they can neither light nor darken a
    // caption.
    SortedStringList installed;
    for (const QString& title : selected) {
        if (shelf.Titles.Contains(title))
            installed.Add(title);
    }
    const int chosen = installed.Count();
    const bool every = std::all_of(shelf.Titles.begin(), shelf.Titles.end(),
                                   [&](const QString& t) { return installed.Contains(t); });
    bool anyClanbook = false;
    bool everyClanbook = true;
    for (const QString& title : shelf.Titles) {
        if (!title.contains(u"Clanbook: ") || shelf.HouseTitles.Contains(title))
            continue;
        const bool on = installed.Contains(title);
        anyClanbook = anyClanbook || on;
        everyClanbook = everyClanbook && on;
    }
    Lights lights;
    lights.None = chosen == 0 ? Light::Chosen : Light::Plain;
    lights.All = every ? Light::Chosen : Light::Plain;
    lights.Vampire = installed.List() == shelf.Vampire.List() ? Light::Chosen : Light::Plain;
    lights.Classic = chosen == 2 && installed.Contains(CoreBook) && installed.Contains(PlayersGuide)
                         ? Light::Chosen
                         : Light::Plain;
    // Spent means pressing the preset would change nothing. For No Clanbooks that is when no
    // shipped clanbook is on. For All Clanbooks it is when every one is on, which includes a shelf
    // with none.
    lights.NoClanbooks = anyClanbook ? Light::Plain : Light::Spent;
    lights.AllClanbooks = everyClanbook ? Light::Spent : Light::Plain;
    return lights;
}

} // namespace BookPresets

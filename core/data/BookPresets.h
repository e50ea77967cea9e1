#pragma once

#include "data/SortedStringList.h"

// The Sourcebooks page's presets as rules on titles: the selection each one
// makes, and which of them describe a selection. House books are left to the
// user: only "All" selects them.
namespace BookPresets {

enum class Preset
{
    None,
    Classic,
    Vampire,
    All,
    AllClanbooks,
    NoClanbooks
};

struct Shelf
{
    SortedStringList Titles;      // every installed book
    SortedStringList HouseTitles; // those of them the house books bring
    SortedStringList Vampire;     // the Vampire preset's books
};

// The selection the preset makes from current. Titles the character names that
// are not installed are kept when the user keeps them ticked (kept); "All"
// keeps whatever current holds.
SortedStringList Apply(Preset preset, const Shelf& shelf, const SortedStringList& current,
                       const QStringList& kept);

// How a preset's caption shows a selection: plain, chosen (the selection is
// the preset's), or spent (pressing it would change nothing).
enum class Light
{
    Plain,
    Chosen,
    Spent
};
struct Lights
{
    Light None = Light::Plain, Classic = Light::Plain, Vampire = Light::Plain, All = Light::Plain,
          AllClanbooks = Light::Plain, NoClanbooks = Light::Plain;
    bool operator==(const Lights&) const = default;
};

// The presets speak of the installed books: a title the character names that
// is not installed does not change what they show.
Lights LightsFor(const Shelf& shelf, const SortedStringList& selected);

} // namespace BookPresets

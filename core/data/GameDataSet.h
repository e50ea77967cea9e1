#pragma once

#include "data/PickLists.h"
#include "data/SortedStringList.h"

#include <QString>
#include <QStringList>

// The game data as the window reads it, for work done without a window: the
// shipped data merged with the user's house books, every book's title, and the
// books a new character starts with.
struct GameDataSet
{
    QStringList DataLines;
    SortedStringList BookTitles;
    SortedStringList DefaultBooks;

    // Throws GameData::GameDataError when the shipped file cannot be used; house
    // books that cannot be read are left out, as the window leaves them out.
    static GameDataSet Read(const QString& dataFile, const QString& houseBooksFolder);

    // The pick lists of a character with these books ticked, as its window has them.
    PickLists ListsFor(const SortedStringList& selectedBooks, bool elderRules) const;
};

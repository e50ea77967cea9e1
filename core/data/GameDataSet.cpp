/*
 * Reads the shipped game data file and collects its book lists, then merges in the house books of
 * a folder and adds their titles; ListsFor filters the merged lines into pick lists.
 */
#include "data/GameDataSet.h"

#include "data/GameData.h"
#include "data/HouseBooks.h"

GameDataSet GameDataSet::Read(const QString& dataFile, const QString& houseBooksFolder)
{
    GameDataSet set;
    set.DataLines = GameData::ReadGameData(dataFile);
    // Default books come from the shipped lines alone, before the merge.
    GameData::BookLists books = GameData::CollectBooks(set.DataLines);
    set.BookTitles = std::move(books.BookTitles);
    set.DefaultBooks = std::move(books.SelectedBooks);
    const HouseBooks::Reading reading = HouseBooks::ReadFolder(houseBooksFolder, set.DataLines);
    set.DataLines = HouseBooks::Merge(set.DataLines, reading.Books);
    for (const HouseBooks::Book& book : reading.Books) {
        for (const QString& title : book.Titles)
            set.BookTitles.Add(title);
    }
    return set;
}

PickLists GameDataSet::ListsFor(const SortedStringList& selectedBooks, bool elderRules) const
{
    PickLists lists;
    lists.ApplyBookFilter(DataLines, selectedBooks, elderRules);
    return lists;
}

// Any bytes as a house book. Besides not crashing, hanging or leaking: a file
// the checker accepts merges into data that is as sound as the shipped data,
// gives pick lists holding its clans, and reads back unchanged from the text
// it is written as.
#include "data/GameData.h"
#include "data/HouseBooks.h"
#include "data/PickLists.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const HouseBooks::Reading reading =
        HouseBooks::ReadFiles({{QStringLiteral("fuzz.txt"), bytes.toByteArray()}}, ShippedLines());
    Require(reading.Books.size() + reading.Skipped.size() == 1, "a file neither read nor skipped");
    if (!reading.Skipped.isEmpty()) {
        Require(!reading.Skipped[0].Why.What.isEmpty(), "a skipped file without a message");
        return 0;
    }
    const HouseBooks::Book& book = reading.Books[0];

    QStringList again;
    Require(!HouseBooks::SplitLines(HouseBooks::FileText(book.Lines), again), "own text unread");
    Require(again == book.Lines, "writing and reading the lines changed them");

    const QStringList merged = HouseBooks::Merge(ShippedLines(), reading.Books);
    Require(GameData::CheckGameData(merged, false).isEmpty(), "the merged data is unsound");

    SortedStringList all = GameData::CollectBooks(merged).BookTitles;
    PickLists lists;
    lists.ApplyBookFilter(merged, all, false);
    HouseBooks::Known known = HouseBooks::KnownFrom(merged);
    Require(known.Clans.Count() == lists.ClanNames().Count(), "a clan went missing");
    Require(lists.ClanDescription().size() == lists.ClanNames().Count(), "clan lines out of step");
    Require(lists.PathDescriptions().size() == lists.PathList().Count(), "path lines out of step");
    return 0;
}

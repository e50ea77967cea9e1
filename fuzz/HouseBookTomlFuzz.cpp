// Any bytes as a TOML house book, through the whole reading Quillex does: the
// TOML reader, the book check and the merge. Besides not crashing, hanging or
// leaking: a book that passes merges into data as sound as the shipped data,
// its title is listed, and its converted form reads back to the same lines.
#include "data/GameData.h"
#include "data/HouseBooks.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const HouseBooks::Reading reading =
        HouseBooks::ReadFiles({{QStringLiteral("fuzz.toml"), bytes.toByteArray()}}, ShippedLines());
    Require(reading.Books.size() + reading.Skipped.size() == 1, "one book, read or skipped");
    if (reading.Books.isEmpty())
        return 0;
    const HouseBooks::Book& book = reading.Books[0];
    Require(book.Titles.size() == 1, "a TOML book has one title");
    const QStringList merged = HouseBooks::Merge(ShippedLines(), reading.Books);
    Require(GameData::CheckGameData(merged, false).isEmpty(), "merged data unsound");
    Require(GameData::CollectBooks(merged).BookTitles.Contains(book.Titles[0]), "title lost");
    QString error;
    const QString toml = HouseBooks::ToToml(book.Lines, error);
    Require(error.isEmpty(), "a checked book converts");
    HouseBooks::Parsed back;
    Require(!HouseBooks::ParseToml(toml.toUtf8(), HouseBooks::KnownFrom(ShippedLines()), back),
            "the converted book reads");
    Require(back.Lines == book.Lines, "the converted book reads back the same");
    return 0;
}

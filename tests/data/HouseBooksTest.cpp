// House books: the checks and their messages, the merge after the shipped data,
// and the pick lists built from the merged data.

#include "data/HouseBooks.h"
#include "data/GameData.h"
#include "data/PickLists.h"
#include "support/TestData.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Reads the shipped data from the binary directory on the first call only; a function-local static
// keeps that one list, so every later call and every test reads the same lines. Being const, no
// test can change what the others compare against.
const QStringList& Shipped()
{
    static const QStringList lines = GameData::ReadGameData(TestData::BinPath(u"Quil1.dat"_qs));
    return lines;
}

// A house book: the given sections filled, the others empty.
QStringList Book(const std::map<int, QStringList>& sections)
{
    QStringList lines;
    // A section number missing from the map still gets its "---" line, so line numbers further
    // down stay fixed. Book({}) is just SectionCount closers; the fault cases put one added line
    // at 18, so they count on 17 sections.
    for (int s = 1; s <= GameData::SectionCount; ++s) {
        if (const auto it = sections.find(s); it != sections.end())
            lines += it->second;
        lines.append(u"---"_qs);
    }
    return lines;
}

// A marker is "*", four digits, then the book's title, here "House of Thorns"; entries that follow
// it in a section belong to that book.
const QString Marker = u"*9001House of Thorns"_qs;

// One book with an entry of every kind a house book may add.
QStringList FullBook()
{
    // The section numbers are what give each entry its kind. Section 1 holds a clan in six lines
    // (name, three disciplines, description, last line), 3 an archetype, 5 a talent, 7 a
    // knowledge, 11 a background, 12 disciplines followed by their powers, 13 a path in twelve
    // lines, 14 a merit and 15 a flaw with points in parentheses, 16 excluding pairs without a
    // marker, and 17 virtue name sets. Section 12 also gives the shipped Potence a new power.
    return Book({
        {1,
         {Marker, u"Thornborn"_qs, u"Animalism"_qs, u"Fortitude"_qs, u"Thornweaving"_qs,
          u"Garden keepers."_qs, u"Running water unsettles them."_qs}},
        {3, {Marker, u"Gardener"_qs}},
        {5, {Marker, u"Green Thumb"_qs}},
        {7, {Marker, u"Herbalism"_qs}},
        {11, {Marker, u"Hedge Maze"_qs}},
        {12,
         {Marker, u"Thornweaving"_qs, u"1: Bramble Sense"_qs, u"2: Grasping Briars"_qs,
          u"Potence"_qs, u"4: Splintering Blow"_qs}},
        {13,
         {Marker, u"Path of the Hearth"_qs, u"A road of hospitality."_qs, u"10: a"_qs, u"9: b"_qs,
          u"8: c"_qs, u"7: d"_qs, u"6: e"_qs, u"5: f"_qs, u"4: g"_qs, u"3: h"_qs, u"2: i"_qs,
          u"1: j"_qs}},
        {14, {Marker, u"Green Blood (2)"_qs}},
        {15, {Marker, u"Wilting Touch (1)"_qs}},
        {16, {u"Green Blood (2)"_qs, u"Wilting Touch (1)"_qs}},
        {17, {Marker, u"Garden (Conscience, Self-Control & Courage)"_qs}},
    });
}

// Builds Known fresh from the shipped data on every call, so the result depends on the shipped
// data and the given lines alone. The file name given here appears in the messages of any Problem
// returned; an empty optional means the lines passed.
std::optional<HouseBooks::Problem> CheckAgainstShipped(const QStringList& lines)
{
    HouseBooks::Known known = HouseBooks::KnownFrom(Shipped());
    return HouseBooks::Check(lines, known, u"the house book test.txt"_qs);
}

// The returned lists hold only what the merged data offers for the books whose titles are in
// selected. Passing every title turns every book on; passing only shipped titles hides the house
// entries.
PickLists ListsFor(const QStringList& merged, const SortedStringList& selected)
{
    PickLists lists;
    lists.ApplyBookFilter(merged, selected, false);
    return lists;
}

// Every book title found in the lines, ready to be passed as the selection that switches all of
// them on.
SortedStringList AllTitles(const QStringList& lines)
{
    return GameData::CollectBooks(lines).BookTitles;
}

} // namespace

// Checks the book first, then merges it after the shipped data, then builds lists with the book
// selected and without it.
TEST(HouseBooks, EveryKindOfEntryReachesItsListAndLeavesWithItsBook)
{
    const QStringList book = FullBook();
    // Google Test evaluates the streamed message only when the assertion fails, so the optional is
    // dereferenced only when it holds a problem.
    ASSERT_FALSE(CheckAgainstShipped(book)) << CheckAgainstShipped(book)->Text().toStdString();
    // Merge takes a list of books; this one names its file and lines and leaves the two trailing
    // members empty.
    const QStringList merged = HouseBooks::Merge(Shipped(), {{u"thorns.txt"_qs, book, {}, {}}});
    // CheckGameData gives an empty string when the merged lines are sound, so any text here is the
    // reason they are not.
    EXPECT_EQ(GameData::CheckGameData(merged), QString()) << "the merge keeps the data sound";

    const PickLists with = ListsFor(merged, AllTitles(merged));
    // The clan's index is then used in the parallel lists ClanDiscipline3 and ClanWeakness, which
    // line up with ClanNames entry by entry.
    const int clan = with.ClanNames().IndexOf(u"Thornborn"_qs);
    ASSERT_GE(clan, 0);
    EXPECT_EQ(with.ClanDiscipline3()[clan], u"Thornweaving"_qs);
    EXPECT_EQ(with.ClanWeakness()[clan], u"Running water unsettles them."_qs);
    EXPECT_TRUE(with.Archetypes().Contains(u"Gardener"_qs));
    EXPECT_TRUE(with.TalentList().Contains(u"Green Thumb"_qs));
    EXPECT_TRUE(with.KnowledgeList().Contains(u"Herbalism"_qs));
    EXPECT_TRUE(with.BackgroundList().Contains(u"Hedge Maze"_qs));
    // PowerListIndex maps a discipline name to the index that DisciplinePowers takes; a negative
    // value means the discipline has no power list.
    const int thorn = with.PowerListIndex(u"Thornweaving"_qs);
    ASSERT_GE(thorn, 0);
    // Only the two powers written under Thornweaving belong to it; "4: Splintering Blow" follows
    // "Potence" and so goes to that discipline.
    EXPECT_EQ(with.DisciplinePowers(thorn).List(),
              (QStringList{u"1: Bramble Sense"_qs, u"2: Grasping Briars"_qs}));
    // A house book can add a power to a shipped discipline: the power lands in Potence's own list.
    EXPECT_TRUE(with.DisciplinePowers(with.PowerListIndex(u"Potence"_qs))
                    .Contains(u"4: Splintering Blow"_qs));
    const int path = with.PathList().IndexOf(u"Path of the Hearth"_qs);
    ASSERT_GE(path, 0);
    // The path's ten extra lines come after its name and description, written "10: a" down to "1:
    // j"; index 9 is the tenth of them, so it holds "1: j".
    EXPECT_EQ(with.PathExtraLines(9)[path], u"1: j"_qs);
    EXPECT_TRUE(with.MeritList().Contains(u"Green Blood (2)"_qs));
    EXPECT_TRUE(with.FlawList().Contains(u"Wilting Touch (1)"_qs));
    // The book's one excluding pair is added after the shipped pairs: its first line (the merit)
    // ends ExclusionFirst and its second (the flaw) ends ExclusionSecond.
    EXPECT_EQ(with.ExclusionFirst().last(), u"Green Blood (2)"_qs);
    EXPECT_EQ(with.ExclusionSecond().last(), u"Wilting Touch (1)"_qs);
    EXPECT_TRUE(with.VirtueNameSets().contains(u"Garden (Conscience, Self-Control & Courage)"_qs));

    // Without the house book selected, none of its entries is offered, and the
    // shipped lists are exactly what they were without it.
    SortedStringList shippedOnly = AllTitles(Shipped());
    // The merged data, but only the shipped titles selected; compared with the shipped data alone,
    // this shows the filter takes out every house entry and leaves the shipped ones in their
    // order.
    const PickLists without = ListsFor(merged, shippedOnly);
    // The baseline: shipped data and shipped titles, with no house book at all.
    const PickLists before = ListsFor(Shipped(), shippedOnly);
    EXPECT_EQ(without.ClanNames().List(), before.ClanNames().List());
    EXPECT_EQ(without.DisciplineList().List(), before.DisciplineList().List());
    // Potence is compared on its own because the house book added a power to it; with the book
    // off, that power must be gone.
    EXPECT_EQ(without.DisciplinePowers(without.PowerListIndex(u"Potence"_qs)).List(),
              before.DisciplinePowers(before.PowerListIndex(u"Potence"_qs)).List());
    EXPECT_EQ(without.MeritList().List(), before.MeritList().List());
    EXPECT_EQ(without.VirtueNameSets(), before.VirtueNameSets());
}

// The generated skeleton and every text example in the source tree must pass the same check as a
// Storyteller's book.
TEST(HouseBooks, TheSkeletonAndTheExampleBookPass)
{
    QStringList skeleton;
    // SplitLines gives a Problem on failure and nothing on success, which is why success is
    // asserted as false.
    ASSERT_FALSE(
        HouseBooks::SplitLines(HouseBooks::Skeleton(u"My Chronicle"_qs).toUtf8(), skeleton));
    EXPECT_FALSE(CheckAgainstShipped(skeleton))
        << CheckAgainstShipped(skeleton)->Text().toStdString();
    // An entry under a marker in each of the 14 sections that take markers, and
    // an excluding pair.
    EXPECT_EQ(skeleton.count(u"*9001My Chronicle"_qs), 14);
    // Counted from the end, past the closing "---", one virtue set, its marker and the "---"
    // closing section 16, this index is the second line of the skeleton's excluding pair, so the
    // layout is assumed to end with one pair and one virtue set.
    EXPECT_EQ(skeleton[skeleton.size() - 5], u"Shaky Hands (1)"_qs);

    // Example books are read from the source tree, not the build; an empty folder fails the test
    // so that the loop cannot pass by checking nothing.
    const QDir examples(TestData::SourcePath(u"content/examples"_qs));
    const QStringList names = examples.entryList({u"*.txt"_qs}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QStringList lines;
        // An example that cannot be split stops the whole test, since checking its lines would
        // mean nothing.
        ASSERT_FALSE(HouseBooks::SplitLines(TestData::ReadFile(examples.filePath(name)), lines));
        const auto problem = CheckAgainstShipped(lines);
        EXPECT_FALSE(problem) << name.toStdString() << ": " << problem->Text().toStdString();
    }
}

// One file per kind of fault: the line it names and what the message says.
struct FaultCase
{
    // Used both as the printed case and as the test's name through the generator at the end of the
    // instantiation, so each must be unique and made of letters only.
    const char* Name;
    QStringList Lines;
    // The line the Problem must name, counted from 1 over the lines of the book as laid out by
    // Book().
    int Line;
    // Only part of the message: the Problem's What must contain it, so wording around it may
    // change.
    const char16_t* Says;
};

// Google Test prints a parameter with this instead of dumping its bytes, so a failing case shows
// its name.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HouseBookFaults : public ::testing::TestWithParam<FaultCase>
{
};

// Each case must fail with its own line and wording, and a failed check must leave Known as it
// was.
TEST_P(HouseBookFaults, AreFoundWithTheirLineAndASentenceForTheStoryteller)
{
    const FaultCase& c = GetParam();
    HouseBooks::Known known = HouseBooks::KnownFrom(Shipped());
    // TitleSources is counted before the check so that a failing file can be shown to register no
    // titles.
    const int titlesBefore = static_cast<int>(known.TitleSources.size());
    const auto problem = HouseBooks::Check(c.Lines, known, u"x.txt"_qs);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Line, c.Line) << problem->Text().toStdString();
    EXPECT_TRUE(problem->What.contains(QString::fromUtf16(c.Says)))
        << problem->Text().toStdString();
    // A file that fails must add no titles to Known, so a later book may use the same title.
    EXPECT_EQ(known.TitleSources.size(), titlesBefore) << "a skipped file adds nothing";
}

// Line numbers follow Book()'s layout: before section s come s−1 "---" lines. MeritWithoutPoints
// puts its marker at 14 and "Iron Will" at 15; ClanTwiceInTheFile has the marker at 1, the first
// clan at 2 to 7, the second "Lamia" at 8; PowerWithoutBlank has "Deimos" at 13 and the power at
// 14. MissingSections names its last line, 2; UnclosedSection names 3, where section 3 opens.
// LongTitle uses 101 characters against the limit of 100.
INSTANTIATE_TEST_SUITE_P(
    HouseBooks, HouseBookFaults,
    ::testing::Values(
        FaultCase{"MeritWithoutPoints", Book({{14, {Marker, u"Iron Will"_qs}}}), 15,
                  u"a merit needs its points in parentheses, like \"Iron Will (3)\""},
        FaultCase{"FlawWithoutPoints", Book({{15, {Marker, u"Nightmares 1"_qs}}}), 16,
                  u"a flaw needs its points in parentheses"},
        FaultCase{"EntryBeforeAnyMarker", Book({{5, {u"Green Thumb"_qs}}}), 5,
                  u"stands before any book marker"},
        FaultCase{"BadMarker", Book({{3, {u"*90House"_qs, u"Gardener"_qs}}}), 3,
                  u"four digits and the book's title"},
        FaultCase{"MarkerWithoutTitle", Book({{3, {u"*9001"_qs, u"Gardener"_qs}}}), 3, u"no title"},
        FaultCase{"MarkerWithoutEntry", Book({{3, {Marker}}}), 3, u"no entry under it"},
        FaultCase{"ShippedTitle", Book({{3, {u"*9001Vampire Players Guide"_qs, u"Gardener"_qs}}}),
                  3, u"already a book called \"Vampire Players Guide\" (in the shipped data)"},
        FaultCase{"ShippedClan",
                  Book({{1, {Marker, u"brujah"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs}}}),
                  2, u"already a clan called \"brujah\""},
        FaultCase{"ClanTwiceInTheFile",
                  Book({{1,
                         {Marker, u"Lamia"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs,
                          u"Lamia"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs}}}),
                  8, u"already a clan called \"Lamia\""},
        FaultCase{"ShippedPath",
                  Book({{13,
                         {Marker, u"Humanity"_qs, u"d"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs,
                          u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs, u"9"_qs, u"10"_qs}}}),
                  14, u"already a path called \"Humanity\""},
        FaultCase{"ClanCutShort", Book({{1, {Marker, u"Lamia"_qs, u"a"_qs, u"b"_qs}}}), 2,
                  u"a clan takes six lines"},
        FaultCase{"PathCutShort", Book({{13, {Marker, u"Path of Ash"_qs, u"d"_qs}}}), 14,
                  u"a path takes twelve lines"},
        FaultCase{"GenerationsNotEmpty", Book({{2, {u"16th"_qs}}}), 2,
                  u"the generations cannot be changed"},
        FaultCase{"BasicAbilitiesNotEmpty", Book({{4, {Marker, u"Alertness"_qs}}}), 4,
                  u"the basic abilities cannot be changed"},
        FaultCase{"PowerBeforeDiscipline", Book({{12, {Marker, u"2: Dread Gaze"_qs}}}), 13,
                  u"needs the name of its discipline"},
        FaultCase{"PowerWithoutBlank", Book({{12, {Marker, u"Deimos"_qs, u"2:Dread"_qs}}}), 14,
                  u"a power is its level, a colon, a blank and its name"},
        FaultCase{"PowerLevelTooHigh", Book({{12, {Marker, u"Deimos"_qs, u"11: Dread Gaze"_qs}}}),
                  14, u"from 1 to 10"},
        FaultCase{"SignedPower", Book({{12, {Marker, u"Deimos"_qs, u"-2: Dread"_qs}}}), 14,
                  u"a power is its level"},
        FaultCase{"NameEndingInADot", Book({{5, {Marker, u"Gardening."_qs}}}), 6,
                  u"may not end with a dot"},
        FaultCase{"MarkerInExcludingPairs",
                  Book({{16, {Marker, u"Iron Will (3)"_qs, u"Nightmares (1)"_qs}}}), 16,
                  u"takes no book marker"},
        FaultCase{"PairCutShort", Book({{16, {u"Huge Size (4)"_qs}}}), 16,
                  u"an excluding pair takes two lines"},
        FaultCase{"PairOfUnknownEntries", Book({{16, {u"Huge Size (4)"_qs, u"Tiny Feet (1)"_qs}}}),
                  17, u"\"Tiny Feet (1)\" is neither a merit nor a flaw"},
        FaultCase{"VirtueSetWithoutVirtues", Book({{17, {Marker, u"Garden (Conscience)"_qs}}}), 18,
                  u"three virtues"},
        FaultCase{"EmptyLine", Book({{3, {Marker, QString()}}}), 4, u"an empty line"},
        FaultCase{"Tab", Book({{3, {Marker, u"Garden\tKeeper"_qs}}}), 4, u"control character"},
        FaultCase{"CharacterOutsideTheCodePage", Book({{3, {Marker, u"Gärtner→"_qs}}}), 4,
                  u"cannot be saved in a character file"},
        FaultCase{"MissingSections", QStringList{u"---"_qs, u"---"_qs}, 2,
                  u"the file ends before section 3"},
        FaultCase{"UnclosedSection", QStringList{u"---"_qs, u"---"_qs, Marker, u"Gardener"_qs}, 3,
                  u"is not closed by a \"---\" line"},
        FaultCase{"TextAfterTheLastSection", Book({}) + QStringList{u"Extra"_qs}, 18,
                  u"text after the \"---\""},
        FaultCase{"LongTitle", Book({{3, {u"*9001"_qs + QString(101, u'T'), u"Gardener"_qs}}}), 3,
                  u"at most 100 characters"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Splitting accepts mixed line ends, drops the bytes ahead of "a" and the trailing empty lines,
// and leaves three lines; FileText writes them back so that splitting again gives the same three.
TEST(HouseBooks, FilesAreSplitIntoLinesAndWrittenBackUnchanged)
{
    QStringList lines;
    ASSERT_FALSE(HouseBooks::SplitLines("\xEF\xBB\xBF"
                                        "a\r\nb\n\xC3\xA9t\xC3\xA9\n\n\n",
                                        lines));
    EXPECT_EQ(lines, (QStringList{u"a"_qs, u"b"_qs, u"été"_qs}));
    QStringList again;
    ASSERT_FALSE(HouseBooks::SplitLines(HouseBooks::FileText(lines), again));
    EXPECT_EQ(again, lines);
    // The written form uses "\n" alone, ends with exactly one newline, and keeps "été" as UTF-8
    // bytes.
    EXPECT_EQ(HouseBooks::FileText(lines), QByteArray("a\nb\n\xC3\xA9t\xC3\xA9\n"));

    // The byte that is not UTF-8 is on the third line, and the message names that line.
    const auto notUtf8 = HouseBooks::SplitLines("---\n---\nGr\xFCn\n", lines);
    ASSERT_TRUE(notUtf8);
    EXPECT_EQ(notUtf8->Text(),
              u"line 3: the file is not UTF-8 text; save the book as UTF-8 in your editor"_qs);
    // lines still held three entries from the earlier call; a failed split leaves it empty, so a
    // caller never sees half a file.
    EXPECT_TRUE(lines.isEmpty());

    // One byte over MaxFileBytes is enough to be refused.
    const auto tooBig =
        HouseBooks::SplitLines(QByteArray(HouseBooks::MaxFileBytes + 1, 'a'), lines);
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->Line, 0);
}

// Titles clash regardless of case: "house of thorns" in b.txt meets "House of Thorns" in a.txt and
// is skipped, while c.txt, read after it, is still taken.
TEST(HouseBooks, ASecondBookWithTheSameTitleIsSkippedAndTheOthersRead)
{
    const QByteArray first = HouseBooks::FileText(FullBook());
    const QByteArray sameTitle =
        HouseBooks::FileText(Book({{3, {u"*9002house of thorns"_qs, u"Wanderer Two"_qs}}}));
    const QByteArray other =
        HouseBooks::FileText(Book({{3, {u"*9003Ashes"_qs, u"Ash Pilgrim"_qs}}}));
    // Files are read in the order given; the first to claim a title keeps it, so a.txt wins over
    // b.txt.
    const HouseBooks::Reading reading = HouseBooks::ReadFiles(
        {{u"a.txt"_qs, first}, {u"b.txt"_qs, sameTitle}, {u"c.txt"_qs, other}}, Shipped());
    ASSERT_EQ(reading.Books.size(), 2);
    EXPECT_EQ(reading.Books[0].Titles, QStringList{u"House of Thorns"_qs});
    EXPECT_EQ(reading.Books[1].FileName, u"c.txt"_qs);
    ASSERT_EQ(reading.Skipped.size(), 1);
    EXPECT_EQ(reading.Skipped[0].FileName, u"b.txt"_qs);
    // The message quotes the title as the skipped file wrote it and names the file that already
    // holds it.
    EXPECT_EQ(reading.Skipped[0].Why.Text(),
              u"line 3: there is already a book called \"house of thorns\" (in the house book "
              "a.txt); give yours a title of its own"_qs);

    // The summary names the folder and lists each skipped file with its message on a line of its
    // own; with nothing skipped it is an empty string.
    const QString message = HouseBooks::SkippedMessage(reading.Skipped, u"/home/x/books"_qs);
    EXPECT_TRUE(message.startsWith(u"One house book in /home/x/books was not read"_qs));
    EXPECT_TRUE(message.contains(u"\nb.txt, line 3: there is already a book"_qs));
    EXPECT_EQ(HouseBooks::SkippedMessage({}, u"/x"_qs), QString());
}

// The order of reading comes from the file names, not the order of writing, and a file with
// another extension is not read.
TEST(HouseBooks, AFolderIsReadInNameOrderAndOnlyItsTextFiles)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QStringList& lines) {
        TestData::WriteFile(dir.filePath(QString::fromLatin1(name)), HouseBooks::FileText(lines));
    };
    // "b" takes a clan that "a" brought: a is read first, so b is the one skipped.
    const QStringList clan = {u"Lamia"_qs,    u"Auspex"_qs, u"Fortitude"_qs,
                              u"Presence"_qs, u"d"_qs,      u"e"_qs};
    // b.txt is written before a.txt on purpose, so only name order can make a.txt the first read.
    write("b.txt", Book({{1, QStringList{u"*9002B"_qs} + clan}}));
    write("a.txt", Book({{1, QStringList{u"*9001A"_qs} + clan}}));
    // A sound book under a .md name must not be read; if it were, Books would hold two entries.
    write("c.md", Book({{3, {u"*9003Not A Book"_qs, u"Pilgrim"_qs}}}));
    const HouseBooks::Reading reading = HouseBooks::ReadFolder(dir.path(), Shipped());
    ASSERT_EQ(reading.Books.size(), 1);
    EXPECT_EQ(reading.Books[0].FileName, u"a.txt"_qs);
    ASSERT_EQ(reading.Skipped.size(), 1);
    EXPECT_EQ(reading.Skipped[0].FileName, u"b.txt"_qs);
    EXPECT_EQ(reading.Skipped[0].Why.Line, 2);

    // A folder that does not exist gives an empty reading, with nothing skipped and no message.
    const HouseBooks::Reading none = HouseBooks::ReadFolder(dir.filePath(u"missing"_qs), Shipped());
    EXPECT_TRUE(none.Books.isEmpty());
    EXPECT_TRUE(none.Skipped.isEmpty());
}

// The limits of the shipped data do not cut house content: more than 30
// disciplines all get their powers, and a list grows past 300 entries.
TEST(HouseBooks, ManyBooksKeepEveryDisciplineAndEveryEntry)
{
    // Twenty books of twenty disciplines and twenty merits each add 400 of both, beyond the
    // shipped counts.
    QList<HouseBooks::Book> books;
    for (int b = 0; b < 20; ++b) {
        // Both "%1" are filled with the same zero-padded number, so book 7 gets the marker
        // "*9007Book 007": four digits and a title of its own.
        const QString marker = QStringLiteral("*9%1Book %1").arg(b, 3, 10, QChar(u'0'));
        QStringList disciplines{marker};
        QStringList merits{marker};
        for (int i = 0; i < 20; ++i) {
            // Each discipline line is followed by its one power, so a power is never left before
            // its discipline.
            disciplines << QStringLiteral("Art %1-%2").arg(b).arg(i) << u"1: First"_qs;
            merits << QStringLiteral("Gift %1-%2 (1)").arg(b).arg(i);
        }
        books.append(
            {QStringLiteral("%1.txt").arg(b), Book({{12, disciplines}, {14, merits}}), {}, {}});
    }
    const QStringList merged = HouseBooks::Merge(Shipped(), books);
    const PickLists lists = ListsFor(merged, AllTitles(merged));
    const PickLists shipped = ListsFor(Shipped(), AllTitles(Shipped()));
    // Every one of the 400 house disciplines reaches the list, none dropped at any limit of the
    // shipped data.
    EXPECT_EQ(lists.DisciplineList().Count(), shipped.DisciplineList().Count() + 400);
    EXPECT_EQ(lists.MeritList().Count(), shipped.MeritList().Count() + 400);
    // Each house discipline, wherever it sits in the list, keeps exactly its own one power.
    for (int i = 0; i < lists.DisciplineList().Count(); ++i) {
        if (lists.DisciplineList()[i].startsWith(u"Art ")) {
            EXPECT_EQ(lists.DisciplinePowers(i).List(), QStringList{u"1: First"_qs})
                << lists.DisciplineList()[i].toStdString();
        }
    }
    // The last discipline of the last book still has a power list.
    EXPECT_GE(lists.PowerListIndex(u"Art 19-19"_qs), 0);
}

// ---- Mistakes a Storyteller makes, in both formats ----------------------------------

namespace {

// A text book: the sections as Book() lays them out, as file bytes.
QByteArray TxtBook(const std::map<int, QStringList>& sections)
{
    // Bytes exactly as a text book file would hold them, built from the same section layout.
    return HouseBooks::FileText(Book(sections));
}

// A second marker, "Nights of Ash", shared by the mistake cases.
const QString Nights = u"*9001Nights of Ash"_qs;

// What the reading of one book file gives.
struct Outcome
{
    // The first reason the file was skipped; empty when the book was read.
    std::optional<HouseBooks::Problem> Problem;
    // Default-constructed when the file was skipped, so a check on it is meaningful only when
    // Problem is empty.
    HouseBooks::Book Book;
};

// Reads one file from a folder of its own, as Quillex reads its books folder.
// Null bytes make the file a link to nowhere: a book that cannot be read.
Outcome ReadAlone(const QString& name, const QByteArray& bytes)
{
    // Each call gets its own temporary folder, removed when dir goes out of scope, so no other
    // file is read beside this one.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // A null byte array stands for an unreadable book: the path becomes a link to a name that is
    // never created, so the folder lists the file but opening it fails.
    if (bytes.isNull())
        QFile::link(dir.filePath(u"gone"_qs), path);
    else
        TestData::WriteFile(path, bytes);
    // Reading goes through the same folder path as real books, so the result shows what a
    // Storyteller would get.
    const HouseBooks::Reading reading = HouseBooks::ReadFolder(dir.path(), Shipped());
    Outcome outcome;
    if (!reading.Skipped.isEmpty())
        outcome.Problem = reading.Skipped[0].Why;
    if (!reading.Books.isEmpty())
        outcome.Book = reading.Books[0];
    return outcome;
}

// The pair section of a book that passed.
QStringList PairsOf(const HouseBooks::Book& book)
{
    // Walks the book's stored lines, counting sections by their "---" closers, and keeps only the
    // lines of section 16.
    QStringList pairs;
    // Sections start at 1; each "---" closes the current one and begins the next.
    int s = 1;
    for (const QString& line : book.Lines) {
        if (line == u"---"_qs)
            ++s;
        else if (s == 16)
            pairs.append(line);
    }
    return pairs;
}

using BookCheck = void (*)(const HouseBooks::Book&);

// A line number no Problem can carry, distinct from 0, which means the file as a whole.
constexpr int Passes = -1;

// One mistake in a .txt and a .toml book: the line the message names (0: the
// file as a whole), or Passes, and then Then looks at what the book gives.
struct MistakeCase
{
    // Used as the test name, so it must be unique and made of letters, digits and underscores; the
    // letter prefix groups related cases.
    const char* Name;
    // An empty but non-null value means this format cannot express the mistake; a null value means
    // an unreadable file.
    QByteArray Txt;
    // The line the message must name, 0 for the whole file, or Passes.
    int TxtLine;
    QByteArray Toml;
    int TomlLine;
    const char16_t* Says; // in the message of each format that fails
    // Run only on a format that passes, to check what the book gives after reading.
    BookCheck Then = nullptr;
};

void PrintTo(const MistakeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HouseBookMistakes : public ::testing::TestWithParam<MistakeCase>
{
};

// Each case is read once as book.txt and once as book.toml, each in a folder of its own; a format
// may fail with its line while the other passes.
TEST_P(HouseBookMistakes, AreCaughtOrForgivenAlikeInBothFormats)
{
    const MistakeCase& c = GetParam();
    // Pairs each file name with its bytes and its expected line, so the same loop serves both
    // formats.
    const std::pair<const char*, std::pair<QByteArray, int>> formats[] = {
        {"book.txt", {c.Txt, c.TxtLine}}, {"book.toml", {c.Toml, c.TomlLine}}};
    for (const auto& [name, file] : formats) {
        SCOPED_TRACE(name);
        // QByteArray("") is empty but not null, while QByteArray() is both; this tells
        // NotInThisFormat apart from the unreadable case, which must still be read.
        if (file.first.isEmpty() && !file.first.isNull())
            continue; // the mistake cannot be made in this format
        const Outcome outcome = ReadAlone(QString::fromLatin1(name), file.first);
        // A passing format must give no Problem, and its book goes to Then if the case has one.
        if (file.second == Passes) {
            ASSERT_FALSE(outcome.Problem) << outcome.Problem->Text().toStdString();
            if (c.Then)
                c.Then(outcome.Book);
            continue;
        }
        // From here on the format is meant to fail: a Problem must exist before its line and
        // wording are compared.
        ASSERT_TRUE(outcome.Problem) << "the book was accepted";
        EXPECT_EQ(outcome.Problem->Line, file.second) << outcome.Problem->Text().toStdString();
        EXPECT_TRUE(outcome.Problem->What.contains(QString::fromUtf16(c.Says)))
            << outcome.Problem->Text().toStdString();
    }
}

// Empty but not null, so the loop skips that format rather than reading an unreadable file.
const QByteArray NotInThisFormat = QByteArray("");

INSTANTIATE_TEST_SUITE_P(HouseBooks, HouseBookMistakes,
                         ::
                             testing::Values(MistakeCase{"a_ShippedMeritAmongTheFlaws",
                                                         TxtBook({{15,
                                                                   {Nights, u"Iron Will (3)"_qs}}}),
                                                         16,
                                                         "title = \"Nights of "
                                                         "Ash\"\n\n[[flaw]]\nname = \"Iron "
                                                         "Will\"\npoints = 3\n",
                                                         4,
                                                         u"already a merit called \"Iron Will\" "
                                                         u"(in the shipped data)"},
                                             MistakeCase{
                                                 "a_AMeritAndAFlawOfOneNameInTheBook",
                                                 TxtBook({{14, {Nights, u"Ember Blood (2)"_qs}},
                                                          {15, {Nights, u"Ember Blood (1)"_qs}}}),
                                                 18,
                                                 "title = \"Nights of Ash\"\n[[merit]]\nname = "
                                                 "\"Ember Blood\"\npoints = 2\n"
                                                 "[[flaw]]\nname = \"ember blood\"\npoints = 1\n",
                                                 6,
                                                 u"of this book); a house book can add new entries "
                                                 u"but not repeat"},
                                             MistakeCase{
                                                 "a_AShippedBackground",
                                                 TxtBook({{11, {Nights, u"allies"_qs}}}), 12,
                                                 "title = \"Nights of Ash\"\n[[background]]\nname "
                                                 "= \"Allies\"\n",
                                                 3, u"already a background called"},
                                             MistakeCase{
                                                 "b_ASectionNameMisspelt", NotInThisFormat, 0,
                                                 "title = \"Nights of Ash\"\n[[merits]]\nname = "
                                                 "\"Ember Blood\"\npoints = 2\n",
                                                 2, u"\"merits\" is not part of a house book"},
                                             MistakeCase{
                                                 "b_AKeyMisspelt", NotInThisFormat, 0,
                                                 "title = \"Nights of Ash\"\n[[merit]]\nname = "
                                                 "\"Ember Blood\"\npionts = 2\n",
                                                 4,
                                                 u"\"pionts\" is not a key of a [[merit]]; its "
                                                 u"keys are name, points and "
                                                 "description"},
                                             MistakeCase{
                                                 "c_APowerWhereADisciplineBelongs",
                                                 TxtBook({{12,
                                                           {Nights, u"Level 1: Scent of Cinders"_qs,
                                                            u"2: Ash Walk"_qs}}}),
                                                 13,
                                                 "title = \"Nights of Ash\"\n[[discipline]]\nname "
                                                 "= \"Level 1: Scent of "
                                                 "Cinders\"\npowers = [ { level = 2, name = \"Ash "
                                                 "Walk\" } ]\n",
                                                 3, u"looks like a power"},
                                             MistakeCase{
                                                 "d_AClanDisciplineMisspelt",
                                                 TxtBook({{1,
                                                           {Nights, u"Cinderborn"_qs, u"Auspex"_qs,
                                                            u"Obfusicate"_qs, u"Presence"_qs,
                                                            u"d"_qs, u"w"_qs}}}),
                                                 4,
                                                 "title = \"Nights of Ash\"\n[[clan]]\nname = "
                                                 "\"Cinderborn\"\n"
                                                 "disciplines = [\"Auspex\",\n  \"Obfusicate\", "
                                                 "\"Presence\"]\n"
                                                 "description = \"d\"\nweakness = \"w\"\n",
                                                 5, u"\"Obfusicate\", which is neither shipped"},
                                             MistakeCase{
                                                 "d_AClanDisciplineTwice",
                                                 TxtBook({{1,
                                                           {Nights, u"Cinderborn"_qs, u"Auspex"_qs,
                                                            u"Presence"_qs, u"Presence"_qs, u"d"_qs,
                                                            u"w"_qs}}}),
                                                 5,
                                                 "title = \"Nights of Ash\"\n[[clan]]\nname = "
                                                 "\"Cinderborn\"\n"
                                                 "disciplines = [\"Auspex\", \"Presence\",\n "
                                                 "\"Presence\"]\n"
                                                 "description = \"d\"\nweakness = \"w\"\n",
                                                 5, u"has the discipline \"Presence\" twice"},
                                             MistakeCase{
                                                 "d_AClanDisciplineInAnotherCase",
                                                 TxtBook({{1,
                                                           {Nights, u"Cinderborn"_qs, u"Auspex"_qs,
                                                            u"obfuscate"_qs, u"Presence"_qs,
                                                            u"d"_qs, u"w"_qs}}}),
                                                 4,
                                                 "title = \"Nights of Ash\"\n[[clan]]\nname = "
                                                 "\"Cinderborn\"\n"
                                                 "disciplines = [\"Auspex\", \"obfuscate\", "
                                                 "\"Presence\"]\n"
                                                 "description = \"d\"\nweakness = \"w\"\n",
                                                 4, u"is listed as \"Obfuscate\""},
                                             MistakeCase{
                                                 "d_AClanDisciplineOfTheBookItself",
                                                 TxtBook({{1,
                                                           {Nights, u"Cinderborn"_qs, u"Auspex"_qs,
                                                            u"Ashcraft"_qs, u"Presence"_qs, u"d"_qs,
                                                            u"w"_qs}},
                                                          {12,
                                                           {Nights, u"Ashcraft"_qs,
                                                            u"1: Ember Eyes"_qs}}}),
                                                 Passes,
                                                 "title = \"Nights of Ash\"\n[[clan]]\nname = "
                                                 "\"Cinderborn\"\n"
                                                 "disciplines = [\"Auspex\", \"Ashcraft\", "
                                                 "\"Presence\"]\n"
                                                 "description = \"d\"\nweakness = "
                                                 "\"w\"\n[[discipline]]\nname = "
                                                 "\"Ashcraft\"\npowers = [ { level = 1, name = "
                                                 "\"Ember Eyes\" } ]\n",
                                                 Passes, u""},
                                             MistakeCase{
                                                 "e_APairWrittenFlawFirst",
                                                 TxtBook({{16,
                                                           {u"Nightmares (1)"_qs,
                                                            u"Iron Will (3)"_qs}}}),
                                                 16,
                                                 "title = \"Nights of Ash\"\n[[exclusion]]\nnames "
                                                 "= [\"Nightmares\", \"Iron "
                                                 "Will\"]\n[[background]]\nname = \"Ash Tithe\"\n",
                                                 Passes, u"names its merit first",
                                                 [](const HouseBooks::Book& book) {
                                                     EXPECT_EQ(PairsOf(book),
                                                               (QStringList{u"Iron Will (3)"_qs,
                                                                            u"Nightmares (1)"_qs}));
                                                 }},
                                             MistakeCase{
                                                 "e_APairInAnotherCase",
                                                 TxtBook({{16,
                                                           {u"Iron will (3)"_qs,
                                                            u"Nightmares (1)"_qs}}}),
                                                 16,
                                                 "title = \"Nights of Ash\"\n[[exclusion]]\nnames "
                                                 "= [\"iron WILL\", "
                                                 "\"Nightmares (1)\"]\n[[background]]\nname = "
                                                 "\"Ash Tithe\"\n",
                                                 Passes, u"is listed as \"Iron Will (3)\"",
                                                 [](const HouseBooks::Book& book) {
                                                     // The TOML names "iron WILL" and "Nightmares (1)"
                                                     // are stored with the shipped spelling and points,
                                                     // as the text form's message asks for.
                                                     EXPECT_EQ(PairsOf(book),
                                                               (QStringList{u"Iron Will (3)"_qs,
                                                                            u"Nightmares (1)"_qs}));
                                                 }},
                                             MistakeCase{"e_APairOfTwoMerits",
                                                         TxtBook({{16,
                                                                   {u"Iron Will (3)"_qs,
                                                                    u"Huge Size (4)"_qs}}}),
                                                         16,
                                                         "title = \"Nights of "
                                                         "Ash\"\n[[exclusion]]\nnames = [\"Iron "
                                                         "Will\", \"Huge "
                                                         "Size\"]\n",
                                                         3, u"one merit and one flaw"},
                                             MistakeCase{"e_APairOfAnUnknownName",
                                                         TxtBook({{16,
                                                                   {u"Iron Will (3)"_qs,
                                                                    u"Tiny Feet (1)"_qs}}}),
                                                         17,
                                                         "title = \"Nights of "
                                                         "Ash\"\n[[exclusion]]\nnames = [\"Iron "
                                                         "Will\",\n"
                                                         "  \"Tiny Feet\"]\n",
                                                         4, u"\"Tiny Feet"},
                                             MistakeCase{"f_TrailingBlanksAndANonBreakingSpace",
                                                         TxtBook({{14,
                                                                   {Nights + u"  "_qs,
                                                                    u"Ember Blood (2) "_qs}},
                                                                  {15,
                                                                   {Nights,
                                                                    u"Ash Lung (1)\u00A0"_qs}}}),
                                                         Passes,
                                                         "title = \"Nights of "
                                                         "Ash\"\n[[merit]]\nname = \"Ember Blood "
                                                         "\"  \npoints "
                                                         "= 2\n[[flaw]]\nname = \"Ash "
                                                         "Lung\u00A0\"\npoints = 1\n",
                                                         Passes, u"",
                                                         [](const HouseBooks::Book& book) {
                                                             // Blanks after a name, and a no-break space, are
                                                             // dropped in both formats: the stored lines hold the
                                                             // bare names with their points.
                                                             EXPECT_TRUE(book.Lines.contains(
                                                                 u"Ember Blood (2)"_qs));
                                                             EXPECT_TRUE(book.Lines.contains(
                                                                 u"Ash Lung (1)"_qs));
                                                         }},
                                             MistakeCase{"f_OldMacLineEnds",
                                                         TxtBook({{14,
                                                                   {Nights,
                                                                    u"Ember Blood (2)"_qs}}})
                                                             .replace('\n', '\r'),
                                                         Passes, "title = \"Nights of Ash\"\r[[merit]]\rname = \"Ember Blood\"\rpoints = 2\r",
                                                         Passes, u"",
                                                         [](const HouseBooks::Book& book) {
                                                             // A lone carriage return ends a line as "\n" does,
                                                             // in text and TOML books alike.
                                                             EXPECT_TRUE(book.Lines.contains(
                                                                 u"Ember Blood (2)"_qs));
                                                         }},
                                             MistakeCase{"g_ABookThatCannotBeRead", QByteArray(), 0,
                                                         QByteArray(), 0,
                                                         u"the file cannot be read"},
                                             MistakeCase{"h_ATitleWithBlanksAround",
                                                         TxtBook({{3,
                                                                   {u"*9001 Nights of Ash"_qs,
                                                                    u"Ash Pilgrim"_qs}}}),
                                                         Passes,
                                                         "title = \" Nights of Ash  "
                                                         "\"\n[[nature]]\nname = \"Ash Pilgrim\"\n",
                                                         Passes, u"",
                                                         [](const HouseBooks::Book& book) {
                                                             // Blanks around the title are not part of it, in
                                                             // either format.
                                                             EXPECT_EQ(
                                                                 book.Titles,
                                                                 QStringList{u"Nights of Ash"_qs});
                                                             // The marker's number is not fixed here: the stored
                                                             // marker may carry 9001 or 9000, but the trimmed
                                                             // title always follows it.
                                                             EXPECT_TRUE(
                                                                 book.Lines.contains(
                                                                     u"*9001Nights of Ash"_qs) ||
                                                                 book.Lines.contains(
                                                                     u"*9000Nights of Ash"_qs));
                                                         }}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(HouseBooksToml, SyntaxErrorsKeepTheLibrarysWordsWithOurLineAndColumn)
{
    HouseBooks::Parsed parsed;
    const auto problem = HouseBooks::ParseToml(
        "title = \"Nights of Ash\"\n[[merit]]\nname \"Ember Blood\"\npoints = 2\n",
        HouseBooks::KnownFrom(Shipped()), parsed);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Line, 3);
    EXPECT_GT(problem->Column, 0);
    EXPECT_TRUE(problem->Text().startsWith(
        QStringLiteral("line 3, column %1: this is not TOML as a house book is written: ")
            .arg(problem->Column)))
        << problem->Text().toStdString();
    // More than 50 characters in What shows the library's explanation follows the prefix.
    EXPECT_GT(problem->What.size(), 50) << "the library's own explanation follows";
}

// The skeleton, the example TOML book and a text book converted to TOML all
// pass; the converted book reads back to the very lines of the text book.
TEST(HouseBooksToml, SkeletonExampleAndConvertedBooksPass)
{
    // The shipped Known stays untouched; known is a copy that each reading may add to.
    const HouseBooks::Known shipped = HouseBooks::KnownFrom(Shipped());
    HouseBooks::Known known = shipped;
    HouseBooks::Parsed skeleton;
    // ReadBook reads a TOML book into Parsed, whose Descriptions are keyed by the entry's line as
    // it stands in the text layout.
    const auto problem = HouseBooks::ReadBook(
        u"new.toml"_qs, HouseBooks::TomlSkeleton(u"My Chronicle"_qs).toUtf8(), known, skeleton);
    ASSERT_FALSE(problem) << problem->Text().toStdString();
    // A merit's description is found under its name with points, "Steady Hands (1)", not under the
    // bare name.
    EXPECT_EQ(skeleton.Descriptions.value(u"Steady Hands (1)"_qs),
              u"Fine work never trembles, even under fire."_qs);
    // A power's description is keyed by its level and name, as in "1: Dread Gaze".
    EXPECT_TRUE(skeleton.Descriptions.contains(u"1: Dread Gaze"_qs));
    // Natures, backgrounds and disciplines may say what they are as well.
    for (const QString& entry : {u"Wayfarer"_qs, u"Library"_qs, u"Deimos"_qs})
        EXPECT_FALSE(skeleton.Descriptions.value(entry).isEmpty()) << entry.toStdString();
    EXPECT_TRUE(skeleton.Lines.contains(u"10: Turning a guest away"_qs));

    const QDir examples(TestData::SourcePath(u"content/examples"_qs));
    const QStringList tomls = examples.entryList({u"*.toml"_qs}, QDir::Files);
    ASSERT_FALSE(tomls.isEmpty());
    for (const QString& name : tomls) {
        // known is reset from the shipped data before each example, so every example is read
        // against the shipped data alone.
        known = shipped;
        HouseBooks::Parsed parsed;
        const auto p =
            HouseBooks::ReadBook(name, TestData::ReadFile(examples.filePath(name)), known, parsed);
        EXPECT_FALSE(p) << name.toStdString() << ": " << p->Text().toStdString();
    }

    // Round trip: a passing text book is turned into TOML and parsed back, and the lines must come
    // out exactly as they went in. The second book uses another marker number and a power name
    // with quotes, which the TOML must escape.
    for (const QStringList& lines :
         {FullBook(),
          Book({{12, {u"*2999Old Rites"_qs, u"Potence"_qs, u"6: Crushing \"Grip\""_qs}},
                {17, {u"*2999Old Rites"_qs, u"Hunt (Conviction, Instinct & Courage)"_qs}}})}) {
        ASSERT_FALSE(CheckAgainstShipped(lines));
        QString error;
        const QString toml = HouseBooks::ToToml(lines, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        HouseBooks::Parsed back;
        // Parsed against the shipped data directly, so nothing from an earlier book can clash with
        // this one.
        const auto p = HouseBooks::ParseToml(toml.toUtf8(), shipped, back);
        ASSERT_FALSE(p) << p->Text().toStdString() << "\n" << toml.toStdString();
        EXPECT_EQ(back.Lines, lines) << toml.toStdString();
    }
    QString error;
    // Two markers mean two books in one file, which one TOML book cannot hold: ToToml gives an
    // empty string and puts the reason in error.
    EXPECT_TRUE(HouseBooks::ToToml(Book({{3, {u"*9001A"_qs, u"Ash Pilgrim"_qs}},
                                         {5, {u"*9002B"_qs, u"Ash Craft"_qs}}}),
                                   error)
                    .isEmpty());
    EXPECT_TRUE(error.contains(u"split the file first"_qs));
}

// Letters beyond ASCII belong in strings and comments only; elsewhere the book
// is refused at the letter, before the library sees it (on some such text the
// library's own tables fail).
TEST(HouseBooksToml, ALetterBeyondAsciiOutsideQuotesIsRefusedWhereItStands)
{
    // Each case gives a book, the line it must fail on (0 if it passes), and the column the stray
    // letter is named at, or 0 if the column is not checked.
    struct Case
    {
        const char* What;
        QByteArray Book;
        int Line;   // 0: the book passes
        int Column; // where the stray letter is named, or 0
    };
    const Case cases[] = {
        {"a table name after a byte-order mark", "\xEF\xBB\xBF[\xEF\xBB\xB6[", 1, 0},
        {"a bare key", "title = \"Glass\"\n\xC3\xA9t\xC3\xA9 = 1\n", 2, 1},
        {"after a value", "title = \"Glass\" \xC3\xA9\n", 1, 0},
        {"in strings of every kind and in comments",
         "# caf\xC3\xA9\ntitle = \"Caf\xC3\xA9 \\\" \xC3\xA9\"\n"
         "[[merit]]\nname = 'Caf\xC3\xA9 (1)'\npoints = 1\n"
         "description = \"\"\"\n\xC3\xA9t\xC3\xA9 \"\" \xC3\xA9\n\"\"\"\n"
         "[[flaw]]\nname = '''\xC3\xA9l\xC3\xA9gie (1)'''\npoints = 1\n",
         0, 0},
    };
    // What the library's checks failed on (found by fuzzing): a quote after a
    // value opens no string, so the letters after it are no string's.
    HouseBooks::Parsed garbled;
    const auto refused = HouseBooks::ParseToml(QByteArray("title = 0\"\b::::\xC6\x96\x8B\x96"
                                                          "e\xE0\xC1 0\"\n"),
                                               HouseBooks::KnownFrom(Shipped()), garbled);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Line, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        HouseBooks::Parsed parsed;
        const auto problem =
            HouseBooks::ParseToml(c.Book, HouseBooks::KnownFrom(Shipped()), parsed);
        // A problem is expected exactly when the case names a line; a passing case printing a
        // problem shows its text.
        EXPECT_EQ(problem.has_value(), c.Line > 0)
            << (problem ? problem->Text().toStdString() : "");
        if (problem && c.Line > 0) {
            EXPECT_EQ(problem->Line, c.Line);
            // A shape that is TOML with the letter where a plain one could stand
            // is refused at that letter by name.
            if (c.Column > 0) {
                // Only a bare key made of such letters is named at its own column, with the
                // wording about quotes and comments.
                EXPECT_EQ(problem->Column, c.Column);
                EXPECT_TRUE(problem->What.contains(u"outside quotes and comments"_qs));
            }
        }
    }
}

// ---- Messages in our words, every mistake at once, and quildata --------------------

namespace {

// Every message a book gets when it is read alone, first one first.
QStringList MessagesOf(const QString& name, const QByteArray& bytes)
{
    // Writes the file alone into a new folder and reads that folder as the program reads its books
    // folder.
    QTemporaryDir dir;
    TestData::WriteFile(dir.filePath(name), bytes);
    const HouseBooks::Reading reading = HouseBooks::ReadFolder(dir.path(), Shipped());
    QStringList messages;
    // For each skipped file, the first problem comes before the further ones, so the list keeps
    // the order the reading found them in.
    for (const HouseBooks::Skipped& skipped : reading.Skipped)
        for (const HouseBooks::Problem& p : QList{skipped.Why} + skipped.Further)
            messages << p.Text();
    return messages;
}

} // namespace

// A book with a mistake gets one message in plain words that names the line
// (and column) where the Storyteller finds it, whatever the library said, and
// shows the names it quotes as they stand in the book: quotes and control
// characters escaped, never raw.
TEST(HouseBookMessages, SayWhatIsWrongInPlainWordsWithTheLine)
{
    // Says is the whole first message, compared exactly; NotSays holds words of the library's own
    // that must not show in any message, or is null.
    struct Case
    {
        const char* What;
        const char* File;
        QByteArray Bytes;
        const char16_t* Says;    // the whole first message
        const char16_t* NotSays; // words that must not appear
    } cases[] = {
        {"a text without its closing quote", "a.toml",
         "title = \"Nights of Ash\"\n[[merit]]\nname = \"Ember Blood\npoints = 2\n",
         u"line 3, column 8: the text that starts here has no closing quote", u"control"},
        {"a literal text without its closing quote", "a.toml",
         "title = 'Nights of Ash\n[[merit]]\nname = \"Ember Blood\"\npoints = 2\n",
         u"line 1, column 9: the text that starts here has no closing quote", u"control"},
        {"triple quotes never closed", "a.toml",
         "title = \"Nights\"\n[[merit]]\nname = \"Ember (1)\"\npoints = 1\n"
         "description = \"\"\"\nHot blood.\n",
         u"line 5, column 15: the text that starts here has no closing quote", u"end-of-file"},
        {"a Latin-1 TOML book", "a.toml", "title = \"Nights\"\n[[talent]]\nname = \"Gr\xFCn\"\n",
         u"line 3: the file is not UTF-8 text; save the book as UTF-8 in your editor",
         u"invalid utf-8 sequence"},
        {"a Latin-1 text book", "a.txt", "---\n---\n*9001Nights\nGr\xFCn\n---\n",
         u"line 4: the file is not UTF-8 text; save the book as UTF-8 in your editor", nullptr},
        {"an empty merit name", "a.toml",
         "title = \"Nights\"\n[[merit]]\nname = \"\"\npoints = 2\n",
         u"line 3: the name of a [[merit]] is empty; write it between the quotes, like name = "
         u"\"Iron Will\"",
         u"parentheses"},
        {"a name that starts with quotes", "a.txt",
         HouseBooks::FileText(Book({{5, {u"\"\"Old Lore"_qs}}})),
         u"line 5: \"\\\"\\\"Old Lore\" stands before any book marker; put your book's marker "
         u"above it, like \"*9001My Chronicle\"",
         u"\"\"\""},
        {"a tab in a name", "a.toml",
         "title = \"Nights\"\n[[talent]]\nname = \"Garden\\tKeeper\"\n",
         u"line 3: \"Garden\\tKeeper\" holds a control character (a tab, for instance); use "
         u"blanks instead",
         u"\t"},
        {"a NUL in a name", "a.toml", "title = \"Nights\"\n[[talent]]\nname = \"Gar\\u0000den\"\n",
         u"line 3: \"Gar\\u0000den\" holds a control character (a tab, for instance); use "
         u"blanks instead",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const QStringList messages = MessagesOf(QString::fromLatin1(c.File), c.Bytes);
        ASSERT_FALSE(messages.isEmpty()) << "the book was accepted";
        // The first message must match to the last character, line and column included.
        EXPECT_EQ(messages.front(), QString::fromUtf16(c.Says));
        for (const QString& m : messages) {
            // Compared regardless of case, so the library's wording cannot slip through in another
            // case.
            if (c.NotSays) {
                EXPECT_FALSE(m.contains(QString::fromUtf16(c.NotSays), Qt::CaseInsensitive))
                    << m.toStdString();
            }
            // No character below a blank may be printed raw; a tab or NUL in a name must reach the
            // message escaped.
            EXPECT_FALSE(std::any_of(m.cbegin(), m.cend(), [](QChar ch) { return ch < u' '; }))
                << "a control character printed raw: " << m.toStdString();
        }
    }
    EXPECT_EQ(HouseBooks::Quotable(u"a\"b\\c\td\x01"), u"a\\\"b\\\\c\\td\\u0001"_qs);
}

// One reading finds every mistake of a book, each with its own line, in the
// order of the lines; the mistakes do not hide each other.
TEST(HouseBookMessages, EveryMistakeOfABookIsFoundInOneReading)
{
    // Lines lists, in order, every line one reading of the book must name.
    struct Case
    {
        const char* What;
        const char* File;
        QByteArray Bytes;
        QList<int> Lines;
    } cases[] = {
        {"a text book",
         "a.txt",
         HouseBooks::FileText(Book({
             {1, {Marker, u"Lamia"_qs, u"a"_qs}},                               // line 2
             {5, {Marker, u"Gardening."_qs, u"Hedge Lore"_qs, u"Pruning."_qs}}, // lines 9, 11
             {14, {Marker, u"Iron Will"_qs, u"Green Blood (2)"_qs}},            // line 22
             {16, {u"Green Blood (2)"_qs, u"Nothing Such (1)"_qs}},             // line 27
         })),
         {2, 9, 11, 22, 27}},
        {"a TOML book",
         "a.toml",
         "title = \"Nights\"\n"
         "[[merit]]\nname = \"Ember Blood\"\n"                   // no points: line 2
         "[[flaw]]\nname = \"Cold\"\npoints = 12\n"              // out of range: line 6
         "[[talent]]\nname = \"Pruning\"\ncolour = \"green\"\n", // unknown key: line 9
         {2, 6, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QTemporaryDir dir;
        TestData::WriteFile(dir.filePath(QString::fromLatin1(c.File)), c.Bytes);
        // One reading of the folder must give all the problems at once, not only the first.
        const HouseBooks::Reading reading = HouseBooks::ReadFolder(dir.path(), Shipped());
        // The book is skipped once, however many mistakes it holds; the others come in Further.
        ASSERT_EQ(reading.Skipped.size(), 1);
        QList<int> lines;
        QStringList texts;
        for (const HouseBooks::Problem& p :
             QList{reading.Skipped[0].Why} + reading.Skipped[0].Further) {
            lines << p.Line;
            texts << p.Text();
        }
        EXPECT_EQ(lines, c.Lines) << texts.join(u'\n').toStdString();
    }

    // A book that passes has nothing further to say.
    EXPECT_TRUE(MessagesOf(u"a.txt"_qs, HouseBooks::FileText(FullBook())).isEmpty());
}

// Titles are found even in a book that fails, and whether it is TOML is decided from its bytes
// alone.
TEST(HouseBookMessages, TitlesAndTheFormatAreToldFromAFlawedBook)
{
    struct Case
    {
        const char* File;
        QByteArray Bytes;
        QStringList Titles;
        bool Toml;
    } cases[] = {
        {"a.toml",
         "# mine\n\ntitle = \"Nights of Ash\"\n[[merit]]\nname = \"Broken\n",
         {u"Nights of Ash"_qs},
         true},
        {"a.toml", "[[merit]]\nname = \"x\"\n", {}, true},
        {"a.txt",
         HouseBooks::FileText(Book({{3, {Marker, u"Gardening."_qs}}})),
         {u"House of Thorns"_qs},
         false},
        {"a.txt", "---\n---\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes.toStdString());
        // The TOML title is found although a later text is left open, and a text book's title is
        // its marker without "*" and the digits; a book with no title gives an empty list.
        EXPECT_EQ(HouseBooks::TitlesOf(QString::fromLatin1(c.File), c.Bytes), c.Titles);
        // LooksLikeToml takes only the bytes, so the answer comes from the content, not from the
        // file's extension.
        EXPECT_EQ(HouseBooks::LooksLikeToml(c.Bytes), c.Toml);
    }
}

// quildata run as a Storyteller runs it: a working copy of an installed book
// is checked as its replacement, every mistake is listed, and convert tells a
// TOML book from a text one.
TEST(HouseBookMessages, QuildataChecksACopyAsTheInstalledBooksReplacement)
{
    // books holds the installed book; work holds the Storyteller's copies, outside that folder.
    QTemporaryDir books;
    QTemporaryDir work;
    const QByteArray installed = HouseBooks::FileText(FullBook());
    TestData::WriteFile(books.filePath(u"thorns.txt"_qs), installed);
    // Starts the command-line tool from the binary directory, waits for it to end, and returns its
    // exit code with its standard output and error joined.
    const auto run = [&](const QStringList& args) {
        QProcess tool;
        tool.start(TestData::BinPath(u"quildata"_qs), args);
        EXPECT_TRUE(tool.waitForFinished());
        return std::pair{tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput() +
                                                            tool.readAllStandardError())};
    };

    const QString copy = work.filePath(u"thorns.txt"_qs);
    TestData::WriteFile(copy, installed);
    // The copy has the installed book's name and content; checked as its replacement, it must pass
    // without clashing with the book it stands for.
    const auto [same, sameSays] = run({u"check"_qs, u"--books"_qs, books.path(), copy});
    EXPECT_EQ(same, 0) << sameSays.toStdString();
    EXPECT_FALSE(sameSays.contains(u"already a book called"_qs)) << sameSays.toStdString();

    // The copy as TOML, with two mistakes: both are listed.
    const QString toml =
        u"title = \"House of Thorns\"\n[[merit]]\nname = \"Iron Will\"\npoints = 3\n"
        u"[[talent]]\nname = \"Pruning.\"\n"_qs;
    const QString tomlCopy = work.filePath(u"thorns.toml"_qs);
    TestData::WriteFile(tomlCopy, toml.toUtf8());
    const auto [flawed, flawedSays] = run({u"check"_qs, u"--books"_qs, books.path(), tomlCopy});
    // Exit code 1 when the checked book has mistakes.
    EXPECT_EQ(flawed, 1);
    EXPECT_TRUE(flawedSays.contains(u"thorns.toml, line 3: there is already a merit called"_qs))
        << flawedSays.toStdString();
    EXPECT_TRUE(flawedSays.contains(u"thorns.toml, line 6: a name may not end with a dot"_qs))
        << flawedSays.toStdString();
    EXPECT_FALSE(flawedSays.contains(u"already a book called"_qs)) << flawedSays.toStdString();

    // convert on a TOML book must refuse with a non-zero exit and say the book is TOML already.
    const auto [converted, convertSays] = run({u"convert"_qs, tomlCopy});
    EXPECT_NE(converted, 0);
    EXPECT_TRUE(convertSays.contains(u"thorns.toml is a TOML book already"_qs))
        << convertSays.toStdString();
}

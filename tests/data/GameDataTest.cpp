/*
 * Tests the game data reader: descrambling bytes into lines, collecting book titles from marker
 * lines, reading leading integers, validating a line list and reading the shipped file. Each
 * damage case breaks a copy of the small data set in one way and expects CheckGameData to return a
 * message containing a given word; an empty message means the data passed. The last test runs the
 * quildata tool to unscramble and check the shipped file against its source text.
 */
#include "data/GameData.h"
#include "support/TestData.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace GameData;

namespace {

// Gives the bytes that Descramble turns back into the given text, so tests can write their input
// readably.
QByteArray Plain(const QByteArray& text)
{
    return Scramble(text); // the XOR is its own inverse
}

} // namespace

TEST(Descramble, KeyRestartsOnlyAtTheStartOfTheFile)
{
    // 150 'a's with one CR at position 100: the key must run on across the line
    // end and wrap at byte 72, whatever the lines do.
    QByteArray text(150, 'a');
    text[100] = '\r';
    const QByteArray scrambled = Scramble(text);
    // The input bytes are all equal, so equal output bytes show equal key bytes.
    EXPECT_EQ(scrambled[0], scrambled[72]) << "byte 72 uses key byte 0 again";
    EXPECT_EQ(scrambled[71], scrambled[143]);
    EXPECT_NE(scrambled[0], scrambled[71]) << "key bytes 0 and 71 differ";

    const QStringList lines = Descramble(scrambled);
    ASSERT_EQ(lines.size(), 1) << "the 49 bytes after the last CR are no line";
    EXPECT_EQ(lines[0], QString(100, u'a'));
}

TEST(Descramble, SplitsAtCarriageReturnOnly)
{
    // A lone LF stays at the start of the next line, two CRs in a row give an empty line, and the
    // text after the last CR is dropped.
    const QStringList lines = Descramble(Plain("one\r\ntwo\r\rthree\rtail"));
    EXPECT_EQ(lines, (QStringList{u"one"_qs, u"\ntwo"_qs, QString(), u"three"_qs}));
}

TEST(Descramble, ReadsWindows1252)
{
    const QStringList lines = Descramble(Plain("Caf\xe9 \x80\r"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QString::fromUtf8("Café €"));
}

TEST(CollectBooks, ListsEachTitleOnceAndFillsThePresets)
{
    // Marker lines hold an asterisk and four digits before the title; other lines such as x and
    // --- add no title.
    const QStringList lines = {
        u"*2002Vampire - The Masquerade"_qs, u"x"_qs, u"---"_qs,
        u"*2002Vampire - The Masquerade"_qs, // the same book in another section
        u"*2206Vampire Players Guide"_qs,    u"*2999Last Of The Preset"_qs,
        u"*3000First Outside"_qs,            u"*4210Dirty Secrets of the Black Hand"_qs,
        u"*4211Dirty Secrets of the Black Hand"_qs, // same title, other code
        u"*3500clanbook: lower case"_qs,
    };
    const BookLists books = CollectBooks(lines);
    // Titles are unique and sorted without regard to case, so the lower-case clanbook comes first.
    // Two codes with one title give one entry.
    EXPECT_EQ(books.BookTitles.List(),
              (QStringList{u"clanbook: lower case"_qs, u"Dirty Secrets of the Black Hand"_qs,
                           u"First Outside"_qs, u"Last Of The Preset"_qs,
                           u"Vampire - The Masquerade"_qs, u"Vampire Players Guide"_qs}));
    EXPECT_EQ(books.SelectedBooks.List(),
              (QStringList{u"Vampire - The Masquerade"_qs, u"Vampire Players Guide"_qs}));
    // The preset takes code 2999 but not 3000 or 3500, yet it includes the title with codes 4210
    // and 4211.
    EXPECT_EQ(books.VampirePresetBooks.List(),
              (QStringList{u"Dirty Secrets of the Black Hand"_qs, u"Last Of The Preset"_qs,
                           u"Vampire - The Masquerade"_qs, u"Vampire Players Guide"_qs}));
}

TEST(LeadingInteger, ReadsBlanksSignAndDigits)
{
    // A blank between the sign and the digits ends the number, so " - 5" reads as 0, as does text
    // with no digits.
    const std::pair<const char16_t*, int> cases[] = {
        {u"1: Command", 1}, {u"  12x", 12}, {u"-3", -3}, {u"+4: x", 4}, {u"Dominate", 0},
        {u"", 0},           {u" - 5", 0},   {u"0: x", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingInteger(QStringView(text)), value) << QString::fromUtf16(text).toStdString();
}

TEST(CheckGameData, AcceptsTheSmallDataSet)
{
    EXPECT_EQ(CheckGameData(TestData::SmallGameLines()), QString());
}

// Each case damages the small data set in one way and names a word the message
// must contain.
struct Damage
{
    const char* Name;
    std::function<void(QStringList&)> Apply;
    const char16_t* Expected;
};

// Makes googletest print a case by its name rather than by its bytes.
void PrintTo(const Damage& damage, std::ostream* os)
{
    *os << damage.Name;
}

class CheckGameDataDamage : public ::testing::TestWithParam<Damage>
{
};

TEST_P(CheckGameDataDamage, ReportsWhatIsWrong)
{
    QStringList lines = TestData::SmallGameLines();
    GetParam().Apply(lines);
    const QString problem = CheckGameData(lines);
    EXPECT_TRUE(problem.contains(QString::fromUtf16(GetParam().Expected))) << problem.toStdString();
}

namespace {

// Returns the index of the n-th occurrence, counting from 0, or −1 when there is none. For n 1 it
// finds the first match, restarts one line after it and returns the next match.
int IndexOfNth(const QStringList& lines, const QString& text, int n = 0)
{
    int from = 0;
    for (int i = 0;; ++i) {
        const int at = static_cast<int>(lines.indexOf(text, from));
        if (at < 0 || i == n)
            return at;
        from = at + 1;
    }
}

// LastSectionMissing searches back for --- from the second-to-last line and cuts everything after
// it. DuplicateClan shows that names compare without regard to case. MarkerWithoutEntries places a
// marker directly above another, so it has no entries below it.
const Damage Damages[] = {
    {"LastSectionMissing", [](QStringList& l) { l.resize(l.lastIndexOf(u"---"_qs, l.size() - 2) + 1); },
     u"virtue-name sets"},
    {"SectionEndMissing", [](QStringList& l) { l.removeLast(); }, u"not closed"},
    {"RecordCutShort", [](QStringList& l) { l.removeAt(l.indexOf(u"Hideous sewer dwellers."_qs)); },
     u"cut short"},
    {"FewGenerations",
     [](QStringList& l) {
         const int at = static_cast<int>(l.indexOf(u"15th"_qs));
         // Removes "15th" and the four lines after it.
         l.remove(at, 5);
     },
     u"3rd to 15th"},
    {"FewBasicAbilities", [](QStringList& l) { l.removeAt(l.indexOf(u"Science"_qs)); }, u"needs 30"},
    {"TooManyDisciplines",
     [](QStringList& l) {
         const int at = static_cast<int>(l.indexOf(u"Animalism"_qs, l.indexOf(u"Generation"_qs)));
         // The 25 extra entries go before the first Animalism after Generation.
         for (int i = 0; i < 25; ++i)
             l.insert(at, QStringLiteral("Discipline %1").arg(QChar(u'A' + i)));
     },
     u"at most 30"},
    {"ListTooLong",
     [](QStringList& l) {
         const int at = static_cast<int>(l.indexOf(u"Carousing"_qs));
         for (int i = 0; i < 300; ++i)
             l.insert(at, QStringLiteral("Talent %1").arg(i));
     },
     u"at most 300"},
    {"DuplicateClan",
     [](QStringList& l) {
         const int at = static_cast<int>(l.indexOf(u"Ventrue Antitribu"_qs));
         l[at] = u"brujah"_qs;
     },
     u"listed twice"},
    {"DuplicatePath",
     [](QStringList& l) { l[l.indexOf(u"Path of Kings"_qs)] = u"Humanity"_qs; }, u"listed twice"},
    {"EmptyLine", [](QStringList& l) { l.insert(l.indexOf(u"Rogue"_qs), QString()); }, u"empty line"},
    {"MarkerWithoutEntries",
     [](QStringList& l) { l.insert(IndexOfNth(l, u"*2206Vampire Players Guide"_qs), u"*2300Empty"_qs); },
     u"no entry"},
    {"MarkerInPlainSection", [](QStringList& l) { l.insert(l.indexOf(u"Acting"_qs), u"*2002Book"_qs); },
     u"no book markers"},
    {"BadMeritEntry", [](QStringList& l) { l[l.indexOf(u"Eat Food (1)"_qs)] = u"Eat Food"_qs; },
     u"in parentheses"},
};

} // namespace

// Each test is named after its case's Name.
INSTANTIATE_TEST_SUITE_P(Cases, CheckGameDataDamage, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ReadGameData, NamesTheFileWhenMissingOrDamaged)
{
    try {
        ReadGameData(u"/nonexistent/Quil1.dat"_qs);
        FAIL() << "a missing file must throw";
    } catch (const GameDataError& e) {
        // The message must name the full path that was given.
        EXPECT_STREQ(e.what(), "The game data file /nonexistent/Quil1.dat is missing.");
    }
}

TEST(ShippedGameData, PassesTheCheckAndUnscramblesToItsSource)
{
    const QString dat = TestData::BinPath(u"Quil1.dat"_qs);
    const QByteArray shipped = TestData::ReadFile(dat);
    EXPECT_FALSE(Scramble(shipped).isEmpty());
    // Plain separator lines would mean the file was stored unscrambled.
    EXPECT_FALSE(shipped.contains("\r---\r")) << "the data file must not be readable";
    EXPECT_EQ(CheckGameData(Descramble(shipped)), QString());

    QProcess tool;
    QTemporaryDir temp;
    const QString out = temp.filePath(u"unscrambled.txt"_qs);
    tool.start(TestData::BinPath(u"quildata"_qs), {u"unscramble"_qs, dat, out});
    ASSERT_TRUE(tool.waitForFinished());
    ASSERT_EQ(tool.exitCode(), 0);
    // Compares against the full content source when it exists, and against the small fixture
    // otherwise.
    const QString source = QFile::exists(TestData::SourcePath(u"content/Quil1.txt"_qs))
                               ? TestData::SourcePath(u"content/Quil1.txt"_qs)
                               : TestData::SourcePath(u"tests/fixtures/gamedata-small.txt"_qs);
    EXPECT_EQ(TestData::ReadFile(out), TestData::ReadFile(source));

    // The same QProcess runs the check command once the first run has finished.
    tool.start(TestData::BinPath(u"quildata"_qs), {u"check"_qs, dat});
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

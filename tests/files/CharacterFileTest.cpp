// The file's lines and bytes, the strict numbers, and the writer.
#include "files/CharacterFile.h"
#include "CharacterDump.h"
#include "files/RecordTarget.h"
#include "support/TestData.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const RowLeaders Leaders{QString(16, u'.'), QString(40, u'.')};

TEST(SplitCharacterFile, EndsLinesAtCrLfAndCrLfAndTextAtNul)
{
    struct Case
    {
        QByteArray Bytes;
        QStringList Lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {u""_qs}},
        {"a\r\nb\r\n", {u"a"_qs, u"b"_qs}},
        {"a\rb\nc", {u"a"_qs, u"b"_qs, u"c"_qs}}, // no line end after the last line
        {"a\n\rb", {u"a"_qs, u""_qs, u"b"_qs}},   // LF CR is two line ends
        {"a\r\r\nb", {u"a"_qs, u""_qs, u"b"_qs}}, // CR, then CR LF
        {"a\n\nb\r\n\r\n", {u"a"_qs, u""_qs, u"b"_qs, u""_qs}},
        {QByteArray("a\r\nb\0c\r\nd", 9), {u"a"_qs, u"b"_qs}}, // NUL ends the text
        {QByteArray("\0a", 2), {}},
        {" x \t\r\n", {u" x \t"_qs}}, // nothing trimmed
        {"Ren\xe9\x80\x9f\r\n", {QString::fromUtf8("René€Ÿ")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCharacterFile(c.Bytes), c.Lines) << c.Bytes.toStdString();
}

// A file an editor saved again as UTF-8 reads with its letters right; code-page
// text stays code-page text, also where its bytes happen to make UTF-8.
TEST(DecodeCharacterFile, ReadsUtf8AsUtf8AndCodePageTextAsBefore)
{
    const struct
    {
        const char* What;
        QByteArray Bytes;
        QStringList Lines;
        bool Utf8;
    } cases[] = {
        {"code page", "Ren\xE9" "e\r\nCaf\xE9\r\n", {u"Renée"_qs, u"Café"_qs}, false},
        {"UTF-8", "Ren\xC3\xA9" "e\r\nCaf\xC3\xA9\r\n", {u"Renée"_qs, u"Café"_qs}, true},
        {"UTF-8 with a mark", "\xEF\xBB\xBFRen\xC3\xA9" "e\r\n", {u"Renée"_qs}, true},
        {"plain letters with a mark", "\xEF\xBB\xBFQuillex98 v1.43\r\nMara\r\n",
         {u"Quillex98 v1.43"_qs, u"Mara"_qs}, false},
        {"letters beyond the code page with a mark", "\xEF\xBB\xBF\xD0\xAF\xD1\x80\r\n",
         {u"Яр"_qs}, true},
        // Without the mark, UTF-8 that gives letters the code page lacks is
        // taken for code-page text: a save then writes the same bytes back.
        {"letters beyond the code page", "\xD0\xAF\xD1\x80\r\n", {u"Ð¯Ñ€"_qs}, false},
        {"code page that pairs up as UTF-8", "Ren\xE9\x80\x9F\r\n", {u"René€Ÿ"_qs}, false},
        {"broken UTF-8", "Ren\xC3\xA9" "e \xE9\r\n", {u"RenÃ©e é"_qs}, false},
        {"a NUL still ends the text", QByteArray("Ren\xC3\xA9" "e\r\n\0\xE9", 10), {u"Renée"_qs}, true},
    };
    for (const auto& c : cases) {
        const CharacterText text = DecodeCharacterFile(c.Bytes);
        EXPECT_EQ(text.Lines, c.Lines) << c.What;
        EXPECT_EQ(text.ReadAsUtf8, c.Utf8) << c.What;
        EXPECT_EQ(SplitCharacterFile(c.Bytes), c.Lines) << c.What;
    }
}

TEST(CharacterFileBytes, EndsEveryLineWithCrLfInTheCodePage)
{
    QList<int> lossy;
    const QByteArray bytes =
        CharacterFileBytes({QString::fromUtf8("Café €"), u""_qs, QString::fromUtf8("Ω x")}, &lossy);
    EXPECT_EQ(bytes, QByteArray("Caf\xe9 \x80\r\n\r\n? x\r\n"));
    EXPECT_EQ(lossy, QList<int>{2}) << "the Greek letter is not in the code page";
    EXPECT_EQ(SplitCharacterFile(CharacterFileBytes({u"a"_qs, u"b"_qs})),
              (QStringList{u"a"_qs, u"b"_qs}));
}

TEST(StrictWholeNumber, AcceptsOnlyWholeNumbersWithin32Bits)
{
    struct Case
    {
        const char* Line;
        std::optional<int> Value;
    };
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"-3", -3},
        {"+3", 3},
        {"   12", 12},
        {"007", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"12 ", std::nullopt},
        {"0,5", std::nullopt},
        {"1.0", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1e3", std::nullopt},
        {"$-5", std::nullopt},
        {"\t5", std::nullopt},
        {"- 5", std::nullopt},
        {"12abc", std::nullopt},
        {"1F", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrictWholeNumber(QString::fromLatin1(c.Line)), c.Value) << '"' << c.Line << '"';
}

// The default character, written, is the template a first start saves: byte for
// byte the file in tests/files/template.qvx.
TEST(WriteCharacter, WritesTheDefaultCharacterAsTheTemplate)
{
    const QByteArray bytes =
        CharacterFileBytes(WriteCharacter(DefaultCharacter(QString(40, u'.'))));
    EXPECT_EQ(
        bytes.toStdString(),
        TestData::ReadFile(TestData::SourcePath(u"tests/files/template.qvx"_qs)).toStdString());
}

// A character with every field away from its default and every row in use.
CharacterRecord RichCharacter()
{
    CharacterRecord r = DefaultCharacter(Leaders.Merit);
    int n = 0;
    for (int f = int(TextField::Name); f <= int(TextField::StartingGenerationEdit); ++f)
        TextOf(r, TextField(f)) = QStringLiteral("text %1 é…").arg(++n);
    r.StartingGenerationEdit = u"  9th"_qs; // the number is its leading digits
    r.StartingGeneration = 9;
    for (int t = int(Trait::Strength); t <= int(Trait::Willpower); ++t)
        RatingOf(r, Trait(t)) = ++n % 11;
    for (int l = int(RowList::Talent); l <= int(RowList::Flaw); ++l) {
        for (int row = 0; row < RowCapacity; ++row) {
            if (l > int(RowList::Knowledge) || row >= StandardAbilityRows)
                NamesOf(r, RowList(l))[row] = QStringLiteral("row %1 %2....").arg(l).arg(row);
            if (RowRatings* ratings = RatingsOf(r, RowList(l)))
                (*ratings)[row] = ++n % 7;
        }
    }
    for (int g = int(RowGroup::Abilities); g <= int(RowGroup::Flaws); ++g)
        RowCountOf(r, RowGroup(g)) = RowCapacity;
    r.HumanityBought = 3;
    r.WillpowerBought = -2;
    r.Notes = "{\\rtf1\\ansi \\'e9\xe9\r\n\r\n}\r\n";
    r.AttributePriorities = {5, 3, 7, 7, 5, 3};
    r.AbilityPriorities = {20, 12, 8, 20, 12, 8};
    r.SecondaryCostFactor = 1.0f;
    r.GolcondaEnabled = true;
    r.GolcondaChoice = 1;
    r.HumanityDependent = false;
    r.WillpowerDependent = false;
    r.ElysiumDisciplines = false;
    r.DirtySecretsDisciplines = false;
    r.ElderRules = true;
    r.SelectedBooks.Add(u"Book B"_qs);
    r.SelectedBooks.Add(u"book a"_qs);
    return r;
}

TEST(WriteCharacter, ReadsBackToTheSameCharacter)
{
    const CharacterRecord rich = RichCharacter();
    const QByteArray bytes = CharacterFileBytes(WriteCharacter(rich));

    // Read onto a different character, so that a field the reader skipped
    // would show as that character's value.
    CharacterRecord record = DefaultCharacter(Leaders.Merit);
    const RecordReading reading =
        ReadCharacterInto(record, SplitCharacterFile(bytes), u"rich.qvx"_qs, Leaders);
    EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
    EXPECT_TRUE(reading.Messages.isEmpty());
    // Rows 0 to 9 of the ability columns carry the game data's names, not the file's.
    for (RowList list : ListsOf(RowGroup::Abilities)) {
        for (int row = 0; row < StandardAbilityRows; ++row)
            EXPECT_EQ(NamesOf(record, list)[row], PlaceholderRowName);
    }
    CharacterRecord expected = rich;
    for (RowList list : ListsOf(RowGroup::Abilities)) {
        for (int row = 0; row < StandardAbilityRows; ++row)
            NamesOf(expected, list)[row] = PlaceholderRowName;
    }
    EXPECT_EQ(CharacterDump::Record(record).toStdString(),
              CharacterDump::Record(expected).toStdString());
    EXPECT_TRUE(record == expected);
    EXPECT_EQ(CharacterFileBytes(WriteCharacter(record)), bytes);
}

TEST(WriteCharacter, KeepsTheNotesLinesByteForByte)
{
    // Notes as a rich-edit control writes them, with a code-page byte, an empty
    // line and trailing blanks; read from a file and written again.
    const QByteArray notes = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
                             "\\viewkind4\\uc1\\pard\\f0\\fs20 Caf\\'e9 \xe9\xff  \r\n"
                             "\r\n"
                             "\\par }\r\n";
    CharacterRecord source = DefaultCharacter(Leaders.Merit);
    source.Notes = notes;
    const QByteArray file = CharacterFileBytes(WriteCharacter(source));
    EXPECT_TRUE(file.contains(QByteArray(QByteArray("\r\n4\r\n") + notes)))
        << "count and lines, in place";

    CharacterRecord record = DefaultCharacter(Leaders.Merit);
    ReadCharacterInto(record, SplitCharacterFile(file), u"n.qvx"_qs, Leaders);
    EXPECT_EQ(record.Notes, notes);
    EXPECT_EQ(CharacterFileBytes(WriteCharacter(record)), file);
}

TEST(WriteCharacter, NotesWithOtherLineEndsKeepTheirLines)
{
    CharacterRecord record = DefaultCharacter(Leaders.Merit);
    record.Notes = "{\\rtf1\nline two\rline three}"; // no final line end
    const QStringList lines = WriteCharacter(record);
    const int count = lines.indexOf(u"{\\rtf1"_qs) - 1;
    ASSERT_GT(count, 0);
    EXPECT_EQ(lines[count], u"3"_qs);
    EXPECT_EQ(lines.mid(count + 1, 3),
              (QStringList{u"{\\rtf1"_qs, u"line two"_qs, u"line three}"_qs}));
}

// The cost factor is written in ASCII digits under every locale, with the
// locale's decimal separator only where the code page has it, and reads back as
// the factor that was written, without a lost-letter warning.
TEST(WriteCharacter, WritesTheCostFactorInCodePageDigitsUnderEveryLocale)
{
    struct Case
    {
        QLocale::Language Language;
        QLocale::Territory Territory;
        const char* Half;
    };
    const Case cases[] = {
        {QLocale::English, QLocale::UnitedStates, "0.5"},
        {QLocale::German, QLocale::Germany, "0,5"},
        {QLocale::French, QLocale::France, "0,5"},
        {QLocale::Persian, QLocale::Iran, "0.5"},      // Persian digits and separator
        {QLocale::Arabic, QLocale::Egypt, "0.5"},      // Arabic-Indic digits and separator
        {QLocale::Bangla, QLocale::Bangladesh, "0.5"}, // Bengali digits, a point
        {QLocale::Marathi, QLocale::India, "0.5"},     // Devanagari digits
    };
    const CharacterRecord normal = [] {
        CharacterRecord r = DefaultCharacter(Leaders.Merit);
        r.SecondaryCostFactor = 1.0f;
        return r;
    }();
    const CharacterRecord half = DefaultCharacter(Leaders.Merit);
    const int costLine =
        WriteCharacter(half).indexOf(u"Human (Conscience, Self-Control & Courage)"_qs) + 1;
    ASSERT_GT(costLine, 0);

    const QLocale saved;
    for (const Case& c : cases) {
        const QLocale locale(c.Language, c.Territory);
        QLocale::setDefault(locale);
        for (const auto& [record, text] : {std::pair{&normal, "1"}, std::pair{&half, c.Half}}) {
            SCOPED_TRACE(locale.name().toStdString() + " factor " +
                         std::to_string(record->SecondaryCostFactor));
            const QStringList lines = WriteCharacter(*record);
            EXPECT_EQ(lines[costLine].toStdString(), text);
            QList<int> lossy;
            const QByteArray bytes = CharacterFileBytes(lines, &lossy);
            EXPECT_TRUE(lossy.isEmpty()) << "a line lost letters: " << lossy.value(0);

            CharacterRecord read = DefaultCharacter(Leaders.Merit);
            read.SecondaryCostFactor = record->SecondaryCostFactor == 1.0f ? 0.5f : 1.0f;
            EXPECT_EQ(ReadCharacterInto(read, SplitCharacterFile(bytes), u"c.qvx"_qs, Leaders)
                          .Outcome.Status,
                      ReadStatus::Read);
            EXPECT_EQ(read.SecondaryCostFactor, record->SecondaryCostFactor);
        }
    }
    QLocale::setDefault(saved);
}

TEST(WriteCharacter, KeepsEveryTextOnItsOwnLine)
{
    CharacterRecord record = DefaultCharacter(Leaders.Merit);
    record.Name = u"two\r\nlines"_qs;
    record.MeritNames[0] = u"nul"_qs + QChar(0) + u"inside"_qs;
    const QStringList lines = WriteCharacter(record);
    EXPECT_EQ(lines[1], u"two  lines"_qs);
    EXPECT_EQ(lines.size(), WriteCharacter(DefaultCharacter(Leaders.Merit)).size());

    CharacterRecord read = DefaultCharacter(Leaders.Merit);
    EXPECT_EQ(
        ReadCharacterInto(read, SplitCharacterFile(CharacterFileBytes(lines)), u"x"_qs, Leaders)
            .Outcome.Status,
        ReadStatus::Read);
    EXPECT_EQ(read.MeritNames[0], u"nul inside"_qs);
}

TEST(WriteCharacter, WritesCountsThatMatchTheRowsWritten)
{
    // Counters outside the rows that exist cannot reach the file; the written
    // file always reads back.
    CharacterRecord record = DefaultCharacter(Leaders.Merit);
    record.AbilityRowCount = 4;
    record.DisciplineRowCount = 25;
    record.MeritRowCount = -1;
    CharacterRecord read = DefaultCharacter(Leaders.Merit);
    const RecordReading reading = ReadCharacterInto(read, WriteCharacter(record), u"x"_qs, Leaders);
    EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
    EXPECT_EQ(read.AbilityRowCount, StandardAbilityRows);
    EXPECT_EQ(read.DisciplineRowCount, RowCapacity);
    EXPECT_EQ(read.MeritRowCount, 0);
}

} // namespace

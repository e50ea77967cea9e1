// Golden files: each case is a character file in cases/, read onto a fresh
// sheet (or onto the earlier character of <case>.before.qvx), and the dump of
// the messages and the sheet that must result (<case>.expected).
//
// To see what changed after a deliberate change of the format, run with
// QUILLEX_UPDATE_GOLDEN=1: the expected files are rewritten, and git diff shows
// what each case now gives.
#include "CharacterDump.h"
#include "files/RecordTarget.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

const RowLeaders Leaders{QString(16, u'.'), QString(40, u'.')};

struct GoldenCase
{
    const char* Name;
    const char* Shows;
    bool Rejected = false; // the reading refuses the file: nothing to write back
};

constexpr bool Rejected = true;

// clang-format off
const GoldenCase Cases[] = {
    {"current-full", "every field of the current version"},
    {"previous-character", "the earlier character the cut and old cases are read onto"},
    {"alpha-first-release", "\"Quillex v0.9Alpha\": fields 1 to 31, the rest of the sheet kept"},
    {"alpha", "version 0.9Alpha with the later banner"},
    {"v1.0", "rule settings, but attributes and books kept"},
    {"v1.05-unknown", "an unknown version on the ladder, without a warning"},
    {"v1.1", "attributes and books"},
    {"v1.22", "the dependency flags"},
    {"v1.33", "the stored Humanity and Willpower ratings"},
    {"v1.36", "the internal version's caption and the starting generation"},
    {"v1.4-elder-preset", "elder rules switched on by the Elder preset"},
    {"v1.4-not-elder", "one box off the preset: elder rules as before"},
    {"v1.5-future", "a later version read completely, extra lines ignored"},
    {"empty-version", "an empty version text reads fields 1 to 31 silently"},
    {"empty-file", "nothing at all", Rejected},
    {"old-banner", "a \"Quillex v\" banner of another version", Rejected},
    {"lowercase-banner", "the banner compared exactly", Rejected},
    {"foreign-text", "a text file that is no character", Rejected},
    {"nul-only", "a NUL byte before everything", Rejected},
    {"cost-comma", "\"0,5\" as written under a decimal-comma locale"},
    {"cost-other", "any cost text but \"1\" is half cost"},
    {"books-twice", "book titles sorted, a title given twice kept once"},
    {"cut-after-priorities", "the file ends at field 32"},
    {"cut-in-ability-rows", "the file ends inside an ability row"},
    {"cut-in-books", "the file ends among the book titles"},
    {"cut-in-notes", "the file ends among the notes' lines"},
    {"rating-comma", "\"0,5\" where a rating belongs"},
    {"rating-trailing-blank", "a trailing blank after a number"},
    {"numbers-hex-and-signs", "signs, leading blanks, $ and 0x numbers"},
    {"priority-corrupt", "a bad priority line leaves both choosers as they were"},
    {"row-count-21", "a row count beyond the 20 rows"},
    {"ability-count-9", "an ability count that would clear the basic rows"},
    {"line-ends-lf", "LF line ends"},
    {"line-ends-cr-no-final", "CR line ends and no line end after the last line"},
    {"nul-after-end", "a NUL byte ends the text"},
    {"nul-in-middle", "a NUL byte cuts the file short"},
    {"windows-1252-text", "texts in the code page"},
    {"starting-generation-text", "the leading number of the starting generation"},
    {"starting-generation-none", "a starting generation without a number"},
    {"merits-full", "all 20 merit rows and no flaw row"},
    {"notes-none", "no notes lines"},
    {"priorities-odd", "categories outside the values, kept as the file has them"},
    {"experience", "the experience section after the fields"},
    {"experience-damaged", "a damaged experience section: the fields, a warning, no ledger"},
};
// clang-format on

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.Name;
}

QString CasePath(const QString& name, const char* suffix)
{
    return TestData::SourcePath(u"tests/files/cases/"_qs + name + QLatin1String(suffix));
}

class GoldenFiles : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenFiles, ReadingGivesTheExpectedSheetAndMessages)
{
    const QString name = QString::fromLatin1(GetParam().Name);
    SCOPED_TRACE(GetParam().Shows);

    CharacterRecord record = DefaultCharacter(Leaders.Merit);
    if (QFile::exists(CasePath(name, ".before.qvx"))) {
        const RecordReading before = ReadCharacterInto(
            record, SplitCharacterFile(TestData::ReadFile(CasePath(name, ".before.qvx"))),
            u"before.qvx"_qs, Leaders);
        ASSERT_EQ(before.Outcome.Status, ReadStatus::Read);
    }
    const QString path = CasePath(name, ".qvx");
    const RecordReading reading =
        ReadCharacterInto(record, SplitCharacterFile(TestData::ReadFile(path)), path, Leaders);
    const QString dump = CharacterDump::Reading(reading, record);
    EXPECT_EQ(reading.Outcome.Status == ReadStatus::Rejected, GetParam().Rejected);

    const QString expectedPath = CasePath(name, ".expected");
    if (qEnvironmentVariableIsSet("QUILLEX_UPDATE_GOLDEN"))
        TestData::WriteFile(expectedPath, dump.toUtf8());
    EXPECT_EQ(dump.toStdString(), TestData::ReadFile(expectedPath).toStdString());
}

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info)
{
    std::string name = info.param.Name;
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

std::vector<GoldenCase> ReadableCases()
{
    std::vector<GoldenCase> readable;
    for (const GoldenCase& c : Cases) {
        if (!c.Rejected)
            readable.push_back(c);
    }
    return readable;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFiles, ::testing::ValuesIn(Cases), CaseName);

// Every case file belongs to a row of the table, so that none is forgotten.
TEST(GoldenFiles, EveryCaseFileHasATableRow)
{
    QStringList listed;
    for (const GoldenCase& c : Cases)
        listed << QString::fromLatin1(c.Name);
    const QDir dir(TestData::SourcePath(u"tests/files/cases"_qs));
    for (const QString& file : dir.entryList({u"*.qvx"_qs}, QDir::Files)) {
        QString name = file.chopped(4);
        if (name.endsWith(u".before"))
            name.chop(7);
        EXPECT_TRUE(listed.contains(name)) << file.toStdString();
    }
}

// A file that was read and is written again reads back to the very same
// sheet, and writing that gives the same lines: nothing is lost in a load-save
// cycle of any version. The rejected cases have nothing to write back.
class GoldenRoundTrip : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenRoundTrip, WritingWhatWasReadLosesNothing)
{
    const QString name = QString::fromLatin1(GetParam().Name);
    CharacterRecord first = DefaultCharacter(Leaders.Merit);
    const RecordReading reading =
        ReadCharacterInto(first, SplitCharacterFile(TestData::ReadFile(CasePath(name, ".qvx"))),
                          u"x.qvx"_qs, Leaders);
    ASSERT_NE(reading.Outcome.Status, ReadStatus::Rejected) << "mark the case Rejected";

    const QStringList written = WriteCharacter(first);
    CharacterRecord second = DefaultCharacter(Leaders.Merit);
    const RecordReading again = ReadCharacterInto(second, written, u"x.qvx"_qs, Leaders);
    EXPECT_EQ(again.Outcome.Status, ReadStatus::Read);
    // Only what cannot be read and is kept as it stood warns again.
    for (const FileMessage& m : again.Messages)
        EXPECT_TRUE(m.Text.contains(u"cannot be read")) << m.Text.toStdString();
    EXPECT_EQ(CharacterDump::Record(second).toStdString(),
              CharacterDump::Record(first).toStdString());
    EXPECT_EQ(WriteCharacter(second), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRoundTrip, ::testing::ValuesIn(ReadableCases()), CaseName);

} // namespace

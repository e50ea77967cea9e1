// The play section after the fields and the experience section: written only
// for a played character, read back whole, a damaged one costing only the play
// state, and invisible to the readers of older versions.
#include "CharacterDump.h"
#include "files/CharacterFile.h"
#include "files/ExperienceSection.h"
#include "files/PlaySection.h"
#include "files/RecordTarget.h"

#include <gtest/gtest.h>

namespace {

// The row leaders every record here is built and read with. DefaultCharacter takes the Merit one
// and ReadCharacterInto takes the pair, so writing and reading agree.
const RowLeaders Leaders{QString(16, u'.'), QString(40, u'.')};

// With withExperience the ledger is enabled with one award, so an experience section is written
// ahead of the play section.
CharacterRecord Played(bool withExperience)
{
    CharacterRecord r = DefaultCharacter(Leaders.Merit);
    r.Name = u"Tomas Reyes"_qs;
    r.Clan = u"Gangrel"_qs;
    r.Willpower = 6;
    if (withExperience) {
        r.Experience.Enabled = true;
        r.Experience.Awards = {{QDate(2026, 3, 1), 3, u"The warehouse"_qs}};
    }
    r.Play = {true, 7, 3, 2, 1, 1};
    return r;
}

// The lines that Played's state writes: the banner with its section version, then the five numbers
// after the state's flag, in order, one to a line.
const QStringList PlayedSection = {u"Play 1"_qs, u"7"_qs, u"3"_qs, u"2"_qs, u"1"_qs, u"1"_qs};

// Reads lines onto a character whose play state and fields differ from the file's.
RecordReading ReadOntoOther(const QStringList& lines, CharacterRecord& record)
{
    // Every value the file has must overwrite these. A play state left over would show as {true,
    // 1, 1, 4, 0, 0}, neither the file's state nor an empty one.
    record = DefaultCharacter(Leaders.Merit);
    record.Name = u"Someone else"_qs;
    record.Play = {true, 1, 1, 4, 0, 0};
    return ReadCharacterInto(record, lines, u"ash.qvx"_qs, Leaders);
}

} // namespace

TEST(PlayFile, TheSectionComesLastAndOnlyForAPlayedCharacter)
{
    for (bool experience : {false, true}) {
        SCOPED_TRACE(experience ? "after the experience section" : "after the fields");
        CharacterRecord unplayed = Played(experience);
        // An empty play state is what a fresh character has, and it writes no section.
        unplayed.Play = {};
        const QStringList before = WriteCharacter(unplayed);
        EXPECT_FALSE(before.contains(PlaySectionBanner)) << "a fresh character has no section";
        // The played file is the unplayed one with exactly the six section lines appended, so the
        // section comes last and changes nothing before it.
        EXPECT_EQ(WriteCharacter(Played(experience)), before + PlayedSection);
    }
}

TEST(PlayFile, RoundTripsWithAndWithoutTheOtherSection)
{
    for (bool experience : {false, true}) {
        SCOPED_TRACE(experience ? "with experience" : "without experience");
        // The empty state writes nothing, while the flag with all zeros does write a section, so
        // the reading has to tell the two apart. The counts 50 and 8 must come back as written.
        for (const PlayState& play :
             {Played(experience).Play, PlayState{}, PlayState{true, 0, 0, 0, 0, 0},
              PlayState{true, 50, 10, 0, 0, 8}}) {
            CharacterRecord written = Played(experience);
            written.Play = play;
            const QByteArray bytes = CharacterFileBytes(WriteCharacter(written));
            CharacterRecord read;
            const RecordReading reading = ReadOntoOther(SplitCharacterFile(bytes), read);
            EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
            EXPECT_TRUE(reading.Messages.isEmpty()) << reading.Messages.value(0).Text.toStdString();
            // For the empty state the file has no section, so the stale state must still be
            // cleared.
            EXPECT_EQ(read.Play, play) << "the stale state is gone";
            EXPECT_TRUE(read.Experience == written.Experience);
            // Writing what was read gives the same bytes again.
            EXPECT_EQ(CharacterFileBytes(WriteCharacter(read)), bytes);
        }
    }
}

TEST(PlayFile, ReadingGoodDamagedAndOutOfRangeSections)
{
    struct Case
    {
        const char* What;
        int Offset;                    // line within the section, from 0
        QString Line;                  // what replaces it; a null text cuts the file there
        std::optional<PlayState> Play; // what loads; nothing: damaged
        int FailedLine = 0;            // counted from the section's first line, from 0
    };
    // 400 is kept and -3 reads as 0 without a warning. A count past 32 bits, a trailing blank, an
    // empty line or a later version is damage instead.
    const Case cases[] = {
        {"intact", 1, u"7"_qs, PlayState{true, 7, 3, 2, 1, 1}},
        {"counts above any maximum are kept for the sheet to clamp", 1, u"400"_qs,
         PlayState{true, 400, 3, 2, 1, 1}},
        {"a negative count reads as none", 4, u"-3"_qs, PlayState{true, 7, 3, 2, 0, 1}},
        {"a later section version", 0, u"Play 2"_qs, std::nullopt, 0},
        {"blood that is no number", 1, u"seven"_qs, std::nullopt, 1},
        {"Willpower with a trailing blank", 2, u"3 "_qs, std::nullopt, 2},
        {"a count past 32 bits", 3, u"99999999999"_qs, std::nullopt, 3},
        {"an empty line", 5, u""_qs, std::nullopt, 5},
        {"the file ends inside the section", 4, QString(), std::nullopt, 4},
    };
    for (bool experience : {false, true}) {
        const QStringList intact = WriteCharacter(Played(experience));
        // The section is the file's last six lines, so a file of 100 lines has its banner at index
        // 94.
        const int first = int(intact.size() - PlayedSection.size());
        CharacterRecord expectedFields;
        // The fields as the intact file reads them, which every case below must still match apart
        // from the play state.
        ReadOntoOther(intact, expectedFields);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (experience ? ", with experience" : ""));
            QStringList lines = intact;
            // A null Line keeps only the lines before first + Offset. With Offset 4 that leaves
            // the banner and three numbers.
            if (c.Line.isNull())
                lines = lines.first(first + c.Offset);
            else
                lines[first + c.Offset] = c.Line;
            CharacterRecord read;
            const RecordReading reading = ReadOntoOther(lines, read);
            EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
            // Damage loads the empty state, not the stale one ReadOntoOther put there.
            EXPECT_EQ(read.Play, c.Play.value_or(PlayState{}));
            // The expected play state is copied in, so the next check covers only the fields and
            // the experience.
            read.Play = expectedFields.Play;
            EXPECT_TRUE(read == expectedFields) << "the fields and the experience load";
            if (c.Play) {
                EXPECT_TRUE(reading.Messages.isEmpty());
                continue;
            }
            ASSERT_EQ(reading.Messages.size(), 1);
            // The line number is counted from 1 in the whole file. A failure at offset 2 is
            // therefore reported as line first + 3.
            EXPECT_EQ(reading.Messages[0],
                      DamagedPlayMessage(u"ash.qvx"_qs, first + c.FailedLine + 1));
            EXPECT_EQ(reading.Messages[0].Caption, u"Warning"_qs);
        }
    }
}

// A damaged experience section costs the ledger, not the play state that ends
// the file; each damaged section has its own warning.
TEST(PlayFile, BehindADamagedExperienceSection)
{
    QStringList lines = WriteCharacter(Played(true));
    const qsizetype experienceStart = lines.indexOf(ExperienceSectionBanner);
    ASSERT_GT(experienceStart, 0);
    // The first line after the experience banner is made no number.
    lines[experienceStart + 1] = u"lots"_qs;
    CharacterRecord read;
    RecordReading reading = ReadOntoOther(lines, read);
    ASSERT_EQ(reading.Messages.size(), 1);
    EXPECT_EQ(reading.Messages[0],
              DamagedExperienceMessage(u"ash.qvx"_qs, int(experienceStart) + 2));
    EXPECT_FALSE(read.Experience.Enabled);
    EXPECT_EQ(read.Play, Played(true).Play);

    // Now the play section's last number is damaged as well. Its warning comes second and names
    // the file's last line, whose number is the line count.
    lines.last() = u"x"_qs;
    reading = ReadOntoOther(lines, read);
    ASSERT_EQ(reading.Messages.size(), 2);
    EXPECT_EQ(reading.Messages[1], DamagedPlayMessage(u"ash.qvx"_qs, int(lines.size())));
    EXPECT_EQ(read.Play, PlayState{});
}

// The readers of older versions stop after their own fields: a file with both
// sections reads exactly as the same file without them, and says nothing more.
TEST(PlayFile, OlderVersionsStopBeforeTheSections)
{
    const QStringList full = WriteCharacter(Played(true));
    const qsizetype sections = full.indexOf(ExperienceSectionBanner);
    ASSERT_GT(sections, 0);
    // To each of these versions both sections are lines past its own fields. The reading with them
    // and the reading without them must agree in status, messages and every field.
    for (const char* version : {"1.0", "1.1", "1.22", "1.33", "1.36Beta", "1.4"}) {
        SCOPED_TRACE(version);
        QStringList with = full;
        with[0] = u"Quillex98 v"_qs + QString::fromLatin1(version);
        // The lines up to, but not including, the experience banner.
        const QStringList without = with.first(sections);
        CharacterRecord readWith, readWithout;
        const RecordReading a = ReadOntoOther(with, readWith);
        const RecordReading b = ReadOntoOther(without, readWithout);
        EXPECT_EQ(a.Outcome.Status, ReadStatus::Read);
        EXPECT_EQ(a.Outcome.Status, b.Outcome.Status);
        EXPECT_EQ(a.Messages, b.Messages);
        EXPECT_EQ(readWith.Play, PlayState{});
        EXPECT_EQ(CharacterDump::Record(readWith).toStdString(),
                  CharacterDump::Record(readWithout).toStdString());
        EXPECT_TRUE(readWith == readWithout);
    }
}

// The section alone: where it starts, what else may follow it.
TEST(PlayFile, TheSectionReaderOnItsOwn)
{
    // A line that is not the banner comes first, so the banner sits at index 1.
    QStringList lines = {u"53"_qs};
    lines += PlayedSection;
    // Neither a line other than the banner nor the end of the lines is an error; there is simply
    // no section.
    EXPECT_FALSE(ReadPlaySection(lines, 0).Present) << "no banner, no section";
    EXPECT_FALSE(ReadPlaySection(lines, lines.size()).Present) << "the file ended";
    EXPECT_EQ(ReadPlaySection(lines, 1).Play, (PlayState{true, 7, 3, 2, 1, 1}));
    EXPECT_EQ(TrailingPlaySection(lines), 1);
    lines.append(u"what a later version adds"_qs);
    EXPECT_EQ(ReadPlaySection(lines, 1).Play, (PlayState{true, 7, 3, 2, 1, 1}));
    // TrailingPlaySection gives the banner's index only while the section ends the lines. Once a
    // line follows, it gives -1, though ReadPlaySection at 1 still reads the state.
    EXPECT_EQ(TrailingPlaySection(lines), -1);
}

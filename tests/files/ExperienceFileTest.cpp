// The experience section after the fields: written only in experience mode,
// read back whole, and a damaged one costing only the ledger.
#include "CharacterDump.h"
#include "files/CharacterFile.h"
#include "files/ExperienceSection.h"
#include "files/RecordTarget.h"

#include <gtest/gtest.h>

namespace {

const RowLeaders Leaders{QString(16, u'.'), QString(40, u'.')};

CharacterRecord Veteran()
{
    CharacterRecord r = DefaultCharacter(Leaders.Merit);
    r.Name = u"Mira Vance"_qs;
    r.Clan = u"Brujah"_qs;
    r.Strength = 4;
    r.DisciplineNames[0] = u"Potence........"_qs;
    r.DisciplineDots[0] = 3;
    r.Humanity = 6;
    r.Experience.Enabled = true;
    r.Experience.Awards = {{QDate(2026, 1, 9), 5, u"The docks"_qs},
                           {QDate(2026, 2, 6), 4, QString()}};
    r.Experience.Log = {{QDate(2026, 1, 10), u"Strength"_qs, 3, 4, 12},
                        {QDate(2026, 2, 7), u"Discipline:Potence"_qs, 2, 3, 10},
                        {QDate(2026, 2, 7), u"Humanity"_qs, 7, 6, 0}};
    return r;
}

const QStringList VeteranSection = {
    u"Experience 1"_qs,       u"2"_qs, u"2026-01-09"_qs, u"5"_qs,  u"The docks"_qs,
    u"2026-02-06"_qs,         u"4"_qs, u""_qs,           u"3"_qs,  u"2026-01-10"_qs,
    u"Strength"_qs,           u"3"_qs, u"4"_qs,          u"12"_qs, u"2026-02-07"_qs,
    u"Discipline:Potence"_qs, u"2"_qs, u"3"_qs,          u"10"_qs, u"2026-02-07"_qs,
    u"Humanity"_qs,           u"7"_qs, u"6"_qs,          u"0"_qs,
};

// Reads lines onto a character that differs in every place the file fills.
RecordReading ReadOntoOther(const QStringList& lines, CharacterRecord& record)
{
    record = DefaultCharacter(Leaders.Merit);
    record.Name = u"Someone else"_qs;
    record.Experience.Enabled = true;
    record.Experience.Awards = {{QDate(2020, 5, 5), 99, u"stale"_qs}};
    return ReadCharacterInto(record, lines, u"vet.qvx"_qs, Leaders);
}

} // namespace

TEST(ExperienceFile, AppendsTheSectionAfterCreationOrOnceThereIsAnAward)
{
    const CharacterRecord vet = Veteran();
    CharacterRecord plain = vet;
    plain.Experience = {};
    const QStringList fields = WriteCharacter(plain);
    ASSERT_EQ(fields.last(), u"0"_qs) << "ElderRules ends the fields";
    EXPECT_EQ(WriteCharacter(vet), fields + VeteranSection);
    // A record in experience mode with an empty ledger still says so.
    CharacterRecord fresh = plain;
    fresh.Experience = {true, {}, {}};
    const QStringList emptySection{u"Experience 1"_qs, u"0"_qs, u"0"_qs};
    EXPECT_EQ(WriteCharacter(fresh), fields + emptySection);
    // Awards given while the character is still being made are kept, and the
    // section says that creation is still open.
    CharacterRecord open = vet;
    open.Experience.Enabled = false;
    open.Experience.Log.clear();
    const QStringList openSection{u"Experience 1"_qs, u"1"_qs, u"2026-01-09"_qs,   u"5"_qs,
                                  u"The docks"_qs,    u"0"_qs, u"Creation open"_qs};
    open.Experience.Awards.removeLast();
    EXPECT_EQ(WriteCharacter(open), fields + openSection);
}

TEST(ExperienceFile, RoundTripsWithAndWithoutTheSection)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode == 0 ? "creation" : mode == 1 ? "experience mode" : "awards in creation");
        CharacterRecord written = Veteran();
        if (mode == 0)
            written.Experience = {};
        if (mode == 2)
            written.Experience = {false, written.Experience.Awards, {}};
        const QByteArray bytes = CharacterFileBytes(WriteCharacter(written));
        CharacterRecord read;
        const RecordReading reading = ReadOntoOther(SplitCharacterFile(bytes), read);
        EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
        EXPECT_TRUE(reading.Messages.isEmpty());
        EXPECT_TRUE(read.Experience == written.Experience);
        const int left[] = {0, 9 - 22, 9};
        EXPECT_EQ(read.Experience.Left(), left[mode]);
        EXPECT_EQ(CharacterFileBytes(WriteCharacter(read)), bytes);
    }
}

TEST(ExperienceFile, TheFieldsReadTheSameWithOrWithoutTheSection)
{
    // What a reader of the fields alone sees: the same character.
    const QStringList full = WriteCharacter(Veteran());
    const QStringList fieldsOnly = full.first(full.size() - VeteranSection.size());
    CharacterRecord withSection, without;
    ReadOntoOther(full, withSection);
    ReadOntoOther(fieldsOnly, without);
    EXPECT_TRUE(withSection.Experience.Enabled);
    EXPECT_FALSE(without.Experience.Enabled);
    withSection.Experience = {};
    EXPECT_EQ(CharacterDump::Record(without).toStdString(),
              CharacterDump::Record(withSection).toStdString());
    EXPECT_TRUE(without == withSection);
}

TEST(ExperienceFile, ADamagedSectionLoadsTheFieldsWithOneWarning)
{
    const QStringList intact = WriteCharacter(Veteran());
    const int first = int(intact.size() - VeteranSection.size()); // the section's first line
    struct Case
    {
        const char* What;
        int Offset;     // line within the section, from 0
        QString Line;   // what replaces it; a null text cuts the file there
        int FailedLine; // counted from the section's first line, from 0
    };
    // Damage to the section's frame: nothing of the ledger can be trusted.
    const Case cases[] = {
        {"a later section version", 0, u"Experience 2"_qs, 0},
        {"an award count that is no number", 1, u"two"_qs, 1},
        {"an award count beyond the file", 1, u"40"_qs, 1},
        {"a negative log count", 8, u"-1"_qs, 8},
        {"the log count promises more than the file holds", 20, QString(), 8},
    };
    CharacterRecord expectedFields;
    ReadOntoOther(intact, expectedFields);
    expectedFields.Experience = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QStringList lines = intact;
        if (c.Line.isNull())
            lines = lines.first(first + c.Offset);
        else
            lines[first + c.Offset] = c.Line;
        CharacterRecord read;
        const RecordReading reading = ReadOntoOther(lines, read);
        EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
        ASSERT_EQ(reading.Messages.size(), 1);
        EXPECT_EQ(reading.Messages[0],
                  DamagedExperienceMessage(u"vet.qvx"_qs, first + c.FailedLine + 1));
        EXPECT_EQ(reading.Messages[0].Caption, u"Warning"_qs);
        EXPECT_TRUE(read == expectedFields) << "the fields load, the stale ledger is gone";
    }
}

// An award or entry that cannot be read costs only itself: the rest of the
// ledger loads, the warning names the line, the damaged lines are written back
// exactly as they stood, and the totals count what could be read.
TEST(ExperienceFile, AnUnreadableEntryIsKeptAsItStoodAndTheRestLoads)
{
    const QStringList intact = WriteCharacter(Veteran());
    const int first = int(intact.size() - VeteranSection.size());
    struct Case
    {
        const char* What;
        int Offset;     // line within the section, from 0
        QString Line;   // what replaces it
        int FailedLine; // counted from the section's first line, from 0
        int Award;      // the award kept unread, or -1
        int Entry;      // the log entry kept unread, or -1
    };
    const Case cases[] = {
        {"a day written without its zero", 2, u"2026-01-9"_qs, 2, 0, -1},
        {"a date that does not exist", 2, u"2026-02-30"_qs, 2, 0, -1},
        {"a date in another form", 5, u"6.2.2026"_qs, 5, 1, -1},
        {"an amount with a trailing blank", 3, u"5 "_qs, 3, 0, -1},
        {"an empty trait key", 15, u""_qs, 15, -1, 1},
        {"a negative rating", 16, u"-2"_qs, 16, -1, 1},
        {"a rating no trait can have", 17, u"2147483647"_qs, 17, -1, 1},
        {"a cost that is no number", 23, u"1,5"_qs, 23, -1, 2},
        // Totals the ledger's numbers cannot hold: the item that would take a
        // running total out of range (earned, spent, or what is left).
        {"awards that add up beyond the largest number", 6, u"2147483647"_qs, 6, 1, -1},
        {"costs that add up beyond the largest number", 23, u"2147483647"_qs, 23, -1, 2},
        {"what is left below the smallest number", 3, u"-2147483642"_qs, 13, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QStringList lines = intact;
        lines[first + c.Offset] = c.Line;
        CharacterRecord read;
        const RecordReading reading = ReadOntoOther(lines, read);
        EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
        ASSERT_EQ(reading.Messages.size(), 1);
        EXPECT_EQ(reading.Messages[0],
                  UnreadExperienceMessage(u"vet.qvx"_qs, {first + c.FailedLine + 1}));
        EXPECT_EQ(reading.Messages[0].Caption, u"Warning"_qs);

        const ExperienceLedger& ledger = read.Experience;
        ASSERT_TRUE(ledger.Enabled);
        ASSERT_EQ(ledger.Awards.size(), 2);
        ASSERT_EQ(ledger.Log.size(), 3);
        ExperienceLedger expected = Veteran().Experience;
        if (c.Offset == 3 && c.Award < 0) // an amount that reads, and an entry that then cannot
            expected.Awards[0].Amount = c.Line.toInt();
        if (c.Award >= 0) {
            EXPECT_EQ(ledger.Awards[c.Award].Unread, lines.mid(first + 2 + 3 * c.Award, 3));
            expected.Awards[c.Award] = ledger.Awards[c.Award];
        }
        if (c.Entry >= 0) {
            EXPECT_EQ(ledger.Log[c.Entry].Unread, lines.mid(first + 9 + 5 * c.Entry, 5));
            expected.Log[c.Entry] = ledger.Log[c.Entry];
        }
        EXPECT_TRUE(ledger == expected) << "everything else reads as written";
        // What cannot be read counts for nothing.
        if (c.Award >= 0) {
            EXPECT_EQ(ledger.Earned(), 9 - Veteran().Experience.Awards[c.Award].Amount);
        }
        if (c.Entry >= 0) {
            EXPECT_EQ(ledger.Spent(), 22 - Veteran().Experience.Log[c.Entry].Cost);
        }
        EXPECT_EQ(WriteCharacter(read), lines) << "the file is written back unchanged";
    }
}

TEST(ExperienceFile, OnlyTheCurrentVersionCarriesASection)
{
    QStringList lines = WriteCharacter(Veteran());
    lines[0] = u"Quillex98 v1.4"_qs; // a version without the elder flag: the flag line is extra
    CharacterRecord read;
    const RecordReading reading = ReadOntoOther(lines, read);
    EXPECT_EQ(reading.Outcome.Status, ReadStatus::Read);
    EXPECT_FALSE(read.Experience.Enabled);
    for (const FileMessage& m : reading.Messages)
        EXPECT_NE(m.Caption, u"Warning"_qs) << m.Text.toStdString();
}

TEST(ExperienceFile, ALogAfterCreationOpenIsDamage)
{
    QStringList lines = WriteCharacter(Veteran());
    lines.append(CreationOpenLine);
    CharacterRecord read;
    const RecordReading reading = ReadOntoOther(lines, read);
    ASSERT_EQ(reading.Messages.size(), 1);
    EXPECT_EQ(reading.Messages[0], DamagedExperienceMessage(u"vet.qvx"_qs, int(lines.size())));
    EXPECT_FALSE(read.Experience.Enabled);
}

// Every value the window can put into the ledger, written and read back the same:
// the date edit's whole range, the amount box's range, notes with line breaks and
// the code page's letters, the keys of every kind of trait, every rating a trait
// can have and the largest the ledger logs.
TEST(ExperienceFile, WhatTheWriterWritesTheReaderReads)
{
    struct Case
    {
        const char* What;
        ExperienceLedger Ledger;
        ExperienceLedger Read; // what comes back, where the file cannot hold it all
    };
    const QDate first(1752, 9, 14), last(9999, 12, 31);
    ExperienceLedger extremes{true,
                              {{first, -999, u"lost a boon"_qs}, {last, 999, u"\u00e9p\u00e9e"_qs}},
                              {{first, u"Strength"_qs, 0, 1, 0},
                               {last, u"Generation"_qs, 13, 3, 0},
                               {last, u"Generation"_qs, 3, 15, 0},
                               {last, u"Discipline:Thaumaturgy"_qs, 0, MaxLedgerRating, 99999},
                               {last, u"Merit:Iron Will (3)"_qs, 1, 0, 0},
                               {last, u"SecKnowledge:Lore (Kindred)"_qs, 0, 10, 0}}};
    ExperienceLedger breaks{false, {{first, 5, u"line one\nline two\r\0three"_qs}}, {}};
    ExperienceLedger breaksRead = breaks;
    breaksRead.Awards[0].Note = u"line one line two  three"_qs;
    const Case cases[] = {
        {"the ranges' ends", extremes, extremes},
        {"a note with line breaks and a NUL", breaks, breaksRead},
        {"creation finished with nothing yet", {true, {}, {}}, {true, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CharacterRecord written = Veteran();
        written.Experience = c.Ledger;
        CharacterRecord read;
        const RecordReading reading =
            ReadOntoOther(SplitCharacterFile(CharacterFileBytes(WriteCharacter(written))), read);
        EXPECT_TRUE(reading.Messages.isEmpty()) << reading.Messages.value(0).Text.toStdString();
        EXPECT_EQ(read.Experience, c.Read);
    }
}

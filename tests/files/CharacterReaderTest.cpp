// The first line, the version ladder, the elder preset and the order in which a
// reading reaches the sheet.
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"

#include <gtest/gtest.h>

namespace {

// Two runs of dots, 16 and 40 long; the Merit run builds the default characters, and both are
// passed to the reader and the target.
const RowLeaders TestLeaders{QString(16, u'.'), QString(40, u'.')};

// Each case gives the lines, whether they are accepted, the version taken from the banner, and the
// expected message; an empty caption means no message is expected.
TEST(CheckBanner, RecognisesTheBannersAndWarnsAboutOldVersions)
{
    // Lines that do not start with the exact banner get this text: a different case, a leading
    // blank, an empty list or an empty first line.
    const QString unknown = u"Unknown data format"_qs;
    // The older banner prefix is refused with this text whatever version follows it, even an empty
    // one.
    const QString old = u"Old dataformat not supported"_qs;
    struct Case
    {
        QStringList Lines;
        bool Accepted;
        QString Version;
        QString Caption; // of the message, empty for none
        QString Text;
    };
    // "v1.36" warns as an internal version while "v1.36Beta" gets no warning, and an empty version
    // after "v" is accepted silently.
    const Case cases[] = {
        {{u"Quillex98 v1.43"_qs}, true, u"1.43"_qs, {}, {}},
        {{u"Quillex98 v1.5"_qs, u"x"_qs}, true, u"1.5"_qs, {}, {}},
        {{u"Quillex98 v"_qs}, true, u""_qs, {}, {}},
        {{u"Quillex98 v1.4"_qs},
         true,
         u"1.4"_qs,
         u"Warning: Legacy dataformat (1.4)"_qs,
         u"File \"Mara.qvx\" does not include Elder status.\nResave file to update data format."_qs},
        {{u"Quillex98 v1.36"_qs},
         true,
         u"1.36"_qs,
         u"Internal dataformat (1.36Beta)"_qs,
         u"File \"Mara.qvx\" is from an internal test version.\nResave file to update data format."_qs},
        {{u"Quillex v0.9Alpha"_qs},
         true,
         u"0.9Alpha"_qs,
         u"Warning: Legacy dataformat (0.9 alpha)"_qs,
         u"File \"Mara.qvx\" does not contain rules data or attributes.\nResave file to update data format."_qs},
        {{u"Quillex98 v1.36Beta"_qs}, true, u"1.36Beta"_qs, {}, {}}, // unknown: no warning
        {{u"Quillex v1.0"_qs}, false, {}, u"Load error"_qs, old},
        {{u"Quillex v0.9alpha"_qs}, false, {}, u"Load error"_qs, old},
        {{u"Quillex v"_qs}, false, {}, u"Load error"_qs, old},
        {{u"quillex98 v1.43"_qs}, false, {}, u"Load error"_qs, unknown},
        {{u" Quillex98 v1.43"_qs}, false, {}, u"Load error"_qs, unknown},
        {{u"Quillex98 "_qs}, false, {}, u"Load error"_qs, unknown},
        {{u"XXX"_qs}, false, {}, u"Load error"_qs, unknown},
        {{}, false, {}, u"Load error"_qs, unknown},
        {{u""_qs, u"Quillex98 v1.43"_qs}, false, {}, u"Load error"_qs, unknown},
    };
    for (const Case& c : cases) {
        // value(0) returns an empty string for the empty list, so the trace also works for that
        // case.
        SCOPED_TRACE(c.Lines.value(0).toStdString());
        const BannerCheck check = CheckBanner(c.Lines, u"Mara.qvx"_qs);
        EXPECT_EQ(check.Accepted, c.Accepted);
        EXPECT_EQ(check.Version, c.Version);
        // A message must be present exactly when the case names a caption; the caption and the
        // text are compared only when both exist.
        EXPECT_EQ(check.Message.has_value(), !c.Caption.isEmpty());
        if (check.Message && !c.Caption.isEmpty()) {
            EXPECT_EQ(check.Message->Caption, c.Caption);
            EXPECT_EQ(check.Message->Text, c.Text);
        }
    }
    // Versions longer than 100 characters are cut.
    EXPECT_EQ(CheckBanner({u"Quillex98 v"_qs + QString(150, u'9')}, u"x"_qs).Version.size(), 100);
}

// Messages name the file by its title alone, as in the "Mara.qvx" texts above.
TEST(CheckBanner, NamesTheFileWithoutItsDirectory)
{
    EXPECT_EQ(FileTitle(u"/home/jo/chars/Mara Voss.qvx"_qs), u"Mara Voss.qvx"_qs);
    EXPECT_EQ(FileTitle(u"Mara.qvx"_qs), u"Mara.qvx"_qs);
}

// The cases follow text order, not numeric order. "1.4" reads six groups, while "1.43", "1.4 "
// with a trailing blank, "10" and "a" all sort after "1.4" and read all seven. The empty string
// and "0.9" read none.
TEST(VersionLadder, ReadsAGroupWhileTheVersionIsGreaterThanItsThreshold)
{
    struct Case
    {
        const char* Version;
        int Groups;
    };
    const Case cases[] = {
        {"0.9Alpha", 0}, {"", 0},         {"0.9", 0},  {"1.0", 1},  {"1.05", 2},
        {"1.1", 2},      {"1.2", 3},      {"1.22", 3}, {"1.3", 4},  {"1.33", 4},
        {"1.36", 5},     {"1.36Beta", 6}, {"1.4", 6},  {"1.43", 7}, {"1.5", 7},
        {"2.0", 7},      {"10", 7},       {"1.4 ", 7}, {"a", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupsOfVersion(QString::fromLatin1(c.Version)), c.Groups) << c.Version;
    // Version 1.4 reaches the elder disciplines group but not the elder status group, which is why
    // 1.4 files end one line early.
    EXPECT_TRUE(VersionHas(u"1.4"_qs, FieldGroup::ElderDisciplines));
    EXPECT_FALSE(VersionHas(u"1.4"_qs, FieldGroup::ElderStatus));
}

// Starts from a bare record, so only the fourteen boxes that HoldsElderPreset compares are set.
CharacterRecord ElderPreset()
{
    CharacterRecord r;
    r.AttributePriorities = {10, 7, 5, 10, 7, 5};
    r.AbilityPriorities = {20, 12, 8, 20, 12, 8};
    r.DisciplineEdit = u"10"_qs;
    r.BackgroundEdit = u"15"_qs;
    r.VirtueEdit = u"7"_qs;
    r.MaxPrimaryEdit = u"3"_qs;
    r.MaxSecondaryEdit = u"3"_qs;
    r.MaxHumanityEdit = u"Unlimited"_qs;
    r.FreebiesEdit = u"20"_qs;
    r.StartingGenerationEdit = u"10"_qs;
    return r;
}

TEST(HoldsElderPreset, NeedsAllFourteenBoxes)
{
    EXPECT_TRUE(HoldsElderPreset(ElderPreset()));
    // Only the values count, not which category holds them.
    CharacterRecord shuffled = ElderPreset();
    // Changing a category keeps the preset, because only the three value fields of each priority
    // pair take part.
    shuffled.AbilityPriorities.CategoryOne = 8;
    EXPECT_TRUE(HoldsElderPreset(shuffled));

    // Each lambda changes one box. The text boxes are compared exactly: "010", "15 ", "unlimited"
    // and "10th" all fail, so there is no trimming, no case folding and no numeric parsing.
    std::vector<std::function<void(CharacterRecord&)>> changes = {
        [](auto& r) { r.AttributePriorities.ValueFirst = 11; },
        [](auto& r) { r.AttributePriorities.ValueSecond = 6; },
        [](auto& r) { r.AttributePriorities.ValueThird = 4; },
        [](auto& r) { r.AbilityPriorities.ValueFirst = 13; },
        [](auto& r) { r.AbilityPriorities.ValueSecond = 9; },
        [](auto& r) { r.AbilityPriorities.ValueThird = 5; },
        [](auto& r) { r.DisciplineEdit = u"010"_qs; },
        [](auto& r) { r.BackgroundEdit = u"15 "_qs; },
        [](auto& r) { r.VirtueEdit = u"8"_qs; },
        [](auto& r) { r.MaxPrimaryEdit = u"4"_qs; },
        [](auto& r) { r.MaxSecondaryEdit = u"2"_qs; },
        [](auto& r) { r.MaxHumanityEdit = u"unlimited"_qs; },
        [](auto& r) { r.FreebiesEdit = u"15"_qs; },
        [](auto& r) { r.StartingGenerationEdit = u"10th"_qs; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // Each change starts from a fresh preset, so exactly one box differs from it.
        CharacterRecord r = ElderPreset();
        changes[i](r);
        EXPECT_FALSE(HoldsElderPreset(r)) << "change " << i;
    }
}

// Records the calls a reading makes, to check their order.
class LoggingTarget : public RecordTarget
{
public:
    // Only ShowMessage and SetText pass on to the base class, so messages and texts reach the
    // record; flags, rows, notes, priorities, books and the end of the reading are only logged.
    LoggingTarget(CharacterRecord& record) : RecordTarget(record, TestLeaders) {}
    QStringList Log;

    void ShowMessage(const FileMessage& m) override
    {
        Log << u"message " + m.Caption;
        RecordTarget::ShowMessage(m);
    }
    void BeginFields() override { Log << u"begin"_qs; }
    void SetText(TextField f, const QString& t) override
    {
        Log << u"text "_qs + FieldName(f);
        RecordTarget::SetText(f, t);
    }
    void SetFlag(FlagField f, bool v) override
    {
        Log << u"flag "_qs + FieldName(f) + (v ? u" 1" : u" 0");
    }
    void FinishRows(RowGroup g, int count) override
    {
        Log << u"rows "_qs + FieldName(g) + u' ' + QString::number(count);
    }
    void SetNotes(const QByteArray&) override { Log << u"notes"_qs; }
    void SetPriorities(const ChooserPriorities&, const ChooserPriorities&) override
    {
        Log << u"priorities"_qs;
    }
    void SetSelectedBooks(const QStringList& titles) override
    {
        Log << u"books "_qs + titles.join(u',');
    }
    void Finish() override { Log << u"finish"_qs; }
    void End(ReadStatus s) override { Log << u"end "_qs + QString::number(int(s)); }
};

// The written default character; the fixed line indices in the tests below refer to this list.
QStringList DefaultLines()
{
    return WriteCharacter(DefaultCharacter(TestLeaders.Merit));
}

TEST(ReadCharacter, WarnsFirstAndEndsEveryReading)
{
    QStringList lines = DefaultLines();
    // A 1.4 banner triggers the legacy warning, and since that version has no elder flag, the
    // final line is removed.
    lines[0] = u"Quillex98 v1.4"_qs;
    lines.removeLast(); // a version 1.4 file has no elder flag
    CharacterRecord record;
    LoggingTarget target(record);
    ReadCharacter(lines, u"/x/Old.qvx"_qs, target);
    // The warning comes before "begin". The flags are interleaved with the texts in file order, no
    // ElderRules flag appears, and "finish" comes just before "end 0" for a completed read.
    const QStringList expected = {u"message Warning: Legacy dataformat (1.4)"_qs,
                                  u"begin"_qs,
                                  u"text Name"_qs,
                                  u"text Player"_qs,
                                  u"text Chronicle"_qs,
                                  u"text Nature"_qs,
                                  u"text Demeanor"_qs,
                                  u"text Clan"_qs,
                                  u"text Generation"_qs,
                                  u"text Haven"_qs,
                                  u"text Concept"_qs,
                                  u"rows AbilityRowCount 11"_qs,
                                  u"rows SecAbilityRowCount 1"_qs,
                                  u"rows DisciplineRowCount 4"_qs,
                                  u"rows BackgroundRowCount 1"_qs,
                                  u"rows MeritRowCount 1"_qs,
                                  u"rows FlawRowCount 1"_qs,
                                  u"text Path"_qs,
                                  u"notes"_qs,
                                  u"priorities"_qs,
                                  u"text DisciplineEdit"_qs,
                                  u"text BackgroundEdit"_qs,
                                  u"text VirtueEdit"_qs,
                                  u"text MaxPrimaryEdit"_qs,
                                  u"text MaxSecondaryEdit"_qs,
                                  u"text MaxHumanityEdit"_qs,
                                  u"text FreebiesEdit"_qs,
                                  u"text VirtueNamesEdit"_qs,
                                  u"flag GolcondaEnabled 0"_qs,
                                  u"books "_qs,
                                  u"flag HumanityDependent 1"_qs,
                                  u"flag WillpowerDependent 1"_qs,
                                  u"text StartingGenerationEdit"_qs,
                                  u"flag ElysiumDisciplines 1"_qs,
                                  u"flag DirtySecretsDisciplines 1"_qs,
                                  u"finish"_qs,
                                  u"end 0"_qs};
    EXPECT_EQ(target.Log, expected);
}

TEST(ReadCharacter, AppliesWhatCameBeforeABadLineAndDoesNotFinish)
{
    QStringList lines = DefaultLines();
    // The book count sits 13 lines after the Human line; the assertion catches a layout where that
    // no longer holds.
    const int books = lines.indexOf(u"Human (Conscience, Self-Control & Courage)"_qs) + 13;
    ASSERT_EQ(lines[books], u"0"_qs) << "the book count";
    lines[books] = u"2"_qs;
    lines.insert(books + 1, u"Only Book"_qs);
    // The list is cut right after the first title, so the reader runs out of lines when it reaches
    // the second title.
    lines = lines.mid(0, books + 2); // the second title is missing

    CharacterRecord record;
    LoggingTarget target(record);
    const ReadOutcome outcome = ReadCharacter(lines, u"Cut.qvx"_qs, target);
    EXPECT_EQ(outcome.Status, ReadStatus::Corrupt);
    EXPECT_EQ(outcome.StoppedAtField, 45);
    // The missing title would be at 0-based index books + 2, which is 1-based line books + 3.
    EXPECT_EQ(outcome.StoppedAtLine, books + 3);
    // The title read before the failure is still delivered, then the load error message and "end
    // 2"; "finish" is never called.
    EXPECT_EQ(target.Log.mid(target.Log.size() - 3),
              (QStringList{u"books Only Book"_qs, u"message Load error"_qs, u"end 2"_qs}));
    EXPECT_FALSE(target.Log.contains(u"finish"_qs));
    // Messages belongs to RecordTarget and is filled because the ShowMessage override forwards to
    // the base class.
    EXPECT_EQ(target.Messages.value(0), CorruptFileMessage());
}

// A row count outside the rows that exist stops the reading at the count's own
// line, not at the line after it.
TEST(ReadCharacter, StopsAtTheLineOfARowCountOutOfRange)
{
    struct Case
    {
        // The other fields are the count line's default text, the field number the reader should
        // stop at, and the value written over the count.
        int Index; // 0-based line of the count in the default character
        const char* Count;
        int Field;
        const char* Bad;
    };
    // Both counts above capacity and negative counts are tried, and one ability count falls below
    // the basic rows.
    const Case cases[] = {
        {40, "11", 12, "9"}, // below the ten basic ability rows
        {40, "11", 12, "21"}, {47, "1", 14, "21"}, {47, "1", 14, "-1"},         {54, "4", 16, "21"},
        {63, "1", 18, "-5"},  {69, "1", 21, "21"}, {71, "1", 23, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line ") + std::to_string(c.Index + 1) + " = " + c.Bad);
        QStringList lines = DefaultLines();
        ASSERT_EQ(lines[c.Index], QString::fromLatin1(c.Count)) << "not the count line";
        lines[c.Index] = QString::fromLatin1(c.Bad);
        CharacterRecord record;
        LoggingTarget target(record);
        const ReadOutcome outcome = ReadCharacter(lines, u"Count.qvx"_qs, target);
        EXPECT_EQ(outcome.Status, ReadStatus::Corrupt);
        EXPECT_EQ(outcome.StoppedAtField, c.Field);
        // The stop line is the count's own 1-based line, Index + 1, not the line after it.
        EXPECT_EQ(outcome.StoppedAtLine, c.Index + 1);
    }
}

TEST(ReadCharacter, TouchesNothingWhenTheBannerFails)
{
    CharacterRecord record = DefaultCharacter(TestLeaders.Merit);
    LoggingTarget target(record);
    QStringList lines = DefaultLines();
    lines[0] = u"Quillex v1.43"_qs;
    const ReadOutcome outcome = ReadCharacter(lines, u"Old.qvx"_qs, target);
    EXPECT_EQ(outcome.Status, ReadStatus::Rejected);
    // The log has no "begin", so when the banner fails no field is set.
    EXPECT_EQ(target.Log, (QStringList{u"message Load error"_qs, u"end 1"_qs}));
    // Only the message and the end of the reading took place, so the record still equals the
    // default character.
    EXPECT_TRUE(record == DefaultCharacter(TestLeaders.Merit));
}

TEST(ReadCharacter, SwitchesElderRulesOnOnlyForVersion14WithThePreset)
{
    // Only these boxes are set here; the rest keep DefaultCharacter's values.
    CharacterRecord preset = DefaultCharacter(TestLeaders.Merit);
    preset.AttributePriorities = {10, 7, 5, 10, 7, 5};
    preset.AbilityPriorities = {20, 12, 8, 20, 12, 8};
    preset.DisciplineEdit = u"10"_qs;
    preset.BackgroundEdit = u"15"_qs;
    preset.FreebiesEdit = u"20"_qs;
    preset.StartingGenerationEdit = u"10"_qs;
    // Written once; each case below changes only the banner line.
    QStringList lines = WriteCharacter(preset);

    struct Case
    {
        const char* Version;
        ReadStatus Status;
        bool ElderRules;
    };
    // "1.37" sorts between "1.36" and "1.4": the elder options but no flag, as 1.4.
    // "1.43" reads the flag itself, which the preset's file holds as off.
    const Case cases[] = {
        {"1.4", ReadStatus::Read, true},
        {"1.37", ReadStatus::Read, true},
        {"1.43", ReadStatus::Read, false},
        {"1.36", ReadStatus::Read, false},
    };
    for (const Case& c : cases) {
        lines[0] = u"Quillex98 v"_qs + QLatin1String(c.Version);
        CharacterRecord record = DefaultCharacter(TestLeaders.Merit);
        // Each case reads into a fresh default character, so ElderRules reflects only that
        // reading.
        const RecordReading reading = ReadCharacterInto(record, lines, u"E.qvx"_qs, TestLeaders);
        EXPECT_EQ(reading.Outcome.Status, c.Status) << c.Version;
        EXPECT_EQ(record.ElderRules, c.ElderRules) << c.Version;
    }
}

} // namespace

// A group award: written into each file's experience section and nowhere else,
// files that changed or cannot take it left alone, and taken back out again.
#include "chronicle/GroupAward.h"
#include "ChronicleFixture.h"
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"
#include "support/TestData.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const ExperienceAward Award{QDate(2026, 3, 14), 3, u"The siege of the docks, part 2"_qs};

CharacterRecord Read(const QByteArray& bytes, ReadStatus* status = nullptr)
{
    CharacterRecord record = DefaultCharacter(QString());
    const RecordReading reading = ReadCharacterInto(record, SplitCharacterFile(bytes), QString(),
                                                    RowLeaders{PlaceholderRowName, QString()});
    if (status)
        *status = reading.Outcome.Status;
    return record;
}

QByteArray WithLineEnds(QByteArray bytes, const QByteArray& end)
{
    bytes.replace("\r\n", "\n");
    if (end != "\n")
        bytes.replace("\n", end);
    return bytes;
}

// Each file gets the award, and nothing else of it changes but the lines of
// the section: the award count where there was a section, the new lines.
TEST(GroupAward, OnlyTheSectionChangesByteForByte)
{
    const QByteArray current = ChronicleFixture::CaseBytes(u"current-full.qvx"_qs);
    const QByteArray ledger = ChronicleFixture::CaseBytes(u"experience.qvx"_qs);
    CharacterRecord making = Read(current);
    making.Experience.Awards = {{QDate(2026, 1, 2), 2, u"first night"_qs}};
    const QByteArray creationOpen = CharacterFileBytes(WriteCharacter(making));
    // A section another part of the program may add after the experience.
    const QByteArray laterLines = "Play 1\r\n4\r\n3\r\n0\r\n1\r\n0\r\n";
    const QByteArray added = "2026-03-14\r\n3\r\nThe siege of the docks, part 2\r\n";
    const QByteArray section = "Experience 1\r\n1\r\n" + added + "0\r\nCreation open\r\n";
    // Each case: the file, and the edits that make the file expected of it
    // (the text to find once, what takes its place; an empty find appends).
    const struct
    {
        const char* What;
        QByteArray Bytes;
        std::vector<std::pair<QByteArray, QByteArray>> Edits;
    } cases[] = {
        {"no section yet", current, {{"", section}}},
        {"no section, but one that follows it",
         current + laterLines,
         {{laterLines, section + laterLines}}},
        {"no section, LF line ends",
         WithLineEnds(current, "\n"),
         {{"", WithLineEnds(section, "\n")}}},
        {"no section, CR line ends",
         WithLineEnds(current, "\r"),
         {{"", WithLineEnds(section, "\r")}}},
        {"no section, no line end after the last field",
         current.chopped(2),
         {{"", "\r\n" + section}}},
        {"a section with awards and a log",
         ledger,
         {{"Experience 1\r\n2\r\n", "Experience 1\r\n3\r\n"},
          {"2026-02-06\r\n4\r\n\r\n", "2026-02-06\r\n4\r\n\r\n" + added}}},
        {"a section after which more follows",
         ledger + laterLines,
         {{"Experience 1\r\n2\r\n", "Experience 1\r\n3\r\n"},
          {"2026-02-06\r\n4\r\n\r\n", "2026-02-06\r\n4\r\n\r\n" + added}}},
        {"a character still being made",
         creationOpen,
         {{"Experience 1\r\n1\r\n2026-01-02\r\n2\r\nfirst night\r\n",
           "Experience 1\r\n2\r\n2026-01-02\r\n2\r\nfirst night\r\n" + added}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray expectedBytes = c.Bytes;
        for (const auto& [find, replacement] : c.Edits) {
            if (find.isEmpty()) {
                expectedBytes += replacement;
                continue;
            }
            ASSERT_EQ(expectedBytes.count(find), 1) << find.toStdString();
            expectedBytes.replace(find, replacement);
        }
        QString reason;
        const std::optional<QByteArray> after = WithAward(c.Bytes, Award, &reason);
        ASSERT_TRUE(after) << reason.toStdString();
        EXPECT_EQ(*after, expectedBytes);
        // Read back: the same character, one award more.
        CharacterRecord expected = Read(c.Bytes);
        expected.Experience.Awards.append(Award);
        ReadStatus status;
        EXPECT_EQ(Read(*after, &status), expected);
        EXPECT_EQ(status, ReadStatus::Read);
    }
}

TEST(GroupAward, FilesThatCannotTakeAnAwardSayWhy)
{
    QByteArray withNul = ChronicleFixture::CaseBytes(u"current-full.qvx"_qs);
    withNul.insert(20, '\0');
    const std::pair<QByteArray, const char16_t*> cases[] = {
        {ChronicleFixture::CaseBytes(u"v1.22.qvx"_qs), u"an older version (1.22)"},
        {ChronicleFixture::CaseBytes(u"v1.5-future.qvx"_qs), u"a newer version (1.5)"},
        {ChronicleFixture::CaseBytes(u"cut-in-books.qvx"_qs), u"damaged (line"},
        {ChronicleFixture::CaseBytes(u"current-full.qvx"_qs) + "Experience 1\r\ntwo\r\n",
         u"damaged (experience, line 141)"},
        {ChronicleFixture::CaseBytes(u"old-banner.qvx"_qs), u"not a character file"},
        {QByteArray(), u"not a character file"},
        {withNul, u"NUL"},
        {ChronicleFixture::CaseBytes(u"current-full.qvx"_qs) + "Play 1\r\nlots\r\n",
         u"damaged (play, line 141)"},
    };
    for (const auto& [bytes, why] : cases) {
        QString reason;
        EXPECT_FALSE(WithAward(bytes, Award, &reason)) << QString::fromUtf16(why).toStdString();
        EXPECT_TRUE(reason.contains(QString::fromUtf16(why))) << reason.toStdString();
    }
    for (const int amount : {0, 1000, -1000}) {
        QString reason;
        EXPECT_FALSE(WithAward(ChronicleFixture::CaseBytes(u"current-full.qvx"_qs),
                               ExperienceAward{Award.Date, amount, Award.Note}, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
}

// The award goes to the files as they were listed; one changed since, or one
// that cannot take it, is left as it is and named, and the others are written.
// Undo takes the award back out of the files still as the award left them.
TEST(GroupAward, SkipsAreNamedAndUndoPutsBackWhatWasThere)
{
    ChronicleFixture f;
    const QString a = f.CopyCase(u"current-full.qvx"_qs, u"a.qvx"_qs);
    const QString b = f.CopyCase(u"experience.qvx"_qs, u"b.qvx"_qs);
    const QString changed = f.CopyCase(u"current-full.qvx"_qs, u"changed.qvx"_qs);
    const QString old = f.CopyCase(u"v1.22.qvx"_qs, u"old.qvx"_qs);
    const QString missing = f.File(u"missing.qvx"_qs);
    const QByteArray aBefore = TestData::ReadFile(a), bBefore = TestData::ReadFile(b);
    const QByteArray listedDigest = DigestOf(TestData::ReadFile(changed));
    // Someone saved it after the folder was listed.
    const QByteArray changedBytes = TestData::ReadFile(changed).replace("Mara Voss", "Mara Vos");
    TestData::WriteFile(changed, changedBytes);
    const QByteArray oldBefore = TestData::ReadFile(old);

    const AwardReport report = GiveAward({{a, DigestOf(aBefore)},
                                          {b, QByteArray()},
                                          {changed, listedDigest},
                                          {old, DigestOf(oldBefore)},
                                          {missing, QByteArray()}},
                                         Award);
    ASSERT_EQ(report.Written.size(), 2);
    EXPECT_EQ(report.Written[0].Path, a);
    EXPECT_EQ(report.Written[1].Path, b);
    ASSERT_EQ(report.Skipped.size(), 3);
    EXPECT_EQ(report.Skipped[0].Path, changed);
    EXPECT_EQ(report.Skipped[0].Reason, u"changed on disk since it was listed"_qs);
    EXPECT_EQ(report.Skipped[1].Path, old);
    EXPECT_EQ(report.Skipped[2].Path, missing);
    EXPECT_TRUE(report.Skipped[2].Reason.startsWith(u"cannot be read"_qs));
    const QString message = SkippedMessage(report.Skipped);
    EXPECT_EQ(message.count(u'\n'), 2);
    EXPECT_TRUE(message.startsWith(u"changed.qvx: changed on disk"_qs));
    EXPECT_EQ(TestData::ReadFile(changed), changedBytes);
    EXPECT_EQ(TestData::ReadFile(old), oldBefore);
    EXPECT_EQ(Read(TestData::ReadFile(a)).Experience.Awards.size(), 1);
    EXPECT_EQ(Read(TestData::ReadFile(b)).Experience.Awards.size(), 3);

    // b is awarded again by hand before the undo: it keeps both.
    QString reason;
    const QByteArray bByHand = WithAward(TestData::ReadFile(b), Award, &reason).value();
    TestData::WriteFile(b, bByHand);
    const AwardReport undone = UndoAward(report.Written);
    ASSERT_EQ(undone.Written.size(), 1);
    EXPECT_EQ(undone.Written[0].Path, a);
    ASSERT_EQ(undone.Skipped.size(), 1);
    EXPECT_EQ(undone.Skipped[0].Path, b);
    EXPECT_EQ(undone.Skipped[0].Reason, u"changed since the award"_qs);
    EXPECT_EQ(TestData::ReadFile(a), aBefore);
    EXPECT_EQ(TestData::ReadFile(b), bByHand);
}

} // namespace

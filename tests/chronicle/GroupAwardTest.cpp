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

    // b is awarded again by hand before the undo: the undo takes out one
    // award and keeps the one given by hand.
    QString reason;
    const QByteArray bByHand = WithAward(TestData::ReadFile(b), Award, &reason).value();
    TestData::WriteFile(b, bByHand);
    const AwardReport undone = UndoAward(report.Written);
    ASSERT_EQ(undone.Written.size(), 2);
    EXPECT_EQ(undone.Written[0].Path, a);
    EXPECT_TRUE(undone.Skipped.isEmpty());
    ASSERT_EQ(undone.Noted.size(), 1);
    EXPECT_EQ(undone.Noted[0].Path, b);
    EXPECT_TRUE(undone.Noted[0].Reason.startsWith(u"changed since the award"_qs));
    EXPECT_EQ(TestData::ReadFile(a), aBefore);
    EXPECT_EQ(TestData::ReadFile(b), report.Written[1].After);
}

// The undo of an award after something else wrote the file (a window saved
// it): what the file holds now decides, and the report says which it was.
TEST(GroupAward, AnUndoAfterTheFileChangedKeepsTheOtherChanges)
{
    const QByteArray before = ChronicleFixture::CaseBytes(u"experience.qvx"_qs);
    QString reason;
    const QByteArray after = WithAward(before, Award, &reason).value();
    const auto renamed = [](QByteArray bytes) { return bytes.replace("The docks", "The Docks"); };
    ASSERT_NE(renamed(before), before);
    const struct
    {
        const char* What;
        std::optional<QByteArray> Now;    // nothing: the file is gone
        std::optional<QByteArray> Undone; // what the file holds after; nothing: as it was
        const char16_t* Said;             // the start of the reason named, if any
        bool Skipped;
    } cases[] = {
        {"unchanged since the award", after, before, nullptr, false},
        {"saved by a window that kept the award", renamed(after), renamed(before),
         u"changed since the award: the award was taken out, the other changes kept", false},
        {"saved by a window that wrote its own copy without the award", renamed(before),
         std::nullopt, u"changed since the award and left as it is: it no longer holds the award",
         true},
        {"gone", std::nullopt, std::nullopt, u"cannot be read", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ChronicleFixture f;
        const QString path = f.File(u"a.qvx"_qs);
        if (c.Now)
            TestData::WriteFile(path, *c.Now);
        const AwardReport report = UndoAward({{path, before, after, Award}});
        EXPECT_EQ(report.Written.size(), c.Skipped ? 0 : 1);
        const QList<SkippedFile>& named = c.Skipped ? report.Skipped : report.Noted;
        EXPECT_EQ((c.Skipped ? report.Noted : report.Skipped).size(), 0);
        if (c.Said) {
            ASSERT_EQ(named.size(), 1);
            EXPECT_TRUE(named[0].Reason.startsWith(QString::fromUtf16(c.Said)))
                << named[0].Reason.toStdString();
        } else {
            EXPECT_TRUE(named.isEmpty());
        }
        if (c.Now)
            EXPECT_EQ(TestData::ReadFile(path), c.Undone.value_or(*c.Now));
        else
            EXPECT_FALSE(QFile::exists(path));
    }
}

// Date, amount and note make an award the same one; the note as the file
// keeps it.
TEST(GroupAward, AFileHoldsAnAwardOfTheSameDateAmountAndNote)
{
    QString reason;
    const QByteArray plain = ChronicleFixture::CaseBytes(u"experience.qvx"_qs);
    const ExperienceAward accented{QDate(2026, 3, 14), 2, u"\u00c9lys\u00e9e, 5\u20ac"_qs};
    const QByteArray awarded =
        WithAward(WithAward(plain, Award, &reason).value(), accented, &reason).value();
    const std::pair<ExperienceAward, bool> cases[] = {
        {Award, true},
        {accented, true},
        {{Award.Date.addDays(1), Award.Amount, Award.Note}, false},
        {{Award.Date, Award.Amount + 1, Award.Note}, false},
        {{Award.Date, Award.Amount, Award.Note + u" "_qs}, false},
        {{Award.Date, Award.Amount, Award.Note.toLower()}, false},
    };
    for (const auto& [award, held] : cases) {
        SCOPED_TRACE(award.Note.toStdString());
        EXPECT_EQ(HoldsAward(awarded, award), held);
        EXPECT_FALSE(HoldsAward(plain, award));
    }
    EXPECT_FALSE(HoldsAward(ChronicleFixture::CaseBytes(u"current-full.qvx"_qs), Award));
}

TEST(GroupAward, CharactersANoteCannotHoldAreNamedOnce)
{
    const std::pair<QString, QString> cases[] = {
        {u""_qs, u""_qs},
        {u"The siege of the docks"_qs, u""_qs},
        {u"Caf\u00e9 \u20ac \u2014 \u0160"_qs, u""_qs}, // all in the code page
        {u"a \u2192 b \u2192 c"_qs, u"\u2192"_qs},
        {u"\U0001F377 and \u2603, \U0001F377"_qs, u"\U0001F377\u2603"_qs},
    };
    for (const auto& [note, lacking] : cases)
        EXPECT_EQ(CharactersAFileCannotHold(note), lacking) << note.toStdString();
}

} // namespace

/*
 * Checks two things: how two character files, given as lines, are compared, and how the change in
 * a file since it was last read is told. Ann writes one character whose ability row, merit and
 * notes each carry dots on a line of their own, so each case can find the line and change a row
 * leader, a dot in a header text or a dot in the notes. SameCharacter must give the same answer
 * whichever file comes first. ChangeSince must tell awards appended as WithAward writes them, and
 * which ones, from any other change.
 */
#include "files/SameCharacter.h"
#include "chronicle/GroupAward.h"
#include "files/CharacterFile.h"

#include <gtest/gtest.h>

namespace {

// The name "Ann." and the notes' "Ann." hold dots that are no leader. The merit and the Intuition
// row hold dots that are, and so does the all-dot line of the empty row.
QStringList Ann()
{
    CharacterRecord r = DefaultCharacter(QString(40, u'.'));
    r.Name = u"Ann."_qs;
    r.AbilityRowCount = 12;
    r.TalentNames[10] = u"Intuition......"_qs;
    r.TalentDots[10] = 2;
    r.MeritRowCount = 2;
    r.MeritNames[0] = u"Iron Will (3)........................"_qs;
    r.Notes = "{\\rtf1 Ann.\\par\r\n}\r\n";
    return WriteCharacter(r);
}

// The index of the first line equal to text, or -1 when there is none. Every case looks up a line
// that Ann writes.
int Line(const QStringList& lines, const QString& text)
{
    return static_cast<int>(lines.indexOf(text));
}

TEST(SameCharacter, ForgivesOnlyTheLengthOfRowLeadersInCompleteCurrentFiles)
{
    struct Case
    {
        const char* Change;
        std::function<void(QStringList&)> Make;
        bool Same;
    };
    // Only a leader's length is forgiven, and only in a file with the current banner whose numbers
    // all read. An older banner or a damaged number turns the same leader change into a
    // difference.
    const Case cases[] = {
        {"nothing", [](QStringList&) {}, true},
        {"a longer leader of an ability row",
         [](QStringList& l) { l[Line(l, u"Intuition......"_qs)] = u"Intuition........."_qs; },
         true},
        {"a shorter leader of the empty row",
         [](QStringList& l) { l[Line(l, u"..................."_qs)] = u"....."_qs; }, true},
        {"a merit's leader",
         [](QStringList& l) {
             l[Line(l, u"Iron Will (3)........................"_qs)] = u"Iron Will (3)."_qs;
         },
         true},
        {"another row name",
         [](QStringList& l) { l[Line(l, u"Intuition......"_qs)] = u"Intuitions......"_qs; }, false},
        {"the dot of a header text", [](QStringList& l) { l[1] = u"Ann"_qs; }, false},
        {"a dot in the notes",
         [](QStringList& l) { l[Line(l, u"{\\rtf1 Ann.\\par"_qs)] = u"{\\rtf1 Ann\\par"_qs; },
         false},
        {"a rating", [](QStringList& l) { l[Line(l, u"Intuition......"_qs) + 1] = u"3"_qs; },
         false},
        {"an older banner", [](QStringList& l) { l[0] = u"Quillex98 v1.5"_qs; }, false},
        {"a line more", [](QStringList& l) { l.append(u"1"_qs); }, false},
        {"a leader and an older banner",
         [](QStringList& l) {
             l[0] = u"Quillex98 v1.5"_qs;
             l[Line(l, u"Intuition......"_qs)] = u"Intuition."_qs;
         },
         false},
        {"a leader and a damaged number",
         [](QStringList& l) {
             l[Line(l, u"Intuition......"_qs)] = u"Intuition."_qs;
             l[Line(l, u"Humanity"_qs) + 1] = u"x"_qs;
         },
         false},
    };
    const QStringList original = Ann();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        QStringList changed = original;
        c.Make(changed);
        // Both orders are tested, so the answer does not hang on which list is the original.
        EXPECT_EQ(SameCharacter(original, changed), c.Same);
        EXPECT_EQ(SameCharacter(changed, original), c.Same);
    }
}

// What another program did to a file since it was read: awards appended as a
// group award writes them, or anything else.
TEST(SameCharacter, TellsAwardsWrittenSinceFromEveryOtherChange)
{
    const ExperienceAward first{QDate(2026, 3, 1), 4, u"The siege of the chantry"_qs};
    const ExperienceAward second{QDate(2026, 3, 8), 2, u"Survived"_qs};
    // Appends the award to the file's bytes as a group award does, then splits the result into
    // lines again. A refusal fails the test, and the result is then the split of no bytes.
    const auto awarded = [](const QStringList& lines, const ExperienceAward& award) {
        QString reason;
        const std::optional<QByteArray> bytes =
            WithAward(CharacterFileBytes(lines), award, &reason);
        EXPECT_TRUE(bytes) << reason.toStdString();
        return SplitCharacterFile(bytes.value_or(QByteArray()));
    };
    const QStringList ann = Ann();
    const QStringList annAwarded = awarded(ann, first);
    using Kind = OutsideChange::Kind;
    struct Case
    {
        const char* Change;
        QStringList Known;
        std::function<QStringList()> Now;
        Kind What;
        QList<ExperienceAward> Added;
    };
    // Added holds only the awards past what was known, in the order they follow it. An award
    // removed, a reordering of the same two awards, or an award joined by any other change all
    // count as Other, with no awards.
    const Case cases[] = {
        {"nothing", ann, [&] { return ann; }, Kind::None, {}},
        {"a leader's length",
         ann,
         [&] {
             QStringList l = ann;
             l[Line(l, u"Intuition......"_qs)] = u"Intuition."_qs;
             return l;
         },
         Kind::None,
         {}},
        {"an award into a file without a ledger",
         ann,
         [&] { return annAwarded; },
         Kind::AwardsAdded,
         {first}},
        {"a second award after the first",
         annAwarded,
         [&] { return awarded(annAwarded, second); },
         Kind::AwardsAdded,
         {second}},
        {"two awards",
         ann,
         [&] { return awarded(annAwarded, second); },
         Kind::AwardsAdded,
         {first, second}},
        {"an award taken away", annAwarded, [&] { return ann; }, Kind::Other, {}},
        {"an award and a new name",
         ann,
         [&] {
             QStringList l = annAwarded;
             l[1] = u"Anne"_qs;
             return l;
         },
         Kind::Other,
         {}},
        {"an award changed",
         awarded(annAwarded, second),
         [&] { return awarded(awarded(ann, second), first); },
         Kind::Other,
         {}},
        {"a rating",
         ann,
         [&] {
             QStringList l = ann;
             l[Line(l, u"Intuition......"_qs) + 1] = u"3"_qs;
             return l;
         },
         Kind::Other,
         {}},
        {"not a character any more", ann, [] { return QStringList{u"hello"_qs}; }, Kind::Other, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        // Now is called per case, so the awarded lists are built only when that case runs.
        const OutsideChange change = ChangeSince(c.Known, c.Now());
        EXPECT_EQ(change.What, c.What);
        EXPECT_EQ(change.AddedAwards, c.Added);
    }
}

} // namespace

// The sheet's reactions run twice while the window's sheet still holds its own
// controls: on the controls, and as functions on a record in the character
// document. The same edits made on both give the same character, step by step.

#include "RulesWindowFixture.h"
#include "character/CharacterDocument.h"
#include "window/SheetFields.h"

#include <functional>
#include <string>

namespace {

// What the reactions decide, as one readable text: a difference names itself
// in the failure.
std::string Shape(const CharacterRecord& r, const CharacterTotals& t)
{
    // Builds one line per character: the generation and three ratings, then each of five row lists
    // as stripped names with ratings, then the freebies spent and the blood pool from the totals.
    QStringList parts;
    parts << u"generation "_qs + r.Generation << u"humanity %1 willpower %2 appearance %3"_qs.arg(r.Humanity).arg(r.Willpower).arg(r.Appearance);
    for (RowList list : {RowList::Discipline, RowList::Background, RowList::SecTalent,
                         RowList::Merit, RowList::Flaw}) {
        QStringList rows;
        // Only the rows counted for the list's group are written, so rows past the open ones never
        // enter the comparison.
        const int count = RowCountOf(r, GroupOf(list));
        for (int row = 0; row < count; ++row) {
            // When RatingsOf gives null for a list, its rows are written by name alone.
            const RowRatings* ratings = RatingsOf(r, list);
            rows << StripDots(NamesOf(r, list)[row]) +
                        (ratings ? u" "_qs + QString::number((*ratings)[row]) : QString());
        }
        parts << NamesFieldName(list) + u" ["_qs + rows.join(u", "_qs) + u"]"_qs;
    }
    parts << u"freebies %1 blood %2"_qs.arg(t.FreebiesSpent).arg(t.BloodPool);
    return parts.join(u"; "_qs).toStdString();
}

// Holds a CharacterDocument beside the fixture's window; both sides take the same edits, and Shape
// reduces each of them to text for comparison.
class ReactionsAgree : public RulesWindow
{
protected:
    void SetUp() override
    {
        RulesWindow::SetUp();
        // The document gets the window's lists and is then reset to the record read off the sheet,
        // so both sides start from the same character.
        Doc.SetData({&Form->Lists, {}, {PlaceholderRowName, u"..."_qs}});
        Doc.Reset(SheetRecord(*Form));
    }

    std::string Window()
    {
        // Settles the window before reading, so the sheet's reactions to the last edit have run.
        Settle(30);
        const CharacterRecord r = SheetRecord(*Form);
        // The window side's totals are computed from the sheet's record with the form's lists.
        return Shape(r, ComputeTotals(r, {&Form->Lists}));
    }
    std::string Document() const { return Shape(Doc.Record(), Doc.Totals()); }

    CharacterDocument Doc;
};

TEST_F(ReactionsAgree, EveryEditGivesTheSameCharacterOnTheSheetAndInTheDocument)
{
    // ASSERT stops here if the two sides already differ, since every later step would then fail
    // for the same reason.
    ASSERT_EQ(Window(), Document()) << "a new character";
    struct Step
    {
        const char* What;
        std::function<void(TMainForm&)> OnSheet;
        std::function<void(CharacterDocument&)> InDocument;
    };
    // Each step pairs an edit on the controls with the document call meant to match it; some steps
    // make several edits in a row.
    const Step steps[] = {
        {"the generation box",
         [](TMainForm& f) { f.Generation->setText(u"10th"_qs); },
         [](CharacterDocument& d) { d.GenerationChange(u"10th"_qs); }},
        {"the Generation background raised",
         [](TMainForm& f) { ClickRating(f.BackgroundDots[0], 4); },
         [](CharacterDocument& d) { d.RowDotsChange(RowList::Background, 0, 4); }},
        {"a second background",
         [](TMainForm& f) {
             f.BackgroundNames[1]->setText(u"Allies"_qs);
             ClickRating(f.BackgroundDots[1], 2);
         },
         [](CharacterDocument& d) {
             d.RowNameChange(RowList::Background, 1, u"Allies"_qs);
             d.RowDotsChange(RowList::Background, 1, 2);
         }},
        {"the Generation background cleared",
         [](TMainForm& f) { ClickRating(f.BackgroundDots[0], 0); },
         [](CharacterDocument& d) { d.RowDotsChange(RowList::Background, 0, 0); }},
        {"a clan",
         [](TMainForm& f) { f.Clan->setText(u"Nosferatu"_qs); },
         [](CharacterDocument& d) { d.ClanChange(u"Nosferatu"_qs); }},
        {"the virtues",
         [](TMainForm& f) {
             ClickRating(f.Conscience, 3);
             ClickRating(f.Courage, 4);
         },
         [](CharacterDocument& d) {
             d.DotsChange(Trait::Conscience, 3);
             d.DotsChange(Trait::Courage, 4);
         }},
        {"Humanity bought above the virtues",
         [](TMainForm& f) { ClickRating(f.Humanity, 6); },
         [](CharacterDocument& d) { d.DotsChange(Trait::Humanity, 6); }},
        {"a flaw that brings another",
         [](TMainForm& f) { f.FlawNames[0]->setText(u"Child (3)"_qs); },
         [](CharacterDocument& d) { d.MeritFlawChange(RowList::Flaw, 0, u"Child (3)"_qs); }},
        {"a secondary ability named, rated and emptied",
         [](TMainForm& f) {
             f.SecTalentNames[0]->setText(u"Acrobatics"_qs);
             ClickRating(f.SecTalentDots[0], 2);
             // Rating the row, then clearing its rating and its name, shows whether both sides
             // undo a row alike.
             ClickRating(f.SecTalentDots[0], 0);
             f.SecTalentNames[0]->setText(QString());
         },
         [](CharacterDocument& d) {
             d.RowNameChange(RowList::SecTalent, 0, u"Acrobatics"_qs);
             d.RowDotsChange(RowList::SecTalent, 0, 2);
             d.RowDotsChange(RowList::SecTalent, 0, 0);
             d.RowNameChange(RowList::SecTalent, 0, QString());
         }},
    };
    // Steps run in order and build on each other, so each comparison covers the whole character so
    // far. EXPECT lets the later steps still run after a mismatch.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.OnSheet(*Form);
        step.InDocument(Doc);
        EXPECT_EQ(Window(), Document());
    }
}

} // namespace

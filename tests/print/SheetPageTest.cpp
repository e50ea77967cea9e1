// The printed sheet, looked at pixel by pixel on the composed page image.
#include "export/SheetPage.h"
#include "print/PrintFonts.h"
#include "print/SampleCharacter.h"

#include <QImage>
#include <QPainter>

using namespace SheetPageGeometry;

namespace {

// The threshold is mid-grey: a qGray below 128 counts as ink, so the same test reads the one-bit
// page and the antialiased greyscale reference.
bool Black(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The area is clipped to the image first, so callers can pass strips that run past the page edge;
// an area wholly outside gives an empty range and false.
bool AnyBlack(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Black(image, x, y))
                return true;
    return false;
}

// The rightmost black pixel within the rows of area, or -1.
int RightmostBlack(const QImage& image, const QRect& area)
{
    // Columns are scanned right to left, each from top to bottom, so the first hit is the
    // rightmost ink. The area is not clipped here, so callers keep it inside the image.
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (Black(image, x, y))
                return x;
    return -1;
}

// Fixture deriving from PrintFonts, which supplies the sheet's faces. Compose is the one path from
// data to image in the whole-page tests.
class SheetPageTest : public PrintFonts
{
protected:
    // The layout is copied after Compose, so the geometry returned is the one the image was drawn
    // with; passing no layout just returns the image.
    static QImage Compose(const SheetPageData& data, SheetLayout* layout = nullptr)
    {
        SheetPage page(data);
        QImage image = page.Compose();
        if (layout)
            *layout = page.Layout();
        return image;
    }
};

TEST_F(SheetPageTest, IsAOneBitPageCutBelowTheExperienceBox)
{
    SheetLayout l;
    const QImage image = Compose(SampleCharacter::Full(), &l);
    EXPECT_EQ(image.format(), QImage::Format_Mono);
    // The page is 4500 pixels wide and exactly as tall as the layout's Bottom, which follows the
    // content rather than a fixed paper height.
    EXPECT_EQ(image.width(), 4500);
    EXPECT_EQ(image.height(), l.Bottom);
    // Row height as measured in the sheet's face at 75 points.
    EXPECT_GT(l.LineHeight, 80);
    EXPECT_LT(l.LineHeight, 160);
    // The box's lower edge, then two blank rows to the cut.
    EXPECT_TRUE(Black(image, 3200, l.ExperienceBoxBottom - PenWidth));
    // The box's lower line is sampled one pen width above ExperienceBoxBottom, inside the
    // experience column. The blank strip below it spans the full page width down to Bottom.
    EXPECT_FALSE(AnyBlack(
        image, QRect(0, l.ExperienceBoxBottom + 2, 4500, l.Bottom - l.ExperienceBoxBottom - 2)));
}

TEST_F(SheetPageTest, ALongSheetIsNotCutShort)
{
    // Every ability list grows to 19 rows, disciplines and backgrounds to 20, and merits and flaws
    // to 19 entries each, so the content outgrows a short sheet.
    SheetPageData d = SampleCharacter::Full();
    for (auto* list :
         {&d.Talents, &d.Skills, &d.Knowledges, &d.SecTalents, &d.SecSkills, &d.SecKnowledges})
        list->resize(19);
    d.DisciplineRowCount = d.BackgroundRowCount = 20;
    for (int i = 0; i < 19; ++i) {
        d.Merits << QStringLiteral("Merit %1").arg(i);
        d.Flaws << QStringLiteral("Flaw %1").arg(i);
    }
    SheetLayout l;
    const QImage image = Compose(d, &l);
    // A Bottom past 9000 shows the layout stretched to fit the content. The ASSERT stops the pixel
    // probe below from reading past the image.
    EXPECT_GT(l.Bottom, 9000);
    ASSERT_EQ(image.height(), l.Bottom);
    // The line between the experience box's two fields is on the page.
    EXPECT_TRUE(Black(image, 3000 + HalfColumn, l.ExperienceBoxTop + l.LineHeight));
}

TEST_F(SheetPageTest, TheExperienceNumbersStayInsideTheirBox)
{
    SheetPageData d = SampleCharacter::Full();
    // Four-digit values are the widest numbers the two experience fields must hold.
    d.ExperienceMode = true;
    d.ExperienceLeft = 888;
    d.ExperienceEarned = 1888;
    SheetLayout l;
    const QImage image = Compose(d, &l);
    // Nothing below the box's bottom line, and the numbers inside it under the captions.
    const int line = l.ExperienceBoxBottom - PenWidth;
    // Column 2 must be white from two pen widths below the sampled line down to Bottom, so a
    // number spilling out of the box fails here.
    EXPECT_FALSE(AnyBlack(image, QRect(ColumnStart(2), line + 2 * PenWidth, ColumnWidth,
                                       l.Bottom - line - 2 * PenWidth)));
    // The probes sit at the box's vertical middle, one per field. Each is inset two pen widths
    // from its field's sides so that the box lines are not counted as digits.
    const int middle = (l.ExperienceBoxTop + l.ExperienceBoxBottom) / 2;
    for (int x : {ColumnStart(2) + 2 * PenWidth, ColumnStart(2) + HalfColumn + 2 * PenWidth})
        EXPECT_TRUE(AnyBlack(image, QRect(x, middle - 5, HalfColumn - 4 * PenWidth, 10)))
            << "the number of the field at " << x;
}

TEST_F(SheetPageTest, TheSecondaryHeadingsKeepClearOfTheLastAbilitysLetters)
{
    // Added abilities are handwritten: "Swimming" reaches well below its row.
    SheetPageData d = SampleCharacter::Fresh();
    // Each primary ability list gains one row, and each secondary list gets one row; the secondary
    // skill has no name.
    d.Talents.push_back({QStringLiteral("Swimming"), {5, 2}, false});
    d.Skills.push_back({QStringLiteral("Sailing"), {5, 1}, false});
    d.Knowledges.push_back({QStringLiteral("Riddles"), {5, 3}, false});
    d.SecTalents = {{QStringLiteral("Gambling"), {5, 1}, false}};
    d.SecSkills = {{QString(), {5, 0}, false}};
    d.SecKnowledges = {{QStringLiteral("Occult lore"), {5, 2}, false}};
    SheetLayout l;
    const QImage image = Compose(d, &l);
    // The headings exist because the secondary lists are non-empty. The ASSERT keeps the scan from
    // running on a layout without them.
    ASSERT_TRUE(l.SecondaryHeadingTop.has_value());
    const int lastRow = l.Row(l.AbilityTop, l.AbilityRows - 1);
    // Between the last row's letters and the headings, a line of white across
    // each column: the two never touch.
    for (int column = 0; column < 3; ++column) {
        bool gap = false;
        // The scan starts half a line below the last row's top and stops at SecondaryTop. The
        // first fully white one-pixel line across the column counts as the gap.
        for (int y = lastRow + l.LineHeight / 2; y < l.SecondaryTop && !gap; ++y)
            gap = !AnyBlack(image, QRect(ColumnStart(column), y, ColumnWidth, 1));
        EXPECT_TRUE(gap) << "column " << column;
    }
}

TEST_F(SheetPageTest, ALongMeritWrapsRatherThanShrinkingPastReading)
{
    const QString longMerit = QStringLiteral(
        "Unbondable (3): no blood bond takes hold, whoever offers the vitae and however often");
    // EntryLines keeps every character: joined back with single spaces, the lines give the
    // original text, so breaks fall only on spaces.
    const QStringList lines = SheetPage::EntryLines(longMerit);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(u' '), longMerit);
    // A short entry comes back as a single line.
    EXPECT_EQ(SheetPage::EntryLines(u"Eat Food (1)"_qs), QStringList{u"Eat Food (1)"_qs});

    SheetPageData d = SampleCharacter::Fresh();
    d.Merits = {longMerit, QStringLiteral("Eat Food (1)")};
    SheetLayout l;
    const QImage image = Compose(d, &l);
    ASSERT_EQ(l.MeritTops.size(), 2u);
    // Each wrapped line takes one EntryStep, so with two lines the second merit starts 2 *
    // EntryStep below the first.
    EXPECT_EQ(l.MeritTops[1] - l.MeritTops[0], static_cast<int>(lines.size()) * l.EntryStep);
    // Each line is inked, within the column.
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // Each line's band is EntryStep tall and starts k steps below the first merit's top.
        const QRect line(0, l.MeritTops[0] + static_cast<int>(k) * l.EntryStep, ColumnWidth,
                         l.EntryStep);
        EXPECT_TRUE(AnyBlack(image, line)) << "line " << k;
    }
    // (The Humanity track starts a tenth of a column into the next one.)
    EXPECT_LT(RightmostBlack(image,
                             QRect(0, l.MeritTops[0], ColumnWidth + ColumnWidth / 20, l.EntryStep)),
              ColumnWidth);
}

// Each case is one dot row to check. Top picks the block whose top the Row index counts from, and
// Filled is how many of the five dots should be solid.
struct DotsCase
{
    const char* Trait;
    int X;   // where the dots start
    int Row; // which row of the block
    int (*Top)(const SheetLayout&);
    int Filled;
};

// Accessors used as DotsCase::Top, one per block of rows.
int AttributeTop(const SheetLayout& l)
{
    return l.AttributeTop;
}
int AbilityTop(const SheetLayout& l)
{
    return l.AbilityTop;
}
int AdvantageTop(const SheetLayout& l)
{
    return l.AdvantageTop;
}

TEST_F(SheetPageTest, DotsAreFilledUpToTheRating)
{
    // The x values step by 1500 per column, with each dot run starting 750 into its column.
    const DotsCase cases[] = {
        {"Strength", 750, 0, AttributeTop, 2},
        {"Charisma", 1500 + 750, 0, AttributeTop, 4},
        {"Wits", 3000 + 750, 2, AttributeTop, 2},
        {"Empathy", 750, 5, AbilityTop, 3},
        {"Artistic Expression (added)", 750, 10, AbilityTop, 2},
        {"Auspex (clan discipline)", 750, 0, AdvantageTop, 2},
        {"Generation (background)", 1500 + 750, 0, AdvantageTop, 3},
        {"Courage (third virtue)", 3000 + 750, 4, AdvantageTop, 4},
    };
    SheetLayout l;
    const QImage image = Compose(SampleCharacter::Full(), &l);
    for (const DotsCase& c : cases) {
        // Row turns a block top and a row index into the row's y, and DotBox gives the i-th dot's
        // square along that row.
        const int y = l.Row(c.Top(l), c.Row);
        for (int i = 0; i < 5; ++i) {
            const QRect dot = l.DotBox(c.X, y, i);
            // A dot's centre is inked exactly when i is below the rating. One pixel inside its
            // left edge lies the outline, which is inked for every dot.
            EXPECT_EQ(Black(image, dot.center().x(), dot.center().y()), i < c.Filled)
                << c.Trait << ", dot " << i;
            EXPECT_TRUE(Black(image, dot.left() + 1, dot.center().y()))
                << c.Trait << ", outline of dot " << i;
        }
    }
}

TEST_F(SheetPageTest, TracksShowHumanityWillpowerAndTheBloodPool)
{
    SheetLayout l;
    const SheetPageData d = SampleCharacter::Full(); // Humanity 6, Willpower 4, 10th generation
    const QImage image = Compose(d, &l);
    // All three tracks have ten marks, and the pool track stays blank on an unplayed sheet.
    for (int i = 0; i < 10; ++i) {
        const QPoint humanity = l.TrackMark(i, 10, l.TrackTop).center();
        const QPoint willpower = l.TrackMark(i, 10, l.WillpowerTop).center();
        const QPoint pool = l.TrackMark(i, 10, l.WillpowerPoolTop).center();
        EXPECT_EQ(Black(image, humanity.x(), humanity.y()), i < 6) << i;
        EXPECT_EQ(Black(image, willpower.x(), willpower.y()), i < 4) << i;
        EXPECT_FALSE(Black(image, pool.x(), pool.y())) << i;
    }
    // The blood squares are drawn as empty outlines, with ink one pixel inside the left edge and
    // none at the centre.
    const std::vector<QRect> blood = l.BloodSquares();
    ASSERT_EQ(blood.size(), 13u);
    for (const QRect& square : blood) {
        EXPECT_TRUE(Black(image, square.left() + 1, square.center().y()));
        EXPECT_FALSE(Black(image, square.center().x(), square.center().y()));
    }
}

TEST_F(SheetPageTest, AppearanceIsStruckThroughOnlyWhenTheCharacterHasNone)
{
    for (bool none : {false, true}) {
        SheetPageData d = SampleCharacter::Fresh();
        d.NoAppearance = none;
        SheetLayout l;
        const QImage image = Compose(d, &l);
        // AppearanceStrikeY is set whether or not the line is drawn, so both cases probe the same
        // row.
        const int y = l.AppearanceStrikeY;
        // The Appearance dots start HalfColumn into the second column. Probes at 1 and 4 pitches
        // plus half the inset fall between dots, and 5 pitches plus 20 lies past the last dot.
        const int dots = 1500 + HalfColumn;
        // Between the first and the second dot, and between the last two.
        EXPECT_EQ(Black(image, dots + DotPitch + DotInset / 2, y), none) << none;
        EXPECT_EQ(Black(image, dots + 4 * DotPitch + DotInset / 2, y), none) << none;
        // The line stops at the end of the dots.
        EXPECT_FALSE(Black(image, dots + 5 * DotPitch + 20, y)) << none;
    }
}

TEST_F(SheetPageTest, MeritAndFlawHeadingsOnlyWithEntries)
{
    struct Case
    {
        const char* Label;
        QStringList Merits, Flaws;
        bool Heading;
    };
    // There is one case for each way of earning a heading: none, merits only and flaws only.
    const Case cases[] = {
        {"none", {}, {}, false},
        {"a merit", {QStringLiteral("Eat Food (1)")}, {}, true},
        {"a flaw", {}, {QStringLiteral("Nightmares (1)")}, true},
    };
    for (const Case& c : cases) {
        SheetPageData d = SampleCharacter::Fresh();
        d.Merits = c.Merits;
        d.Flaws = c.Flaws;
        SheetLayout l;
        const QImage image = Compose(d, &l);
        // Column 0 of the status headings' row holds the first heading or nothing.
        EXPECT_EQ(AnyBlack(image, QRect(0, l.StatusHeadingTop, ColumnWidth, l.LineHeight)),
                  c.Heading)
            << c.Label;
    }
}

TEST_F(SheetPageTest, TheExtraHealthLevelMovesThePenaltiesDown)
{
    for (bool extra : {false, true}) {
        SheetPageData d = SampleCharacter::Fresh();
        d.ExtraHealthLevel = extra;
        SheetLayout l;
        const QImage image = Compose(d, &l);
        // Boxes past the last level are not drawn, so without the extra level box 7 has no
        // outline.
        const int levels = extra ? 8 : 7;
        for (int i = 0; i < 8; ++i) {
            const QRect box = l.HealthBox(i);
            EXPECT_EQ(Black(image, box.left() + 1, box.center().y()), i < levels)
                << "health box " << i << (extra ? " with" : " without") << " the extra level";
        }
        // Penalties stand between the dots' column and the boxes, from the
        // second level on, or from the third with the extra level.
        const int x = 3000 + HalfColumn;
        // Under integer arithmetic the probe is about a fifth of HalfColumn wide; for example, a
        // HalfColumn of 750 gives 6 * 750 / 5 - 750 = 150.
        const int width = 6 * HalfColumn / 5 - HalfColumn;
        auto penaltyOnRow = [&](int row) {
            // LineHeight - 1 keeps the probe inside one row, so ink from the next row's penalty is
            // not counted.
            return AnyBlack(image, QRect(x, l.Row(l.TrackTop, row), width, l.LineHeight - 1));
        };
        // Row 0 never has a penalty. The extra level shifts every penalty down one row, so row 1
        // goes blank and row 6 takes the last penalty, which sits on row 5 without it.
        EXPECT_FALSE(penaltyOnRow(0));
        EXPECT_EQ(penaltyOnRow(1), !extra);
        EXPECT_TRUE(penaltyOnRow(extra ? 6 : 5));
        EXPECT_EQ(penaltyOnRow(6), extra);
    }
}

// ---- The drawing routines on a blank page -------------------------------------------

TEST_F(SheetPageTest, FitTextShrinksALongTextIntoItsWidth)
{
    const SheetPageData d = SampleCharacter::Fresh();
    // The page is built but not composed, so its image starts blank and only the ink from the
    // calls below is measured.
    SheetPage page(d);
    page.SetFace(SheetPage::Face::Hand);
    // LineHeight comes from the uncomposed page's layout, so it is known before any drawing.
    const int lh = page.Layout().LineHeight;
    const QString longText = QStringLiteral("Hieronymus Bartholomew Fitzwilliam of the Nine Wells");
    // PrintFitText(x, y, text, width) draws in the current face, made smaller when the text would
    // pass x + width.
    page.PrintFitText(100, 1000, longText, 750);
    const QRect row(0, 1000, 4500, lh);
    const int right = RightmostBlack(page.Image(), row);
    EXPECT_LT(right, 100 + 750);
    // Ending past 93 percent of the width shows the text was not made much smaller than fitting
    // required.
    EXPECT_GT(right, 100 + 750 * 93 / 100) << "shrunk only as far as needed";

    // A text that fits keeps its size: as wide as drawn anywhere else.
    page.PrintFitText(100, 2000, QStringLiteral("Ruth"), 750);
    const int shortRight = RightmostBlack(page.Image(), QRect(0, 2000, 4500, lh));
    // The same word in a far wider box ends at the same pixel, so spare width never enlarges text.
    page.PrintFitText(100, 3000, QStringLiteral("Ruth"), 4000);
    EXPECT_EQ(RightmostBlack(page.Image(), QRect(0, 3000, 4500, lh)), shortRight);
}

TEST_F(SheetPageTest, FitTextStopsShrinkingAtOnePoint)
{
    const SheetPageData d = SampleCharacter::Fresh();
    SheetPage page(d);
    page.SetFace(SheetPage::Face::Caption);
    // 3000 W's in 10 pixels cannot fit at any size, and the call still inks them at its smallest
    // size rather than drawing nothing.
    page.PrintFitText(0, 1000, QString(3000, u'W'), 10); // cannot fit: drawn at the floor
    EXPECT_TRUE(AnyBlack(page.Image(), QRect(0, 1000, 4500, page.Layout().LineHeight)));
}

TEST_F(SheetPageTest, LeadersRunDotsUpToTheirWidth)
{
    const SheetPageData d = SampleCharacter::Fresh();
    SheetPage page(d);
    page.SetFace(SheetPage::Face::Caption);
    const int lh = page.Layout().LineHeight;
    // PrintLeader draws the caption and then dots up to x + width. The last dot ends within 70
    // pixels of that edge and never beyond it.
    page.PrintLeader(0, 1000, QStringLiteral("Wits"), 750);
    const int leader = RightmostBlack(page.Image(), QRect(0, 1000, 4500, lh));
    EXPECT_LT(leader, 750);
    EXPECT_GT(leader, 750 - 70) << "a dot and a blank short of the width at most";

    page.SetFace(SheetPage::Face::Hand);
    // PrintFitLeader also shrinks a name too long for the width, and its dots still run out past
    // 90 percent of it.
    page.PrintFitLeader(0, 2000, QStringLiteral("Thaumaturgical Countermagic of the Ages"), 750);
    const int fit = RightmostBlack(page.Image(), QRect(0, 2000, 4500, lh));
    EXPECT_LT(fit, 750);
    EXPECT_GT(fit, 750 * 9 / 10);
}

// ---- Letters pressed from stamps --------------------------------------------------

// The black pixels' bounding box and count.
std::pair<QRect, int> Ink(const QImage& image)
{
    // An empty QRect united with a pixel gives that pixel, so the box starts at the first ink
    // found; a blank image returns an empty box and 0.
    QRect box;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Black(image, x, y)) {
                box |= QRect(x, y, 1, 1);
                ++count;
            }
    return {box, count};
}

TEST_F(SheetPageTest, TheWriterInksWhatThePainterWould)
{
    for (const QString& face : {QStringLiteral("Lucida Handwriting"), QStringLiteral("Belwe Lt BT"),
                                QStringLiteral("Lucida Blackletter")}) {
        QFont font(face);
        font.setPixelSize(100);
        const QString text = QStringLiteral("Artistic Expression, Fitzwilliam...");

        // The reference is drawn by QPainter in greyscale, and its antialiased edges are resolved
        // by Black's mid-grey threshold.
        QImage painted(2400, 200, QImage::Format_Grayscale8);
        painted.fill(Qt::white);
        {
            QPainter p(&painted);
            p.setFont(font);
            // drawText takes a baseline, so the ascent is added to match Write, which is given y =
            // 30 as the top of the text.
            p.drawText(20, 30 + p.fontMetrics().ascent(), text);
        }
        QImage written(2400, 200, QImage::Format_Mono);
        // Index 0 is black and 1 is white, so fill(1) gives a white page and Black reads index 0
        // as ink.
        written.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        written.fill(1);
        InkWriter(written).Write(20, 30, text, font);

        const auto [paintedBox, paintedInk] = Ink(painted);
        const auto [writtenBox, writtenInk] = Ink(written);
        ASSERT_FALSE(paintedBox.isEmpty()) << face.toStdString();
        // Each edge of the two ink boxes must agree within 2 pixels, and the ink counts within a
        // twentieth of the painted count.
        for (auto [a, b] : {std::pair{paintedBox.left(), writtenBox.left()},
                            {paintedBox.right(), writtenBox.right()},
                            {paintedBox.top(), writtenBox.top()},
                            {paintedBox.bottom(), writtenBox.bottom()}})
            EXPECT_NEAR(a, b, 2) << face.toStdString();
        EXPECT_NEAR(writtenInk, paintedInk, paintedInk / 20) << face.toStdString();
    }
}

} // namespace

// A played character's marks: the health boxes hold "/", "X" or the asterisk,
// the first Willpower squares and blood squares are filled as far as the points
// left. An unplayed character's stay blank.
TEST_F(SheetPageTest, APlayedCharacterIsMarkedAsItStands)
{
    SheetPageData d = SampleCharacter::Full(); // Willpower 4, 10th generation: 13 blood
    // The extra level gives eight boxes: five marked and three left blank.
    d.ExtraHealthLevel = true;
    d.Played = true;
    d.Play = {true, 5, 3, 2, 1, 2}; // aggravated, aggravated, lethal, bashing, bashing
    SheetLayout l;
    const QImage image = Compose(d, &l);
    // The values rise with the strokes a mark adds, and the >= Lethal comparison below relies on
    // this order.
    enum Mark
    {
        None,
        Bashing,
        Lethal,
        Aggravated
    };
    const Mark marks[8] = {Aggravated, Aggravated, Lethal, Bashing, Bashing, None, None, None};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const QRect box = l.HealthBox(i);
        // The box is shrunk by a fifth on each side so that no probe lands on its outline.
        const QRect in =
            box.adjusted(box.width() / 5, box.height() / 5, -box.width() / 5, -box.height() / 5);
        const QPoint centre = in.center();
        // Any mark inks the centre. Only X and the asterisk ink the upper-left quarter, through
        // their backslash, and only the asterisk inks the upper middle, through its upright.
        const QPoint onBackslash(in.left() + in.width() / 4, in.top() + in.height() / 4);
        const QPoint onUpright(in.center().x(), in.top() + in.height() / 4);
        EXPECT_EQ(Black(image, centre.x(), centre.y()), marks[i] != None);
        EXPECT_EQ(Black(image, onBackslash.x(), onBackslash.y()), marks[i] >= Lethal);
        EXPECT_EQ(Black(image, onUpright.x(), onUpright.y()), marks[i] == Aggravated);
    }
    for (int i = 0; i < 10; ++i) {
        const QPoint pool = l.TrackMark(i, 10, l.WillpowerPoolTop).center();
        // Three of the ten Willpower squares are filled, as the play state left them.
        EXPECT_EQ(Black(image, pool.x(), pool.y()), i < 3) << "Willpower square " << i;
    }
    const std::vector<QRect> blood = l.BloodSquares();
    ASSERT_EQ(blood.size(), 13u);
    // Only the first five of the 13 blood squares are filled.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(Black(image, blood[i].center().x(), blood[i].center().y()), i < 5)
            << "blood square " << i;

    d.Played = false;
    // The page is recomposed unplayed from the same data; blood still holds the squares from the
    // first layout.
    const QImage blank = Compose(d, &l);
    EXPECT_FALSE(Black(blank, l.HealthBox(0).center().x(), l.HealthBox(0).center().y()));
    EXPECT_FALSE(Black(blank, blood[0].center().x(), blood[0].center().y()));
}

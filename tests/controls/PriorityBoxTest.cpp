/*
 * Checks the TPriorityBox chooser, a three-by-three grid whose rows are priorities holding the
 * points ValueFirst, ValueSecond and ValueThird and whose columns are three categories, each
 * normally holding one row's points. A press in a cell gives that column's category the row's
 * points and hands its old points to the category that held them, while the value setters drag the
 * holding category along. PriorityFixture shows a 70-pixel box in a host window and counts OnClick
 * calls, and Cell maps a row and column to the middle of a 23-pixel cell. The painting tests grab
 * the widget and look for ink in each cell, and the last test listens to accessibility events.
 */
#include "controls/PriorityBox.h"
#include "controls/ReaderEvents.h"

#include <QAccessible>

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Triple = std::array<int, 3>;

Triple CategoriesOf(const TPriorityBox& box)
{
    return {box.CategoryOne(), box.CategoryTwo(), box.CategoryThree()};
}

// From 7/5/3 to 5/5/3, SetValueFirst(5) carries the category holding 7 down to 5 before any
// category is set.
void SetValues(TPriorityBox& box, Triple values)
{
    // Categories follow value changes, so the categories are set afterwards.
    box.SetValueFirst(values[0]);
    box.SetValueSecond(values[1]);
    box.SetValueThird(values[2]);
}

void SetCategories(TPriorityBox& box, Triple categories)
{
    box.SetCategoryOne(categories[0]);
    box.SetCategoryTwo(categories[1]);
    box.SetCategoryThree(categories[2]);
}

// A 70 x 70 chooser, as the sheet's side panel has them, on a shown window.
class PriorityFixture : public ::testing::Test
{
protected:
    // A fresh box for each test, parented to Host so that it is shown with it; OnClick checks that
    // the sender is this box before counting.
    PriorityFixture()
    {
        Host.resize(120, 120);
        Box = new TPriorityBox(&Host);
        Box->resize(70, 70);
        Box->OnClick = [this](TPriorityBox* sender) {
            EXPECT_EQ(sender, Box);
            ++Clicks;
        };
        Host.show();
    }

    // The middle of the cell at a row (priority) and column (category).
    static QPoint Cell(int row, int column) { return {column * 23 + 11, row * 23 + 11}; }

    QWidget Host;
    TPriorityBox* Box = nullptr;
    int Clicks = 0;
};

TEST(PriorityBoxCreate, FreshChooserRanksSevenFiveThree)
{
    TPriorityBox box;
    // Unsized, the chooser starts at 50 by 50 with points 7/5/3, each category holding its own
    // row, painting its whole area and taking no focus.
    EXPECT_EQ(box.size(), QSize(50, 50));
    EXPECT_EQ((Triple{box.ValueFirst(), box.ValueSecond(), box.ValueThird()}), (Triple{7, 5, 3}));
    EXPECT_EQ(CategoriesOf(box), (Triple{7, 5, 3}));
    EXPECT_TRUE(box.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

TEST_F(PriorityFixture, PressGivesTheCellsPriorityAndSwapsTheHolder)
{
    struct Case
    {
        const char* Name;
        Triple Values, Categories;
        QPoint At;
        Triple Expected;
    };
    // In "top right", Cell(0, 2) gives the third category the top row's 7, and the first, which
    // held 7, takes the 3 it gave up: {3, 5, 7}. In "holder is not drawn" no category holds 7, so
    // the second takes 7 and no category gets its 5.
    const Case cases[] = {
        {"top right", {7, 5, 3}, {7, 5, 3}, Cell(0, 2), {3, 5, 7}},
        {"bottom left", {7, 5, 3}, {7, 5, 3}, Cell(2, 0), {3, 5, 7}},
        {"own priority", {7, 5, 3}, {3, 5, 7}, Cell(1, 1), {3, 5, 7}},
        {"middle of three", {13, 9, 5}, {5, 13, 9}, Cell(1, 0), {9, 13, 5}},
        {"equal values", {5, 5, 3}, {5, 5, 3}, Cell(0, 1), {5, 5, 3}},
        {"only the first holder swaps", {5, 5, 3}, {3, 5, 5}, Cell(0, 0), {5, 3, 5}},
        {"holder is not drawn", {7, 5, 3}, {9, 5, 3}, Cell(0, 1), {9, 7, 3}},
        // Cell borders of a 70-pixel box lie at 23 and 46.
        {"x 22 is column 0", {7, 5, 3}, {7, 5, 3}, {22, 60}, {3, 5, 7}},
        {"x 23 is column 1", {7, 5, 3}, {7, 5, 3}, {23, 60}, {7, 3, 5}},
        {"x 46 is column 2", {7, 5, 3}, {7, 5, 3}, {46, 22}, {3, 5, 7}},
        {"y 23 is row 1", {7, 5, 3}, {7, 5, 3}, {60, 23}, {7, 3, 5}},
        {"y 45 is row 1", {7, 5, 3}, {7, 5, 3}, {60, 45}, {7, 3, 5}},
    };
    // Each case sets values and categories anew, so no case depends on the one before it.
    for (const Case& c : cases) {
        SetValues(*Box, c.Values);
        SetCategories(*Box, c.Categories);
        QTest::mouseClick(Box, Qt::LeftButton, {}, c.At);
        EXPECT_EQ(CategoriesOf(*Box), c.Expected) << c.Name;
    }
}

TEST_F(PriorityFixture, ChangedValueCarriesItsCategoryAlong)
{
    // The old first value 7 is held by the second category, which SetValueFirst(8) moves to 8.
    SetCategories(*Box, {5, 7, 3});
    Box->SetValueFirst(8);
    EXPECT_EQ(Box->ValueFirst(), 8);
    EXPECT_EQ(CategoriesOf(*Box), (Triple{5, 8, 3}));

    // Only the first category holding the old points moves with them.
    SetValues(*Box, {7, 5, 3});
    SetCategories(*Box, {5, 5, 3});
    Box->SetValueSecond(6);
    EXPECT_EQ(CategoriesOf(*Box), (Triple{6, 5, 3}));
}

TEST_F(PriorityFixture, OnlyALeftReleaseOverTheChooserClicks)
{
    // The top-left cell already gives the first category 7, so nothing changes, yet the release
    // still counts as a click.
    QTest::mouseClick(Box, Qt::LeftButton, {}, Cell(0, 0));
    EXPECT_EQ(Clicks, 1);

    QTest::mouseClick(Box, Qt::RightButton, {}, Cell(0, 2));
    EXPECT_EQ(CategoriesOf(*Box), (Triple{3, 5, 7})) << "a right press swaps too";
    EXPECT_EQ(Clicks, 1);

    // The press alone swaps (third category to 3, first back to 7); the release at x 80 lies
    // outside the 70-pixel box.
    QTest::mousePress(Box, Qt::LeftButton, {}, Cell(2, 2));
    QTest::mouseRelease(Box, Qt::LeftButton, {}, {80, 30});
    EXPECT_EQ(CategoriesOf(*Box), (Triple{7, 5, 3}));
    EXPECT_EQ(Clicks, 1) << "released outside the chooser";

    // With no OnClick handler, a click still swaps.
    Box->OnClick = nullptr;
    QTest::mouseClick(Box, Qt::LeftButton, {}, Cell(1, 0));
    EXPECT_EQ(CategoriesOf(*Box), (Triple{5, 7, 3}));
}

TEST_F(PriorityFixture, EveryChangeOfTheCategoriesFiresOnChange)
{
    int changes = 0;
    Box->OnChange = [this, &changes](TPriorityBox* sender) {
        EXPECT_EQ(sender, Box);
        ++changes;
    };
    struct Step
    {
        const char* What;
        std::function<void()> Do;
        int Changes;
        Triple Categories;
    };
    // A swap changes two categories but fires OnChange once, and no step that leaves the
    // categories as they were fires it; SetValueFirst(9) fires nothing, since after
    // SetCategoryOne(4) no category holds the old 8.
    const Step steps[] = {
        {"a right press that swaps",
         [this] { QTest::mouseClick(Box, Qt::RightButton, {}, Cell(0, 2)); },
         1,
         {3, 5, 7}},
        {"a press that changes nothing",
         [this] { QTest::mouseClick(Box, Qt::LeftButton, {}, Cell(0, 2)); },
         0,
         {3, 5, 7}},
        {"a middle press",
         [this] { QTest::mouseClick(Box, Qt::MiddleButton, {}, Cell(0, 0)); },
         1,
         {7, 5, 3}},
        {"a value carrying its category along", [this] { Box->SetValueFirst(8); }, 1, {8, 5, 3}},
        {"a category set by its setter", [this] { Box->SetCategoryOne(4); }, 1, {4, 5, 3}},
        {"a value no category holds", [this] { Box->SetValueFirst(9); }, 0, {4, 5, 3}},
        {"a category set to its own points", [this] { Box->SetCategoryTwo(5); }, 0, {4, 5, 3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        changes = 0;
        step.Do();
        EXPECT_EQ(changes, step.Changes);
        EXPECT_EQ(CategoriesOf(*Box), step.Categories);
    }
    EXPECT_EQ(Clicks, 1) << "only the left press clicked";
}

TEST_F(PriorityFixture, CategoriesKeepRowsOfTheirOwnWhileTwoValuesAreEqual)
{
    struct Step
    {
        std::function<void(TPriorityBox&)> Do;
        Triple Categories;
    };
    auto values = [](Triple v) { return [v](TPriorityBox& box) { SetValues(box, v); }; };
    auto press = [](int row, int column) {
        return [row, column](TPriorityBox& box) {
            QTest::mouseClick(&box, Qt::LeftButton, {}, Cell(row, column));
        };
    };
    struct Case
    {
        const char* Name;
        std::vector<Step> Steps; // from values and categories 7/5/3
    };
    // These cases need the box to remember each category's row, not only its points: in "the
    // middle category primary through the meeting" the first and second categories both hold 5,
    // yet raising the first value to 9 moves the second, which took the top row by the press.
    const Case cases[] = {
        {"the primary lowered to the secondary and raised again",
         {{values({5, 5, 3}), {5, 5, 3}}, {values({8, 5, 3}), {8, 5, 3}}}},
        {"the tertiary raised to the secondary and lowered again",
         {{values({7, 5, 5}), {7, 5, 5}}, {values({7, 5, 2}), {7, 5, 2}}}},
        {"the middle category primary through the meeting",
         {{press(0, 1), {5, 7, 3}},
          {values({5, 5, 3}), {5, 5, 3}},
          {values({9, 5, 3}), {5, 9, 3}}}},
        {"a press while the values are equal picks the row",
         {{values({5, 5, 3}), {5, 5, 3}},
          {press(0, 1), {5, 5, 3}},
          {values({9, 5, 3}), {5, 9, 3}}}},
        {"three equal values part",
         {{values({4, 4, 4}), {4, 4, 4}}, {values({7, 5, 3}), {7, 5, 3}}}},
        {"values that trade places", {{values({3, 5, 7}), {3, 5, 7}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new box for each case on the shown host, so every case starts from 7/5/3.
        TPriorityBox box(&Host);
        box.resize(70, 70);
        box.show();
        for (const Step& step : c.Steps) {
            step.Do(box);
            EXPECT_EQ(CategoriesOf(box), step.Categories);
        }
    }
}

// The light grey of the grooves' upper and left lines.
const QColor Light(192, 192, 192);
// Background and ink differ in red (48 against 255), which InkIn uses to find the numbers.
const QColor Background(48, 64, 32);
const QColor Ink(255, 255, 0);

class PriorityPainting : public ::testing::Test
{
protected:
    PriorityPainting()
    {
        Box.resize(70, 70);
        Box.SetColor(Background);
        Box.SetFontColor(Ink);
        QFont font(u"DejaVu Sans"_qs);
        font.setPixelSize(13);
        Box.SetFont(font);
    }

    // Converted to RGB32 so that pixel colours compare as opaque RGB.
    QImage Render() { return Box.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The bounding box of the number drawn in a cell, empty when none is.
    static QRect InkIn(const QImage& image, int row, int column)
    {
        QRect found;
        // The scan keeps three pixels inside each 23-pixel cell, clear of the grooves, whose light
        // lines (192 red) would also pass the red test: for row 2 it covers 49 to 67 and stops
        // before the frame's light line at 68.
        for (int y = row * 23 + 3; y < row * 23 + 22; ++y) {
            for (int x = column * 23 + 3; x < column * 23 + 22; ++x) {
                if (image.pixelColor(x, y).red() > 150)
                    found |= QRect(x, y, 1, 1);
            }
        }
        return found;
    }

    // Which rows hold a number, column by column (-1 for none); fails on a
    // column that shows more than one.
    static Triple RowsShown(const QImage& image)
    {
        Triple rows{-1, -1, -1};
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                if (InkIn(image, row, column).isEmpty())
                    continue;
                EXPECT_EQ(rows[column], -1) << "two numbers in column " << column;
                rows[column] = row;
            }
        }
        return rows;
    }

    TPriorityBox Box;
};

TEST_F(PriorityPainting, GroovedFrameAndGrid)
{
    const QImage image = Render();
    // Across a row of cells (y 10) and down a column of cells (x 10): each light
    // line has a black one right of or below it.
    const std::pair<int, QColor> lines[] = {
        {0, Light},       {1, Qt::black},   {2, Background},  {22, Background}, {23, Light},
        {24, Qt::black},  {25, Background}, {45, Background}, {46, Light},      {47, Qt::black},
        {48, Background}, {67, Background}, {68, Light},      {69, Qt::black},
    };
    // Each offset is checked both along x and along y, so the frame and grid grooves must match in
    // both directions.
    for (const auto& [at, colour] : lines) {
        EXPECT_EQ(image.pixelColor(at, 10), colour) << "x " << at;
        EXPECT_EQ(image.pixelColor(10, at), colour) << "y " << at;
    }
}

TEST_F(PriorityPainting, EachCategoryShowsItsPointsCentredInItsPrioritysRow)
{
    const QImage image = Render();
    EXPECT_EQ(RowsShown(image), (Triple{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        const QRect ink = InkIn(image, i, i);
        // The centre is taken by thirds of 70: 11, 35 and 58 for i 0, 1 and 2, with three pixels
        // of slack.
        const QPoint centre(70 * (2 * i + 1) / 6, 70 * (2 * i + 1) / 6);
        EXPECT_LE((ink.center() - centre).manhattanLength(), 3)
            << "cell " << i << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height();
    }
}

TEST_F(PriorityPainting, RowsFollowPressesValuesAndStrayCategories)
{
    // SetValueFirst carries the first category from 7 to 8; setting that category to 5 then moves
    // it to the second row.
    Box.SetValueFirst(8); // the left column keeps the top row
    SetCategories(Box, {5, 8, 3});
    EXPECT_EQ(RowsShown(Render()), (Triple{1, 0, 2}));

    SetValues(Box, {5, 5, 3});
    SetCategories(Box, {5, 5, 3});
    EXPECT_EQ(RowsShown(Render()), (Triple{0, 0, 2})) << "equal values share the first row";

    SetValues(Box, {7, 5, 3});
    SetCategories(Box, {9, 5, 3});
    EXPECT_EQ(RowsShown(Render()), (Triple{-1, 1, 2})) << "a stray category is not drawn";
}

} // namespace

namespace {

// One accessibility event as the listener saw it; Value is filled only for value changes.
struct ReaderHeard
{
    QAccessible::Event Type;
    QObject* Object;
    QString Value;
};

} // namespace

// A reader meets a combo box titled by what it ranks whose value is the order
// chosen; the name carries the value after the title, as a labelled list box's
// does. Each press that changes the order tells the new value once.
TEST_F(PriorityFixture, ReaderHearsATitledChoiceWhoseValueIsTheOrder)
{
    Box->SetSpokenTitle(QStringLiteral("Attribute priorities"));
    Box->SetSpokenLabels(
        {QStringLiteral("Physical"), QStringLiteral("Social"), QStringLiteral("Mental")});
    // The value lists each spoken label with its category's points, in column order.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(Box);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::ComboBox);
    EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("Physical 7, Social 5, Mental 3"));
    EXPECT_EQ(reader->text(QAccessible::Name),
              QStringLiteral("Attribute priorities: Physical 7, Social 5, Mental 3"));
    EXPECT_TRUE(reader->text(QAccessible::Description).isEmpty()) << "no keys without the focus";
    Box->setFocusPolicy(Qt::TabFocus); // as the sheet gives it
    EXPECT_TRUE(reader->text(QAccessible::Description).contains(QStringLiteral("Space")));

    std::vector<ReaderHeard> heard;
    ReaderEvents::SetListener([&heard](QAccessibleEvent* event) {
        QString value;
        if (event->type() == QAccessible::ValueChanged)
            value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        heard.push_back({event->type(), event->object(), value});
    });
    struct Case
    {
        int Row, Column;
        const char* Value;
    };
    // From 7/5/3, Cell(2, 0) gives Physical 3, and Mental, which held 3, gets the 7; the last
    // press gives Mental 5, which it already holds, so nothing is told.
    const Case cases[] = {
        {2, 0, "Physical 3, Social 5, Mental 7"},
        {0, 1, "Physical 3, Social 7, Mental 5"},
        {0, 1, "Physical 3, Social 7, Mental 5"}, // pressed again: nothing changes
        {1, 2, "Physical 3, Social 7, Mental 5"},
    };
    QString before = reader->text(QAccessible::Value);
    for (const Case& c : cases) {
        heard.clear();
        QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, Cell(c.Row, c.Column));
        const QString now = reader->text(QAccessible::Value);
        EXPECT_EQ(now, QString::fromUtf8(c.Value)) << c.Row << "," << c.Column;
        EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Attribute priorities: ") + now);
        int told = 0;
        for (const ReaderHeard& h : heard) {
            if (h.Type == QAccessible::ValueChanged && h.Object == Box) {
                ++told;
                EXPECT_EQ(h.Value, now);
            }
        }
        // Exactly one value-changed event from the box for each changed order, and none when the
        // order stays the same.
        EXPECT_EQ(told, now == before ? 0 : 1) << c.Row << "," << c.Column;
        before = now;
    }
    // Removes the listener, whose lambda refers to heard, before heard goes out of scope.
    ReaderEvents::SetListener({});
}

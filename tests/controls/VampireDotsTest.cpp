/*
 * Drives a TVampireDots row in a shown host widget with simulated mouse input and setter calls,
 * then checks its size, rating, clamping, events and painting. The fixture records each OnChange
 * rating and each OnMouseDown press, so tests can compare the resulting state with what the
 * handlers saw when they ran. Setup applies the geometry, the range and then the rating, and drops
 * the changes that caused. The painting tests count paintEvent calls through a subclass and
 * compare grabbed images, one of them against what the window actually shows on screen.
 */
#include "controls/VampireDots.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A dot row on a shown window, recording what its events report.
class DotsFixture : public ::testing::Test
{
protected:
    // One OnMouseDown call: the button, the press position in the row's own coordinates, and the
    // rating the row held when the handler ran, which shows whether the handler fired after the
    // press changed the rating.
    struct Press
    {
        Qt::MouseButton Button;
        int X;
        int Y;
        int FilledThen; // the rating when the handler ran
    };

    // Both handlers are attached before the host is shown, and each checks that the sender is the
    // row under test. Dots is a child of Host, so Qt deletes it along with the fixture.
    DotsFixture()
    {
        Host.resize(200, 40);
        Dots = new TVampireDots(&Host);
        Dots->OnChange = [this](TVampireDots* sender) {
            EXPECT_EQ(sender, Dots);
            Changes.push_back(sender->Filled());
        };
        Dots->OnMouseDown = [this](TVampireDots* sender, Qt::MouseButton button,
                                   Qt::KeyboardModifiers, int x, int y) {
            EXPECT_EQ(sender, Dots);
            Presses.push_back({button, x, y, sender->Filled()});
        };
        Host.show();
    }

    // Sets up a row the way the sheet does, then forgets the events that caused.
    void Setup(int diameter, int spacing, int maxDots, int minDots, int filled)
    {
        // Diameter and spacing fix the pitch, MaxDots and MinDots then set the slot count, and the
        // rating comes last so that no later range change cuts it.
        Dots->SetDiameter(diameter);
        Dots->SetSpacing(spacing);
        Dots->SetMaxDots(maxDots);
        Dots->SetMinDots(minDots);
        Dots->SetFilled(filled);
        // Only the OnChange records are dropped; Presses keeps earlier clicks, so tests that count
        // presses clear it themselves.
        Changes.clear();
    }

    // The middle of the slot that stands for a rating.
    QPoint SlotCentre(int rating) const
    {
        // The slot for a rating is rating minus MinDots, and slot k starts at k times pitch: with
        // diameter 8, spacing 2 and MinDots 1, rating 3 is in slot 2, centred at (24, 4).
        const int pitch = Dots->Diameter() + Dots->Spacing();
        return {(rating - Dots->MinDots()) * pitch + Dots->Diameter() / 2, Dots->Diameter() / 2};
    }

    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Dots, button, {}, at);
    }

    QWidget Host;
    TVampireDots* Dots = nullptr;
    std::vector<int> Changes;
    std::vector<Press> Presses;
};

TEST_F(DotsFixture, FreshControlIsAnOpaqueFiveDotRowWithACross)
{
    EXPECT_EQ(Dots->size(), QSize(70, 10));
    EXPECT_EQ(Dots->MaxDots(), 5);
    EXPECT_EQ(Dots->MinDots(), 0);
    EXPECT_EQ(Dots->Filled(), 0);
    EXPECT_EQ(Dots->Freebies(), 0);
    EXPECT_EQ(Dots->Selected(), 0);
    EXPECT_EQ(Dots->FreebieColor(), QColor(255, 0, 0));
    EXPECT_TRUE(Dots->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(Dots->focusPolicy(), Qt::NoFocus);
}

TEST_F(DotsFixture, SizeFollowsDiameterSpacingAndSlotCount)
{
    struct Case
    {
        int Diameter, Spacing, MaxDots, MinDots;
        QSize Expected;
    };
    // Width is slots times diameter plus one spacing between each pair of neighbours, with MaxDots
    // minus MinDots plus one slots: for 8/2/10/0 that is 11 × 8 + 10 × 2 = 108. Height equals the
    // diameter in every case.
    const Case cases[] = {
        {8, 2, 5, 1, {48, 8}},   {8, 2, 10, 1, {98, 8}}, {8, 2, 10, 0, {108, 8}},
        {10, 2, 5, 0, {70, 10}}, {8, 3, 1, 1, {8, 8}}, // a single dot has no gap
    };
    for (const Case& c : cases) {
        Setup(c.Diameter, c.Spacing, c.MaxDots, c.MinDots, 0);
        EXPECT_EQ(Dots->size(), c.Expected)
            << c.Diameter << "/" << c.Spacing << "/" << c.MaxDots << "/" << c.MinDots;
    }
}

TEST_F(DotsFixture, SlotBordersLieInTheMiddleOfTheGaps)
{
    // x -> slot counted from the left; the slot stands for MinDots + that.
    const std::pair<int, int> cases[] = {{0, 0},  {8, 0},  {9, 1},  {18, 1},
                                         {19, 2}, {28, 2}, {29, 3}, {47, 4}};
    // With pitch 10 and a gap at x 8 and 9, slot k starts at x 10k − 1 (slot 0 at 0), so x 8 still
    // belongs to slot 0 and x 9 to slot 1. Both MinDots values map the same x to the same slot;
    // only the rating differs.
    for (const int minDots : {0, 1}) {
        for (const auto& [x, slot] : cases) {
            Setup(8, 2, 5, minDots, 0);
            Dots->SetSelected(-1); // so that no press hits the "lower by one" rule
            Click({x, 4});
            EXPECT_EQ(Dots->Filled(), minDots + slot) << "x " << x << ", MinDots " << minDots;
        }
    }
}

TEST_F(DotsFixture, LeftPressSetsTheRatingOrLowersTheTopDot)
{
    struct Case
    {
        int MinDots, Filled, PressOn;
        int Expected;
        std::vector<int> Changes;
    };
    // SetFilled also sets Selected. A press on the Selected dot lowers the rating by one, and a
    // press elsewhere sets it. With MinDots 0, slot 0 is the cross, which sets 0. At MinDots 1 and
    // rating 1, lowering would go below the minimum, so nothing changes and no OnChange fires.
    const Case cases[] = {
        {1, 3, 5, 5, {5}},                    // a higher dot sets it
        {1, 3, 1, 1, {1}},                    // a lower dot sets it
        {1, 3, 3, 2, {2}},                    // the top filled dot lowers by one
        {1, 1, 1, 1, {}},                     // ... but never below MinDots
        {0, 1, 1, 0, {0}}, {0, 4, 0, 0, {0}}, // the cross
        {0, 0, 0, 0, {}},                     // the cross at zero
    };
    for (const Case& c : cases) {
        Setup(8, 2, 5, c.MinDots, c.Filled);
        Presses.clear();
        Click(SlotCentre(c.PressOn));
        const auto label = testing::Message() << "MinDots " << c.MinDots << ", Filled " << c.Filled
                                              << ", press on " << c.PressOn;
        EXPECT_EQ(Dots->Filled(), c.Expected) << label;
        EXPECT_EQ(Dots->Selected(), c.Expected) << label;
        EXPECT_EQ(Changes, c.Changes) << label;
        ASSERT_EQ(Presses.size(), 1u) << label;
        EXPECT_EQ(Presses[0].FilledThen, c.Expected) << "OnMouseDown runs after the change";
    }
}

TEST_F(DotsFixture, OtherButtonsOnlyReachOnMouseDown)
{
    // Right and middle presses leave the rating and OnChange alone, but OnMouseDown still receives
    // them with the press position unchanged.
    Setup(8, 2, 5, 1, 3);
    Click({25, 5}, Qt::RightButton);
    Click({5, 6}, Qt::MiddleButton);
    EXPECT_EQ(Dots->Filled(), 3);
    EXPECT_TRUE(Changes.empty());
    ASSERT_EQ(Presses.size(), 2u);
    EXPECT_EQ(Presses[0].Button, Qt::RightButton);
    EXPECT_EQ(QPoint(Presses[0].X, Presses[0].Y), QPoint(25, 5));
    EXPECT_EQ(Presses[1].Button, Qt::MiddleButton);
}

TEST_F(DotsFixture, LoweringMaxDotsCutsTheRatingSilently)
{
    Setup(8, 2, 5, 1, 5);
    Dots->SetFreebies(2);
    // Cutting MaxDots from 5 to 3 clamps the rating to 3, leaves Freebies at 0, fires no OnChange
    // and narrows the row to 3 × 8 + 2 × 2 = 28. Selected stays at 5.
    Dots->SetMaxDots(3);
    EXPECT_EQ(Dots->Filled(), 3);
    EXPECT_EQ(Dots->Freebies(), 0);
    EXPECT_EQ(Dots->Selected(), 5);
    EXPECT_EQ(Dots->width(), 28);
    EXPECT_TRUE(Changes.empty());

    // Selected still says 5, so a press on the top dot sets 3 instead of lowering.
    Click(SlotCentre(3));
    EXPECT_EQ(Dots->Filled(), 3);
    EXPECT_TRUE(Changes.empty());
    // The first click made Selected 3, so a second press on that dot now lowers the rating to 2.
    Click(SlotCentre(3));
    EXPECT_EQ(Dots->Filled(), 2);
}

TEST_F(DotsFixture, DraggingSetsTheRatingUnderThePointer)
{
    Setup(8, 2, 5, 1, 1);
    // At rating 1 with MinDots 1 the press cannot lower the rating, so only the moves produce
    // changes.
    QTest::mousePress(Dots, Qt::LeftButton, {}, SlotCentre(1));
    for (int k = 2; k <= 4; ++k)
        QTest::mouseMove(Dots, SlotCentre(k));
    QTest::mouseMove(Dots, SlotCentre(4) + QPoint(1, 0)); // same slot: no new change
    EXPECT_EQ(Changes, (std::vector<int>{2, 3, 4}));

    // Positions outside the row are ignored; its bounds are not outside.
    QTest::mouseMove(Dots, {Dots->width() + 1, 4});
    QTest::mouseMove(Dots, {SlotCentre(2).x(), Dots->Diameter() + 1});
    QTest::mouseMove(Dots, {SlotCentre(2).x(), -1});
    EXPECT_EQ(Dots->Filled(), 4);
    // The bounds are inclusive: x equal to the width and y equal to the diameter still count. x 48
    // falls in the top slot, which gives rating 5.
    QTest::mouseMove(Dots, {Dots->width(), Dots->Diameter()});
    EXPECT_EQ(Dots->Filled(), 5);
    QTest::mouseRelease(Dots, Qt::LeftButton, {}, {Dots->width(), Dots->Diameter()});
    EXPECT_EQ(Changes, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(DotsFixture, MovingBackOverALoweredTopDotRaisesItAgain)
{
    Setup(8, 2, 5, 1, 3);
    // The press lowers 3 to 2. A move then sets the rating under the pointer whenever it differs
    // from the current rating, even inside the pressed slot, so it goes back to 3.
    QTest::mousePress(Dots, Qt::LeftButton, {}, SlotCentre(3));
    EXPECT_EQ(Dots->Filled(), 2);
    QTest::mouseMove(Dots, SlotCentre(3) + QPoint(1, 0));
    EXPECT_EQ(Dots->Filled(), 3);
    QTest::mouseRelease(Dots, Qt::LeftButton, {}, SlotCentre(3));
    EXPECT_EQ(Changes, (std::vector<int>{2, 3}));
}

TEST_F(DotsFixture, MoveWithoutTheLeftButtonChangesNothing)
{
    Setup(8, 2, 5, 1, 1);
    QTest::mousePress(Dots, Qt::RightButton, {}, SlotCentre(1));
    QTest::mouseMove(Dots, SlotCentre(4));
    QTest::mouseRelease(Dots, Qt::RightButton, {}, SlotCentre(4));
    EXPECT_EQ(Dots->Filled(), 1);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(DotsFixture, SettersClampAndReportChangesMadeByCode)
{
    struct Case
    {
        int MinDots, Filled, Freebies;
        int ExpectedFreebies;
    };
    // In these cases the freebie count is clamped to between 0 and Filled minus MinDots: 7 becomes
    // 4 at MinDots 0 and rating 4, but 3 at MinDots 1, and a negative count becomes 0.
    const Case freebies[] = {
        {0, 4, 7, 4}, {1, 4, 7, 3}, {1, 0, 7, 0}, {0, 0, 7, 0}, {0, 3, -2, 0}, {1, 1, 1, 0},
    };
    for (const Case& c : freebies) {
        Setup(8, 2, 5, c.MinDots, c.Filled);
        Dots->SetFreebies(c.Freebies);
        EXPECT_EQ(Dots->Freebies(), c.ExpectedFreebies)
            << "MinDots " << c.MinDots << ", Filled " << c.Filled << ", Freebies " << c.Freebies;
    }

    // Lowering the rating takes the freebie dots down with it.
    Setup(8, 2, 5, 0, 4);
    Dots->SetFreebies(3);
    Dots->SetFilled(2);
    EXPECT_EQ(Dots->Freebies(), 2);
    Dots->SetMinDots(1);
    EXPECT_EQ(Dots->Freebies(), 1) << "the first dot of a one-dot trait is never a freebie";
    Dots->SetFilled(4);
    Dots->SetFreebies(3);
    Dots->SetFilled(3);
    EXPECT_EQ(Dots->Freebies(), 2);

    Setup(8, 2, 5, 0, 2);
    // SetFilled clamps into MinDots..MaxDots, so 9 becomes 5 and −3 becomes 0, and Selected
    // follows the rating.
    Dots->SetFilled(2);
    Dots->SetFilled(9);
    Dots->SetFilled(-3);
    EXPECT_EQ(Changes, (std::vector<int>{5, 0})) << "no event for an unchanged rating";
    EXPECT_EQ(Dots->Selected(), 0);

    // MinDots accepts only 0 or 1: 7 is clamped to 1 and −2 to 0.
    Dots->SetMinDots(7);
    EXPECT_EQ(Dots->MinDots(), 1);
    Dots->SetMinDots(-2);
    EXPECT_EQ(Dots->MinDots(), 0);
}

// The owner's recalculation follows every change of the rating, also one made
// with OnChange detached and the cut of a lowered maximum, and nothing else.
TEST_F(DotsFixture, RatingChangedFollowsEveryChangeOfTheRatingAndNothingElse)
{
    Setup(8, 2, 5, 0, 2);
    int told = 0;
    QObject::connect(Dots, &TVampireDots::RatingChanged, Dots, [&] { ++told; });
    struct Case
    {
        const char* What;
        std::function<void()> Act;
        int Told;
    };
    // The cases run in order on one row, each starting where the previous one left it. The click
    // takes rating 2 to 4, then come 1 and 3. SetMaxDots(2) cuts 3 to 2, so the SetMaxDots(5)
    // after it leaves 2 untouched.
    const Case cases[] = {
        {"a click", [this] { Click(SlotCentre(4)); }, 1},
        {"a set by code", [this] { Dots->SetFilled(1); }, 1},
        {"a set with OnChange detached",
         [this] {
             // OnChange is emptied and then restored, so RatingChanged must be emitted whether or
             // not that handler is set.
             auto handler = std::exchange(Dots->OnChange, {});
             Dots->SetFilled(3);
             Dots->OnChange = handler;
         },
         1},
        {"the same rating again", [this] { Dots->SetFilled(3); }, 0},
        {"a maximum that cuts the rating", [this] { Dots->SetMaxDots(2); }, 1},
        {"a maximum above it", [this] { Dots->SetMaxDots(5); }, 0},
        {"freebie and experience dots",
         [this] {
             Dots->SetFreebies(1);
             Dots->SetExperienceDots(1);
         },
         0},
    };
    for (const Case& c : cases) {
        told = 0;
        c.Act();
        EXPECT_EQ(told, c.Told) << c.What;
    }
}

// Lets the event loop deliver what is posted, the paints of changed rows among it.
void DeliverPosted()
{
    // Several rounds, so that events posted while earlier posted events are handled are also
    // delivered before a count is read.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A recalculation sets Freebies on every row after each change; only a row whose
// picture changed should paint, and a changed one must.
class PaintCounter : public TVampireDots
{
public:
    using TVampireDots::TVampireDots;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++Paints;
        TVampireDots::paintEvent(event);
    }
};

TEST(VampireDotsPainting, SettingFreebiesRepaintsOnlyAChangedRow)
{
    QWidget host;
    auto* dots = new PaintCounter(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::processEvents();

    // No events are processed between these calls, so the counts include only paints made
    // synchronously inside the setters.
    dots->Paints = 0;
    dots->SetFilled(3); // a rating change alone waits for the recalculation
    EXPECT_EQ(dots->Paints, 0);
    // The pending rating change makes this SetFreebies paint, even though the freebie count stays
    // 0.
    dots->SetFreebies(0);
    EXPECT_EQ(dots->Paints, 1) << "the new rating shows when Freebies is set";
    dots->SetFreebies(0);
    EXPECT_EQ(dots->Paints, 1);
    dots->SetFreebies(1);
    EXPECT_EQ(dots->Paints, 2);
    // The colour change alone is not painted here; the next SetFreebies paints it, although the
    // count is unchanged.
    dots->SetFreebieColor(Qt::blue);
    dots->SetFreebies(1);
    EXPECT_EQ(dots->Paints, 3);
}

TEST(VampireDotsPainting, EveryChangePaintsTheRowAndNoChangePaintsNothing)
{
    QWidget host;
    auto* dots = new PaintCounter(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    DeliverPosted();

    // Each step is followed by DeliverPosted, so paints requested for later are counted too. A
    // step that alters the picture must paint exactly once, however many setters it calls.
    const struct
    {
        const char* What;
        std::function<void()> Change;
        int Paints;
    } steps[] = {
        {"a rating, with no recalculation after it", [&] { dots->SetFilled(3); }, 1},
        {"the same rating", [&] { dots->SetFilled(3); }, 0},
        {"freebies as they are", [&] { dots->SetFreebies(0); }, 0},
        {"a freebie dot", [&] { dots->SetFreebies(1); }, 1},
        {"the same freebies", [&] { dots->SetFreebies(1); }, 0},
        {"a rating and its freebies together",
         [&] {
             dots->SetFilled(4);
             dots->SetFreebies(2);
         },
         1},
        {"an experience dot", [&] { dots->SetExperienceDots(1); }, 1},
        {"the same experience dots", [&] { dots->SetExperienceDots(1); }, 0},
        {"the freebie colour", [&] { dots->SetFreebieColor(Qt::blue); }, 1},
        {"the same freebie colour", [&] { dots->SetFreebieColor(Qt::blue); }, 0},
    };
    for (const auto& step : steps) {
        dots->Paints = 0;
        step.Change();
        DeliverPosted();
        EXPECT_EQ(dots->Paints, step.Paints) << step.What;
    }
}

QImage Render(QWidget& widget)
{
    // grab paints the widget on its own rather than reading the screen. RGB32 forces full alpha,
    // so pixels compare as plain colours.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Dot outlines are smoothed, so their pixels carry a little of the background.
bool Near(const QColor& actual, const QColor& expected)
{
    return std::abs(actual.red() - expected.red()) < 48 &&
           std::abs(actual.green() - expected.green()) < 48 &&
           std::abs(actual.blue() - expected.blue()) < 48;
}

TEST(VampireDotsPainting, DrawsFilledFreebieAndEmptyDotsAndTheCross)
{
    const QColor background(250, 250, 240), outline(0, 0, 200), filled(0, 120, 0),
        freebie(230, 0, 0);
    TVampireDots dots;
    dots.SetDiameter(10);
    dots.SetSpacing(4);
    dots.SetMaxDots(5);
    dots.SetColor(background);
    dots.SetOutlineColor(outline);
    dots.SetFilledColor(filled);
    dots.SetFreebieColor(freebie);
    dots.SetFilled(3);
    dots.SetFreebies(1);

    const QImage image = Render(dots);
    ASSERT_EQ(image.size(), QSize(80, 10));
    // Default MinDots 0 gives six slots, 6 × 10 + 5 × 4 = 80 wide. With pitch 14, the centre of
    // rating r is at x 14r + 5, so rating 3 is at x 47.
    const auto centre = [](int rating) { return QPoint(rating * 14 + 5, 5); };
    EXPECT_EQ(image.pixelColor(centre(1)), filled);
    EXPECT_EQ(image.pixelColor(centre(2)), filled);
    EXPECT_EQ(image.pixelColor(centre(3)), freebie) << "freebie dots are the topmost filled ones";
    EXPECT_EQ(image.pixelColor(centre(4)), background);
    EXPECT_EQ(image.pixelColor(centre(5)), background);
    // x 61 is the centre column of rating 4's slot, and rows 0 and 9 are its top and bottom edges.
    EXPECT_TRUE(Near(image.pixelColor(14 * 4 + 5, 0), outline)) << "an empty dot is outlined";
    EXPECT_TRUE(Near(image.pixelColor(14 * 4 + 5, 9), outline));
    // Rating 1's dot ends at x 23 and rating 2's starts at x 28, so x 26 lies in the gap.
    EXPECT_EQ(image.pixelColor(14 + 12, 5), background) << "gap between two dots";

    // The cross in slot 0: the diagonals of the slot.
    EXPECT_EQ(image.pixelColor(0, 0), outline);
    EXPECT_EQ(image.pixelColor(5, 5), outline);
    EXPECT_EQ(image.pixelColor(9, 1), outline);
    EXPECT_EQ(image.pixelColor(5, 1), background);
    EXPECT_EQ(image.pixelColor(1, 8), background);
}

TEST(VampireDotsPainting, BackgroundIsTheParentsUnlessSet)
{
    QWidget host;
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor(48, 64, 32));
    host.setPalette(palette);
    auto* dots = new TVampireDots(&host);
    dots->SetMinDots(1);
    EXPECT_TRUE(dots->ParentColor());
    // The defaults are diameter 10 and spacing 2, and with MinDots 1 there are five slots, so the
    // top dot, rating 5, is centred at x 4 × 12 + 5 = 53.
    EXPECT_EQ(Render(*dots).pixelColor(53, 5), QColor(48, 64, 32)) << "centre of the empty top dot";

    dots->SetColor(QColor(10, 20, 30));
    EXPECT_FALSE(dots->ParentColor());
    EXPECT_EQ(Render(*dots).pixelColor(53, 5), QColor(10, 20, 30));
    dots->SetParentColor(true);
    EXPECT_EQ(dots->Color(), QColor(48, 64, 32));
}

// What the window shows of a row, against the row painted afresh from what it
// holds: equal after every change of the picture, made while the row was shown
// or while it was hidden.
TEST(VampireDotsPainting, TheScreenShowsWhatTheRowHoldsAfterEveryChange)
{
    const struct
    {
        const char* What;
        std::function<void(TVampireDots&)> Change;
    } changes[] = {
        {"rating", [](TVampireDots& d) { d.SetFilled(5); }},
        {"lower rating", [](TVampireDots& d) { d.SetFilled(1); }},
        {"maximum", [](TVampireDots& d) { d.SetMaxDots(7); }},
        {"lower maximum", [](TVampireDots& d) { d.SetMaxDots(2); }},
        {"least rating", [](TVampireDots& d) { d.SetMinDots(1); }},
        {"freebies", [](TVampireDots& d) { d.SetFreebies(0); }},
        {"experience dots", [](TVampireDots& d) { d.SetExperienceDots(0); }},
        {"outline colour", [](TVampireDots& d) { d.SetOutlineColor(QColor(0, 0, 200)); }},
        {"filled colour", [](TVampireDots& d) { d.SetFilledColor(QColor(0, 120, 0)); }},
        {"freebie colour", [](TVampireDots& d) { d.SetFreebieColor(QColor(200, 0, 200)); }},
        {"experience colour", [](TVampireDots& d) { d.SetExperienceColor(QColor(0, 160, 160)); }},
        {"background", [](TVampireDots& d) { d.SetColor(QColor(250, 240, 200)); }},
        {"diameter", [](TVampireDots& d) { d.SetDiameter(12); }},
        {"spacing", [](TVampireDots& d) { d.SetSpacing(5); }},
    };
    // Each change runs twice on a new host: once while shown, and once while hidden and then shown
    // again. The start state, rating 3 with one freebie and one experience dot, is chosen so that
    // every listed change alters the picture.
    for (const bool hidden : {false, true}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.What) + (hidden ? ", made while hidden" : ""));
            QWidget host;
            host.resize(200, 40);
            auto* dots = new TVampireDots(&host);
            dots->move(10, 10);
            // A plain ordinary dot, a freebie dot and an experience dot above it.
            dots->SetFilled(3);
            dots->SetFreebies(1);
            dots->SetExperienceDots(1);
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            DeliverPosted();
            const QImage before = Render(*dots);
            if (hidden)
                host.hide();
            change.Change(*dots);
            if (hidden) {
                host.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            }
            DeliverPosted();
            const QImage fresh = Render(*dots);
            // Without this check, a change that drew nothing new would let an unrepainted screen
            // match as well.
            ASSERT_NE(fresh, before) << "the change alters the picture";
            // grabWindow reads the host window's pixels at the row's position, whereas Render
            // paints the row afresh.
            const QImage shown =
                host.screen()
                    ->grabWindow(host.winId(), dots->x(), dots->y(), dots->width(), dots->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown, fresh) << "the window shows the row as it is now";
        }
    }
}

} // namespace

// Opening, choosing, closing and laying out the pick-list popup.
#include "popup/PopupFixture.h"

#include "data/PickLists.h"

#include <QScreen>
#include <QWheelEvent>
#include <functional>

namespace {

// Builds "Entry 1" up to "Entry count", or the same with another stem. The numbers are one-based,
// so index i holds i + 1, and a count of zero gives an empty list.
QStringList Numbered(int count, const QString& stem = u"Entry"_qs)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << stem + u' ' + QString::number(i + 1);
    return items;
}

} // namespace

TEST_F(PopupFixture, RowKindsOfferNoneOnTopAndOthersOfferTheListAsGiven)
{
    const QStringList items = {u"Alertness"_qs, u"Brawl"_qs};
    // Walks every kind value from PickClan through PickMaxHumanity. Only the four row kinds are
    // expected to get "<NONE>" in front, which shifts each entry's index up by one.
    for (int kind = PickClan; kind <= PickMaxHumanity; ++kind) {
        const bool rowKind = kind == PickAbility || kind == PickBackground ||
                             kind == PickDiscipline || kind == PickMeritFlaw;
        Open(items, kind);
        const QStringList expected = rowKind ? QStringList{u"<NONE>"_qs} + items : items;
        EXPECT_EQ(Popup->Items(), expected) << "kind " << kind;
        // Escape closes the popup, so the next Open starts from a closed one.
        QTest::keyClick(Popup.get(), Qt::Key_Escape);
    }
    EXPECT_EQ(items.size(), 2) << "the caller's list is left alone";
}

TEST_F(PopupFixture, LeftClickOnAnEntryWritesItIntoTheTargetAndCloses)
{
    // The three picks are the first clan, one in the middle and the last, so both ends of the grid
    // are reached.
    const QStringList clans = Form->Lists.ClanNames().List();
    ASSERT_GE(clans.size(), 12) << "the shipped data has many clans";
    for (int index : {0, 5, static_cast<int>(clans.size()) - 1}) {
        Changes.clear();
        Open(clans, PickClan);
        ASSERT_TRUE(Popup->IsShown());
        // While the popup is open, the side panel shows its picture in place of the priority
        // choosers.
        ASSERT_TRUE(Form->TechDockImage->isVisible());
        ASSERT_FALSE(Form->TechPanel->isVisible());

        // The click is sent only once the popup holds activation; afterwards activation must go
        // back to the form.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Popup.get()));
        ClickAt(EntryPoint(index));

        // A single change carrying the chosen name shows that OnChange fired exactly once for the
        // choice.
        EXPECT_EQ(Changes, QStringList{clans[index]}) << index;
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get())) << "the sheet has the keyboard again";
        EXPECT_FALSE(Popup->IsShown());
        EXPECT_FALSE(Popup->isVisible());
        EXPECT_FALSE(Popup->FadeTimerActive());
        EXPECT_TRUE(Form->TechPanel->isVisible()) << "the priority choosers come back";
        EXPECT_FALSE(Form->TechDockImage->isVisible());
    }
}

TEST_F(PopupFixture, ChoosingNoneEmptiesTheTarget)
{
    Target.setText(u"Alertness......"_qs);
    // The list is cleared after setText, so only changes made through the popup are counted.
    Changes.clear();
    Open({u"Brawl"_qs, u"Dodge"_qs}, PickAbility);
    // For a row kind, entry 0 is "<NONE>". Choosing it sets the target to a null string and
    // reports that string as the single change.
    ClickAt(EntryPoint(0));
    EXPECT_EQ(Changes, QStringList{QString()});
    EXPECT_TRUE(Target.text().isEmpty());
}

// Every way out but a left click on an entry leaves the target as it was, even
// with an entry under the pointer.
TEST_F(PopupFixture, CancellingChangesNothing)
{
    // Each way out runs with entry 2 hovered, so a cancel that took the hovered entry would show
    // up as a change.
    const std::pair<const char*, std::function<void()>> cancels[] = {
        {"Escape", [&] { QTest::keyClick(Popup.get(), Qt::Key_Escape); }},
        {"right press",
         [&] { QTest::mousePress(Popup.get(), Qt::RightButton, {}, EntryPoint(2)); }},
        {"right click", [&] { ClickAt(EntryPoint(2), Qt::RightButton); }},
        {"window closed", [&] { Popup->close(); }},
        {"another window activated",
         [&] {
             // The popup must hold activation first, otherwise activating the form changes
             // nothing. The close then arrives through the event loop, hence the wait.
             ASSERT_TRUE(QTest::qWaitForWindowActive(Popup.get()));
             Form->activateWindow();
             EXPECT_TRUE(QTest::qWaitFor([&] { return !Popup->IsShown(); }));
         }},
    };
    for (const auto& [name, cancel] : cancels) {
        Open({u"Brawl"_qs, u"Dodge"_qs, u"Intimidation"_qs}, PickAbility);
        MoveTo(EntryPoint(2));
        ASSERT_EQ(Popup->HoverIndex(), 2) << name;
        cancel();
        EXPECT_FALSE(Popup->IsShown()) << name;
        EXPECT_FALSE(Popup->FadeTimerActive()) << name;
        EXPECT_TRUE(Form->TechPanel->isVisible()) << name;
        EXPECT_TRUE(Changes.isEmpty()) << name;
        EXPECT_EQ(Target.text(), u"unchanged"_qs) << name;
    }
}

TEST_F(PopupFixture, ClicksBesideTheGridAndOtherKeysChooseNothingAndKeepItOpen)
{
    Open({u"Brawl"_qs, u"Dodge"_qs, u"Intimidation"_qs}, PickAbility);
    const int w = Popup->width();
    const int h = Popup->height();
    // Four points inside the popup but off every cell. With three entries in one column, the grid
    // leaves a margin on all four sides.
    const QPoint misses[] = {{w / 2, 5},                               // top margin
                             {w / 2, h - 5},                           // bottom margin
                             {3, Popup->ItemPosition(1).y() + 7},      // left of the grid
                             {w - 4, Popup->ItemPosition(1).y() + 7}}; // right of the grid
    for (const QPoint at : misses) {
        // Hovering entry 1 first lets a HoverIndex of -1 prove that the miss also cleared the
        // hover.
        MoveTo(EntryPoint(1));
        ClickAt(at);
        EXPECT_TRUE(Popup->IsShown()) << at.x() << ',' << at.y();
        EXPECT_EQ(Popup->HoverIndex(), -1);
    }
    // Return is included: with nothing hovered, no key chooses an entry.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_A, Qt::Key_Space})
        QTest::keyClick(Popup.get(), key);
    EXPECT_TRUE(Popup->IsShown());
    EXPECT_TRUE(Changes.isEmpty());
}

// The grid runs down the first column, then down the next; it is widened until
// it is at least 1.2 times as wide as it is high, except for short lists and the
// power and font-size lists. Every entry can be chosen where it is drawn.
TEST_F(PopupFixture, GridColumnsFollowTheListLengthAndKind)
{
    struct Case
    {
        int Count;
        int Kind;
        bool OneColumn;
    };
    // 9 and 10 entries sit on either side of the short-list limit, 40 to 350 entries exercise the
    // widening, and the power and font-size kinds must stay in one column even at 40.
    const Case cases[] = {{9, PickArchetype, true},    {10, PickArchetype, false},
                          {40, PickArchetype, false},  {120, PickArchetype, false},
                          {350, PickArchetype, false}, {40, PickPower, true},
                          {40, PickFontSize, true}};
    for (const Case& c : cases) {
        const QStringList items = Numbered(c.Count);
        Open(items, c.Kind);
        const int columns = Popup->ColumnCount();
        const int width = Popup->MaxItemWidth();
        // The column count must meet this rule while one column fewer must not, so the popup is
        // expected to use the fewest columns that are wide enough.
        const auto wideEnough = [&](int k) { return width * k >= 1.2 * c.Count * (15 / k); };
        if (c.OneColumn) {
            EXPECT_EQ(columns, 1) << c.Count;
        } else {
            EXPECT_TRUE(wideEnough(columns)) << c.Count;
            EXPECT_FALSE(columns > 1 && wideEnough(columns - 1)) << c.Count << ": too many columns";
        }
        // Rows per column are the entry count divided by the columns, rounded up: 40 entries in 3
        // columns give 14 rows.
        EXPECT_EQ(Popup->RowsPerColumn(), (c.Count + columns - 1) / columns);
        EXPECT_EQ(Popup->ItemPosition(0), QPoint(15, 15));
        // The width is one 15-pixel margin plus item width + 15 per column. The height is 15
        // pixels per row plus 30 for the top and bottom margins. Both are capped. One column 60
        // wide with 9 rows gives 90 by 165.
        EXPECT_EQ(Popup->size(),
                  QSize(std::min(columns * (width + 15) + 15, TSelectionBox::MaxWidth),
                        std::min(Popup->RowsPerColumn() * 15 + 30, TSelectionBox::MaxHeight)));

        const int last = c.Count - 1;
        const QPoint at = EntryPoint(last);
        // When the caps cut the grid, the last entry may lie outside the popup, and the popup is
        // then closed without a choice.
        if (Popup->rect().contains(at)) {
            ClickAt(at);
            EXPECT_EQ(Target.text(), items[last]) << c.Count;
        } else {
            QTest::keyClick(Popup.get(), Qt::Key_Escape);
        }
        // Resetting the target keeps each case's check independent of the one before.
        Target.setText(u"unchanged"_qs);
    }
}

TEST_F(PopupFixture, EmptyListOpensASmallBoxThatOnlyACancelCloses)
{
    Open({}, PickPath);
    // With no entries, the size formula leaves only its margins: 0 + 15 + 15 wide and 0 * 15 + 30
    // high.
    EXPECT_EQ(Popup->size(), QSize(30, 30));
    // A click in the middle hits no entry and leaves the popup open.
    ClickAt(QPoint(15, 15));
    EXPECT_TRUE(Popup->IsShown());
    QTest::keyClick(Popup.get(), Qt::Key_Escape);
    EXPECT_FALSE(Popup->IsShown());
    EXPECT_TRUE(Changes.isEmpty());
}

TEST_F(PopupFixture, OpensCentredOnThePointerLeftOfTheSidePanelAndOnTheScreen)
{
    const QStringList items = Numbered(30);
    const QRect screen = Form->screen()->geometry();
    // The side panel's left edge in screen coordinates, the limit the popup must stay to the left
    // of.
    const int sidePanelLeft = OnForm(Form->TechDock->x(), 0).x();

    const QPoint centre = OnForm(250, 300);
    Open(items, PickArchetype, centre);
    const QRect g = Popup->geometry();
    // The popup is centred with a one-pixel offset: a popup 200 wide on a pointer at x 500 has its
    // left edge at 401.
    EXPECT_EQ(g.left(), centre.x() - g.width() / 2 + 1);
    EXPECT_EQ(g.top(), centre.y() - g.height() / 2 + 1);
    const QPoint local = centre - g.topLeft();
    // The entry under the pointer is worked out from the local point: row (y - 15) / 15, plus
    // column (x - 7) / (item width + 15) times the rows per column. With 10 rows, width 60 and
    // local (150, 100), that is row 5, column 1, entry 15.
    const int under = (local.y() - 15) / 15 +
                      Popup->RowsPerColumn() * ((local.x() - 7) / (Popup->MaxItemWidth() + 15));
    EXPECT_EQ(Popup->HoverIndex(), under) << "the entry under the pointer lights up at once";
    QTest::keyClick(Popup.get(), Qt::Key_Escape);

    // Over the side panel: moved left until it clears the panel by 5 pixels.
    Open(items, PickArchetype, OnForm(700, 300));
    // Opened near the right of the form, the popup is pushed left so that its right edge ends 5
    // pixels before the panel.
    EXPECT_EQ(Popup->geometry().left() + Popup->width(), sidePanelLeft - 5);
    QTest::keyClick(Popup.get(), Qt::Key_Escape);

    // In a corner of the screen: kept on it.
    Open(items, PickArchetype, screen.topLeft());
    // At the screen's top-left corner the popup cannot be centred, so it is clamped to the screen
    // edge.
    EXPECT_EQ(Popup->geometry().topLeft(), screen.topLeft());
    QTest::keyClick(Popup.get(), Qt::Key_Escape);
    Open(items, PickArchetype, QPoint(screen.left() + 100, screen.bottom()));
    EXPECT_EQ(Popup->geometry().bottom(), screen.bottom());
}

// The entries stand on a plain ground: nothing of the sheet under the popup
// shows through them, wherever it opens.
TEST_F(PopupFixture, EntriesStandOnAnOpaqueGroundInsideASilverAndBlackFrame)
{
    const QStringList items = Numbered(12);
    // Two places over different parts of the sheet, both well inside the window.
    const QPoint places[] = {OnForm(300, 280), OnForm(330, 520)};
    QList<QImage> pictures;
    for (const QPoint place : places) {
        Open(items, PickArchetype, place);
        const QPoint offset = Popup->geometry().topLeft() - OnForm(0, 0);
        // Both popups must lie wholly over the form, or comparing what is beneath them would mean
        // nothing.
        ASSERT_TRUE(Form->rect().contains(QRect(offset, Popup->size()))) << "over the sheet";
        // The pointer goes away, and every entry, hovered or not, fades to white.
        QCursor::setPos(Form->screen()->geometry().topLeft());
        // A hovered entry starts red and needs 26 steps of 10 to reach white, so 30 steps leave
        // every entry white.
        Steps(30);
        // copy() takes an independent image, so reopening and repainting the popup cannot alter
        // it.
        pictures << Popup->Picture().copy();
        QTest::keyClick(Popup.get(), Qt::Key_Escape);
    }
    // An 80 by 120 piece of the form centred on a place, in the form's own coordinates.
    const auto under = [&](QPoint place) {
        return Form->grab(QRect(place - OnForm(0, 0) - QPoint(40, 60), QSize(80, 120))).toImage();
    };
    ASSERT_NE(under(places[0]), under(places[1])) << "the sheet differs under the two places";
    // The sheet differs beneath the two places yet the pictures are equal, so nothing of the sheet
    // reaches the popup's picture.
    EXPECT_EQ(pictures[0], pictures[1]) << "the sheet shows through the popup";

    // Inside the frame, a pixel is the ground or belongs to an entry's text.
    const QImage& picture = pictures[0];
    const int w = picture.width();
    const int h = picture.height();
    // Pixel (5, 5) lies inside the two-pixel frame and above the first entry, so it is taken as
    // the ground colour.
    const QColor ground = picture.pixelColor(5, 5);
    // Points in the right, bottom, top and left margins must all be the ground colour.
    for (const QPoint at : {QPoint(w - 5, 8), QPoint(9, h - 4), QPoint(w / 2, 3), QPoint(3, h / 2)})
        EXPECT_EQ(picture.pixelColor(at), ground) << at.x() << ',' << at.y();
    // Each pixel inside the frame is either the ground or a blend toward white text, in which red
    // equals blue and green is at least the ground's.
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Anti-aliased white text on the ground: grey-green between the two.
            ASSERT_TRUE(c == ground || (c.red() == c.blue() && c.green() >= ground.green()))
                << x << ',' << y;
        }

    // The outermost row and column are silver at the top and left and black at the right and
    // bottom; the ones just inside are the reverse.
    const QColor silver(192, 192, 192);
    const QColor black(0, 0, 0);
    EXPECT_EQ(picture.pixelColor(0, 0), silver);
    EXPECT_EQ(picture.pixelColor(w - 2, h / 2), silver);
    EXPECT_EQ(picture.pixelColor(w / 2, h - 2), silver);
    EXPECT_EQ(picture.pixelColor(1, 1), black);
    EXPECT_EQ(picture.pixelColor(w - 1, h / 2), black);
    EXPECT_EQ(picture.pixelColor(w / 2, h - 1), black);
}

TEST_F(PopupFixture, FadeTimerRunsOnlyWhileShown)
{
    // The fixture turns the timer off for the whole suite, so it is turned on for this test alone
    // and off again before the end.
    TSelectionBox::SetFadeTimerEnabled(true);
    Open(Numbered(5), PickArchetype);
    EXPECT_TRUE(Popup->FadeTimerActive());
    // (80, 120, 80) is the colour entries open with, so any change proves that the timer stepped
    // the fade.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Popup->ItemColor(0) != QColor(80, 120, 80); }))
        << "the timer steps the fade";
    QTest::keyClick(Popup.get(), Qt::Key_Escape);
    TSelectionBox::SetFadeTimerEnabled(false);
    // Once the popup is closed, its timer no longer runs.
    EXPECT_FALSE(Popup->FadeTimerActive());
}

// A house book can make a list far longer than the popup holds: the grid keeps
// at most MaxRows rows, and the wheel brings every column into view.
TEST_F(PopupFixture, AListLongerThanThePopupScrollsSidewaysToItsLastEntry)
{
    const QStringList items = Numbered(2000);
    Open(items, PickArchetype, OnForm(300, 280));
    // With 2000 entries the grid stops at MaxRows per column and adds columns beyond the visible
    // width.
    EXPECT_EQ(Popup->RowsPerColumn(), TSelectionBox::MaxRows);
    EXPECT_GE(Popup->ColumnCount() * Popup->RowsPerColumn(), 2000);
    EXPECT_LE(Popup->width(), TSelectionBox::MaxWidth);
    EXPECT_LE(Popup->height(), TSelectionBox::MaxHeight);
    ASSERT_LT(Popup->VisibleColumns(), Popup->ColumnCount());
    const QImage before = Popup->Picture();

    // The angle delta counts eighths of a degree, so 15 degrees, the usual single wheel notch,
    // becomes 120. A negative delta scrolls away from the first column.
    auto wheel = [&](int degrees) {
        const QPointF at(20, 20);
        QWheelEvent event(at, Popup->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Popup.get(), &event);
    };
    wheel(-15); // one notch away from the start
    EXPECT_EQ(Popup->FirstColumn(), 1);
    EXPECT_NE(Popup->Picture(), before) << "the view is drawn again";
    // One notch per column is more than enough. Scrolling must stop once the last column is in
    // view rather than run past it.
    for (int i = 0; i < Popup->ColumnCount(); ++i)
        wheel(-15);
    EXPECT_EQ(Popup->FirstColumn() + Popup->VisibleColumns(), Popup->ColumnCount());

    // EntryPoint follows the scroll, so the last entry's point lies inside the popup once its
    // column is shown.
    const QPoint last = EntryPoint(1999);
    ASSERT_TRUE(Popup->rect().contains(last));
    ClickAt(last);
    EXPECT_EQ(Changes, QStringList{items[1999]});

    // Short lists are laid out as before, without scrolling.
    Open(Numbered(30), PickArchetype, OnForm(300, 280));
    // Reopening with a short list starts again at column 0, with every column visible.
    EXPECT_EQ(Popup->FirstColumn(), 0);
    EXPECT_EQ(Popup->VisibleColumns(), Popup->ColumnCount());
}

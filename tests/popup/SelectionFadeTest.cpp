// Hover, the fades and the descriptions the pick-list popup shows in the side
// panel.
#include "popup/PopupFixture.h"
#include "support/BooksPage.h"

#include "data/PickLists.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// An all-black image with three bytes per pixel, the layout the bytewise fade test reads row by
// row.
QImage Black(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::black);
    return image;
}

// Rows [top, bottom) of an image.
QImage Band(const QImage& image, int top, int bottom)
{
    return image.copy(0, top, image.width(), bottom - top);
}

// Scans the rectangle with both edges included. A pixel counts as reddish when red exceeds green
// by more than 40, which white and black pixels never do.
bool HasReddishPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > c.green() + 40)
                return true;
        }
    return false;
}

} // namespace

// Entries open at (80, 120, 80), and each step raises every channel by 10, capped at 255. Green
// reaches 255 at step 14; red and blue are 250 after 17 steps and 255 after 18.
TEST_F(PopupFixture, EntriesFadeInFromGreenToWhite)
{
    Open({u"Brawl"_qs, u"Dodge"_qs}, PickArchetype);
    EXPECT_EQ(Popup->ItemColor(1), QColor(80, 120, 80));
    const QImage bare = Popup->Picture().copy();
    Steps(1);
    EXPECT_EQ(Popup->ItemColor(1), QColor(90, 130, 90));
    EXPECT_NE(Popup->Picture(), bare) << "the entries appear";
    Steps(17);
    EXPECT_EQ(Popup->ItemColor(0), White);
    EXPECT_EQ(Popup->ItemColor(1), White);
    const QImage done = Popup->Picture().copy();
    // Once every entry is white, further steps must not change the picture.
    Steps(5);
    EXPECT_EQ(Popup->Picture(), done) << "white entries are left as they are";
}

namespace {

// The indices of the entries that are red now.
QList<int> RedEntries(const TSelectionBox& popup)
{
    // Only an exact match with pure red counts, so entries partway through fading back are left
    // out.
    QList<int> red;
    for (int i = 0; i < popup.Items().size(); ++i)
        if (popup.ItemColor(i) == Red)
            red << i;
    return red;
}

// Whether each entry's cell on the canvas shows red, as a list of indices.
QList<int> RedCells(const TSelectionBox& popup)
{
    // Each cell starts at the entry's position and is MaxItemWidth wide and one Cell high. It is
    // clipped to the popup, so a cell past the edge does not read outside the picture.
    QList<int> red;
    for (int i = 0; i < popup.Items().size(); ++i) {
        const QRect cell(popup.ItemPosition(i), QSize(popup.MaxItemWidth(), TSelectionBox::Cell));
        if (HasReddishPixel(popup.Picture(), cell.intersected(popup.rect())))
            red << i;
    }
    return red;
}

} // namespace

// One entry is red at a time: the one under the pointer. The entry the pointer
// leaves goes back to the others' colour at once, however far or fast it moves,
// down a column or across.
TEST_F(PopupFixture, OnlyTheEntryUnderThePointerIsRed)
{
    QStringList items;
    for (int i = 0; i < 40; ++i)
        items << u"Archetype "_qs + QString::number(i);
    Open(items, PickArchetype);
    ASSERT_GT(Popup->ColumnCount(), 1);
    const int rows = Popup->RowsPerColumn();
    // The path moves within the first column and jumps into the second: rows + 6 and rows + 2 are
    // entries 6 and 2 of that column. Then it comes back.
    const int path[] = {0, 5, 1, rows + 6, rows + 2, 3, 4};
    int steps = 0;
    for (const int entry : path) {
        MoveTo(EntryPoint(entry));
        EXPECT_EQ(RedEntries(*Popup), QList<int>{entry}) << "pointer on " << entry;
        // ++steps % 3 + 1 gives 2, 3, 1, 2, ..., so the checks run after different numbers of fade
        // steps.
        Steps(++steps % 3 + 1);
        EXPECT_EQ(RedEntries(*Popup), QList<int>{entry}) << "pointer on " << entry;
        EXPECT_EQ(RedCells(*Popup), QList<int>{entry}) << "pointer on " << entry;
    }

    // The pointer leaves: the highlight fades to white like the rest.
    QCursor::setPos(Popup->geometry().topLeft() - QPoint(10, 10));
    // With the pointer 10 pixels above and left of the popup, red (255, 0, 0) gains 10 per step on
    // green and blue. That is 250 after 25 steps and 255 after 26, so 26 is just enough.
    Steps(26);
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(Popup->ItemColor(i), White) << i;
    // Shrinking the rectangle by 2 leaves out the frame.
    EXPECT_FALSE(HasReddishPixel(Popup->Picture(), Popup->rect().adjusted(2, 2, -2, -2)));
}

// A list opened from the keyboard: the keys and the pointer move the same
// highlight, and a screen reader is on that entry too.
TEST_F(PopupFixture, KeysAndThePointerMoveOneHighlight)
{
    const QStringList merits = Form->Lists.MeritList().List();
    ASSERT_GE(merits.size(), 12);
    // Anchoring before Open makes the popup open as if from the keyboard, at that point, with the
    // keyboard highlight on.
    Popup->AnchorNextAt(OnForm(300, 280));
    Open(merits, PickMeritFlaw);
    ASSERT_TRUE(Popup->KeyHighlight());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Popup.get());
    ASSERT_NE(list, nullptr);

    struct Step
    {
        const char* What;
        std::function<void()> Do;
        int Highlighted;
    };
    // Down steps from 0, then carries on from wherever the pointer left the highlight (6 to 7).
    // End lands on merits.size(), the last index, because the merit list gains "<NONE>" at index
    // 0. Up from the pointer's 9 gives 8.
    const Step steps[] = {
        {"Down", [&] { QTest::keyClick(Popup.get(), Qt::Key_Down); }, 1},
        {"Down", [&] { QTest::keyClick(Popup.get(), Qt::Key_Down); }, 2},
        {"pointer on 6", [&] { MoveTo(EntryPoint(6)); }, 6},
        {"Down", [&] { QTest::keyClick(Popup.get(), Qt::Key_Down); }, 7},
        {"pointer on 3", [&] { MoveTo(EntryPoint(3)); }, 3},
        {"End", [&] { QTest::keyClick(Popup.get(), Qt::Key_End); }, int(merits.size())},
        {"pointer on 9", [&] { MoveTo(EntryPoint(9)); }, 9},
        {"Up", [&] { QTest::keyClick(Popup.get(), Qt::Key_Up); }, 8},
    };
    for (const Step& step : steps) {
        step.Do();
        EXPECT_EQ(Popup->HoverIndex(), step.Highlighted) << step.What;
        EXPECT_EQ(RedEntries(*Popup), QList<int>{step.Highlighted}) << step.What;
        // The accessible focus child must be the highlighted entry, so a screen reader follows
        // both the keys and the pointer.
        EXPECT_EQ(list->indexOfChild(list->focusChild()), step.Highlighted) << step.What;
        // Two fade steps must neither move nor dim the highlight, in the colours or on the canvas.
        Steps(2);
        EXPECT_EQ(RedEntries(*Popup), QList<int>{step.Highlighted}) << step.What;
        EXPECT_EQ(RedCells(*Popup), QList<int>{step.Highlighted}) << step.What;
    }
}

// A screen reader finds each entry's own words as the entry's accessible
// description: the shipped words of archetypes, abilities, backgrounds,
// disciplines, powers, merits and flaws, and the record's text of clans and
// paths.
TEST_F(PopupFixture, ScreenReadersHearTheDescriptionOfEveryEntry)
{
    const PickLists& lists = Form->Lists;
    struct Case
    {
        int Kind;
        QStringList Items;
        // Gives the text that each entry's accessible description must contain.
        std::function<QString(const QString&)> Words;
    };
    // Returns a lookup that holds kind by value and lists by reference; each case's lookup runs
    // later, inside the loop.
    const auto shipped = [&](int kind) {
        return [&lists, kind](const QString& entry) { return lists.Description(kind, entry); };
    };
    std::vector<Case> cases = {
        {PickClan, lists.ClanNames().List(),
         [&](const QString& e) {
             // value() returns an empty string for an index of -1 or one past the list, and an
             // empty result fails the size check below.
             return lists.ClanDescription().value(lists.ClanNames().IndexOf(e));
         }},
        {PickPath, lists.PathList().List(),
         [&](const QString& e) {
             return lists.PathDescriptions().value(lists.PathList().IndexOf(e));
         }},
        {PickArchetype, lists.Archetypes().List(), shipped(PickArchetype)},
        {PickAbility, lists.TalentList().List(), shipped(PickAbility)},
        {PickAbility, lists.SecSkillList().List(), shipped(PickAbility)},
        {PickAbility, lists.SecKnowledgeList().List(), shipped(PickAbility)},
        {PickBackground, lists.BackgroundList().List(), shipped(PickBackground)},
        {PickDiscipline, lists.DisciplineList().List(), shipped(PickDiscipline)},
        {PickMeritFlaw, lists.MeritList().List(), shipped(PickMeritFlaw)},
        {PickMeritFlaw, lists.FlawList().List(), shipped(PickMeritFlaw)},
    };
    // Adds one power case per discipline, each holding that discipline's powers.
    for (int d = 0; d < lists.DisciplineList().Count(); ++d)
        cases.push_back({PickPower, lists.DisciplinePowers(d).List(), shipped(PickPower)});

    int heard = 0;
    for (const Case& c : cases) {
        ASSERT_FALSE(c.Items.isEmpty()) << "kind " << c.Kind;
        Open(c.Items, c.Kind);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Popup.get());
        ASSERT_EQ(list->childCount(), Popup->Items().size());
        // Row kinds start at 1, because their "<NONE>" entry has no words of its own.
        for (int i = KindInfo(c.Kind).AddsNone ? 1 : 0; i < list->childCount(); ++i) {
            const QString entry = list->child(i)->text(QAccessible::Name);
            const QString said = list->child(i)->text(QAccessible::Description);
            // Requiring at least 15 characters after trimming keeps a stub from passing, and
            // contains() lets the description add text around the words.
            const QString words = c.Words(entry).trimmed();
            EXPECT_GE(words.size(), 15) << entry.toStdString() << ": no words of its own";
            EXPECT_TRUE(!words.isEmpty() && said.contains(words))
                << entry.toStdString() << " is described as \"" << said.toStdString() << '"';
            ++heard;
        }
        QTest::keyClick(Popup.get(), Qt::Key_Escape);
    }
    // The total stops a loop that met only a few entries from passing quietly.
    EXPECT_GT(heard, 300);
}

TEST_F(PopupFixture, SidePanelFadesBytewiseTowardsTheDescription)
{
    const QStringList clans = Form->Lists.ClanNames().List();
    Open(clans, PickClan);
    // When the popup opens, the displayed pane is all black and the dock shows exactly that image.
    EXPECT_EQ(Form->TechDisplay, Black(Form->TechDisplay.size()));
    EXPECT_EQ(Form->TechDockImage->Picture(), Form->TechDisplay);

    // Entry 2 fades from entry 1's finished pane, so the second round checks a fade between two
    // pictures, not only from black.
    for (int entry : {1, 2}) {
        MoveTo(EntryPoint(entry));
        const QImage target = Form->TechTarget;
        ASSERT_NE(target, Black(target.size()));
        for (int step = 0; step < 26; ++step) {
            const QImage before = Form->TechDisplay.copy();
            Popup->FadeStep();
            const QImage& after = Form->TechDisplay;
            for (int y = 0; y < after.height(); ++y) {
                const uchar* b = before.constScanLine(y);
                const uchar* a = after.constScanLine(y);
                const uchar* t = target.constScanLine(y);
                // Each row is width * 3 bytes, and each byte moves toward its target by at most 10
                // per step. A byte at 0 aiming at 255 goes 10, 20, ..., 250 and lands on 255 at
                // the 26th step.
                for (int x = 0; x < after.width() * 3; ++x)
                    ASSERT_EQ(a[x], b[x] + std::clamp(t[x] - b[x], -10, 10))
                        << "step " << step << " row " << y << " byte " << x;
            }
        }
        // 26 is 255 divided by 10, rounded up: the most steps any byte can need.
        EXPECT_EQ(Form->TechDisplay, target) << "26 steps carry any byte into place";
        EXPECT_EQ(Form->TechDockImage->Picture(), Form->TechDisplay);
    }
}

// What the side panel is given for entry index of a list of the given kind.
class PaneFixture : public PopupFixture
{
protected:
    // TechTarget is copied before Escape, so closing the popup cannot change the image returned.
    QImage PaneOf(const QStringList& items, int kind, int index)
    {
        Open(items, kind);
        MoveTo(EntryPoint(index));
        EXPECT_EQ(Popup->HoverIndex(), index);
        const QImage pane = Form->TechTarget.copy();
        QTest::keyClick(Popup.get(), Qt::Key_Escape);
        return pane;
    }
    // The reference pane is a one-entry archetype list, where index 0 is the entry itself because
    // archetypes get no "<NONE>".
    QImage HeadingPane(const QString& text) { return PaneOf({text}, PickArchetype, 0); }
    // The height of one heading line, the unit used for the Band comparisons.
    int HeadingHeight() const { return QFontMetrics(TSelectionBox::HeadingFont()).height(); }
};

TEST_F(PaneFixture, EveryKindDescribesTheHoveredEntry)
{
    const PickLists& lists = Form->Lists;
    // The power list of the first discipline; a negative result means no list was found.
    const int powers = lists.PowerListIndex(lists.DisciplineList()[0]);
    ASSERT_GE(powers, 0);
    const std::pair<int, QStringList> lists_[] = {
        {PickClan, lists.ClanNames().List()},
        {PickGeneration, lists.GenerationNames()},
        {PickArchetype, lists.Archetypes().List()},
        {PickAbility, lists.TalentList().List()},
        {PickBackground, lists.BackgroundList().List()},
        {PickDiscipline, lists.DisciplineList().List()},
        {PickPath, lists.PathList().List()},
        {PickMeritFlaw, lists.FlawList().List()},
        {PickVirtueSet, lists.VirtueNameSets()},
        {PickPower, lists.DisciplinePowers(powers).List()},
        {PickFontSize, {u"8"_qs, u"10"_qs, u"12"_qs}},
        {PickFontName, {u"Liberation Serif"_qs}},
        {PickMaxHumanity, {u"5"_qs, u"Unlimited"_qs}},
    };
    for (const auto& [kind, items] : lists_) {
        ASSERT_FALSE(items.isEmpty()) << kind;
        // Row kinds skip to index 1, past "<NONE>".
        const int index = KindInfo(kind).AddsNone ? 1 : 0;
        // The target is painted white beforehand, so a black bottom-right pixel proves the pane
        // was redrawn from black.
        Form->TechTarget.fill(Qt::white);
        const QImage pane = PaneOf(items, kind, index);
        EXPECT_NE(pane, Black(pane.size())) << "kind " << kind;
        EXPECT_EQ(pane.pixelColor(pane.width() - 1, pane.height() - 1), QColor(Qt::black))
            << "kind " << kind << ": the pane starts from black";
    }
}

// Archetypes, abilities, backgrounds, disciplines, powers, merits and flaws
// show their words below the heading, as clans and paths do.
TEST_F(PaneFixture, DescribedEntriesShowTheirWordsBelowTheHeading)
{
    const PickLists& lists = Form->Lists;
    const std::pair<int, QStringList> cases[] = {
        {PickArchetype, lists.Archetypes().List()},
        {PickAbility, lists.SkillList().List()},
        {PickBackground, lists.BackgroundList().List()},
        {PickDiscipline, lists.DisciplineList().List()},
        {PickPower, lists.DisciplinePowers(0).List()},
        {PickMeritFlaw, lists.MeritList().List()},
        {PickMeritFlaw, lists.FlawList().List()},
    };
    for (const auto& [kind, items] : cases) {
        ASSERT_FALSE(items.isEmpty()) << kind;
        // The shortest entry, whose heading takes one line.
        const QString entry =
            *std::min_element(items.begin(), items.end(), [](const QString& a, const QString& b) {
                return a.size() < b.size();
            });
        const int offset = KindInfo(kind).AddsNone ? 1 : 0;
        // Adding the offset turns an index into the list into an index into the popup.
        const QImage pane = PaneOf(items, kind, static_cast<int>(items.indexOf(entry)) + offset);
        // The band starts 2 pixels below a one-line heading and runs to the bottom of the pane.
        const QImage below = Band(pane, HeadingHeight() + 2, pane.height());
        EXPECT_NE(below, Black(below.size())) << entry.toStdString() << ": nothing below";
        // The words are in the body's colour, bluer than red unlike the heading's.
        bool body = false;
        for (int y = 0; y < below.height() && !body; ++y)
            for (int x = 0; x < below.width() && !body; ++x) {
                const QColor c = below.pixelColor(x, y);
                // The body colour is green above red by more than 20 and blue above red by more
                // than 10.
                body = c.green() > c.red() + 20 && c.blue() > c.red() + 10;
            }
        EXPECT_TRUE(body) << entry.toStdString();
    }
}

// The headings that show part of the entry look exactly like a plain heading of
// that part.
TEST_F(PaneFixture, HeadingsShowTheNamePartOfTheEntry)
{
    // Entries no book describes, so that the pane holds the heading alone.
    const std::tuple<QString, int, QString> cases[] = {
        {u"Acute Tasting (1)"_qs, PickMeritFlaw, u"Acute Tasting"_qs},
        {u"Weak-Willed (10)"_qs, PickMeritFlaw, u"Weak-Willed"_qs},
        {u"2: Beckoning Gesture"_qs, PickPower, u"Beckoning Gesture"_qs},
        {u"Human (Conscience, Self-Control & Courage)"_qs, PickVirtueSet, u"Human"_qs},
        {u"Liberation Serif"_qs, PickFontName, u"Liberation Serif"_qs},
    };
    for (const auto& [entry, kind, shown] : cases) {
        // Merits and flaws use index 1, since their index 0 is "<NONE>"; powers, virtue sets and
        // font names use index 0.
        const int index = KindInfo(kind).AddsNone ? 1 : 0;
        EXPECT_EQ(PaneOf({entry}, kind, index), HeadingPane(shown)) << entry.toStdString();
    }
    // Here index 0 is the "<NONE>" the row kind adds, not the merit itself.
    EXPECT_EQ(PaneOf({u"Acute Tasting (1)"_qs}, PickMeritFlaw, 0), HeadingPane(u"<NONE>"_qs))
        << "the row lists' \"<NONE>\" is shown whole";
}

TEST_F(PaneFixture, TooWideSplitHeadingsBreakAfterTheFirstThird)
{
    // The name has 39 characters: the break comes at the blank after the 13th.
    const QString name = u"Aaaa Bbbb Cccc Dddd Eeee Ffff Gggg Hhhh"_qs;
    // The "4: " prefix is dropped, as with "2: Beckoning Gesture", which leaves the 39-character
    // name.
    const QImage pane = PaneOf({u"4: "_qs + name}, PickPower, 0);
    const int h = HeadingHeight();
    // The first line must match a plain heading of the first three words, and the second line must
    // match a plain heading of the rest.
    EXPECT_EQ(Band(pane, 0, h), Band(HeadingPane(u"Aaaa Bbbb Cccc"_qs), 0, h));
    EXPECT_EQ(Band(pane, h, 2 * h), Band(HeadingPane(u"Dddd Eeee Ffff Gggg Hhhh"_qs), 0, h));

    // A heading that fits stays on one line.
    const QImage shortPane = PaneOf({u"4: Aaaa Bbbb"_qs}, PickPower, 0);
    // For a name that fits, the second heading line stays black.
    EXPECT_EQ(Band(shortPane, h, 2 * h), Black(QSize(pane.width(), h)));
}

TEST_F(PaneFixture, ClanPaneShowsTheHoveredClansTexts)
{
    const PickLists& lists = Form->Lists;
    QFont body = TSelectionBox::BodyFont();
    // A clan whose description and weakness stay within their parts of the pane.
    QImage scratch = Black(Form->TechTarget.size());
    QPainter measure(&scratch);
    measure.setFont(body);
    int clan = -1;
    // Searches backward from the last clan for one whose description, wrapped from y 20, ends by
    // 128, and whose weakness, wrapped from y 150, ends by 248. DrawWrapped returns the bottom of
    // what it drew.
    for (int i = lists.ClanNames().Count() - 1; i >= 0 && clan < 0; --i) {
        if (TSelectionBox::DrawWrapped(measure, lists.ClanDescription()[i], 20) <= 128 &&
            TSelectionBox::DrawWrapped(measure, lists.ClanWeakness()[i], 150) <= 248)
            clan = i;
    }
    measure.end();
    ASSERT_GE(clan, 0);

    const QImage pane = PaneOf(lists.ClanNames().List(), PickClan, clan);
    // The expected pane repeats the body drawing calls on a black image; the heading is compared
    // separately below.
    QImage expected = Black(pane.size());
    {
        QPainter canvas(&expected);
        canvas.setFont(body);
        canvas.setPen(TSelectionBox::BodyColor);
        TSelectionBox::DrawWrapped(canvas, lists.ClanDescription()[clan], 20);
        TSelectionBox::DrawWrapped(canvas, lists.ClanWeakness()[clan], 150);
        TSelectionBox::DrawTextAt(canvas, 2, 270, lists.ClanDiscipline1()[clan]);
        TSelectionBox::DrawTextAt(canvas, 2, 285, lists.ClanDiscipline2()[clan]);
        TSelectionBox::DrawTextAt(canvas, 2, 300, lists.ClanDiscipline3()[clan]);
    }
    // Each part is compared only within its own band, the bands chosen by the search above.
    EXPECT_EQ(Band(pane, 20, 128), Band(expected, 20, 128)) << "description";
    EXPECT_EQ(Band(pane, 150, 248), Band(expected, 150, 248)) << "weakness";
    EXPECT_EQ(Band(pane, 270, 320), Band(expected, 270, 320)) << "disciplines";
    // The heading band must equal a plain heading of the clan's name.
    EXPECT_EQ(Band(pane, 0, HeadingHeight()),
              Band(HeadingPane(lists.ClanNames()[clan]), 0, HeadingHeight()));
}

TEST_F(PaneFixture, GenerationAndPathPanesHeadWithTitleAndShortName)
{
    const PickLists& lists = Form->Lists;
    const int h = HeadingHeight();
    // "13th" must be among the generation names; its title heads the pane.
    const int generation = lists.GenerationNames().indexOf(u"13th"_qs);
    ASSERT_GE(generation, 0);
    const QImage pane = PaneOf(lists.GenerationNames(), PickGeneration, generation);
    EXPECT_EQ(Band(pane, 0, h), Band(HeadingPane(lists.GenerationTitles()[generation]), 0, h));
    // Something must be drawn between y 30 and y 90.
    EXPECT_NE(Band(pane, 30, 90), Black(QSize(pane.width(), 60))) << "the generation's figures";

    // Selecting every book makes the path list include paths named "Path of ...".
    BooksPage::SelectAll(*Form); // the paths of every book
    const QStringList paths = lists.PathList().List();
    const auto path = std::find_if(paths.begin(), paths.end(),
                                   [](const QString& p) { return p.startsWith(u"Path of "); });
    ASSERT_NE(path, paths.end());
    const QImage pathPane = PaneOf(paths, PickPath, static_cast<int>(path - paths.begin()));
    // The heading is compared with a plain heading of the name after its first seven characters.
    EXPECT_EQ(Band(pathPane, 0, h), Band(HeadingPane(path->mid(7)), 0, h))
        << "the heading drops \"Path of\"";
    // The description must show between y 20 and y 60.
    EXPECT_NE(Band(pathPane, 20, 60), Black(QSize(pane.width(), 40))) << "the description";
}

TEST(DrawWrapped, BreaksAtBlanksIntoLinesOfAtMost150Pixels)
{
    const QString words = u"The blood remembers every debt and every slight, and in the long "
                          u"nights it asks for payment in full"_qs;
    // Sixty W's with no blank cannot be broken, so this line runs past the width.
    const QString longWord = QString(60, u'W');
    QImage canvasImage(400, 400, QImage::Format_RGB888);
    const struct
    {
        QString Text;
        bool SeveralLines;
        bool WithinWidth;
    } cases[] = {{words, true, true},
                 {u"Short"_qs, false, true},
                 {longWord + u" tail"_qs, true, false},
                 {QString(), false, true}};
    for (const auto& c : cases) {
        canvasImage.fill(Qt::black);
        QPainter canvas(&canvasImage);
        canvas.setFont(TSelectionBox::BodyFont());
        canvas.setPen(Qt::white);
        // Drawing starts at y 10, and the return value is the y just below the last line.
        const int bottom = TSelectionBox::DrawWrapped(canvas, c.Text, 10);
        // Painting is ended before the image is read.
        canvas.end();
        const int lineHeight = QFontMetrics(TSelectionBox::BodyFont()).height();
        // Lines are counted from the height used, so the empty string gives zero.
        const int lines = (bottom - 10) / lineHeight;
        EXPECT_EQ(lines > 1, c.SeveralLines) << c.Text.toStdString();
        EXPECT_EQ(lines == 0, c.Text.isEmpty());
        // Everything to the right of x 153 (x 2 plus 151) must stay black, unless a single
        // unbreakable word is wider than a line.
        const QImage beyond = canvasImage.copy(2 + 151, 0, 400 - 153, 400);
        QImage black(beyond.size(), beyond.format());
        black.fill(Qt::black);
        EXPECT_EQ(beyond == black, c.WithinWidth) << c.Text.toStdString();
    }
}

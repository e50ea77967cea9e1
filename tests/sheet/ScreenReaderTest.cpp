// What a blind or keyboard-only player meets on the real window, through Qt's
// accessibility interfaces: a name for every control on every panel, the news a
// reader is sent (switches, warnings, the freebie balance, the pick list), the
// dots as sliders, the sheet following the focus, and a focus mark that stands
// out on every ground it is drawn on.

#include "controls/ClickLabel.h"
#include "controls/FocusMark.h"
#include "controls/NameBox.h"
#include "controls/RatingCaption.h"
#include "controls/ReaderEvents.h"
#include "controls/VampireDots.h"
#include "dialogs/SelectionBox.h"
#include "sheet/ReaderWindow.h"
#include "window/MainForm.h"
#include "skin/Skin.h"
#include "window/UndoRedo.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A flaw of the game data worth at least points.
QStringList FlawsWorth(const SortedStringList& flaws, int points)
{
    // Keeps each flaw whose entry ends in a parenthesised number of at least points. With points
    // 4, an entry ending "(4)" or "(5)" is kept. An entry with no trailing number is skipped.
    QStringList found;
    static const QRegularExpression value(u"\\((\\d+)\\)$"_qs);
    for (const QString& flaw : flaws.List()) {
        const QRegularExpressionMatch m = value.match(flaw);
        if (m.hasMatch() && m.captured(1).toInt() >= points)
            found.append(flaw);
    }
    return found;
}

} // namespace

TEST_F(ReaderWindow, EveryControlTabReachesOnEveryPanelSaysWhatItIs)
{
    struct Panel
    {
        const char* What;
        std::function<void()> Show;
    };
    // Eight panels, each shown by the same handler its tab or button calls.
    const Panel panels[] = {
        {"sheet", [this] { Form->SheetButtonMouseDown(); }},
        {"notes", [this] { Form->NoteButtonMouseDon(); }},
        {"rules", [this] { Form->RulesButtonMouseDown(); }},
        {"books", [this] { Form->BookButtonMouseDown(); }},
        {"experience", [this] { Form->ExperienceButtonMouseDown(); }},
        {"play", [this] { Form->PlayButtonMouseDown(); }},
        {"chronicle", [this] { Form->ChronicleButtonMouseDown(); }},
        {"about", [this] { Form->AboutButtonClick(); }},
    };
    const QRect window = Form->rect();
    for (const Panel& panel : panels) {
        panel.Show();
        Settle();
        // More than 15 stops per panel keeps the checks below from passing on a nearly empty
        // chain.
        const QList<QWidget*> stops = Stops();
        ASSERT_GT(stops.size(), 15) << panel.What;
        for (QWidget* w : stops) {
            const QString name = Name(w);
            const std::string where = std::string(panel.What) + ": " +
                                      w->metaObject()->className() + " " + name.toStdString();
            // An empty name leaves a reader nothing to say, and a leading colon means nothing came
            // before the ": ". Three dots in a row would be read aloud as a dot leader.
            EXPECT_FALSE(name.trimmed().isEmpty()) << where;
            EXPECT_FALSE(name.startsWith(u':')) << where;
            EXPECT_FALSE(name.contains(u"..."_qs)) << where << " (a dot leader read aloud)";
            // No invisible stops: each lies inside the window, or on the sheet,
            // which scrolls to it.
            const QRect at(w->mapTo(Form.get(), QPoint(0, 0)), w->size());
            // A stop must overlap the window, or lie on the sheet, which scrolls a stop into view
            // when the keyboard reaches it.
            EXPECT_TRUE(window.intersects(at) || Form->Sheet->isAncestorOf(w))
                << where << " lies off the window";
        }
    }
    // Spot checks of exact names, values and descriptions for a few controls.
    EXPECT_EQ(Name(Form->AttPriEdit), u"Attribute points, primary"_qs);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->AttPriEdit)->text(QAccessible::Value),
              u"7"_qs);
    EXPECT_EQ(Name(Form->FontName), u"Font"_qs);
    QAccessibleInterface* font = QAccessible::queryAccessibleInterface(Form->FontName);
    EXPECT_EQ(font->text(QAccessible::Value), u"Times New Roman"_qs);
    EXPECT_EQ(font->text(QAccessible::Description), u"has a list, Alt+Down"_qs);
    EXPECT_EQ(Name(Form->Notepad), u"Notes"_qs);
    // The Books page's reload control must be a Tab stop with its own name.
    Form->BookButtonMouseDown();
    Settle();
    EXPECT_TRUE(Stops().contains(Form->ReloadBooksButtonLabel));
    EXPECT_EQ(Name(Form->ReloadBooksButtonLabel), u"Reload books"_qs);
}

TEST_F(ReaderWindow, TheTreeHidesRowsNotShownMarksDecorationAndHasATabList)
{
    // Rows past the counts are hidden, and no unnamed picture is an image.
    int hiddenRows = 0;
    // A name box counts as hidden when its geometry lies wholly outside its parent or it is not
    // visible within the sheet. Each such box must report itself invisible, and more than 80 of
    // them must be found.
    for (TNameBox* box : Form->Sheet->findChildren<TNameBox*>()) {
        const QRect inParent = box->geometry();
        const bool cut = !box->parentWidget()->rect().intersects(inParent);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        if (cut || !box->isVisibleTo(Form->Sheet)) {
            ++hiddenRows;
            EXPECT_TRUE(reader->state().invisible) << "a row out of sight reports itself showing: "
                                                   << reader->text(QAccessible::Name).toStdString();
        }
    }
    EXPECT_GT(hiddenRows, 80);
    // A picture without a name must present itself as whitespace rather than as an image.
    for (TImage* picture : Form->findChildren<TImage*>()) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(picture);
        if (reader->text(QAccessible::Name).isEmpty()) {
            EXPECT_EQ(reader->role(), QAccessible::Whitespace) << "an unnamed image";
        }
    }

    // The page tabs: a tab list, the shown page's tab selected, pressed by a reader.
    QAccessibleInterface* sheetTab = QAccessible::queryAccessibleInterface(Form->SheetButtonLabel);
    QAccessibleInterface* rulesTab = QAccessible::queryAccessibleInterface(Form->RulesButtonLabel);
    EXPECT_EQ(sheetTab->role(), QAccessible::PageTab);
    ASSERT_NE(sheetTab->parent(), nullptr);
    EXPECT_EQ(sheetTab->parent()->role(), QAccessible::PageTabList);
    EXPECT_EQ(sheetTab->parent()->childCount(), 7);
    EXPECT_TRUE(sheetTab->state().selected);
    EXPECT_FALSE(rulesTab->state().selected);
    EXPECT_TRUE(rulesTab->state().focusable);
    // A reader's press on the Rules tab must show the Rules page and move the selected state from
    // the Sheet tab. It must also send the Rules tab a state change with the selected flag.
    rulesTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    EXPECT_EQ(Form->ShownPanel(), Form->Rules);
    EXPECT_TRUE(rulesTab->state().selected);
    EXPECT_FALSE(sheetTab->state().selected);
    bool selectionSent = false;
    for (const Heard& e : Events)
        selectionSent |= e.Type == QAccessible::StateChanged &&
                         e.Object == Form->RulesButtonLabel && e.Changes.selected;
    EXPECT_TRUE(selectionSent);
}

TEST_F(ReaderWindow, SwitchesWarningsAndTheFreebieBalanceAreToldAsTheyChange)
{
    struct Case
    {
        const char* What;
        std::function<void()> Do;
        QWidget* Switch;
    };
    // Each case changes one switch, by key, click or program. The checked-state news must go to
    // Switch. For a click on a book's tick box, Switch is the book's label rather than the tick
    // box.
    const Case cases[] = {
        {"Space on a book",
         [this] {
             Form->BookButtonMouseDown();
             FocusOn(Form->BookLabels[0]);
             Key(Qt::Key_Space);
         },
         Form->BookLabels[0]},
        {"a click on a book's tick", [this] { Click(Form->BookCheckBoxes[1]); },
         Form->BookLabels[1]},
        {"Space on a rules switch",
         [this] {
             Form->RulesButtonMouseDown();
             FocusOn(Form->NormalCost);
             Key(Qt::Key_Space);
         },
         Form->NormalCost},
        {"the program switching Golconda on", [this] { Form->GolcondaDown(); },
         Form->GolcondaLabel},
        {"Space on Bold",
         [this] {
             Form->NoteButtonMouseDon();
             Settle();
             FocusOn(Form->Notepad);
             Type(u"Blood"_qs);
             Key(Qt::Key_A, Qt::ControlModifier);
             FocusOn(Form->BoldImage);
             Key(Qt::Key_Space);
             Form->ShowNotesToolbar();
         },
         Form->BoldImage},
    };
    for (const Case& c : cases) {
        Events.clear();
        c.Do();
        Settle();
        EXPECT_TRUE(CheckedChangeSent(c.Switch)) << c.What;
    }

    // A rating past the budget: the control changed tells the balance.
    Form->SheetButtonMouseDown();
    Settle();
    FocusOn(Form->AttributeCaptions[0]);
    Key(Qt::Key_5, Qt::ControlModifier); // within the physical budget
    FocusOn(Form->AttributeCaptions[1]);
    Events.clear();
    Key(Qt::Key_5, Qt::ControlModifier); // past it: freebie dots
    Settle();
    EXPECT_TRUE(Sent(QAccessible::DescriptionChanged, Form->AttributeCaptions[1]));
    const QString balance = QAccessible::queryAccessibleInterface(Form->AttributeCaptions[1])
                                ->text(QAccessible::Description);
    // (After the group the change moved: "Physical attributes 12 of 7. ")
    EXPECT_TRUE(QRegularExpression(u"(^|\\. )\\d+ freebies? (left|over)$"_qs).match(balance).hasMatch())
        << balance.toStdString();
    EXPECT_TRUE(QRegularExpression(u"^Freebies, \\d+ of 15 spent, \\d+ freebies? left$"_qs)
                    .match(Name(Form->FreebieTally))
                    .hasMatch())
        << Name(Form->FreebieTally).toStdString();

    // Two flaws past 7 points: the warning is an alert, and the box says it.
    const QStringList heavy = FlawsWorth(Form->Lists.FlawList(), 4);
    ASSERT_GE(heavy.size(), 2);
    FocusOn(Form->FlawNames[0]);
    Form->FlawNames[0]->setText(heavy[0]);
    Settle();
    FocusOn(Form->FlawNames[1]);
    Events.clear();
    Form->FlawNames[1]->setText(heavy[1]);
    Settle();
    ASSERT_TRUE(Form->FlawWarning->isVisible());
    // The warning must be sent as an alert, and the focused flaw box's description must start with
    // it.
    EXPECT_TRUE(Sent(QAccessible::Alert, Form->FlawWarning));
    const QString told = QAccessible::queryAccessibleInterface(QApplication::focusWidget())
                             ->text(QAccessible::Description);
    EXPECT_TRUE(told.startsWith(u"Flaws exceed 7 pts"_qs)) << told.toStdString();
    // After clearing the events, a further settle must bring no second alert.
    Events.clear();
    Settle();
    EXPECT_FALSE(Sent(QAccessible::Alert, Form->FlawWarning)) << "told once";
}

TEST_F(ReaderWindow, EveryRowOfDotsIsASliderThatRatesAsAClickDoes)
{
    struct Case
    {
        const char* What;
        TVampireDots* Dots;
    };
    const Case cases[] = {
        {"an attribute", Form->Dexterity},
        {"a talent", Form->TalentDots[0]},
        {"a virtue", Form->Courage},
        {"Willpower", Form->Willpower},
    };
    for (const Case& c : cases) {
        // Each row of dots must be a slider whose value range is MinDots to MaxDots and whose
        // current value is the filled count.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(c.Dots);
        ASSERT_EQ(reader->role(), QAccessible::Slider) << c.What;
        QAccessibleValueInterface* value = reader->valueInterface();
        ASSERT_NE(value, nullptr) << c.What;
        EXPECT_EQ(value->minimumValue().toInt(), c.Dots->MinDots()) << c.What;
        EXPECT_EQ(value->maximumValue().toInt(), c.Dots->MaxDots()) << c.What;
        const int before = c.Dots->Filled();
        EXPECT_EQ(value->currentValue().toInt(), before) << c.What;
        EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty()) << c.What;

        QAccessibleActionInterface* actions = reader->actionInterface();
        ASSERT_NE(actions, nullptr) << c.What;
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        Events.clear();
        // A reader's increase action raises the rating by one and sends a value change. The Undo
        // tool tip it leaves is kept for comparison.
        actions->doAction(QAccessibleActionInterface::increaseAction());
        Settle();
        ASSERT_EQ(c.Dots->Filled(), before + 1) << c.What;
        EXPECT_EQ(value->currentValue().toInt(), before + 1) << c.What;
        EXPECT_TRUE(Sent(QAccessible::ValueChanged, c.Dots)) << c.What;
        const QString byReader = Form->UndoButton->toolTip();

        // Undone, then the same change by a click: the history names both alike.
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(c.Dots->Filled(), before) << c.What;
        ClickRating(c.Dots, before + 1);
        EXPECT_EQ(Form->UndoButton->toolTip(), byReader) << c.What;

        // The decrease action lowers the rating by one. Setting the value to 3 rates 3. A value 5
        // below the least is held at MinDots.
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        Settle();
        EXPECT_EQ(c.Dots->Filled(), before) << c.What;
        value->setCurrentValue(3);
        Settle();
        EXPECT_EQ(c.Dots->Filled(), 3) << c.What;
        value->setCurrentValue(c.Dots->MinDots() - 5);
        Settle();
        EXPECT_EQ(c.Dots->Filled(), c.Dots->MinDots()) << c.What << ": within the row's least";
    }
}

TEST_F(ReaderWindow, ThePickListIsNamedAfterItsBoxDescribesItsEntriesAndFocusesTheHighlight)
{
    FocusOn(Form->Clan);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Popup->isVisible());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Popup.get());
    // The list is named after the box that opened it, followed by its number of entries.
    EXPECT_EQ(list->text(QAccessible::Name), u"Clan, %1 entries"_qs.arg(Popup->Items().size()));
    Type(u"bruj"_qs);
    Settle();
    // After typing, the highlighted entry is the focused child. Its description must hold both
    // labelled parts and must contain no run of dots.
    QAccessibleInterface* current = list->focusChild();
    ASSERT_NE(current, nullptr);
    const QString description = current->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(u"Weakness: "_qs)) << description.toStdString();
    EXPECT_TRUE(description.contains(u"Disciplines: "_qs)) << description.toStdString();
    EXPECT_FALSE(description.contains(u".."_qs)) << description.toStdString();
    // The last focus a reader is told of is the highlighted entry's.
    const Heard* lastFocus = nullptr;
    for (const Heard& e : Events)
        if (e.Type == QAccessible::Focus)
            lastFocus = &e;
    ASSERT_NE(lastFocus, nullptr);
    EXPECT_EQ(lastFocus->Object, Popup.get());
    EXPECT_EQ(lastFocus->Child, Popup->HoverIndex());
    Key(Qt::Key_Escape);

    // Reused for another box: renamed, and a reader is told.
    Events.clear();
    FocusOn(Form->Generation);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Popup->isVisible());
    EXPECT_TRUE(Sent(QAccessible::NameChanged, Popup.get()));
    EXPECT_TRUE(list->text(QAccessible::Name).startsWith(u"Generation, "_qs));
    Settle();
    lastFocus = nullptr;
    for (const Heard& e : Events)
        if (e.Type == QAccessible::Focus)
            lastFocus = &e;
    ASSERT_NE(lastFocus, nullptr);
    EXPECT_EQ(lastFocus->Child, Popup->HoverIndex()) << "the focus ends on the highlight";
    EXPECT_TRUE(list->focusChild()->text(QAccessible::Description).contains(u"Blood Pool: "_qs));
    Key(Qt::Key_Escape);
}

TEST_F(ReaderWindow, TheSheetScrollsToTheControlTabReaches)
{
    struct Case
    {
        const char* What;
        QWidget* Control;
    };
    const Case cases[] = {
        {"a basic ability's dots", Form->KnowledgeDots[9]},
        {"a discipline", Form->DisciplineNames[0]},
        {"a background", Form->BackgroundNames[0]},
        {"the third virtue", Form->Virtue3},
        {"a merit", Form->MeritNames[0]},
        {"a flaw", Form->FlawNames[0]},
        {"the path", Form->Path},
        {"Willpower", Form->WillpowerCaption},
        {"the name, from the bottom", Form->Name},
    };
    // The dock's height is the sheet's visible height. inView checks that a control's top,
    // measured in the dock, lies between 0 and that height, and that its bottom does too.
    const int dock = Form->Dock->height();
    ASSERT_GT(Form->Sheet->height(), dock + 100) << "the sheet is taller than its window";
    const auto inView = [this, dock](QWidget* w) {
        const int top = w->mapTo(Form->Dock, QPoint(0, 0)).y();
        return top >= 0 && top + w->height() <= dock;
    };
    int tried = 0;
    // Each control starts out of view: the sheet is scrolled to its top, or to its bottom if the
    // control shows at the top. A control that is in view from both ends is skipped. Otherwise,
    // focusing it must bring it wholly into view and move the scroll thumb. At least six of the
    // nine controls must be tried.
    for (const Case& c : cases) {
        // From the end of the sheet where the control is out of view.
        Form->setFocus(Qt::OtherFocusReason);
        Form->ScrollSheetTo(0);
        if (inView(c.Control))
            Form->ScrollSheetTo(Form->Sheet->height());
        Settle();
        if (inView(c.Control))
            continue; // in view from both ends
        ++tried;
        const int thumb = Form->ScrollThumbTop;
        FocusOn(c.Control);
        const int shown = c.Control->mapTo(Form->Dock, QPoint(0, 0)).y();
        EXPECT_GE(shown, 0) << c.What;
        EXPECT_LE(shown + c.Control->height(), dock) << c.What;
        EXPECT_NE(Form->ScrollThumbTop, thumb) << c.What << ": the strip's thumb follows";
    }
    EXPECT_GE(tried, 6);

    // Page Down scrolls from a control that is no text box, not from a box.
    Form->ScrollSheetTo(0);
    FocusOn(Form->AttributeCaptions[0]);
    Key(Qt::Key_PageDown);
    EXPECT_GT(Form->ScrollOffset, dock / 2);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Form->ScrollOffset, 0);
    FocusOn(Form->Name);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Form->ScrollOffset, 0) << "Page Down in a text box";
}

TEST_F(ReaderWindow, TheFocusMarkIsTwoPixelsWideAndStandsOutOnEveryGround)
{
    // The skin's grounds themselves.
    for (const QColor& ground : {Skin::Parchment, Skin::ChooserBack, QColor(40, 14, 16)})
        EXPECT_GE(FocusMark::Contrast(FocusMark::On(ground), ground), 3.0)
            << ground.name().toStdString();

    // And what lies under each control on screen: the mark is drawn on the
    // control's edge, over what the window shows there.
    const std::function<void()> panels[] = {
        [this] { Form->SheetButtonMouseDown(); },      [this] { Form->RulesButtonMouseDown(); },
        [this] { Form->BookButtonMouseDown(); },       [this] { Form->NoteButtonMouseDon(); },
        [this] { Form->ExperienceButtonMouseDown(); }, [this] { Form->AboutButtonClick(); },
    };
    // The form itself takes the keyboard, so no control is marked as focused when each panel is
    // grabbed.
    Form->setFocus(Qt::OtherFocusReason);
    for (const auto& show : panels) {
        show();
        Settle();
        const QImage screen = Form->grab().toImage();
        // The grab may be in device pixels. Points in form coordinates are scaled by this ratio
        // before pixels are read.
        const qreal ratio = screen.devicePixelRatio();
        for (QWidget* w : Stops()) {
            if (!w->isVisibleTo(Form.get()) || qobject_cast<QTextEdit*>(w))
                continue;
            const QRect at(w->mapTo(Form.get(), QPoint(0, 0)), w->size());
            if (!Form->rect().contains(at))
                continue; // scrolled out of the window
            // The ground is the colour that shows most just around the control,
            // or under the mark where it sits inside the control's rim.
            const QColor mark = FocusMark::On(FocusMark::Ground(*w));
            const int inset = FocusMark::Inset(*w);
            const QRect ring = (inset > 0 ? at.adjusted(inset, inset, -inset, -inset)
                                          : at.adjusted(-2, -2, 2, 2)) &
                               Form->rect();
            QHash<QRgb, int> seen;
            for (int x = ring.left(); x <= ring.right(); ++x)
                for (int y : {ring.top(), ring.top() + 1, ring.bottom() - 1, ring.bottom()})
                    ++seen[screen.pixelColor(QPoint(x, y) * ratio).rgb()];
            QRgb ground = 0;
            for (auto it = seen.begin(); it != seen.end(); ++it)
                if (it.value() > seen.value(ground))
                    ground = it.key();
            EXPECT_GE(FocusMark::Contrast(mark, QColor(ground)), 3.0)
                << w->metaObject()->className() << " " << Name(w).toStdString() << " on "
                << QColor(ground).name().toStdString();
        }
    }

    // Drawn two pixels wide on a dark ground and a light one.
    Form->SheetButtonMouseDown();
    Settle();
    FocusOn(Form->Name);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Marked(Form->Player));
    FocusOn(Form->NewButtonLabel);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Marked(Form->LoadButtonLabel));
}

TEST_F(ReaderWindow, AnEmptyRowReachedByTabShowsTheMarkNotASelectedLeader)
{
    FocusOn(Form->Name);
    // Tab puts the keyboard in use, which makes the mark show.
    Key(Qt::Key_Tab); // the keyboard is in use: the mark shows
    for (TNameBox* row : {Form->MeritNames[0], Form->FlawNames[0], Form->BackgroundNames[0]}) {
        FocusOn(row);
        EXPECT_FALSE(row->hasSelectedText()) << row->SpokenText().toStdString();
        EXPECT_TRUE(Marked(row));
        // Across the middle row, 4 pixels in from each side, no pixel may have the active
        // highlight colour. An empty row's leader must not look selected.
        const QImage picture = row->grab().toImage();
        const QColor selection = row->palette().color(QPalette::Active, QPalette::Highlight);
        int selected = 0;
        for (int x = 4; x < picture.width() - 4; ++x)
            selected += picture.pixelColor(x, picture.height() / 2) == selection;
        EXPECT_EQ(selected, 0) << "the leader is painted as a selection";
    }
    // A named row: Tab chooses its name, not the leader after it.
    Form->BackgroundNames[0]->setText(u"Allies"_qs);
    Settle();
    FocusOn(Form->Name);
    FocusOn(Form->BackgroundNames[0]);
    EXPECT_EQ(Form->BackgroundNames[0]->selectedText(), u"Allies"_qs);
}

// The basic abilities' dots take the focus themselves; their mark goes around
// the whole row, name and dots, and hides none of the dots.
TEST_F(ReaderWindow, TheMarkOfAnAbilitysDotsGoesAroundItsRowNotOverTheDots)
{
    FocusOn(Form->Name);
    Key(Qt::Key_Tab); // the keyboard is in use: the mark shows
    const std::pair<TVampireDots*, TNameBox*> rows[] = {
        {Form->TalentDots[1], Form->TalentNames[1]},
        {Form->SkillDots[4], Form->SkillNames[4]},
        {Form->KnowledgeDots[9], Form->KnowledgeNames[9]}};
    for (const auto& [dots, name] : rows) {
        SCOPED_TRACE(name->text().toStdString());
        // Three dots are filled, and the row is scrolled into view. Then the dots are grabbed
        // before they take the focus, to compare with the window after they do.
        dots->SetFilled(3);
        Form->ShowInSheet(dots);
        Settle();
        const QImage plain = dots->grab().toImage().convertToFormat(QImage::Format_RGB32);
        FocusOn(dots);
        const auto inWindow = [this](const QWidget* w) {
            return QRect(w->mapTo(Form.get(), QPoint(0, 0)), w->size());
        };
        const QRect shown = inWindow(dots);
        const QImage window = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // At a ratio of 1, the window's image pixels line up with form coordinates, so the dots'
        // rectangle can be cut from it directly.
        ASSERT_EQ(window.devicePixelRatio(), 1.0);
        EXPECT_EQ(window.copy(shown), plain) << "the dots look as they do without the focus";

        // A frame Width pixels wide just outside the name and the dots.
        const QRect row = shown.united(inWindow(name));
        const QColor mark = FocusMark::On(FocusMark::Ground(*dots));
        const auto markedLine = [&](QPoint from, QPoint step, int length) {
            int marked = 0;
            for (int i = 0; i < length; ++i)
                marked += window.pixelColor(from + step * i) == mark;
            return marked;
        };
        const int outside = FocusMark::Width; // the outermost pixel of the frame
        EXPECT_EQ(markedLine({row.left(), row.top() - outside}, {1, 0}, row.width()), row.width());
        EXPECT_EQ(markedLine({row.left(), row.bottom() + outside}, {1, 0}, row.width()),
                  row.width());
        EXPECT_EQ(markedLine({row.right() + outside + 1, row.top()}, {0, 1}, row.height()),
                  row.height());
        EXPECT_EQ(markedLine({row.left() - outside - 1, row.top()}, {0, 1}, row.height()),
                  row.height());

        // Gone with the focus.
        FocusOn(Form->Name);
        const QImage after = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int left = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            left += after.pixelColor(row.right() + outside + 1, y) == mark;
        EXPECT_EQ(left, 0);
    }
}

TEST_F(ReaderWindow, DigitsRateWithTheShiftAFrenchKeyboardNeedsForThem)
{
    struct Case
    {
        const char* What;
        QWidget* Keyed;
        TVampireDots* Dots;
        Qt::KeyboardModifiers Mods;
    };
    // With Ctrl+Shift, and with Ctrl on the keypad, the digit 3 must rate 3 on both captions and
    // dots.
    const Case cases[] = {
        {"an attribute, Ctrl+Shift", Form->AttributeCaptions[2], Form->Stamina,
         Qt::ControlModifier | Qt::ShiftModifier},
        {"a talent's dots, Ctrl+Shift", Form->TalentDots[1], Form->TalentDots[1],
         Qt::ControlModifier | Qt::ShiftModifier},
        {"an attribute, Ctrl on the keypad", Form->AttributeCaptions[4], Form->Manipulation,
         Qt::ControlModifier | Qt::KeypadModifier},
    };
    for (const Case& c : cases) {
        FocusOn(c.Keyed);
        Key(Qt::Key_3, c.Mods);
        EXPECT_EQ(c.Dots->Filled(), 3) << c.What;
    }
    // With Ctrl+Alt, the same digit must not rate Appearance 3.
    FocusOn(Form->AttributeCaptions[5]);
    Key(Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_NE(Form->Appearance->Filled(), 3) << "Ctrl+Alt is no rating key";
}

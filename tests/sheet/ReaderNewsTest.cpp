// What a screen reader hears as the player works: the price and the rating told
// alike everywhere after a change and after its undo, the arrows on a rating,
// names that stay put while the player types, what a command did, the page
// shown, the group and the experience a change moved, and texts that can be
// read on their grounds.

#include "controls/ClickLabel.h"
#include "controls/FocusMark.h"
#include "controls/RatingCaption.h"
#include "dialogs/FileDialog.h"
#include "rules/RowName.h"
#include "print/PrintForm.h"
#include "panels/ChroniclePanel.h"
#include "sheet/ReaderWindow.h"
#include "skin/Skin.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <set>

namespace {

// The price of the next dot a text tells ("next dot: 6 experience"), or -1.
int PriceIn(const QString& text)
{
    // Built once and shared by every call. Either case of the first letter matches, so "next dot:
    // 6 experience" gives 6. A text without the phrase gives -1, which never equals a positive
    // price the tests compare against.
    static const QRegularExpression price(u"[Nn]ext dot: (\\d+) experience"_qs);
    const QRegularExpressionMatch m = price.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Asks the widget's accessibility interface for one of its texts, such as its name, value or
// description. The interface is used without a null check, so only widgets that have one may be
// passed.
QString Text(QWidget* w, QAccessible::Text what)
{
    return QAccessible::queryAccessibleInterface(w)->text(what);
}

// A side panel tally ("(9/13)", "5/15") as a reader should hear it after the
// group's name: "9 of 13".
QString TallyWords(const QLabel* tally)
{
    // Takes the first signed pair joined by a slash, wherever it sits in the label: "(9/13)" gives
    // "9 of 13" and "-2/5" gives "-2 of 5". A label without such a pair gives an empty string.
    static const QRegularExpression figures(u"(-?\\d+)/(-?\\d+)"_qs);
    const QRegularExpressionMatch m = figures.match(tally->text());
    return m.hasMatch() ? m.captured(1) + u" of "_qs + m.captured(2) : QString();
}

// Adds the steps shared by these tests to the listening window: ending character creation and
// finding a named ability row.
class ReaderNews : public ReaderWindow
{
protected:
    // Opens the Experience page first so that its creation-finished label is shown before it takes
    // the focus. Space there ends creation, and Experience.Enabled confirms it took. From then on,
    // raises are priced in experience. The Sheet page is shown again at the end because the
    // callers' controls live there.
    void FinishCreation()
    {
        Form->ExperienceButtonMouseDown();
        Settle();
        FocusOn(Form->CreationFinishedLabel);
        Key(Qt::Key_Space);
        ASSERT_TRUE(Form->Experience.Enabled);
        Form->SheetButtonMouseDown();
        Settle();
    }

    // The row of the basic abilities whose box shows name.
    int RowOf(const TMainForm::NameRow& names, const QString& name) const
    {
        // Compares each of the RowCount boxes with its dot leader stripped and returns the first
        // match. If no box carries the name, it returns -1, which callers reject with ASSERT_GE.
        for (int k = 0; k < TMainForm::RowCount; ++k)
            if (StripDots(names[k]->text()) == name)
                return k;
        return -1;
    }
};

} // namespace

// After Start, the Name box holds the keyboard, and the main form presents itself to a reader as a
// window.
TEST_F(ReaderNews, TheWindowIsAFrameThatStartsOnTheNameBox)
{

    EXPECT_EQ(QApplication::focusWidget(), Form->Name);
    EXPECT_EQ(Reader(Form.get())->role(), QAccessible::Window);
}

TEST_F(ReaderNews, NameValueAndDescriptionTellOnePriceAfterAChangeAndAfterItsUndo)
{
    // Putting the first discipline of the game list into the first discipline box gives that row a
    // rating with a price. Settle lets the box's change spread before the row is used.
    const QString discipline = Form->Lists.DisciplineList()[0];
    Form->DisciplineNames[0]->setText(discipline);
    Settle();
    // The Occult row must exist and lie within the first ten knowledge rows.
    const int occult = RowOf(Form->KnowledgeNames, u"Occult"_qs);
    ASSERT_GE(occult, 0);
    ASSERT_LT(occult, 10);
    // Keyed is the control that holds the keyboard, and Dots is the rating it drives. For an
    // ability these are one widget; for an attribute caption or a discipline box they are two.
    struct Case
    {
        const char* What;
        QWidget* Keyed; // the control with the keyboard
        TVampireDots* Dots;
    };
    const Case cases[] = {
        {"an ability's dots", Form->KnowledgeDots[occult], Form->KnowledgeDots[occult]},
        {"an attribute's caption", Form->AttributeCaptions[6], Form->Perception},
        {"a discipline's box", Form->DisciplineNames[0], Form->DisciplineDots[0]},
    };
    // Ctrl+2 sets each row to 2 while still in creation, so that every case starts from the same
    // rating once experience prices apply.
    for (const Case& c : cases) {
        FocusOn(c.Keyed);
        Key(Qt::Key_2, Qt::ControlModifier);
        ASSERT_EQ(c.Dots->Filled(), 2) << c.What;
    }
    FinishCreation();

    // Every text a reader gets of the row, each with the price of the next dot.
    const auto prices = [](const Case& c) {
        // Each entry pairs a label for the failure message with the price found in that text. A
        // text with no price gives -1, so it fails the comparison instead of being skipped.
        std::vector<std::pair<std::string, int>> told = {
            {"the control's name", PriceIn(Text(c.Keyed, QAccessible::Name))},
            {"the dots' name", PriceIn(Text(c.Dots, QAccessible::Name))},
            {"the dots' value", PriceIn(Text(c.Dots, QAccessible::Value))},
            {"the tool tip", PriceIn(c.Dots->toolTip())},
        };
        // (The focused control's description tells the news of the change.)
        if (c.Keyed != c.Dots)
            told.push_back({"the dots' description", PriceIn(Text(c.Dots, QAccessible::Description))});
        return told;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FocusOn(c.Keyed);
        // The tool tip sets the reference price. Requiring it to be positive keeps a -1 from
        // another text from ever counting as a match.
        const int before = PriceIn(c.Dots->toolTip());
        ASSERT_GT(before, 0) << c.Dots->toolTip().toStdString();
        for (const auto& [what, price] : prices(c))
            EXPECT_EQ(price, before) << what << ", at 2";

        // Ctrl+Up raises the rating from 2 to 3. Every text must then carry the new price, which
        // must be strictly higher than the price at 2.
        Key(Qt::Key_Up, Qt::ControlModifier);
        ASSERT_EQ(c.Dots->Filled(), 3);
        const int after = PriceIn(c.Dots->toolTip());
        EXPECT_GT(after, before) << "a higher rating costs more to raise";
        for (const auto& [what, price] : prices(c))
            EXPECT_EQ(price, after) << what << ", after the raise";

        // Ctrl+Z takes the raise back to 2. Every text must return to the price at 2, so the texts
        // refresh on undo as well as on a change.
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(c.Dots->Filled(), 2);
        for (const auto& [what, price] : prices(c))
            EXPECT_EQ(price, before) << what << ", after the undo";
    }
}

// Each case covers a caption that drives separate dots, or dots that hold the keyboard themselves.
TEST_F(ReaderNews, ArrowKeysRateTheTraitThatHasTheKeyboardAsASliderDoes)
{
    struct Case
    {
        const char* What;
        QWidget* Keyed;
        TVampireDots* Dots;
    };
    const Case cases[] = {
        {"an attribute's caption", Form->AttributeCaptions[0], Form->Strength},
        {"a talent's dots", Form->TalentDots[2], Form->TalentDots[2]},
        {"a virtue's caption", Form->Virtue2, Form->SelfControl},
        {"Willpower's caption", Form->WillpowerCaption, Form->Willpower},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FocusOn(c.Keyed);
        // The focused control's description must name the arrow keys.
        EXPECT_TRUE(Text(c.Keyed, QAccessible::Description).contains(u"Arrow keys"_qs))
            << Text(c.Keyed, QAccessible::Description).toStdString();
        Key(Qt::Key_2, Qt::ControlModifier);
        // The rating must leave one dot below and two above it. With MinDots 1 and MaxDots 5, base
        // 2 passes, and the walk visits 3, 4, 3, 2, 1, all within the range.
        const int base = c.Dots->Filled();
        ASSERT_LT(base, c.Dots->MaxDots() - 1);
        ASSERT_GT(base, c.Dots->MinDots());
        // Up and Right raise the rating one dot per press, and Down and Left lower it, as on a
        // slider.
        const std::pair<Qt::Key, int> steps[] = {
            {Qt::Key_Up, base + 1}, {Qt::Key_Right, base + 2}, {Qt::Key_Down, base + 1},
            {Qt::Key_Left, base},   {Qt::Key_Left, base - 1},
        };
        for (const auto& [key, rating] : steps) {
            Key(key);
            EXPECT_EQ(c.Dots->Filled(), rating) << QKeySequence(key).toString().toStdString();
        }
        // The keyboard must stay on the focused control rather than move to the dots.
        EXPECT_EQ(QApplication::focusWidget(), c.Keyed) << "the arrows stay on the rating";
    }

    // In a name box the arrows move the caret; the description gives its keys.
    TNameBox* box = Form->BackgroundNames[0];
    // A named background row: Ctrl+1 rates it 1. The four arrows then only move the caret, so the
    // rating stays at 1.
    box->setText(u"Allies"_qs);
    Settle();
    FocusOn(box);
    EXPECT_TRUE(Text(box, QAccessible::Description).contains(u"Ctrl+Up"_qs));
    Key(Qt::Key_1, Qt::ControlModifier);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        Key(key);
    EXPECT_EQ(Form->BackgroundDots[0]->Filled(), 1);
}

TEST_F(ReaderNews, TypingChangesABoxsValueNotItsNameAndABoxSaysHowItsListOpens)
{
    struct Case
    {
        const char* What;
        TNameBox* Box;
        const char16_t* Label;
        bool HasList;
        TVampireDots* Dots;
    };
    // Label is the word the box's accessible name must start with. HasList says whether the
    // description must mention the Alt+Down list. A null Dots skips the check of a row's dots.
    const Case cases[] = {
        {"the name", Form->Name, u"Name", false, nullptr},
        {"a background", Form->BackgroundNames[0], u"Background", true, Form->BackgroundDots[0]},
        {"a merit", Form->MeritNames[0], u"Merit", true, nullptr},
    };
    const QString typed = u"Mara"_qs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FocusOn(c.Box);
        // The name is captured before typing, and it must not change with any key.
        const QString name = Name(c.Box);
        EXPECT_TRUE(name.startsWith(QString::fromUtf16(c.Label))) << name.toStdString();
        // One character goes in per step. After i keys the value, with its dot leader stripped, is
        // the first i letters: "M", "Ma", "Mar", "Mara".
        for (int i = 1; i <= typed.size(); ++i) {
            Type(typed.mid(i - 1, 1));
            EXPECT_EQ(Name(c.Box), name) << "after " << i << " keys";
            EXPECT_EQ(StripDots(Text(c.Box, QAccessible::Value)), typed.left(i));
        }
        EXPECT_EQ(Text(c.Box, QAccessible::Description).contains(u"has a list, Alt+Down"_qs),
                  c.HasList)
            << Text(c.Box, QAccessible::Description).toStdString();
        // Tab takes the keyboard off the box so the typing is finished. Only then must the dots'
        // name carry the row's label and the typed text.
        if (c.Dots) {
            // The dots, which take no keys here, are named after the row once
            // the typing is done.
            Key(Qt::Key_Tab);
            EXPECT_TRUE(Name(c.Dots).startsWith(QString::fromUtf16(c.Label) + u": Mara, "_qs))
                << Name(c.Dots).toStdString();
        }
    }
}

TEST_F(ReaderNews, AClosedPickListIsNeitherFocusedNorShowing)
{
    FocusOn(Form->Clan);
    // Alt+Down opens the clan list, and typing moves its highlight. While the list is open, that
    // highlighted entry is its focused child.
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Popup->isVisible());
    Type(u"bruj"_qs);
    QAccessibleInterface* list = Reader(Popup.get());
    ASSERT_NE(list->focusChild(), nullptr);
    EXPECT_TRUE(list->focusChild()->state().focused) << "open, the highlight has the keyboard";
    // Escape closes the list and hands the keyboard back to the Clan box.
    Key(Qt::Key_Escape);
    ASSERT_FALSE(Popup->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), Form->Clan);

    // The same interface, queried after closing, must report the list and every entry as hidden
    // and unfocused, with no focus child. This way a reader cannot land on an entry no one sees.
    EXPECT_TRUE(list->state().invisible);
    EXPECT_FALSE(list->state().focused);
    EXPECT_EQ(list->focusChild(), nullptr);
    for (int i = 0; i < list->childCount(); ++i) {
        const QAccessible::State entry = list->child(i)->state();
        EXPECT_FALSE(entry.focused) << "entry " << i;
        EXPECT_TRUE(entry.invisible) << "entry " << i;
    }
    EXPECT_TRUE(Reader(Form->Clan)->state().focused);
}

TEST_F(ReaderNews, SaveExportAndUndoSayWhatTheyDid)
{
    // The temporary directory, and the files saved into it, are removed when the test ends.
    QTemporaryDir out;
    // Save, from the name box with Ctrl+S.
    Form->Name->setText(u"Mara"_qs);
    FocusOn(Form->Name);
    // The next file dialog's answer is preset, so Ctrl+S saves straight to this path. Clearing the
    // events first leaves Told with only the news of this save.
    FileDialog::SetNextFileName(out.filePath(u"mara.qvx"_qs));
    Events.clear();
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo::exists(out.filePath(u"mara.qvx"_qs)));
    ASSERT_FALSE(Told(Form->Name).isEmpty());
    EXPECT_TRUE(Told(Form->Name).last().startsWith(u"Saved mara.qvx"_qs))
        << Told(Form->Name).last().toStdString();

    // The PDF, from the print dialog: told once the dialog has closed, by the
    // control the keyboard comes back to.
    TPrintForm dialog;
    // The dialog is hooked into the form just for this step. PrintForm is set back to null before
    // the dialog, a local, goes out of scope.
    dialog.MainForm = Form.get();
    Form->PrintForm = &dialog;
    FocusOn(Form->PrintButtonLabel);
    Events.clear();
    // Queued on the event loop, so it runs while the dialog is up. It presets the PDF's name and
    // presses Save PDF. If the dialog is still visible afterwards, done(-1) closes it so that
    // OnClick can return.
    QTimer::singleShot(0, &dialog, [&] {
        FileDialog::SetNextFileName(out.filePath(u"mara.pdf"_qs));
        Click(dialog.SavePdfButtonLabel);
        if (dialog.isVisible())
            dialog.done(-1);
    });
    Form->PrintButtonLabel->OnClick();
    Settle();
    Form->PrintForm = nullptr;
    ASSERT_TRUE(QFileInfo::exists(out.filePath(u"mara.pdf"_qs)));
    ASSERT_FALSE(Told(Form->PrintButtonLabel).isEmpty());
    EXPECT_TRUE(Told(Form->PrintButtonLabel).last().startsWith(u"Saved mara.pdf"_qs))
        << Told(Form->PrintButtonLabel).last().toStdString();

    // The dialog took the activation. The window must be active again for the keys that follow to
    // reach it.
    Form->activateWindow(); // back from the dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));

    // Undo names the step it took back; Redo the one it made again.
    const int occult = RowOf(Form->KnowledgeNames, u"Occult"_qs);
    ASSERT_GE(occult, 0);
    TVampireDots* dots = Form->KnowledgeDots[occult];
    FocusOn(dots);
    Key(Qt::Key_2, Qt::ControlModifier);
    Key(Qt::Key_3, Qt::ControlModifier);
    const QString step = Form->UndoButton->toolTip().mid(QStringLiteral("Undo: ").size());
    ASSERT_TRUE(step.contains(u"Occult"_qs)) << Form->UndoButton->toolTip().toStdString();
    Events.clear();
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(dots->Filled(), 2);
    ASSERT_FALSE(Told(dots).isEmpty());
    EXPECT_TRUE(Told(dots).last().startsWith(u"Undid: "_qs + step)) << Told(dots).last().toStdString();
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(dots->Filled(), 3);
    EXPECT_TRUE(Told(dots).last().startsWith(u"Redid: "_qs + step)) << Told(dots).last().toStdString();
}

TEST_F(ReaderNews, ChangingPageSelectsItsTabAndTellsThePaneItShows)
{
    // Maps each page panel to its tab and the name its pane must have. Lookups go by whichever
    // panel Ctrl+Tab shows, so the test does not depend on the order of the pages.
    const std::map<QWidget*, std::pair<TClickLabel*, QString>> pages = {
        {Form->Sheet, {Form->SheetButtonLabel, u"Sheet page"_qs}},
        {Form->Notes, {Form->NoteButtonLabel, u"Notes page"_qs}},
        {Form->Rules, {Form->RulesButtonLabel, u"Rules page"_qs}},
        {Form->Books, {Form->BookButtonLabel, u"Books page"_qs}},
        {Form->ExperiencePanel, {Form->ExperienceButtonLabel, u"Experience page"_qs}},
        {Form->PlayPanel, {Form->PlayButtonLabel, u"Play page"_qs}},
        {Form->ChronicleTab, {Form->ChronicleButtonLabel, u"Chronicle page"_qs}},
    };
    // A tab counts as selected only if, since the last clear, it was sent both a state change with
    // the selected flag and a selection event.
    const auto selected = [this](QWidget* tab) {
        bool state = false;
        bool selection = false;
        for (const Heard& e : Events) {
            state |= e.Type == QAccessible::StateChanged && e.Object == tab && e.Changes.selected;
            selection |= e.Type == QAccessible::Selection && e.Object == tab;
        }
        return state && selection;
    };
    FocusOn(Form->Name);
    // One Ctrl+Tab per page in the map. A shown panel missing from the map fails the test at once.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Events.clear();
        Key(Qt::Key_Tab, Qt::ControlModifier);
        QWidget* shown = Form->ShownPanel();
        ASSERT_TRUE(pages.count(shown));
        const auto& [tab, name] = pages.at(shown);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(selected(tab));
        QAccessibleInterface* pane = Reader(shown);
        EXPECT_EQ(pane->role(), QAccessible::Pane);
        EXPECT_EQ(pane->text(QAccessible::Name), name);
        QWidget* focused = QApplication::focusWidget();
        // The keyboard must land inside the shown page, and the control holding it must tell the
        // page's name first.
        ASSERT_TRUE(shown->isAncestorOf(focused));
        ASSERT_FALSE(Told(focused).isEmpty());
        EXPECT_TRUE(Told(focused).last().startsWith(name)) << Told(focused).last().toStdString();
    }

    // Space on a tab: the tab keeps the keyboard and tells the page.
    FocusOn(Form->RulesButtonLabel);
    Events.clear();
    Key(Qt::Key_Space);
    ASSERT_EQ(Form->ShownPanel(), Form->Rules);
    EXPECT_TRUE(selected(Form->RulesButtonLabel));
    // (The keyboard goes back where it was on the page, or stays on the tab.)
    QWidget* focused = QApplication::focusWidget();
    ASSERT_FALSE(Told(focused).isEmpty());
    EXPECT_TRUE(Told(focused).last().startsWith(u"Rules page"_qs));
}

TEST_F(ReaderNews, AChangeTellsTheGroupsPointsAndTheExperienceLeft)
{
    struct Case
    {
        const char* What;
        QWidget* Keyed;
        QLabel* Tally;
        const char16_t* Group;
    };
    // The news must begin with the group's name and its tally as read after the change. A tally
    // label of "(9/13)" under Talents gives "Talents 9 of 13".
    const Case cases[] = {
        {"a talent", Form->TalentDots[0], Form->TalentTallyLabel, u"Talents"},
        {"a social attribute", Form->AttributeCaptions[3], Form->SocLabel, u"Social attributes"},
        {"a virtue", Form->Virtue1, Form->VirtueTallyLabel, u"Virtues"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FocusOn(c.Keyed);
        Events.clear();
        Key(Qt::Key_Up, Qt::ControlModifier);
        const QString group = QString::fromUtf16(c.Group) + u' ' + TallyWords(c.Tally);
        ASSERT_FALSE(Told(c.Keyed).isEmpty());
        EXPECT_TRUE(Told(c.Keyed).last().startsWith(group))
            << Told(c.Keyed).last().toStdString() << " | " << group.toStdString();
    }

    // After creation, each raise must tell the experience balance as Earned minus Spent. With 10
    // earned and 12 spent, that is "2 experience over"; with 12 earned and 10 spent, "2 experience
    // left".
    FinishCreation();
    for (int raise : {1, 2}) {
        FocusOn(Form->TalentDots[0]);
        Events.clear();
        Key(Qt::Key_Up, Qt::ControlModifier);
        const int left = Form->Experience.Earned() - Form->Experience.Spent();
        const QString experience = left >= 0 ? QStringLiteral("%1 experience left").arg(left)
                                             : QStringLiteral("%1 experience over").arg(-left);
        ASSERT_FALSE(Told(Form->TalentDots[0]).isEmpty()) << raise;
        EXPECT_TRUE(Told(Form->TalentDots[0]).last().contains(experience))
            << Told(Form->TalentDots[0]).last().toStdString() << " | " << experience.toStdString();
    }
}

TEST_F(ReaderNews, TextsStandOutFromTheirGroundsAndNamesStayAtEightPoints)
{
    // The shown page's tab: its caption against the face right behind each of
    // its glyphs' pixels.
    for (TClickLabel* tab : {Form->SheetButtonLabel, Form->RulesButtonLabel}) {
        // A press shows this tab's page, so the caption is drawn as it appears on the selected
        // tab.
        tab->OnMouseDown(Qt::LeftButton);
        Settle();
        const QColor ink = tab->Color();
        const QString caption = tab->text();
        // The tab's area is grabbed once with its caption and once with the caption cleared.
        // Pixels that differ between the two are the glyphs. Each glyph pixel's ground is the
        // cleared image's colour at the same spot, and the lowest contrast of the ink against any
        // of these grounds is kept.
        const QRect at(tab->mapTo(Form.get(), QPoint(0, 0)), tab->size());
        const QImage written = Form->grab(at).toImage();
        tab->setText(QString());
        const QImage face = Form->grab(at).toImage();
        tab->setText(caption);
        ASSERT_EQ(written.size(), face.size());
        double worst = 21;
        QColor worstGround;
        int glyphs = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (written.pixel(x, y) != face.pixel(x, y)) {
                    ++glyphs;
                    const double contrast = FocusMark::Contrast(ink, face.pixelColor(x, y));
                    if (contrast < worst) {
                        worst = contrast;
                        worstGround = face.pixelColor(x, y);
                    }
                }
        // More than 20 differing pixels shows that the caption was drawn, so the contrast check
        // covers real glyphs.
        ASSERT_GT(glyphs, 20) << caption.toStdString();
        EXPECT_GE(worst, 4.5) << caption.toStdString() << " in " << ink.name().toStdString()
                              << " on " << worstGround.name().toStdString();
    }

    // A Chronicle row that cannot be read, on the table's two grounds.
    ChronicleRow broken;
    broken.Path = Dir->File(u"broken.qvx"_qs);
    broken.FileName = u"broken.qvx"_qs;
    broken.Status = RowStatus::Unreadable;
    broken.Reason = u"no character file"_qs;
    ChronicleModel model;
    model.SetRow(broken);
    const QColor grey = model.data(model.index(0, 0), Qt::ForegroundRole).value<QBrush>().color();
    const QPalette table = Form->ChronicleView->Table->palette();
    for (QPalette::ColorRole ground : {QPalette::Base, QPalette::AlternateBase})
        EXPECT_GE(FocusMark::Contrast(grey, table.color(ground)), 4.5) << int(ground);

    // A long name keeps its size of at least 8 points (11 pixels at 96 dots per
    // inch) and is shown whole in the tool tip.
    const QString longName = u"Expert Knowledge of the Sewers Beneath Old Chicago"_qs;
    // Each of three kinds of box takes the long name. Its font must stay at 11 pixels or more, and
    // its tool tip must give the name whole.
    for (TNameBox* box : {Form->TalentNames[10], Form->MeritNames[0], Form->Concept}) {
        box->setText(longName);
        Settle();
        EXPECT_GE(box->font().pixelSize(), 11) << box->SpokenLabelText().toStdString();
        EXPECT_EQ(box->toolTip(), longName) << box->SpokenLabelText().toStdString();
    }
}

TEST_F(ReaderNews, TabReachesEveryButtonOfEveryPage)
{
    // Push buttons, check boxes, radio buttons and page tabs count as buttons. Every other role is
    // ignored.
    const auto isButton = [](QWidget* w) {
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(w)->role();
        return role == QAccessible::PushButton || role == QAccessible::CheckBox ||
               role == QAccessible::RadioButton || role == QAccessible::PageTab;
    };
    FocusOn(Form->Name);
    // Starting from the Name box, Ctrl+Tab moves to the next page before each walk except the
    // first, for seven pages in all.
    for (int page = 0; page < 7; ++page) {
        if (page > 0)
            Key(Qt::Key_Tab, Qt::ControlModifier);
        QWidget* shown = Form->ShownPanel();
        SCOPED_TRACE(shown->accessibleName().toStdString());
        std::set<QWidget*> reached;
        // Each page's walk starts from wherever the keyboard landed and records every control it
        // reaches. It stops when the starting control comes round again, or after 600 presses.
        QWidget* start = QApplication::focusWidget();
        reached.insert(start);
        // The notes' editor keeps Tab for the text: that page is walked with
        // Shift+Tab, which leaves the editor.
        const bool editor = qobject_cast<QTextEdit*>(start) != nullptr;
        for (int i = 0; i < 600; ++i) {
            Key(editor ? Qt::Key_Backtab : Qt::Key_Tab, editor ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* now = QApplication::focusWidget();
            if (now == start)
                break;
            reached.insert(now);
        }
        EXPECT_EQ(QApplication::focusWidget(), start) << "Tab comes round again";
        // Every visible, enabled button on the form that takes Tab focus must have been reached,
        // and each page must have more than ten such buttons.
        int buttons = 0;
        for (QWidget* w : Form->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || !isButton(w) ||
                !(w->focusPolicy() & Qt::TabFocus))
                continue;
            ++buttons;
            EXPECT_TRUE(reached.count(w))
                << w->metaObject()->className() << " " << Name(w).toStdString() << " at "
                << w->mapTo(Form.get(), QPoint(0, 0)).x() << ","
                << w->mapTo(Form.get(), QPoint(0, 0)).y();
        }
        EXPECT_GT(buttons, 10);
        // The keyboard goes back to the walk's starting control, so the next Ctrl+Tab leaves from
        // this page.
        FocusOn(start);
    }
}

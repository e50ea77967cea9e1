/*
 * Tests the sheet's Notes page on the form that SheetFixture builds. It covers Ctrl shortcuts and
 * toolbar pictures that style the selected text, the font size box that applies each key as it is
 * typed, and the size list that only the right button opens. It also covers the long font list box
 * and where the focus goes when it closes. Every test starts from NotesFixture's one-line note
 * with its first four characters selected, so each style check reads the format of that selection.
 */
#include "sheet/SheetFixture.h"
#include "support/PageControls.h"

#include <QApplication>
#include <QListWidget>
#include <QTextEdit>

namespace {

class NotesFixture : public SheetFixture
{
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        Form->NoteButtonMouseDon();
        PageControl<QTextEdit>(Form->Notes, "Notepad")
            ->setPlainText(u"Sire unknown. Embraced in 1923."_qs);
        // textCursor() hands back a copy, so the selection only takes effect once the changed
        // cursor is passed back through setTextCursor below.
        QTextCursor c = PageControl<QTextEdit>(Form->Notes, "Notepad")->textCursor();
        c.setPosition(0);
        c.setPosition(4, QTextCursor::KeepAnchor); // "Sire"
        PageControl<QTextEdit>(Form->Notes, "Notepad")->setTextCursor(c);
    }

    // For a selection, QTextCursor::charFormat gives the format of the character just before the
    // cursor's position, here the last letter of the selected word.
    QTextCharFormat SelectionFormat() const
    {
        return PageControl<QTextEdit>(Form->Notes, "Notepad")->textCursor().charFormat();
    }
};

} // namespace

TEST_F(NotesFixture, CtrlShortcutsToggleStylesAndInsertNothing)
{
    // Kept so the test can show that the shortcut changed only formatting and typed no character
    // into the text.
    const QString before = PageControl<QTextEdit>(Form->Notes, "Notepad")->toPlainText();
    QTest::keyClick(PageControl<QTextEdit>(Form->Notes, "Notepad"), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(SelectionFormat().fontItalic());
    EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->toPlainText(), before)
        << "Ctrl+I types no tab";

    QTest::keyClick(PageControl<QTextEdit>(Form->Notes, "Notepad"), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(SelectionFormat().fontWeight(), QFont::Bold);
    QTest::keyClick(PageControl<QTextEdit>(Form->Notes, "Notepad"), Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B toggles, so the second press must bring the weight back to normal rather than leave
    // it bold.
    EXPECT_EQ(SelectionFormat().fontWeight(), QFont::Normal) << "twice leaves it as it was";

    QTest::keyClick(PageControl<QTextEdit>(Form->Notes, "Notepad"), Qt::Key_E, Qt::ControlModifier);
    // Masking with AlignHorizontal_Mask drops any vertical flags, so only the horizontal alignment
    // is compared.
    EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    Form->Notes->ShowToolbar();
    EXPECT_TRUE(PageControl<QWidget>(Form->Notes, "CenterHilight")->isVisible());
    EXPECT_FALSE(PageControl<QWidget>(Form->Notes, "LeftHilight")->isVisible());
    EXPECT_TRUE(PageControl<QWidget>(Form->Notes, "ItalicHilight")->isVisible());
}

TEST_F(NotesFixture, FontSizeFollowsTheBoxKeyByKey)
{
    // An empty box must leave the selection at the default size of 10 points.
    PageControl<TNameBox>(Form->Notes, "FontSize")->setText(QString());
    EXPECT_EQ(SelectionFormat().fontPointSize(), 10) << "no number: the default size";
    PageControl<TNameBox>(Form->Notes, "FontSize")->setFocus();
    QTest::keyClick(PageControl<TNameBox>(Form->Notes, "FontSize"), Qt::Key_1);
    // The size follows the box's whole text after each key: "1" gives 1 point, then "14" gives 14.
    EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->currentCharFormat().fontPointSize(),
              1);
    QTest::keyClick(PageControl<TNameBox>(Form->Notes, "FontSize"), Qt::Key_4);
    EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->currentCharFormat().fontPointSize(),
              14);
}

TEST_F(NotesFixture, ToolbarPicturesActOnTheSelection)
{
    Click(PageControl<TImage>(Form->Notes, "UnderlineImage"));
    EXPECT_TRUE(SelectionFormat().fontUnderline());
    Click(PageControl<TImage>(Form->Notes, "RightImage"));
    EXPECT_EQ(PageControl<QTextEdit>(Form->Notes, "Notepad")->alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // The undo picture must take back the right alignment set by the click before it.
    Click(PageControl<TImage>(Form->Notes, "UndoImage"));
    EXPECT_NE(PageControl<QTextEdit>(Form->Notes, "Notepad")->alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);

    PageControl<TNameBox>(Form->Notes, "FontName")->setText(u"Lucida Handwriting"_qs);
    EXPECT_EQ(SelectionFormat().fontFamilies().toStringList().value(0), u"Lucida Handwriting"_qs);
}

TEST_F(NotesFixture, SizeListNeedsTheRightButton)
{
    QStringList offered;
    // The form's list popup is replaced by a lambda that records the items offered, so no popup
    // opens during the test.
    Form->ShowList = [&](TNameBox*, const QStringList& items, int) { offered = items; };
    QTest::mousePress(PageControl<TNameBox>(Form->Notes, "FontSize"), Qt::LeftButton,
                      Qt::NoModifier, {5, 5});
    // A left press must offer nothing at all.
    EXPECT_TRUE(offered.isEmpty());
    QTest::mousePress(PageControl<TNameBox>(Form->Notes, "FontSize"), Qt::RightButton,
                      Qt::NoModifier, {5, 5});
    EXPECT_EQ(offered, (QStringList{u"6"_qs, u"8"_qs, u"10"_qs, u"12"_qs, u"14"_qs, u"16"_qs,
                                    u"18"_qs, u"20"_qs, u"22"_qs, u"24"_qs, u"26"_qs, u"28"_qs}));
}

// With 200 or more fonts the names come in the long list box. Whichever way it
// closes (the focus moving away, Enter, a click on a name), it hides and the
// editor has the focus again; only a choice changes the font.
TEST_F(NotesFixture, TheLongFontListClosesAndGivesTheFocusBackToTheEditor)
{
    // The window must be active for the hasFocus checks below to hold.
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QStringList families;
    // The arg call pads each number to three digits, so 7 becomes "Face 007" and the names sort in
    // order.
    for (int i = 0; i < 250; ++i)
        families.append(QStringLiteral("Face %1").arg(i, 3, 10, QChar(u'0')));

    struct Case
    {
        const char* Way;
        std::function<void(QListWidget*)> Close;
        // An empty Chosen means this way of closing must leave the font name as it was.
        QString Chosen; // empty: the font stays
    };
    const Case cases[] = {
        {"a click on the size box",
         [this](QListWidget*) { Click(PageControl<TNameBox>(Form->Notes, "FontSize")); },
         {}},
        {"the tab key", [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Tab); }, {}},
        {"Enter on a name",
         [](QListWidget* list) {
             list->setCurrentRow(7);
             QTest::keyClick(list, Qt::Key_Return);
         },
         u"Face 007"_qs},
        {"a click on a name",
         [](QListWidget* list) {
             // visualItemRect is in viewport coordinates, so the click goes to the viewport and
             // not to the list itself.
             const QRect item = list->visualItemRect(list->item(3));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
         },
         u"Face 003"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Way);
        // Read again in each case, because an earlier case may have chosen a name.
        const QString before = PageControl<TNameBox>(Form->Notes, "FontName")->text();
        // Each case opens the list anew, since every earlier case ended with the list hidden.
        Form->Notes->OpenFontList(families);
        ASSERT_TRUE(PageControl<QListWidget>(Form->Notes, "FontListBox")->isVisible());
        ASSERT_TRUE(PageControl<QListWidget>(Form->Notes, "FontListBox")->hasFocus());
        c.Close(PageControl<QListWidget>(Form->Notes, "FontListBox"));
        EXPECT_FALSE(PageControl<QListWidget>(Form->Notes, "FontListBox")->isVisible());
        EXPECT_TRUE(PageControl<QTextEdit>(Form->Notes, "Notepad")->hasFocus());
        EXPECT_EQ(PageControl<TNameBox>(Form->Notes, "FontName")->text(),
                  c.Chosen.isEmpty() ? before : c.Chosen);
        if (!c.Chosen.isEmpty()) {
            EXPECT_EQ(SelectionFormat().fontFamilies().toStringList().value(0), c.Chosen);
        }
    }
}

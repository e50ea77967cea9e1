#include "sheet/SheetFixture.h"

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
        Form->Notepad->setPlainText(u"Sire unknown. Embraced in 1923."_qs);
        QTextCursor c = Form->Notepad->textCursor();
        c.setPosition(0);
        c.setPosition(4, QTextCursor::KeepAnchor); // "Sire"
        Form->Notepad->setTextCursor(c);
    }

    QTextCharFormat SelectionFormat() const { return Form->Notepad->textCursor().charFormat(); }
};

} // namespace

TEST_F(NotesFixture, CtrlShortcutsToggleStylesAndInsertNothing)
{
    const QString before = Form->Notepad->toPlainText();
    QTest::keyClick(Form->Notepad, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(SelectionFormat().fontItalic());
    EXPECT_EQ(Form->Notepad->toPlainText(), before) << "Ctrl+I types no tab";

    QTest::keyClick(Form->Notepad, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(SelectionFormat().fontWeight(), QFont::Bold);
    QTest::keyClick(Form->Notepad, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(SelectionFormat().fontWeight(), QFont::Normal) << "twice leaves it as it was";

    QTest::keyClick(Form->Notepad, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Form->Notepad->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    Form->ShowNotesToolbar();
    EXPECT_TRUE(Form->CenterHilight->isVisible());
    EXPECT_FALSE(Form->LeftHilight->isVisible());
    EXPECT_TRUE(Form->ItalicHilight->isVisible());
}

TEST_F(NotesFixture, FontSizeFollowsTheBoxKeyByKey)
{
    Form->FontSize->setText(QString());
    EXPECT_EQ(SelectionFormat().fontPointSize(), 10) << "no number: the default size";
    Form->FontSize->setFocus();
    QTest::keyClick(Form->FontSize, Qt::Key_1);
    EXPECT_EQ(Form->Notepad->currentCharFormat().fontPointSize(), 1);
    QTest::keyClick(Form->FontSize, Qt::Key_4);
    EXPECT_EQ(Form->Notepad->currentCharFormat().fontPointSize(), 14);
}

TEST_F(NotesFixture, ToolbarPicturesActOnTheSelection)
{
    Click(Form->UnderlineImage);
    EXPECT_TRUE(SelectionFormat().fontUnderline());
    Click(Form->RightImage);
    EXPECT_EQ(Form->Notepad->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    Click(Form->UndoImage);
    EXPECT_NE(Form->Notepad->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    Form->FontName->setText(u"Lucida Handwriting"_qs);
    EXPECT_EQ(SelectionFormat().fontFamilies().toStringList().value(0), u"Lucida Handwriting"_qs);
}

TEST_F(NotesFixture, SizeListNeedsTheRightButton)
{
    QStringList offered;
    Form->ShowList = [&](TNameBox*, const QStringList& items, int) { offered = items; };
    QTest::mousePress(Form->FontSize, Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_TRUE(offered.isEmpty());
    QTest::mousePress(Form->FontSize, Qt::RightButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(offered, (QStringList{u"6"_qs, u"8"_qs, u"10"_qs, u"12"_qs, u"14"_qs, u"16"_qs,
                                    u"18"_qs, u"20"_qs, u"22"_qs, u"24"_qs, u"26"_qs, u"28"_qs}));
}

// With 200 or more fonts the names come in the long list box. Whichever way it
// closes (the focus moving away, Enter, a click on a name), it hides and the
// editor has the focus again; only a choice changes the font.
TEST_F(NotesFixture, TheLongFontListClosesAndGivesTheFocusBackToTheEditor)
{
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QStringList families;
    for (int i = 0; i < 250; ++i)
        families.append(QStringLiteral("Face %1").arg(i, 3, 10, QChar(u'0')));

    struct Case
    {
        const char* Way;
        std::function<void(QListWidget*)> Close;
        QString Chosen; // empty: the font stays
    };
    const Case cases[] = {
        {"a click on the size box", [this](QListWidget*) { Click(Form->FontSize); }, {}},
        {"the tab key", [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Tab); }, {}},
        {"Enter on a name",
         [](QListWidget* list) {
             list->setCurrentRow(7);
             QTest::keyClick(list, Qt::Key_Return);
         },
         u"Face 007"_qs},
        {"a click on a name",
         [](QListWidget* list) {
             const QRect item = list->visualItemRect(list->item(3));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
         },
         u"Face 003"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Way);
        const QString before = Form->FontName->text();
        Form->OpenFontList(families);
        ASSERT_TRUE(Form->FontListBox->isVisible());
        ASSERT_TRUE(Form->FontListBox->hasFocus());
        c.Close(Form->FontListBox);
        EXPECT_FALSE(Form->FontListBox->isVisible());
        EXPECT_TRUE(Form->Notepad->hasFocus());
        EXPECT_EQ(Form->FontName->text(), c.Chosen.isEmpty() ? before : c.Chosen);
        if (!c.Chosen.isEmpty()) {
            EXPECT_EQ(SelectionFormat().fontFamilies().toStringList().value(0), c.Chosen);
        }
    }
}

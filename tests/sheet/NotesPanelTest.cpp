#include "sheet/SheetFixture.h"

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

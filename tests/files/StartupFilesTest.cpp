// The first character of a run: the template written on a first start, the
// template loaded on later starts, the file named on the command line.
#include "FilesWindow.h"
#include "support/PageControls.h"

#include <QDir>
#include <QFile>

namespace {

class FirstStart : public FilesWindow
{
protected:
    FirstStart() : FilesWindow(ProgramDir::Template::Missing) {}
};

TEST_F(FirstStart, WritesTheTemplateOpensAboutAndTheNextStartShowsTheSheet)
{
    const QString templatePath = Dir.File(u"Template.qvx"_qs);
    TMainForm& first = Start();
    ASSERT_TRUE(QFile::exists(templatePath));
    EXPECT_EQ(first.ShownPanel(), first.About);
    EXPECT_EQ(first.CurrentFileName, templatePath);
    EXPECT_TRUE(Messages.isEmpty());
    // What was written is the sheet as it stands: closing asks nothing.
    first.WriteCharacter();
    EXPECT_EQ(FileLinesOf(templatePath), first.FileLines);
    EXPECT_TRUE(first.close());

    TMainForm& second = Start();
    EXPECT_EQ(second.ShownPanel(), second.Sheet);
    EXPECT_EQ(second.CurrentFileName, templatePath);
    EXPECT_EQ(StripDots(second.Generation->text()), u"13th"_qs);
    // Its rows were padded anew when it was read: still nothing to save.
    EXPECT_EQ(second.CheckUnsavedChanges(), 0);
    EXPECT_TRUE(second.close());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

class CommandLine : public FilesWindow
{
};

TEST_F(CommandLine, APathSplitAtItsBlanksIsJoinedAndTheTemplateIsLeftAlone)
{
    QDir(Dir.Path()).mkpath(u"My Chars"_qs);
    const QString path = Dir.File(u"My Chars/Ann Lee.qvx"_qs);
    Start();
    Type(Form->Name, u"Ann Lee"_qs);
    SaveAs(path);
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray templateBefore = TestData::ReadFile(Dir.File(u"Template.qvx"_qs));
    QFile::remove(Dir.File(u"Template.qvx"_qs));

    // The shell passes the path unquoted: three arguments.
    TMainForm& form = Start(path.split(u' '));
    EXPECT_EQ(form.Name->text(), u"Ann Lee"_qs);
    EXPECT_EQ(form.CurrentFileName, path);
    EXPECT_FALSE(PageControl<QTextEdit>(form.Notes, "Notepad")->document()->isModified());
    EXPECT_FALSE(QFile::exists(Dir.File(u"Template.qvx"_qs))) << "the template was written";
    EXPECT_EQ(form.ShownPanel(), form.Sheet);
    EXPECT_EQ(form.CheckUnsavedChanges(), 0);
    TestData::WriteFile(Dir.File(u"Template.qvx"_qs), templateBefore);
}

TEST_F(CommandLine, AFileThatCannotBeOpenedEndsTheStart)
{
    const QString missing = Dir.File(u"nowhere.qvx"_qs);
    EXPECT_THROW(TMainForm(StartupOptions{Dir.Path(), {Dir.File(u"Quillex"_qs), missing}}),
                 std::exception);
}

} // namespace

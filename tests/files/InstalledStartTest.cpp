// An installed program's first start: the template goes to the user's data
// folder and the scratch file to the runtime folder; the program's own folder
// is left as it was, and no message speaks of it.
#include "FilesWindow.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

class InstalledStart : public FilesWindow
{
protected:
    InstalledStart() : FilesWindow(ProgramDir::Template::Missing) {}

    QStringList ProgramFiles() const
    {
        QStringList files;
        QDirIterator it(Dir.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }
    TMainForm& StartInstalled()
    {
        Form = std::make_unique<TMainForm>(StartupOptions{
            Dir.Path(), {Dir.File(u"Quillex"_qs)}, std::nullopt, TemplateDir, ScratchDir});
        Form->show();
        Settle();
        return *Form;
    }

    QTemporaryDir User;
    QString TemplateDir = User.path() + u"/data/Quillex/"_qs; // not made yet
    QString ScratchDir = User.path() + u"/"_qs;
};

TEST_F(InstalledStart, TemplateAndScratchFileGoToTheUserFoldersOnly)
{
    const QStringList before = ProgramFiles();
    TMainForm& form = StartInstalled();
    EXPECT_TRUE(QFile::exists(TemplateDir + u"Template.qvx"_qs));
    EXPECT_EQ(form.CurrentFileName, TemplateDir + u"Template.qvx"_qs);
    EXPECT_EQ(form.ShownPanel(), form.About);
    const QString scratch = ScratchDir + form.TempFileName();
    EXPECT_TRUE(QFile::exists(scratch)) << scratch.toStdString();
    EXPECT_EQ(ProgramFiles(), before);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();

    // New reads the template from there; the next start finds it.
    form.NewButtonClick();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(form.close());
    TMainForm& second = StartInstalled();
    EXPECT_EQ(second.ShownPanel(), second.Sheet);
    Form.reset();
    EXPECT_FALSE(QFile::exists(scratch)) << "the scratch file outlived the run";
    EXPECT_EQ(ProgramFiles(), before);
}

TEST_F(InstalledStart, AnUnwritableDataFolderIsNamedNotTheProgramFolder)
{
    // A file where the data folder should be made.
    TestData::WriteFile(User.path() + u"/data"_qs, "in the way");
    StartInstalled();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(TemplateDir)))
        << Messages[0].toStdString();
    EXPECT_FALSE(Messages[0].contains(u"program's"_qs)) << Messages[0].toStdString();
}

} // namespace

// Where the Load and Save dialogs open, remembered between runs, and the recent
// characters offered by a right click on Load.
#include "FilesWindow.h"
#include "files/RecentFiles.h"

#include <QDir>
#include <QFile>

namespace {

class FileDialogs : public FilesWindow
{
protected:
    void SetUp() override
    {
        FilesWindow::SetUp();
        RecentFiles::FileSettings::SetLastFolder(QString());
        RecentFiles::FileSettings::SetRecent({});
        // A home of the test's own, so that the documents folder is known.
        OldHome = qgetenv("HOME");
        OldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", Home.path().toLocal8Bit());
        // No user-dirs.dirs of the real user names another documents folder.
        qputenv("XDG_CONFIG_HOME", (Home.path() + u"/.config"_qs).toLocal8Bit());
        QDir().mkpath(Documents());
        Start();
        Shown.reset();
        Form->ShowList = [this](TNameBox* target, const QStringList& items, int) {
            Shown = Popup{target, items};
        };
    }
    void TearDown() override
    {
        FilesWindow::TearDown();
        qputenv("HOME", OldHome);
        OldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", OldConfig);
    }

    QString Documents() const { return Home.path() + u"/Documents"_qs; }
    QString Folder(const QString& name) const
    {
        QDir().mkpath(Dir.File(name));
        return QDir::cleanPath(Dir.File(name));
    }
    // A character saved from the sheet with this name, in folder.
    QString SaveCharacter(const QString& folder, const QString& name)
    {
        Type(Form->Name, name);
        const QString path = folder + u'/' + name + u".qvx"_qs;
        SaveAs(path);
        EXPECT_TRUE(QFile::exists(path));
        return path;
    }
    QString AskedFolderOfLoad()
    {
        FileDialog::SetNextFileName(QString());
        Form->LoadButtonClick();
        return FileDialog::LastRequest().Directory;
    }
    void RightClickLoad() { QTest::mousePress(Form->LoadButtonLabel, Qt::RightButton); }

    struct Popup
    {
        TNameBox* Target;
        QStringList Items;
    };
    std::optional<Popup> Shown;
    QTemporaryDir Home;
    QByteArray OldHome;
    QByteArray OldConfig;
};

TEST_F(FileDialogs, StartInTheCharactersFolderElseTheLastUsedAcrossRunsElseDocuments)
{
    // A first run on the template: the documents folder, never the program's.
    EXPECT_EQ(AskedFolderOfLoad(), Documents());
    FileDialog::SetNextFileName(QString());
    Form->SaveButtonClick();
    EXPECT_EQ(FileDialog::LastRequest().Directory, Documents());

    const QString chars = Folder(u"chars"_qs);
    const QString ann = SaveCharacter(chars, u"Ann"_qs);
    EXPECT_EQ(AskedFolderOfLoad(), chars);

    // New puts the template on the sheet: the folder last used.
    Form->NewButtonClick();
    EXPECT_EQ(AskedFolderOfLoad(), chars);

    // Remembered by the next run.
    EXPECT_TRUE(Form->close());
    Start();
    EXPECT_EQ(AskedFolderOfLoad(), chars);

    // A character loaded from elsewhere brings its own folder.
    const QString other = Folder(u"other"_qs);
    QFile::copy(ann, other + u"/Ann.qvx"_qs);
    FileDialog::SetNextFileName(other + u"/Ann.qvx"_qs);
    Form->LoadButtonClick();
    Form->NewButtonClick();
    EXPECT_EQ(AskedFolderOfLoad(), other);

    // A remembered folder that is gone: documents again.
    QDir(other).removeRecursively();
    EXPECT_EQ(AskedFolderOfLoad(), Documents());
}

TEST_F(FileDialogs, RightClickOnLoadOffersTheLastEightAndChoosingOneLoadsIt)
{
    const QString chars = Folder(u"chars"_qs);
    QStringList saved;
    for (int i = 1; i <= 9; ++i)
        saved << SaveCharacter(chars, u"Char %1"_qs.arg(i));
    // Loading one of them again puts it on top.
    FileDialog::SetNextFileName(saved[2]);
    Form->LoadButtonClick();

    RightClickLoad();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(Shown->Items, (QStringList{u"Char 3.qvx"_qs, u"Char 9.qvx"_qs, u"Char 8.qvx"_qs,
                                         u"Char 7.qvx"_qs, u"Char 6.qvx"_qs, u"Char 5.qvx"_qs,
                                         u"Char 4.qvx"_qs, u"Char 2.qvx"_qs}));
    EXPECT_EQ(Shown->Target->isVisible(), false);

    // The popup writes the chosen entry into its target.
    Shown->Target->setText(u"Char 5.qvx"_qs);
    EXPECT_EQ(Form->CurrentFileName, saved[4]);
    EXPECT_EQ(Form->Name->text(), u"Char 5"_qs);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();

    // A left click is still Load itself: it opens no list.
    Shown.reset();
    QTest::mousePress(Form->LoadButtonLabel, Qt::LeftButton);
    EXPECT_FALSE(Shown);
}

TEST_F(FileDialogs, AMissingRecentCharacterIsDroppedWithAMessage)
{
    const QString chars = Folder(u"chars"_qs);
    const QString ann = SaveCharacter(chars, u"Ann"_qs);
    const QString ben = SaveCharacter(chars, u"Ben"_qs);
    QFile::remove(ann);

    RightClickLoad();
    ASSERT_TRUE(Shown);
    Shown->Target->setText(u"Ann.qvx"_qs);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(ann))) << Messages[0].toStdString();
    EXPECT_EQ(Form->CurrentFileName, ben) << "the sheet changed";

    Shown.reset();
    RightClickLoad();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(Shown->Items, QStringList{u"Ben.qvx"_qs});
}

TEST_F(FileDialogs, AnEmptyListSaysSoInsteadOfAnEmptyPopup)
{
    RightClickLoad();
    EXPECT_FALSE(Shown);
    EXPECT_EQ(Messages.size(), 1);
}

} // namespace

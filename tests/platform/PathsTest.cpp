// Where the program finds its shipped files and keeps its own: the portable
// folder beside the executable, or an installed tree with the user's folders.
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary root; the helpers create folders and files beneath it and
// return paths in the form Paths compares.
class PathsTest : public ::testing::Test
{
protected:
    // If the temporary folder could not be made, the test stops here before any path is built from
    // it.
    void SetUp() override { ASSERT_TRUE(Root.isValid()); }

    QString Dir(const QString& relative) const
    {
        const QString path = Root.path() + u'/' + relative;
        QDir().mkpath(path);
        // cleanPath removes doubled and trailing separators, and exactly one slash is then added,
        // so "usr/bin" yields "<root>/usr/bin/".
        return QDir::cleanPath(path) + u'/';
    }
    void Touch(const QString& relative) const
    {
        const QString path = Root.path() + u'/' + relative;
        // Parent folders are created first so that a nested file such as
        // "usr/share/quillex/Quil1.dat" can be opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Opening for writing creates an empty file, which is closed when the QFile goes out of
        // scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Every folder in the environment is created under the root, so each path it holds exists and
    // ends with a slash.
    Paths::Environment Env(const QString& exeDir) const
    {
        Paths::Environment env;
        env.ExeDir = Dir(exeDir);
        env.Home = Dir(u"home"_qs);
        env.XdgDataHome = Dir(u"xdg-data"_qs);
        env.XdgRuntimeDir = Dir(u"run"_qs);
        env.TempDir = Dir(u"tmp"_qs);
        env.DocumentsDir = Dir(u"home/Documents"_qs);
        return env;
    }

    QTemporaryDir Root;
};

TEST_F(PathsTest, ShippedFilesBesideTheExecutableWinOverAnInstalledTree)
{
    struct Case
    {
        const char* Name;
        const char16_t* Exe;  // the executable's folder, relative to the root
        QStringList Files;    // created under the root
        bool Installed;       // what Locate must decide
        const char16_t* Data; // the data folder, relative to the root
    };
    // Each case names the files present and says which folder Locate must pick. A folder called
    // Quil1.dat does not count as data, and with no data anywhere the result is portable.
    const Case cases[] = {
        {"portable folder", u"app/bin", {u"app/bin/Quil1.dat"_qs}, false, u"app/bin/"},
        {"installed tree",
         u"usr/bin",
         {u"usr/share/quillex/Quil1.dat"_qs},
         true,
         u"usr/share/quillex/"},
        {"both: the folder beside wins",
         u"usr/bin",
         {u"usr/bin/Quil1.dat"_qs, u"usr/share/quillex/Quil1.dat"_qs},
         false,
         u"usr/bin/"},
        {"a folder named Quil1.dat is no data file",
         u"usr/bin",
         {u"usr/share/quillex/Quil1.dat/x"_qs},
         false,
         u"usr/bin/"},
        {"nothing anywhere: portable, so the missing data is told as before",
         u"usr/bin",
         {},
         false,
         u"usr/bin/"},
    };
    for (const Case& c : cases) {
        // Removing the root deletes the whole tree, so files from the previous case cannot
        // influence Locate; Env recreates the folders afterwards.
        Root.remove(); // each case starts from an empty root
        ASSERT_TRUE(QDir().mkpath(Root.path()));
        for (const QString& f : c.Files)
            Touch(f);
        const Paths::Environment env = Env(QString::fromUtf16(c.Exe));
        const Paths::ProgramPaths paths = Paths::Locate(env);
        EXPECT_EQ(paths.Installed, c.Installed) << c.Name;
        // The expected data folder is the root plus the case's relative path, including its
        // trailing slash.
        EXPECT_EQ(paths.DataDir, Root.path() + u'/' + QString::fromUtf16(c.Data)) << c.Name;
        // An installed tree keeps templates under the XDG data home in "Quillex/" and scratch
        // files in the runtime folder, while a portable folder keeps both beside the executable.
        if (c.Installed) {
            EXPECT_EQ(paths.TemplateDir, env.XdgDataHome + u"Quillex/"_qs) << c.Name;
            EXPECT_EQ(paths.ScratchDir, env.XdgRuntimeDir) << c.Name;
        } else {
            EXPECT_EQ(paths.TemplateDir, env.ExeDir) << c.Name;
            EXPECT_EQ(paths.ScratchDir, env.ExeDir) << c.Name;
        }
    }
}

TEST_F(PathsTest, InstalledDataFolderIsBesideTheBinFolderWhateverThePrefix)
{
    // With or without a trailing slash on the bin folder, the data folder is share/quillex beside
    // it.
    EXPECT_EQ(Paths::InstalledDataDir(u"/usr/bin"_qs), u"/usr/share/quillex/"_qs);
    EXPECT_EQ(Paths::InstalledDataDir(u"/opt/q/bin/"_qs), u"/opt/q/share/quillex/"_qs);
}

TEST_F(PathsTest, UserFoldersFollowTheXdgVariablesAndIgnoreInvalidOnes)
{
    struct Case
    {
        const char* Name;
        QString DataHome, RuntimeDir, Documents;
        QString UserData, Runtime, DocumentsExpected; // relative to the root
    };
    // The base environment is built once; its folders exist, and each case overrides only the
    // three variables under test.
    Paths::Environment base = Env(u"usr/bin"_qs);
    const QString root = Root.path() + u'/';
    // Unset and relative values fall back to home/.local/share/Quillex, the temp folder and home.
    // A runtime or documents folder that does not exist also falls back, while an existing data
    // home is still used.
    const Case cases[] = {
        {"all set", base.XdgDataHome, base.XdgRuntimeDir, base.DocumentsDir,
         u"xdg-data/Quillex/"_qs, u"run/"_qs, u"home/Documents/"_qs},
        {"all unset", QString(), QString(), QString(), u"home/.local/share/Quillex/"_qs, u"tmp/"_qs,
         u"home/"_qs},
        {"relative paths are ignored", u"rel/data"_qs, u"rel/run"_qs, QString(),
         u"home/.local/share/Quillex/"_qs, u"tmp/"_qs, u"home/"_qs},
        {"a runtime or documents folder that does not exist", base.XdgDataHome, root + u"gone"_qs,
         root + u"home/Nowhere"_qs, u"xdg-data/Quillex/"_qs, u"tmp/"_qs, u"home/"_qs},
    };
    for (const Case& c : cases) {
        // Each case starts from a copy of the base, so one case's overrides cannot leak into the
        // next.
        Paths::Environment env = base;
        env.XdgDataHome = c.DataHome;
        env.XdgRuntimeDir = c.RuntimeDir;
        env.DocumentsDir = c.Documents;
        EXPECT_EQ(Paths::UserDataDir(env), root + c.UserData) << c.Name;
        EXPECT_EQ(Paths::RuntimeDir(env), root + c.Runtime) << c.Name;
        EXPECT_EQ(Paths::DocumentsDir(env), root + c.DocumentsExpected) << c.Name;
    }
}

} // namespace

// setup on a freedesktop desktop, end to end: the window's actions with the real
// backend, writing into a throw-away home.

#include "setup/FreedesktopShell.h"
#include "DesktopEntryReader.h"
#include "UserHome.h"
#include "setup/SetupMain.h"

#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Converts a QString so gtest can compare it as text and print it in failure messages.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Joins with line feeds so a mismatched file list prints one path per line; two lists match only
// with the same entries in the same order, which is why callers sort expected lists before
// comparing.
std::string S(const QStringList& list)
{
    return list.join(u'\n').toStdString();
}

// Fields in brace order Reg, Shortcut, Desktop, so {false, false, true} ticks only the desktop
// shortcut; all true by default, so Run(true) installs every item.
struct Boxes
{
    bool Reg = true, Shortcut = true, Desktop = true;
};

// Each test gets its own UserHome and a temporary parent for program directories; ToolRuns and
// Messages collect what the shell and window would have run or shown, and they keep growing across
// Run calls until a test clears them.
class DesktopSetup : public ::testing::Test
{
protected:
    UserHome User;
    // Parent of every program directory a test lays out; each UseProgramDir call adds one
    // subfolder here.
    QTemporaryDir Programs;
    QString ProgramDir;
    // One entry per external tool call, as the program followed by its arguments joined with
    // single spaces.
    QStringList ToolRuns;
    QStringList Messages;

    void SetUp() override { UseProgramDir(QStringLiteral("Quillex")); }

    // Lays out setup's directory with its icons: a differently coloured picture
    // per size and kind, so that a misplaced copy shows.
    void UseProgramDir(const QString& name)
    {
        // ProgramDir is the folder beside setup; Program() appends the executable's name to it.
        ProgramDir = Programs.path() + u'/' + name;
        MakeDir(ProgramDir);
        for (const int size : FreedesktopShell::IconSizes) {
            for (const bool app : {true, false}) {
                QImage image(size, size, QImage::Format_ARGB32);
                // Red separates the two kinds and green carries the size, so the 48 px application
                // icon is (200, 48, 90) and the 48 px file icon is (20, 48, 90); any copy placed
                // at the wrong size or kind then differs byte for byte.
                image.fill(QColor(app ? 200 : 20, size, 90));
                const QString file = IconPath(ProgramDir, size, app);
                MakeDir(QFileInfo(file).path());
                // ASSERT_TRUE inside a void helper returns only from this helper; gtest still
                // marks the test as failed.
                ASSERT_TRUE(image.save(file, "PNG"));
            }
        }
    }

    // Builds root/icons/hicolor/<n>x<n>/apps/<AppIconName>.png or the mimetypes variant, for
    // example root/icons/hicolor/48x48/apps/…; the same layout serves setup's folder and the
    // user's data home, so source and copy can be compared directly.
    static QString IconPath(const QString& root, int size, bool app)
    {
        return root + QStringLiteral("/icons/hicolor/%1x%1/").arg(size) +
               (app ? QStringLiteral("apps/") + FreedesktopShell::AppIconName
                    : QStringLiteral("mimetypes/") + FreedesktopShell::FileIconName) +
               QStringLiteral(".png");
    }

    // Builds a new shell and window on every call, so only the files on disk carry over between
    // runs; the matching half is enabled before the boxes are set and its button is clicked.
    void Run(bool install, Boxes boxes = {})
    {
        // The shell's second argument is a callback that receives each external tool invocation;
        // here it only records the invocation.
        FreedesktopShell shell(ProgramDir, [this](const QString& program, const QStringList& args) {
            ToolRuns << program + u' ' + args.join(u' ');
        });
        TForm1 window(shell, ProgramDir);
        // Replaces the message box so no modal dialog blocks the test; each message is recorded as
        // "caption: text".
        window.ShowMessage = [this](const QString& text, const QString& caption) {
            Messages << caption + QStringLiteral(": ") + text;
        };
        if (install) {
            window.EnableInstallSide();
            window.InstallReg->setChecked(boxes.Reg);
            window.InstallShortcut->setChecked(boxes.Shortcut);
            window.InstallDesktop->setChecked(boxes.Desktop);
            window.InstallClick();
        } else {
            window.EnableRemoveSide();
            window.RemoveReg->setChecked(boxes.Reg);
            window.RemoveShortcut->setChecked(boxes.Shortcut);
            window.RemoveDesktop->setChecked(boxes.Desktop);
            window.UnInstallClick();
        }
    }

    // The files each item writes, relative to the home.
    static QStringList IconFiles(bool app)
    {
        // One path per icon size, relative to the home and under .local/share, in the same form
        // the comparisons with Files() use.
        QStringList files;
        for (const int size : FreedesktopShell::IconSizes)
            files << IconPath(QStringLiteral(".local/share"), size, app);
        return files;
    }
    static QStringList MenuFiles()
    {
        return {QStringLiteral(".local/share/applications/quillex.desktop")};
    }
    static QStringList DesktopFiles() { return {QStringLiteral("Desktop/quillex.desktop")}; }
    static QStringList AssociationFiles()
    {
        // The association also brings the file-type icons; the application icons are added
        // separately, because every installed item refers to them.
        return QStringList{QStringLiteral(".config/mimeapps.list"),
                           QStringLiteral(".local/share/applications/quillex-open.desktop"),
                           QStringLiteral(".local/share/mime/packages/quillex.xml")} +
               IconFiles(false);
    }

    // Every file below the home with its contents.
    QMap<QString, QByteArray> Snapshot() const
    {
        // Maps each relative path to its bytes, so comparing two snapshots catches any file that
        // was added, removed or changed.
        QMap<QString, QByteArray> files;
        for (const QString& file : User.Files())
            files[file] = ReadFile(User.Home() + u'/' + file);
        return files;
    }

    // The full path that every launcher's Exec must start.
    QString Program() const { return ProgramDir + QStringLiteral("/Quillex"); }
};

// Checks a launcher with the independent reader: Type, Name and Icon, and an Exec that splits into
// exactly the program and a separate %f field code; a path that happens to contain "%f" stays
// inside the first argument instead.
void ExpectLauncher(const QString& path, const QString& program)
{
    // Adds the path to every failure reported inside this helper.
    SCOPED_TRACE(S(path));
    const QString text = QString::fromUtf8(ReadFile(path));
    using DesktopEntryReader::RawValue;
    const QString group = QStringLiteral("Desktop Entry");
    EXPECT_EQ(RawValue(text, group, QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(RawValue(text, group, QStringLiteral("Name")), QStringLiteral("Quillex"));
    EXPECT_EQ(RawValue(text, group, QStringLiteral("Icon")), FreedesktopShell::AppIconName);
    const std::optional<QString> exec = RawValue(text, group, QStringLiteral("Exec"));
    ASSERT_TRUE(exec.has_value());
    const auto argv = DesktopEntryReader::SplitExec(*exec);
    // Without a valid split there is no argument list to compare, so the helper stops here.
    ASSERT_TRUE(argv.has_value()) << S(*exec);
    EXPECT_EQ(*argv, (QStringList{program, QStringLiteral("%f")})) << S(*exec);
}

TEST_F(DesktopSetup, InstallMakesShortcutsAssociationAndIcons)
{
    // The desktop folder has to exist beforehand; when it is missing, setup skips the desktop
    // shortcut and shows a message, as a later test checks.
    MakeDir(User.Desktop());
    Run(true);
    EXPECT_TRUE(Messages.isEmpty()) << S(Messages);

    // Both shortcuts start the program beside setup and can be launched; their
    // comment describes the program in one line instead of repeating its name.
    for (const QString& file : MenuFiles() + DesktopFiles()) {
        const QString path = User.Home() + u'/' + file;
        ExpectLauncher(path, Program());
        EXPECT_TRUE(QFileInfo(path).isExecutable()) << S(file);
        const QString text = QString::fromUtf8(ReadFile(path));
        const QString group = QStringLiteral("Desktop Entry");
        EXPECT_EQ(DesktopEntryReader::RawValue(text, group, QStringLiteral("Name")),
                  QStringLiteral("Quillex"));
        EXPECT_EQ(DesktopEntryReader::RawValue(text, group, QStringLiteral("Comment")),
                  QStringLiteral("Create, save and print characters for Vampire - The Masquerade"))
            << S(file);
        // A menu's search finds the program by what it is for, not only by its name.
        EXPECT_EQ(DesktopEntryReader::RawValue(text, group, QStringLiteral("Keywords")),
                  QStringLiteral("Vampire;Masquerade;character;sheet;RPG;role-playing;"))
            << S(file);
    }
    // The entry a package would install must carry the same keywords; the leading line feed makes
    // Keywords match only as a key at the start of a line.
    EXPECT_TRUE(DesktopEntry::Text(FreedesktopShell::InstalledEntry(QStringLiteral("quillex")))
                    .contains(u"\nKeywords=Vampire;Masquerade;"_qs))
        << "the package's menu entry has them too";
    // The handler entry further down hides itself, but the menu shortcut must not have NoDisplay
    // at all.
    EXPECT_FALSE(DesktopEntryReader::RawValue(
                     QString::fromUtf8(ReadFile(User.Home() + u'/' + MenuFiles()[0])),
                     QStringLiteral("Desktop Entry"), QStringLiteral("NoDisplay"))
                     .has_value())
        << "the menu shortcut is shown in the menu";

    // The handler opens the type, stays out of the menu, and is the type's default.
    const QString handler =
        User.DataHome() + QStringLiteral("/applications/") + FreedesktopShell::HandlerId;
    ExpectLauncher(handler, Program());
    const QString handlerText = QString::fromUtf8(ReadFile(handler));
    const QString group = QStringLiteral("Desktop Entry");
    // MimeType holds a list of types, so its single type ends with a semicolon.
    EXPECT_EQ(DesktopEntryReader::RawValue(handlerText, group, QStringLiteral("MimeType")),
              FreedesktopShell::MimeType + u';');
    EXPECT_EQ(DesktopEntryReader::RawValue(handlerText, group, QStringLiteral("NoDisplay")),
              QStringLiteral("true"));
    const QString mimeApps = QString::fromUtf8(ReadFile(User.ConfigHome() + "/mimeapps.list"));
    // The default for the type is looked up by key in the Default Applications group, and its
    // value is likewise a semicolon-terminated list.
    EXPECT_EQ(DesktopEntryReader::RawValue(mimeApps, QStringLiteral("Default Applications"),
                                           FreedesktopShell::MimeType),
              FreedesktopShell::HandlerId + u';');

    // The MIME type: *.qvx, a kind of plain text, "Quillex Datafile", the
    // character-file icon.
    QXmlStreamReader xml(ReadFile(User.DataHome() + "/mime/packages/quillex.xml"));
    // Keeps the last value seen per element name, so these checks assume the package declares each
    // element once; only start elements are examined.
    QMap<QString, QString> seen;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == QStringLiteral("mime-type"))
            seen[name] = xml.attributes().value(QStringLiteral("type")).toString();
        else if (name == QStringLiteral("glob"))
            seen[name] = xml.attributes().value(QStringLiteral("pattern")).toString();
        else if (name == QStringLiteral("sub-class-of"))
            seen[name] = xml.attributes().value(QStringLiteral("type")).toString();
        else if (name == QStringLiteral("icon"))
            seen[name] = xml.attributes().value(QStringLiteral("name")).toString();
        else if (name == QStringLiteral("comment"))
            seen[name] = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << S(xml.errorString());
    EXPECT_EQ(seen.value(QStringLiteral("mime-type")), FreedesktopShell::MimeType);
    EXPECT_EQ(seen.value(QStringLiteral("glob")), QStringLiteral("*.qvx"));
    EXPECT_EQ(seen.value(QStringLiteral("sub-class-of")), QStringLiteral("text/plain"))
        << "a text file: file managers offer text editors for it";
    EXPECT_EQ(seen.value(QStringLiteral("comment")), QStringLiteral("Quillex Datafile"));
    EXPECT_EQ(seen.value(QStringLiteral("icon")), FreedesktopShell::FileIconName);

    // The icons are the files beside setup, each in its own size and kind.
    for (const int size : FreedesktopShell::IconSizes) {
        for (const bool app : {true, false}) {
            // Byte equality with the source file proves each size and kind was copied to its own
            // place, because the icons' colours differ.
            EXPECT_EQ(ReadFile(IconPath(User.DataHome(), size, app)),
                      ReadFile(IconPath(ProgramDir, size, app)))
                << size << (app ? " application" : " character file");
        }
    }

    // The desktop learns of the new type; the data home it had to make is private.
    EXPECT_EQ(ToolRuns,
              (QStringList{
                  QStringLiteral("update-mime-database ") + User.DataHome() + "/mime",
                  QStringLiteral("update-desktop-database ") + User.DataHome() + "/applications",
              }));
    // The mask covers every group and other permission bit, so the check passes only when access
    // is limited to the owner, as with 0700.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(User.DataHome()).permissions() & others, QFile::Permissions());
}

TEST_F(DesktopSetup, EachBoxInstallsItsItemAndNothingElse)
{
    // All eight combinations of the three boxes.
    const Boxes cases[] = {
        {true, true, true},   {false, true, true},  {true, false, true},  {true, true, false},
        {true, false, false}, {false, true, false}, {false, false, true}, {false, false, false},
    };
    for (const Boxes& c : cases) {
        // A fresh home for each case; the checks below read this one, so every case starts from an
        // empty home.
        UserHome user;
        MakeDir(user.Desktop());
        // Cleared because the fixture's recorder would otherwise keep the previous cases' tool
        // runs.
        ToolRuns.clear();
        Run(true, c);
        QStringList expected;
        if (c.Shortcut)
            expected += MenuFiles();
        if (c.Desktop)
            expected += DesktopFiles();
        if (c.Reg)
            expected += AssociationFiles();
        // The menu shortcut, the desktop shortcut and the association's handler all show the
        // application icon, so any one of them installs it.
        if (c.Reg || c.Shortcut || c.Desktop)
            expected += IconFiles(true);
        expected.sort();
        EXPECT_EQ(S(user.Files()), S(expected))
            << "association " << c.Reg << ", menu " << c.Shortcut << ", desktop " << c.Desktop;
        // Only the association runs the two database updates.
        EXPECT_EQ(ToolRuns.size(), c.Reg ? 2 : 0);
    }
}

TEST_F(DesktopSetup, RemoveAfterInstallLeavesTheUsersOwnFilesAsTheyWere)
{
    // The user's own files sit where setup also writes: an existing mimeapps.list with two
    // sections, another launcher, another icon and a file on the desktop.
    WriteFile(User.ConfigHome() + "/mimeapps.list",
              "[Default Applications]\ntext/plain=gedit.desktop;\n\n"
              "[Added Associations]\nimage/png=gimp.desktop;\n");
    WriteFile(User.DataHome() + "/applications/other.desktop", "[Desktop Entry]\nName=Other\n");
    WriteFile(User.DataHome() + "/icons/hicolor/48x48/apps/other.png", "png");
    WriteFile(User.Desktop() + "/notes.txt", "notes");
    const QMap<QString, QByteArray> before = Snapshot();

    Run(true);
    // Guards against an install that wrote nothing, which would let the final comparison pass
    // trivially.
    ASSERT_NE(Snapshot(), before);
    Run(false);

    // Comparing the file names first gives a readable list difference before the byte-level check.
    EXPECT_EQ(S(User.Files()), S(before.keys()));
    EXPECT_EQ(Snapshot(), before);
    // Two updates from the install plus two from the removal.
    EXPECT_EQ(ToolRuns.size(), 4) << "the databases forget the type again";
    EXPECT_TRUE(Messages.isEmpty()) << S(Messages);
}

TEST_F(DesktopSetup, ApplicationIconStaysWhileAnyEntryUsesIt)
{
    MakeDir(User.Desktop());
    Run(true);
    const QString icon = IconPath(User.DataHome(), 48, true);

    // Removes only the desktop shortcut; the menu shortcut and the handler still use the icon.
    Run(false, {false, false, true});
    EXPECT_FALSE(QFileInfo::exists(User.Desktop() + "/quillex.desktop"));
    EXPECT_TRUE(QFileInfo::exists(icon));
    Run(false, {false, true, false});
    EXPECT_TRUE(QFileInfo::exists(icon)) << "the association's handler still shows it";
    Run(false, {true, false, false});
    // The last user of the icon is gone, so the icon goes with it, and the removals leave nothing
    // behind, not even empty folders.
    EXPECT_FALSE(QFileInfo::exists(icon));
    EXPECT_TRUE(User.Files().isEmpty()) << S(User.Files());

    // Shortcuts alone, removed alone.
    Run(true, {false, true, false});
    EXPECT_TRUE(QFileInfo::exists(icon));
    Run(false, {false, true, false});
    EXPECT_TRUE(User.Files().isEmpty()) << S(User.Files());
}

TEST_F(DesktopSetup, RemoveWithNothingInstalledEndsQuietly)
{
    MakeDir(User.Desktop());
    Run(false);
    EXPECT_TRUE(User.Files().isEmpty()) << S(User.Files());
    // Removing must not create the data or config home just to look inside them.
    EXPECT_FALSE(QFileInfo::exists(User.DataHome()));
    EXPECT_FALSE(QFileInfo::exists(User.ConfigHome()));
    EXPECT_TRUE(ToolRuns.isEmpty()) << S(ToolRuns);
    EXPECT_TRUE(Messages.isEmpty()) << S(Messages);
}

TEST_F(DesktopSetup, MissingDesktopFolderSkipsTheDesktopShortcutAndSaysSo)
{
    // No desktop folder was made here, so the desktop shortcut is skipped and the rest is
    // installed.
    Run(true);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Quillex Setup: "))) << S(Messages[0]);
    // Setup does not create the missing desktop folder itself.
    EXPECT_FALSE(QFileInfo::exists(User.Desktop()));
    QStringList expected = MenuFiles() + AssociationFiles() + IconFiles(true);
    expected.sort();
    EXPECT_EQ(S(User.Files()), S(expected));
}

TEST_F(DesktopSetup, DesktopFolderComesFromTheUsersDirectorySettings)
{
    const QString desk = User.Home() + QStringLiteral("/Mein Schreibtisch");
    MakeDir(desk);
    MakeDir(User.Desktop()); // present, but not the user's desktop
    // XDG_DESKTOP_DIR is written relative to $HOME and contains a space; setup has to expand it to
    // the folder made above.
    WriteFile(User.ConfigHome() + "/user-dirs.dirs",
              "# written by xdg-user-dirs-update\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
              "XDG_DESKTOP_DIR=\"$HOME/Mein Schreibtisch\"\n");

    Run(true, {false, false, true});
    ExpectLauncher(desk + "/quillex.desktop", Program());
    EXPECT_FALSE(QFileInfo::exists(User.Desktop() + "/quillex.desktop"));

    Run(false, {false, false, true});
    EXPECT_FALSE(QFileInfo::exists(desk + "/quillex.desktop"));
}

// Every name has to survive the quoting in Exec so that SplitExec gives back exactly Program().
TEST_F(DesktopSetup, ProgramDirectoryWithAwkwardCharactersStartsTheRightProgram)
{
    // Each of these would split, expand or inject something if written unquoted.
    const QString names[] = {
        QStringLiteral("Quillex Games"),    QStringLiteral("my \"best\" games"),
        QStringLiteral("it's here"),        QStringLiteral("$HOME and `id`"),
        QStringLiteral("100% %f %%u"),      QStringLiteral("back\\slash\\"),
        QStringLiteral(" leading blank"),   QStringLiteral("a;b & c|d > e"),
        QStringLiteral("line\nbreak\ttab"), QStringLiteral("Vampir ☥ Spiele"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(S(name));
        // Each name becomes a new folder beside the earlier ones, while the home is shared, so
        // each run overwrites the previous launchers.
        UseProgramDir(name);
        // The desktop shortcut is left out because this test makes no desktop folder.
        Run(true, {true, true, false});
        ExpectLauncher(User.DataHome() + "/applications/quillex.desktop", Program());
        ExpectLauncher(User.DataHome() + "/applications/" + FreedesktopShell::HandlerId, Program());
    }
}

} // namespace

namespace {

// A system data folder of XDG_DATA_DIRS as a package leaves it.
void InstallPackageFiles(bool menuEntry, bool type)
{
    // The variable's value is used as a single folder path, so it has to name one directory rather
    // than a colon-separated list.
    const QString system = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    if (menuEntry)
        WriteFile(system + QStringLiteral("/applications/quillex.desktop"),
                  DesktopEntry::Text(FreedesktopShell::InstalledEntry(QStringLiteral("quillex")))
                      .toUtf8());
    if (type)
        WriteFile(system + QStringLiteral("/mime/packages/quillex.xml"),
                  FreedesktopShell::MimePackageText().toUtf8());
}

} // namespace

TEST_F(DesktopSetup, AnInstalledPackageIsDetectedAndSetupAddsNoSecondEntry)
{
    // Detected is expected only when both the menu entry and the MIME package are present; either
    // one alone means setup writes its own menu shortcut and association.
    struct Case
    {
        bool MenuEntry, Type, Detected;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        UserHome user;
        MakeDir(user.Desktop());
        InstallPackageFiles(c.MenuEntry, c.Type);
        Messages.clear();
        ToolRuns.clear();
        Run(true, {true, true, true});
        // Even with a package detected, the desktop shortcut and the application icons are still
        // installed.
        QStringList expected = DesktopFiles() + IconFiles(true);
        if (!c.Detected)
            expected += MenuFiles() + AssociationFiles();
        expected.sort();
        EXPECT_EQ(S(user.Files()), S(expected)) << c.MenuEntry << c.Type;
        // A detected package produces exactly one message, and no message appears otherwise.
        EXPECT_EQ(Messages.size(), c.Detected ? 1 : 0) << S(Messages.join(u'\n'));
        if (c.Detected) {
            EXPECT_TRUE(Messages.value(0).contains(QStringLiteral("installed as a package")));
        }
    }
}

TEST_F(DesktopSetup, WithAPackageInstalledRemoveStillTakesAwayWhatSetupMadeBefore)
{
    MakeDir(User.Desktop());
    Run(true, {true, true, true});
    // The package files appear only after setup's own files exist, so removal must still find and
    // delete what setup wrote.
    InstallPackageFiles(true, true);
    Run(false, {true, true, true});
    EXPECT_TRUE(User.Files().isEmpty()) << S(User.Files().join(u'\n'));
}

#pragma once

#include "setup/DesktopEntry.h"
#include "setup/ShellIntegration.h"

#include <QStringList>
#include <functional>

// The shell work on freedesktop desktops (GNOME, KDE, Xfce and the rest), for the
// current user only, under the user's own data and configuration directories:
// - a shortcut is a desktop entry "quillex.desktop" that starts the program with
//   the opened file, in the applications menu folder or the desktop folder;
// - the association is a MIME type for "*.qvx" with the character-file icon, a
//   desktop entry that opens such files (kept out of the menu), and that entry
//   as the type's default application in mimeapps.list;
// - the two icons come from the "icons" folder beside setup and go into the
//   user's hicolor icon theme while anything of ours uses them.
class FreedesktopShell : public ShellIntegration
{
public:
    // Runs a helper program of the desktop (the MIME and desktop database updates)
    // with the given arguments; skips it when the system has none.
    using ToolRunner = std::function<void(const QString& program, const QStringList& arguments)>;

    static void RunInstalledTool(const QString& program, const QStringList& arguments);

    static const QString MimeType;             // "application/x-quillex"
    static const QString AppIconName;          // the theme name of the application icon
    static const QString FileIconName;         // the theme name of the character-file icon
    static const QString HandlerId;            // the desktop entry that opens character files
    static const QString LauncherComment;      // the shortcuts' one-line description
    static const QStringList LauncherKeywords; // what a menu's search finds them by
    static const QList<int> IconSizes;         // the sizes the icons come in

    // The shared-mime-info definition of character files, for the user's data
    // folder and for the package alike.
    static QString MimePackageText();
    // The menu entry of an installed Quillex: starts program, opens character files.
    static DesktopEntry::Entry InstalledEntry(const QString& program);

    // programDir: setup's own directory, where the icons lie.
    explicit FreedesktopShell(const QString& programDir, ToolRunner runTool = RunInstalledTool);

    QString ProgramFileName() const override;
    QString ShortcutFileName() const override;
    QString ShellFolder(Folder folder, bool create) override;
    Result CreateShortcut(const QString& target, const QString& linkPath,
                          const QString& description) override;
    void DeleteShortcut(const QString& linkPath) override;
    void WriteAssociation(const QString& program) override;
    void RemoveAssociation() override;
    // The package's menu entry and type in one of the system's data folders
    // (XDG_DATA_DIRS, by default /usr/local/share and /usr/share).
    bool PackageInstalled() const override;

    // The user's directories, as the desktop finds them from HOME and XDG_*.
    static QString DataHome();
    static QString ConfigHome();

private:
    QString MimePackageFile() const;
    QString HandlerFile() const;
    QString MimeAppsFile() const;
    QString IconFile(const QString& root, int size, const QString& context,
                     const QString& name) const;

    void InstallIcons(const QString& context, const QString& name);
    void RemoveIcons(const QString& context, const QString& name);
    void RemoveAppIconsWhenUnused();
    void RefreshDatabases();

    QString ProgramDir;
    ToolRunner RunTool;
};

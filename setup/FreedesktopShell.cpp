/*
 * Puts the program's shortcuts, file-type association and icons into the current user's
 * freedesktop data and configuration directories, and takes them out again. Paths come from
 * DataHome and ConfigHome, which read the XDG variables anew on every call; files are written
 * whole through WriteText and read with ReadText, both as UTF-8. WriteAssociation writes the MIME
 * package, a hidden handler entry and the mimeapps.list default, installs both icons and refreshes
 * the desktop databases, and RemoveAssociation undoes each of these steps. The application icons
 * serve the menu shortcut, the desktop shortcut and the handler alike, so they are removed only
 * once none of those files remains.
 */
#include "setup/FreedesktopShell.h"

#include "setup/DesktopEntry.h"
#include "setup/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <utime.h>

const QString FreedesktopShell::MimeType = QStringLiteral("application/x-quillex");
const QString FreedesktopShell::AppIconName = QStringLiteral("quillex");
const QString FreedesktopShell::FileIconName = QStringLiteral("application-x-quillex");
const QString FreedesktopShell::HandlerId = QStringLiteral("quillex-open.desktop");
const QString FreedesktopShell::LauncherComment =
    QStringLiteral("Create, save and print characters for Vampire - The Masquerade");
const QStringList FreedesktopShell::LauncherKeywords = {
    QStringLiteral("Vampire"), QStringLiteral("Masquerade"), QStringLiteral("character"),
    QStringLiteral("sheet"),   QStringLiteral("RPG"),        QStringLiteral("role-playing")};
const QList<int> FreedesktopShell::IconSizes = {16, 24, 32, 48, 64, 128, 256};

namespace {

// A base directory named by an environment variable; relative paths do not count.
QString BaseDirectory(const char* variable, const QString& fallback)
{
    // An empty or relative value is ignored, so XDG_DATA_HOME=data falls back to
    // HOME/.local/share; both results pass through cleanPath, which drops a trailing slash.
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + u'/' + fallback);
}

// Makes path and its missing parents. A base directory that did not exist yet is
// the user's private one, readable by the user alone.
bool MakeDirectory(const QString& path, const QString& base)
{
    // Existence is checked before mkpath because afterwards a base above path exists either way;
    // only a base made by this call becomes owner-only, and an existing one keeps its permissions.
    const bool baseExisted = QFileInfo::exists(base);
    if (!QDir().mkpath(path))
        return false;
    if (!baseExisted)
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool WriteText(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any earlier file whole; commit's result also reports write errors.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

QString ReadText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty string, which the callers treat like a file
    // with no entries.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString FreedesktopShell::MimePackageText()
{
    // The type and icon names are spliced in from the class constants, so the package, the
    // handler's MimeType key and the installed icon files use the same names.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           FreedesktopShell::MimeType +
           QStringLiteral("\">\n"
                          "    <comment>Quillex Datafile</comment>\n"
                          // A text file at heart: file managers offer text editors for it.
                          "    <sub-class-of type=\"text/plain\"/>\n"
                          "    <icon name=\"") +
           FreedesktopShell::FileIconName +
           QStringLiteral("\"/>\n"
                          "    <glob pattern=\"*.qvx\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n");
}

// Unlike the entry CreateShortcut writes, this one lists MimeType, so it is both shown in menus
// and offered for character files.
DesktopEntry::Entry FreedesktopShell::InstalledEntry(const QString& program)
{
    DesktopEntry::Entry entry;
    entry.Name = QStringLiteral("Quillex");
    entry.Comment = LauncherComment;
    entry.Program = program;
    entry.Icon = AppIconName;
    entry.Categories = QStringList{QStringLiteral("Game"), QStringLiteral("RolePlaying")};
    entry.Keywords = LauncherKeywords;
    entry.MimeTypes = QStringList{MimeType};
    return entry;
}

void FreedesktopShell::RunInstalledTool(const QString& program, const QStringList& arguments)
{
    // A tool that is not on PATH is skipped quietly; its standard output goes to the null device
    // while its error output passes through to this process.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    // Waits at most 60 seconds; the exit status is not looked at.
    process.waitForFinished(60000);
}

FreedesktopShell::FreedesktopShell(const QString& programDir, ToolRunner runTool)
    : ProgramDir(programDir), RunTool(std::move(runTool))
{
}

QString FreedesktopShell::DataHome()
{
    return BaseDirectory("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString FreedesktopShell::ConfigHome()
{
    return BaseDirectory("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString FreedesktopShell::ProgramFileName() const
{
    return QStringLiteral("Quillex");
}

QString FreedesktopShell::ShortcutFileName() const
{
    return QStringLiteral("quillex.desktop");
}

QString FreedesktopShell::ShellFolder(Folder folder, bool create)
{
    if (folder == Folder::Programs) {
        // The menu folder is made on demand, like every directory below the data home.
        const QString path = DataHome() + QStringLiteral("/applications");
        if (create && !MakeDirectory(path, DataHome()))
            return {};
        return path;
    }
    // The desktop folder comes from the user's directory settings (user-dirs.dirs),
    // else ~/Desktop. A desktop that shows files makes it; without one there is no
    // desktop to put a shortcut on, so a missing folder is not made here.
    const QString path =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // With create set, a missing desktop folder yields an empty path, which callers take as no
    // folder; with create unset the path comes back whether or not it exists.
    if (create && !QFileInfo(path).isDir())
        return {};
    return path;
}

ShellIntegration::Result FreedesktopShell::CreateShortcut(const QString& target,
                                                          const QString& linkPath,
                                                          const QString& description)
{
    // The shortcut takes its Name from description and lists no MimeTypes, so it is not registered
    // as a handler for character files.
    DesktopEntry::Entry entry;
    entry.Name = description;
    entry.Comment = LauncherComment;
    entry.Program = target;
    entry.Icon = AppIconName;
    entry.Categories = QStringList{QStringLiteral("Game"), QStringLiteral("RolePlaying")};
    entry.Keywords = LauncherKeywords;
    // Only this write decides the result; the permission change and the icon install after it
    // leave Result::Ok either way.
    if (!WriteText(linkPath, DesktopEntry::Text(entry)))
        return Result::WriteFailed;
    // Desktops start a launcher from the desktop folder only when it is executable.
    QFile::setPermissions(linkPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
    // The application icons are copied on every call, each replacing the copy before it.
    InstallIcons(QStringLiteral("apps"), AppIconName);
    return Result::Ok;
}

void FreedesktopShell::DeleteShortcut(const QString& linkPath)
{
    QFile::remove(linkPath);
    // The other shortcut or the handler may still use the icons; RemoveAppIconsWhenUnused checks
    // before removing them.
    RemoveAppIconsWhenUnused();
}

void FreedesktopShell::WriteAssociation(const QString& program)
{
    // DataHome is read once and serves as the base for both directories, so a data home made by
    // the first MakeDirectory already exists for the second and keeps the owner-only permissions
    // set then.
    const QString data = DataHome();
    // Each file is written only when its directory could be made, and a failure in one step does
    // not stop the steps after it.
    if (MakeDirectory(QFileInfo(MimePackageFile()).path(), data))
        WriteText(MimePackageFile(), MimePackageText());

    DesktopEntry::Entry handler;
    handler.Name = QStringLiteral("Quillex");
    handler.Program = program;
    handler.Icon = AppIconName;
    handler.MimeTypes = QStringList{MimeType};
    // NoDisplay keeps the handler out of menus; it carries no Comment, Categories or Keywords,
    // only what Open With needs.
    handler.NoDisplay = true;
    if (MakeDirectory(QFileInfo(HandlerFile()).path(), data))
        WriteText(HandlerFile(), DesktopEntry::Text(handler));

    // ConfigHome is its own base, so a configuration directory made here becomes owner-only.
    if (MakeDirectory(ConfigHome(), ConfigHome())) {
        const QString before = ReadText(MimeAppsFile());
        const QString after = MimeAppsList::AddDefault(before, MimeType, HandlerId);
        // Once a first run has written the entry in AddDefault's form, repeating the association
        // yields the same text and the file is left untouched.
        if (after != before)
            WriteText(MimeAppsFile(), after);
    }

    InstallIcons(QStringLiteral("mimetypes"), FileIconName);
    InstallIcons(QStringLiteral("apps"), AppIconName);
    // The databases are rebuilt only after every file is in place, so the tools index the new
    // package and handler.
    RefreshDatabases();
}

void FreedesktopShell::RemoveAssociation()
{
    // remove returns false for a missing file, so these flags record whether this call changed
    // anything the database tools index.
    const bool hadType = QFile::remove(MimePackageFile());
    const bool hadHandler = QFile::remove(HandlerFile());

    if (QFileInfo::exists(MimeAppsFile())) {
        const QString before = ReadText(MimeAppsFile());
        const QString after = MimeAppsList::RemoveDefault(before, MimeType, HandlerId);
        // A file that had content and is left blank is deleted rather than kept empty; a file that
        // was already blank stays as it is.
        if (after.trimmed().isEmpty() && !before.trimmed().isEmpty())
            QFile::remove(MimeAppsFile());
        else if (after != before)
            WriteText(MimeAppsFile(), after);
    }

    // The file-type icon belongs to the association alone and goes unconditionally, while the
    // application icons stay as long as a shortcut still uses them.
    RemoveIcons(QStringLiteral("mimetypes"), FileIconName);
    RemoveAppIconsWhenUnused();
    if (hadType || hadHandler)
        RefreshDatabases();
}

bool FreedesktopShell::PackageInstalled() const
{
    // An unset or empty XDG_DATA_DIRS means the standard default; empty and relative entries are
    // skipped, and the menu entry and the MIME package must lie under the same directory for it to
    // count.
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(dir))
            continue;
        if (QFileInfo::exists(dir + QStringLiteral("/applications/") + ShortcutFileName()) &&
            QFileInfo::exists(dir + QStringLiteral("/mime/packages/quillex.xml")))
            return true;
    }
    return false;
}

QString FreedesktopShell::MimePackageFile() const
{
    return DataHome() + QStringLiteral("/mime/packages/quillex.xml");
}

QString FreedesktopShell::HandlerFile() const
{
    return DataHome() + QStringLiteral("/applications/") + HandlerId;
}

QString FreedesktopShell::MimeAppsFile() const
{
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}

QString FreedesktopShell::IconFile(const QString& root, int size, const QString& context,
                                   const QString& name) const
{
    // Example: root R, size 48, context apps and name quillex give
    // R/icons/hicolor/48x48/apps/quillex.png; arg fills both %1 markers, and the sources under
    // ProgramDir use the same layout.
    return root + QStringLiteral("/icons/hicolor/%1x%1/").arg(size) + context + u'/' + name +
           QStringLiteral(".png");
}

void FreedesktopShell::InstallIcons(const QString& context, const QString& name)
{
    bool copied = false;
    // Sizes without a source file are skipped, so any subset of IconSizes can be shipped.
    for (const int size : IconSizes) {
        const QString source = IconFile(ProgramDir, size, context, name);
        if (!QFileInfo::exists(source))
            continue;
        const QString target = IconFile(DataHome(), size, context, name);
        if (!MakeDirectory(QFileInfo(target).path(), DataHome()))
            continue;
        // The old copy is removed first because QFile::copy does not overwrite; copy is called
        // before the || so every size is tried, and copied ends true if any one succeeded.
        QFile::remove(target);
        copied = QFile::copy(source, target) || copied;
    }
    // Icon caches notice new icons by the theme directory's change time.
    if (copied)
        utime(QFile::encodeName(DataHome() + QStringLiteral("/icons/hicolor")).constData(),
              nullptr);
}

void FreedesktopShell::RemoveIcons(const QString& context, const QString& name)
{
    // Every size is removed whether or not it was installed; missing files are passed over.
    for (const int size : IconSizes)
        QFile::remove(IconFile(DataHome(), size, context, name));
}

void FreedesktopShell::RemoveAppIconsWhenUnused()
{
    // The folders are asked for with create false, so a missing folder still gives a path that
    // simply fails the exists check.
    const QStringList users = {
        ShellFolder(Folder::Programs, false) + u'/' + ShortcutFileName(),
        ShellFolder(Folder::Desktop, false) + u'/' + ShortcutFileName(),
        HandlerFile(),
    };
    // One existing user is enough to keep the application icons.
    for (const QString& user : users) {
        if (QFileInfo::exists(user))
            return;
    }
    RemoveIcons(QStringLiteral("apps"), AppIconName);
}

void FreedesktopShell::RefreshDatabases()
{
    // An empty ToolRunner given to the constructor turns the refresh off entirely.
    if (!RunTool)
        return;
    // The MIME cache is where desktops look types up; the desktop database lists
    // the handler among the programs that open the type ("Open With").
    RunTool(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
    RunTool(QStringLiteral("update-desktop-database"),
            {DataHome() + QStringLiteral("/applications")});
}

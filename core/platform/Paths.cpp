/*
 * Decides where the program reads its shipped files and writes its own, from a snapshot of the
 * process environment. Environment::Current gathers the inputs; the functions taking an
 * Environment decide from it plus a few disk checks, and the overloads without one take a fresh
 * snapshot each call. Locate is the main decision. Folders go through AsDir so that each ends with
 * '/'.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {

namespace {

// The folder cleaned, absolute and with one trailing separator.
QString AsDir(const QString& path)
{
    // A relative path is resolved against the current working directory, and cleanPath drops "."
    // and ".." parts: "/opt/q/bin/../share/quillex" becomes "/opt/q/share/quillex/".
    QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // cleanPath leaves a trailing slash only on the root "/", which must not become "//".
    if (!clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

bool HoldsShippedFiles(const QString& dir)
{
    // dir is expected to end with a separator, as AsDir gives it.
    return QFileInfo(dir + ShippedMarker).isFile();
}

} // namespace

Environment Environment::Current()
{
    Environment env;
    env.ExeDir = QCoreApplication::applicationDirPath();
    env.Home = QDir::homePath();
    env.XdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    env.XdgRuntimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    env.TempDir = QDir::tempPath();
    env.DocumentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return env;
}

QString InstalledDataDir(const QString& exeDir)
{
    // exeDir already ends with '/', so the doubled slash is removed again by AsDir's cleanPath.
    return AsDir(exeDir + QStringLiteral("/../") + InstalledDataSubdir);
}

QString UserDataDir(const Environment& env)
{
    // Relative paths in the XDG variables are invalid and are to be ignored.
    const QString base = QDir::isAbsolutePath(env.XdgDataHome)
                             ? env.XdgDataHome
                             : env.Home + QStringLiteral("/.local/share");
    return AsDir(base + QStringLiteral("/Quillex"));
}

QString UserDataDir()
{
    return UserDataDir(Environment::Current());
}

QString HouseBooksDir()
{
    // UserDataDir ends with '/', so "books" joins without a separator and the result has none at
    // the end.
    return UserDataDir() + QStringLiteral("books");
}

QString RuntimeDir(const Environment& env)
{
    // An unset (empty) or relative variable, or one naming no folder, falls back to the temporary
    // folder.
    if (QDir::isAbsolutePath(env.XdgRuntimeDir) && QFileInfo(env.XdgRuntimeDir).isDir())
        return AsDir(env.XdgRuntimeDir);
    return AsDir(env.TempDir);
}

QString DocumentsDir(const Environment& env)
{
    if (!env.DocumentsDir.isEmpty() && QFileInfo(env.DocumentsDir).isDir())
        return AsDir(env.DocumentsDir);
    return AsDir(env.Home);
}

QString DocumentsDir()
{
    return DocumentsDir(Environment::Current());
}

ProgramPaths Locate(const Environment& env)
{
    const QString exeDir = AsDir(env.ExeDir);
    const QString installed = InstalledDataDir(exeDir);
    // Portable when the executable's folder holds the marker, and also when neither folder does;
    // only a marker in the install tree and none beside the executable counts as installed.
    if (HoldsShippedFiles(exeDir) || !HoldsShippedFiles(installed))
        return {false, exeDir, exeDir, exeDir};
    return {true, installed, UserDataDir(env), RuntimeDir(env)};
}

QSettings ProgramSettings()
{
    // QSettings picks the ini file's location from the user scope and the two names.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillex"),
                     QStringLiteral("Quillex"));
}

} // namespace Paths

/*
 * Gives each test a throw-away user whose HOME and XDG_* variables point into a temporary
 * directory, plus helpers that make directories and write and read files there. The constructor
 * saves each variable's old value before overwriting it, and the destructor puts every saved value
 * back, so a UserHome must not outlive the test that made it. Files() walks the home directory so
 * a test can compare everything that was written with one sorted list.
 */
#include "UserHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

UserHome::UserHome()
{
    QStringList names = {QStringLiteral("HOME"),
                         QStringLiteral("XDG_DATA_HOME"),
                         QStringLiteral("XDG_CONFIG_HOME"),
                         QStringLiteral("XDG_CACHE_HOME"),
                         QStringLiteral("XDG_STATE_HOME"),
                         QStringLiteral("XDG_DATA_DIRS"),
                         QStringLiteral("XDG_CONFIG_DIRS"),
                         QStringLiteral("XDG_RUNTIME_DIR")};
    // Any other XDG_* variable already set is redirected too, so none can still point at the real
    // desktop.
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        if (name.startsWith(QStringLiteral("XDG_")) && !names.contains(name))
            names << name;
    }
    for (const QString& name : names) {
        const QByteArray key = name.toUtf8();
        // A null QByteArray records that the variable was unset, which the destructor relies on to
        // unset it again rather than set it empty.
        Saved.append({key, qEnvironmentVariableIsSet(key) ? qgetenv(key) : QByteArray()});
    }

    const QByteArray root = QFile::encodeName(Dir.path());
    for (const auto& [key, old] : Saved) {
        Q_UNUSED(old);
        // Variables without a home-based place get a path from their lowercased name, e.g.
        // XDG_CACHE_HOME becomes <temp>/env/xdg_cache_home. HOME and the data and config homes sit
        // below Home(), so DataHome() and ConfigHome() agree with the environment.
        QByteArray value = root + "/env/" + key.toLower();
        if (key == "HOME")
            value = QFile::encodeName(Home());
        else if (key == "XDG_DATA_HOME")
            value = QFile::encodeName(DataHome());
        else if (key == "XDG_CONFIG_HOME")
            value = QFile::encodeName(ConfigHome());
        qputenv(key, value);
    }
    // The runtime directory must exist and be private, or Qt complains.
    MakeDir(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")));
    // Owner-only read, write and execute on the runtime directory.
    QFile::setPermissions(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MakeDir(Home());
}

UserHome::~UserHome()
{
    for (const auto& [key, old] : Saved) {
        if (old.isNull())
            qunsetenv(key);
        else
            qputenv(key, old);
    }
}

QStringList UserHome::Files() const
{
    QStringList files;
    // Hidden and System are needed so dot-paths such as .config and .local are walked. Only files
    // are listed, so empty directories do not appear.
    QDirIterator it(Home(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(Home()).relativeFilePath(it.next());
    files.sort();
    return files;
}

void MakeDir(const QString& path)
{
    // ASSERT_TRUE leaves only this helper on failure, and the calling test goes on after the
    // recorded failure.
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

void WriteFile(const QString& path, const QByteArray& contents)
{
    MakeDir(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

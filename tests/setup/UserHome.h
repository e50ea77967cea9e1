#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away user: HOME and every XDG_* variable point into a temporary
// directory for the fixture's lifetime, so nothing reaches the real user's desktop.
// The directories themselves are not made; a test makes the ones it wants.
class UserHome
{
public:
    UserHome();
    ~UserHome();
    UserHome(const UserHome&) = delete;
    UserHome& operator=(const UserHome&) = delete;

    QString Home() const { return Dir.path() + QStringLiteral("/home"); }
    QString DataHome() const { return Home() + QStringLiteral("/.local/share"); }
    QString ConfigHome() const { return Home() + QStringLiteral("/.config"); }
    QString Desktop() const { return Home() + QStringLiteral("/Desktop"); }

    // Every file below the home, as paths relative to it, sorted.
    QStringList Files() const;

private:
    QTemporaryDir Dir;
    QList<QPair<QByteArray, QByteArray>> Saved; // name, old value (null: unset)
};

void MakeDir(const QString& path);
void WriteFile(const QString& path, const QByteArray& contents);
QByteArray ReadFile(const QString& path);

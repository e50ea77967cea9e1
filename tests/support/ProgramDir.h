#pragma once

#include <QStringList>
#include <QTemporaryDir>

// A temporary program directory for a test that builds windows: the game data,
// the fonts and the guide of the build, and nothing of a user's.
class ProgramDir
{
public:
    enum class Template
    {
        Written, // Template.qvx as the program writes it on its first start here
        Missing, // the first start is still to come
    };

    // Copies every file of the built program directory that the program reads,
    // with the given game data in place of the shipped one when lines are given.
    explicit ProgramDir(const QStringList& gameLines = {},
                        Template withTemplate = Template::Written);

    // The directory with its trailing separator, as the program keeps it.
    QString Path() const { return Dir.path() + u'/'; }
    QString File(const QString& name) const { return Path() + name; }

private:
    QTemporaryDir Dir;
};

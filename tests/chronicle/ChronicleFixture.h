#pragma once

#include "chronicle/ChronicleFile.h"
#include "character/CharacterRecord.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A chronicle's folder in a temporary directory, filled from the character
// files of the file tests, and the game data of the build to read it with.
class ChronicleFixture
{
public:
    ChronicleFixture();

    QString Folder() const { return Dir.path(); }
    QString File(const QString& name) const { return Dir.path() + u'/' + name; }

    // Copies tests/files/cases/<caseName> into the folder as name.
    QString CopyCase(const QString& caseName, const QString& name);
    QString Write(const QString& name, const QByteArray& bytes);
    // A current file of record.
    QString WriteRecord(const QString& name, const CharacterRecord& record);

    static QByteArray CaseBytes(const QString& caseName);

private:
    QTemporaryDir Dir; // before Data, which reads its empty house books folder

public:
    std::shared_ptr<const GameDataSet> Data;
};

// A character of the current version with a name, a clan and a player.
CharacterRecord NamedCharacter(const QString& name, const QString& player, const QString& clan);

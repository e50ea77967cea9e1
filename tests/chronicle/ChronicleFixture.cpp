/*
 * Fills a temporary folder with character files, copied from the test cases or written from
 * records, and gives back each file's full path.
 */
#include "ChronicleFixture.h"

#include "files/CharacterFile.h"
#include "support/TestData.h"

// Dir is set up before Data, so its path exists here; the "/none" folder inside it is never
// created.
ChronicleFixture::ChronicleFixture()
    : Data(std::make_shared<const GameDataSet>(GameDataSet::Read(
          TestData::BinPath(QStringLiteral("Quil1.dat")), Dir.path() + QStringLiteral("/none"))))
{
}

QByteArray ChronicleFixture::CaseBytes(const QString& caseName)
{
    return TestData::ReadFile(
        TestData::SourcePath(QStringLiteral("tests/files/cases/") + caseName));
}

QString ChronicleFixture::CopyCase(const QString& caseName, const QString& name)
{
    return Write(name, CaseBytes(caseName));
}

QString ChronicleFixture::Write(const QString& name, const QByteArray& bytes)
{
    // Replaces any file that already has this name.
    TestData::WriteFile(File(name), bytes);
    return File(name);
}

QString ChronicleFixture::WriteRecord(const QString& name, const CharacterRecord& record)
{
    return Write(name, CharacterFileBytes(WriteCharacter(record)));
}

CharacterRecord NamedCharacter(const QString& name, const QString& player, const QString& clan)
{
    // Only these three fields differ from the default record.
    CharacterRecord record = DefaultCharacter(QString());
    record.Name = name;
    record.Player = player;
    record.Clan = clan;
    return record;
}

/*
 * Loads the shipped game data and the golden character case files once for the Foundry interop
 * tests. Lists builds its pick lists from Quil1.dat on the first call and hands out the same
 * object after that. ReadableCases scans the cases folder and keeps each name whose read reports
 * ReadStatus::Read. ReadCase reads one case onto a default sheet and throws if it does not read.
 * At walks a dotted path through an exported actor's JSON, with "items[Name]" segments searching
 * the items array.
 */
#include "FoundryTestData.h"

#include "data/GameData.h"
#include "files/RecordTarget.h"
#include "interop/FoundryExport.h"
#include "support/TestData.h"

#include <QDir>
#include <QJsonArray>
#include <stdexcept>

namespace FoundryTestData {

const PickLists& Lists()
{
    // A function-local static is built on the first call only, and C++ makes that first
    // construction thread-safe; every later call returns the same lists.
    static const PickLists lists = Foundry::ListsOfEveryBook(
        GameData::ReadGameData(TestData::BinPath(QStringLiteral("Quil1.dat"))));
    return lists;
}

namespace {

QString CasePath(const QString& name)
{
    return TestData::SourcePath(QStringLiteral("tests/files/cases/") + name + u".qvx");
}

RecordReading Read(const QString& name, CharacterRecord& record)
{
    return ReadCharacterInto(record, SplitCharacterFile(TestData::ReadFile(CasePath(name))),
                             CasePath(name), Leaders);
}

} // namespace

QStringList ReadableCases()
{
    QStringList names;
    const QDir dir(TestData::SourcePath(QStringLiteral("tests/files/cases")));
    for (const QString& file : dir.entryList({QStringLiteral("*.qvx")}, QDir::Files, QDir::Name)) {
        // Files ending in ".before.qvx" are skipped even when they would read.
        if (file.endsWith(u".before.qvx"))
            continue;
        // Dropping the last four characters removes ".qvx", so "elder.qvx" becomes "elder", and
        // CasePath appends it again.
        const QString name = file.chopped(4);
        // Each file is read onto its own fresh default sheet, so nothing from one case carries
        // into the next.
        CharacterRecord record = DefaultCharacter(Leaders.Merit);
        if (Read(name, record).Outcome.Status == ReadStatus::Read)
            names << name;
    }
    return names;
}

CharacterRecord ReadCase(const QString& name)
{
    CharacterRecord record = DefaultCharacter(Leaders.Merit);
    if (Read(name, record).Outcome.Status != ReadStatus::Read)
        throw std::runtime_error("case does not read: " + name.toStdString());
    return record;
}

QJsonValue At(const QJsonObject& actor, const QString& path)
{
    QJsonValue value = actor;
    for (const QString& part : path.split(u'.')) {
        if (part.startsWith(u"items[")) {
            // The bracketed name is cut out: "items[Sword]" loses its six-character prefix and its
            // closing bracket, giving "Sword".
            const QString name = part.mid(6).chopped(1);
            QJsonValue found = QJsonValue::Undefined;
            // The loop does not stop at a match, so with duplicate names the last item wins; with
            // no match the value stays Undefined.
            for (const QJsonValue& item : value.toObject().value(QStringLiteral("items")).toArray())
                if (item.toObject().value(QStringLiteral("name")).toString() == name)
                    found = item;
            value = found;
        } else {
            // A missing key, or a value that is not an object, yields Undefined, and every later
            // segment then stays Undefined.
            value = value.toObject().value(part);
        }
    }
    return value;
}

} // namespace FoundryTestData

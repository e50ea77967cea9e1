// Any bytes as a Foundry VTT actor file, read the way Load reads one. Besides
// not crashing, hanging or leaking:
// - bytes that are no such actor give one reason and leave the new character
//   exactly the template it started from;
// - an actor that is read gives a character our own file holds: saved and
//   loaded again, it is the same character, and it exports again.
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"
#include "fuzz/FuzzSupport.h"
#include "interop/FoundryExport.h"
#include "interop/FoundryImport.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString MeritLeader(40, u'.');
const RowLeaders Leaders{PlaceholderRowName, MeritLeader};

// The pick lists of the shipped game data, every book on.
const PickLists& Lists()
{
    static const PickLists lists = Foundry::ListsOfEveryBook(ShippedLines());
    return lists;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CharacterRecord base = DefaultCharacter(MeritLeader);
    const QByteArrayView json(reinterpret_cast<const char*>(data), qsizetype(size));
    const Foundry::ImportResult result = Foundry::ImportActor(json, base, Lists(), Leaders);
    if (!result.Ok) {
        Require(!result.Error.isEmpty(), "a refused file without a reason");
        Require(result.Record == base, "a refused file changed the character");
        return 0;
    }
    Require(result.Error.isEmpty(), "a read actor with an error");

    const QByteArray saved = CharacterFileBytes(WriteCharacter(result.Record));
    CharacterRecord loaded = DefaultCharacter(MeritLeader);
    const RecordReading reading =
        ReadCharacterInto(loaded, SplitCharacterFile(saved), QStringLiteral("fuzz.qvx"), Leaders);
    Require(reading.Outcome.Status == ReadStatus::Read, "an imported character does not load");
    if (!(loaded == result.Record)) {
        // Say where: the first line of the file that comes out otherwise.
        const QStringList first = WriteCharacter(result.Record);
        const QStringList again = WriteCharacter(loaded);
        for (qsizetype i = 0; i < std::max(first.size(), again.size()); ++i) {
            if (first.value(i) != again.value(i)) {
                std::fprintf(stderr, "line %lld: \"%s\" became \"%s\"\n", (long long)(i + 1),
                             qPrintable(first.value(i)), qPrintable(again.value(i)));
                break;
            }
        }
    }
    Require(loaded == result.Record, "an imported character changes when saved and loaded");
    Require(!Foundry::ExportActor(loaded, Lists()).isEmpty(),
            "an imported character exports nothing");
    return 0;
}

// Any bytes as a character file. Besides not crashing, hanging or leaking, the
// reading must be stable: what was read, written and read again onto a fresh
// sheet is the same sheet and writes the same file. That is the promise that a
// load-save cycle never loses anything, whatever the file held. What a reading
// keeps but warns of (damaged ledger entries) is warned of again after a save,
// never anything new. A file read as UTF-8 may hold letters the code page
// lacks: its save says so (lossy lines), and only such a file changes.
#include "files/CharacterFile.h"
#include "files/RecordTarget.h"
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Leaders equal to what a fresh sheet holds, so that rows a reading empties look
// exactly like rows it never reached.
const QString MeritLeader(40, u'.');
const RowLeaders Leaders{PlaceholderRowName, MeritLeader};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    CharacterRecord first = DefaultCharacter(MeritLeader);
    const RecordReading reading =
        ReadCharacterInto(first, SplitCharacterFile(bytes), QStringLiteral("fuzz.qvx"), Leaders);
    const ReadStatus status = reading.Outcome.Status;
    Require(status != ReadStatus::Rejected || first == DefaultCharacter(MeritLeader),
            "a rejected file changed the sheet");
    Require(status != ReadStatus::Corrupt || !reading.Messages.isEmpty(),
            "a corrupt file without a message");
    Require(first.AbilityRowCount >= StandardAbilityRows && first.AbilityRowCount <= RowCapacity,
            "ability row count out of range");
    for (RowGroup g : {RowGroup::SecAbilities, RowGroup::Disciplines, RowGroup::Backgrounds,
                       RowGroup::Merits, RowGroup::Flaws})
        Require(RowCountOf(first, g) >= 0 && RowCountOf(first, g) <= RowCapacity,
                "row count out of range");

    QList<int> lossyLines;
    const QByteArray written = CharacterFileBytes(WriteCharacter(first), &lossyLines);
    Require(lossyLines.isEmpty() || DecodeCharacterFile(bytes).ReadAsUtf8,
            "a code-page file lost a character on saving");
    CharacterRecord second = DefaultCharacter(MeritLeader);
    const RecordReading again =
        ReadCharacterInto(second, SplitCharacterFile(written), QStringLiteral("fuzz.qvx"), Leaders);
    Require(again.Outcome.Status == ReadStatus::Read, "our own file did not read");
    for (const FileMessage& message : again.Messages)
        Require(reading.Messages.contains(message),
                "our own file gave a message the first reading did not");
    // Code-page text whose letters happen to pair up as UTF-8 does ("Ã©") is
    // read as UTF-8, knowingly: the one file whose next reading may differ.
    if (DecodeCharacterFile(written).ReadAsUtf8)
        return 0;
    Require(!lossyLines.isEmpty() || second == first,
            "a load-save-load cycle changed the character");
    Require(CharacterFileBytes(WriteCharacter(second)) == written,
            "a second save wrote other bytes");
    return 0;
}

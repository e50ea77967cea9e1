// Any bytes as the experience section after the fields of a sound character
// file, read the way a load reads it. Besides not crashing, hanging or leaking:
// - whatever the section holds, the fields read exactly as without it, the
//   file counts as read, and the only message is the one warning of a damaged
//   section;
// - a section that is read gives a ledger whose totals add up (checked in 64
//   bits, so that a total that does not fit an int shows) and that, written and
//   read again, is the same ledger in the same bytes.
#include "files/CharacterFile.h"
#include "files/ExperienceSection.h"
#include "files/RecordTarget.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SectionChecks.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const QString MeritLeader(40, u'.');
const RowLeaders Leaders{PlaceholderRowName, MeritLeader};
const QString FileName = QStringLiteral("fuzz.qvx");

// A character with something in the places a stray line could shift.
CharacterRecord Sample()
{
    CharacterRecord r = DefaultCharacter(MeritLeader);
    r.Name = QStringLiteral("Mira Vance");
    r.Clan = QStringLiteral("Brujah");
    r.Strength = 4;
    r.Humanity = 6;
    r.DisciplineNames[0] = QStringLiteral("Potence");
    r.DisciplineDots[0] = 3;
    return r;
}

// What reading the fields alone gives: the character the section must not change.
struct Baseline
{
    QByteArray Fields;
    int Lines = 0; // the fields' lines: the section starts after them
    CharacterRecord Record = DefaultCharacter(MeritLeader);
};

const Baseline& Fields()
{
    static const Baseline baseline = [] {
        Baseline b;
        const QStringList fields = WriteCharacter(Sample());
        b.Fields = CharacterFileBytes(fields);
        b.Lines = int(fields.size());
        const RecordReading reading =
            ReadCharacterInto(b.Record, SplitCharacterFile(b.Fields), FileName, Leaders);
        if (reading.Outcome.Status != ReadStatus::Read || !reading.Messages.isEmpty() ||
            b.Record.Experience.Enabled)
            std::abort();
        return b;
    }();
    return baseline;
}

bool FitsInt(long long v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Baseline& baseline = Fields();
    const QByteArray file =
        baseline.Fields + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));

    CharacterRecord read = DefaultCharacter(MeritLeader);
    RecordReading reading = ReadCharacterInto(read, SplitCharacterFile(file), FileName, Leaders);
    // A play section behind the experience is the play section target's to check.
    read.Play = {};
    reading.Messages.removeIf(
        [](const FileMessage& m) { return m.Text.startsWith(u"The play section"); });
    Require(reading.Outcome.Status == ReadStatus::Read, "a section stopped the fields loading");

    const ExperienceLedger ledger = read.Experience;
    read.Experience = {};
    Require(read == baseline.Record, "a section changed the fields");

    if (!ledger.Enabled) {
        Require(ledger == ExperienceLedger{}, "a ledger was kept without experience mode");
        // Nothing after the fields, lines that start no section, or a damaged one.
        const QStringList lines = SplitCharacterFile(file);
        const ExperienceSectionReading section = ReadExperienceSection(lines, baseline.Lines);
        Require(!section.Ledger, "a section that reads was not kept");
        RequireNothingOrOneWarning(section, reading, baseline.Lines, lines.size(), [](int line) {
            return DamagedExperienceMessage(FileName, line);
        });
        return 0;
    }
    const QList<int> unread =
        ReadExperienceSection(SplitCharacterFile(file), baseline.Lines).UnreadLines;
    if (unread.isEmpty())
        Require(reading.Messages.isEmpty(), "an intact section gave a message");
    else
        Require(reading.Messages.size() == 1 &&
                    reading.Messages[0] == UnreadExperienceMessage(FileName, unread),
                "entries that cannot be read without their one warning");

    long long earned = 0, spent = 0;
    int unreadItems = 0;
    for (const ExperienceAward& a : ledger.Awards) {
        if (!a.Unread.isEmpty()) {
            Require(a.Amount == 0 && a.Unread.size() == 3, "an unread award that counts");
            ++unreadItems;
            continue;
        }
        Require(a.Date.isValid(), "an award without a date");
        earned += a.Amount;
    }
    for (const ExperienceEntry& e : ledger.Log) {
        if (!e.Unread.isEmpty()) {
            Require(e.Cost == 0 && e.Key.isEmpty() && e.Unread.size() == 5,
                    "an unread entry that counts");
            ++unreadItems;
            continue;
        }
        Require(e.Date.isValid(), "a log entry without a date");
        Require(!e.Key.isEmpty(), "a log entry without a trait");
        Require(e.From >= 0 && e.To >= 0, "a negative rating in the log");
        spent += e.Cost;
    }
    Require(unreadItems == unread.size(), "an unread item not named in the warning");
    Require(FitsInt(earned) && FitsInt(spent) && FitsInt(earned - spent),
            "a total that does not fit the ledger's numbers");
    Require(ledger.Earned() == earned, "earned is not the sum of the awards");
    Require(ledger.Spent() == spent, "spent is not the sum of the costs");
    Require(ledger.Left() == earned - spent, "left is not earned less spent");

    // Written and read back: the same ledger, and the same bytes.
    CharacterRecord withLedger = baseline.Record;
    withLedger.Experience = ledger;
    const QByteArray written = CharacterFileBytes(WriteCharacter(withLedger));
    CharacterRecord again = DefaultCharacter(MeritLeader);
    const RecordReading second =
        ReadCharacterInto(again, SplitCharacterFile(written), FileName, Leaders);
    Require(second.Outcome.Status == ReadStatus::Read &&
                second.Messages.size() == (unread.isEmpty() ? 0 : 1),
            "a written ledger did not read as cleanly");
    Require(again.Experience == ledger, "a written ledger read back differently");
    Require(again == withLedger, "a written ledger changed the fields");
    Require(CharacterFileBytes(WriteCharacter(again)) == written,
            "a second save wrote other bytes");
    return 0;
}

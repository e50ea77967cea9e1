// Any bytes as the play section after the fields of a sound character file,
// read the way a load reads it. Besides not crashing, hanging or leaking:
// - whatever the section holds, the fields read exactly as without it, the
//   file counts as read, and the only message is the one warning of a damaged
//   section, naming a line of the section;
// - a section that is read gives counts of 0 or more that, written and read
//   again, are the same counts in the same bytes.
#include "files/CharacterFile.h"
#include "files/PlaySection.h"
#include "files/RecordTarget.h"
#include "fuzz/SectionChecks.h"

namespace {

const QString MeritLeader(40, u'.');
const RowLeaders Leaders{PlaceholderRowName, MeritLeader};
const QString FileName = QStringLiteral("fuzz.qvx");

struct Baseline
{
    QByteArray Fields;
    int Lines = 0;
    CharacterRecord Record = DefaultCharacter(MeritLeader);
};

const Baseline& Fields()
{
    static const Baseline baseline = [] {
        Baseline b;
        CharacterRecord r = DefaultCharacter(MeritLeader);
        r.Name = QStringLiteral("Tomas Reyes");
        r.Willpower = 6;
        const QStringList fields = WriteCharacter(r);
        b.Fields = CharacterFileBytes(fields);
        b.Lines = int(fields.size());
        const RecordReading reading =
            ReadCharacterInto(b.Record, SplitCharacterFile(b.Fields), FileName, Leaders);
        if (reading.Outcome.Status != ReadStatus::Read || !reading.Messages.isEmpty() ||
            b.Record.Play.Present)
            std::abort();
        return b;
    }();
    return baseline;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Baseline& baseline = Fields();
    const QByteArray file =
        baseline.Fields + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = SplitCharacterFile(file);
    // Bytes that start an experience section are that section's target's.
    if (lines.size() > baseline.Lines && lines[baseline.Lines].startsWith(u"Experience"))
        return 0;

    CharacterRecord read = DefaultCharacter(MeritLeader);
    const RecordReading reading = ReadCharacterInto(read, lines, FileName, Leaders);
    Require(reading.Outcome.Status == ReadStatus::Read, "a section stopped the fields loading");
    const PlayState play = read.Play;
    read.Play = {};
    Require(read == baseline.Record, "a section changed the fields");

    const PlaySectionReading section = ReadPlaySection(lines, baseline.Lines);
    if (!play.Present) {
        Require(play == PlayState{}, "a play state was kept without its section");
        Require(!section.Play, "a section that reads was not kept");
        RequireNothingOrOneWarning(section, reading, baseline.Lines, lines.size(),
                                   [](int line) { return DamagedPlayMessage(FileName, line); });
        return 0;
    }
    Require(reading.Messages.isEmpty(), "an intact section gave a message");
    for (int count : {play.BloodNow, play.WillpowerNow, play.Bashing, play.Lethal, play.Aggravated})
        Require(count >= 0, "a negative count was kept");

    CharacterRecord withPlay = baseline.Record;
    withPlay.Play = play;
    const QByteArray written = CharacterFileBytes(WriteCharacter(withPlay));
    CharacterRecord again = DefaultCharacter(MeritLeader);
    const RecordReading second =
        ReadCharacterInto(again, SplitCharacterFile(written), FileName, Leaders);
    Require(second.Outcome.Status == ReadStatus::Read && second.Messages.isEmpty(),
            "a written play state did not read cleanly");
    Require(again == withPlay, "a written play state read back differently");
    Require(CharacterFileBytes(WriteCharacter(again)) == written,
            "a second save wrote other bytes");
    return 0;
}

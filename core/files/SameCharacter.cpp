#include "files/SameCharacter.h"
#include "rules/RowName.h"

#include "files/RecordTarget.h"

namespace {

// The record without its dot leaders: names of the rows in use stripped of their
// trailing dots, rows beyond the counters emptied.
void DropLeaders(CharacterRecord& r)
{
    for (int l = int(RowList::Talent); l <= int(RowList::Flaw); ++l) {
        const RowList list = RowList(l);
        const int count = RowCountOf(r, GroupOf(list));
        RowTexts& names = NamesOf(r, list);
        for (int row = 0; row < RowCapacity; ++row) {
            QString& name = names[row];
            if (row >= count) {
                name.clear();
                continue;
            }
            name = StripDots(name);
        }
    }
}

// The character of a complete file of the current version, without messages.
std::optional<CharacterRecord> CurrentCharacter(const QStringList& lines)
{
    CharacterRecord record = DefaultCharacter(QString());
    const RecordReading reading = ReadCharacterInto(record, lines, QString(), RowLeaders{});
    if (reading.Outcome.Status != ReadStatus::Read || !reading.Messages.isEmpty() ||
        lines.value(0) != CurrentBanner)
        return std::nullopt;
    DropLeaders(record);
    return record;
}

} // namespace

bool SameCharacter(const QStringList& fileLines, const QStringList& otherLines)
{
    if (fileLines == otherLines)
        return true;
    if (fileLines.size() != otherLines.size())
        return false;
    const std::optional<CharacterRecord> a = CurrentCharacter(fileLines);
    const std::optional<CharacterRecord> b = CurrentCharacter(otherLines);
    return a && b && *a == *b;
}

OutsideChange ChangeSince(const QStringList& known, const QStringList& now)
{
    if (SameCharacter(known, now))
        return {};
    const std::optional<CharacterRecord> before = CurrentCharacter(known);
    const std::optional<CharacterRecord> after = CurrentCharacter(now);
    const OutsideChange other{OutsideChange::Kind::Other, {}};
    if (!before || !after)
        return other;
    const QList<ExperienceAward>& had = before->Experience.Awards;
    const QList<ExperienceAward>& has = after->Experience.Awards;
    if (has.size() <= had.size() || has.first(had.size()) != had)
        return other;
    // Everything but the new awards must be as it was.
    CharacterRecord rest = *after;
    rest.Experience.Awards = had;
    if (!(rest == *before))
        return other;
    return {OutsideChange::Kind::AwardsAdded, has.mid(had.size())};
}

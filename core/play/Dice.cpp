/*
 * Rolls a request's pool through RollDice, which takes its dice from any d10 source:
 * DiceRoller::Roll feeds it the seeded engine, and a test can feed fixed values. RollLine builds
 * one log line from DiceText and ResultText, and RollLog keeps the newest entries first, up to its
 * capacity.
 */
#include "play/Dice.h"

#include <QStringList>
#include <algorithm>

RollResult RollDice(const RollRequest& request, const std::function<int()>& d10)
{
    RollResult result;
    result.Difficulty = std::clamp(request.Difficulty, LowestDifficulty, HighestDifficulty);
    result.Willpower = request.Willpower;
    // Only a negative wound penalty shrinks the pool; a positive one is ignored, and a pool driven
    // below zero rolls no dice.
    const int pool = std::max(0, request.Pool + std::min(0, request.WoundPenalty));
    result.Dice.reserve(pool);
    int succeeded = 0, ones = 0, tens = 0;
    for (int i = 0; i < pool; ++i) {
        const int die = d10();
        result.Dice.push_back(die);
        // The difficulty is clamped to 2..10, so a 10 always succeeds and a 1 always fails and is
        // counted against the pool.
        if (die >= result.Difficulty) {
            ++succeeded;
            if (die == 10)
                ++tens;
        } else if (die == 1) {
            ++ones;
        }
    }
    int successes = succeeded;
    int extra = 0;
    if (request.Specialty && request.Tens == SpecialtyTens::CountTwice) {
        successes += tens;
    } else if (request.Specialty) {
        // Each rerolled 10 adds one more pass to left, so a run of 10s keeps rolling until
        // MaxRerolls dice have been rolled in all.
        for (int left = tens; left > 0 && int(result.Rerolls.size()) < MaxRerolls; --left) {
            const int die = d10();
            result.Rerolls.push_back(die);
            if (die >= result.Difficulty)
                ++extra;
            if (die == 10)
                ++left;
        }
    }
    // Example: the dice 10 7 3 1 6 at difficulty 6 give three successes less one 1, so 2, and 3
    // with Willpower. Rerolled successes are added after the cancelling, so 1s never touch them.
    result.Successes = std::max(0, successes - ones) + extra + (request.Willpower ? 1 : 0);
    result.Botch = succeeded == 0 && ones > 0 && !request.Willpower;
    return result;
}

QString ResultText(const RollResult& result)
{
    if (result.Botch)
        return QStringLiteral("Botch");
    if (result.Successes <= 0)
        return QStringLiteral("Failure");
    return QString::number(result.Successes) +
           (result.Successes == 1 ? QStringLiteral(" success") : QStringLiteral(" successes"));
}

QString DiceText(const RollResult& result)
{
    QStringList parts;
    for (int die : result.Dice)
        parts.append(QString::number(die));
    if (!result.Rerolls.empty()) {
        parts.append(QStringLiteral("+"));
        for (int die : result.Rerolls)
            parts.append(QString::number(die));
    }
    if (parts.isEmpty())
        return QStringLiteral("no dice");
    return parts.join(u' ');
}

DiceRoller::DiceRoller() : Engine(std::random_device{}()) {}

DiceRoller::DiceRoller(std::uint32_t seed) : Engine(seed) {}

RollResult DiceRoller::Roll(const RollRequest& request)
{
    return RollDice(request, [this] { return D10(); });
}

QString RollLine(const RollLogEntry& entry)
{
    const RollResult& r = entry.Result;
    QString line = entry.Time.toString(QStringLiteral("HH:mm")) + u' ' + entry.Pool +
                   u", difficulty " + QString::number(r.Difficulty);
    if (r.Willpower)
        line += u", Willpower";
    return line + u": " + DiceText(r) + u" = " + ResultText(r);
}

void RollLog::Add(const RollLogEntry& entry)
{
    // The newest entry goes to the front, and the oldest fall off the back once there are more
    // than Capacity.
    List.push_front(entry);
    while (int(List.size()) > Capacity)
        List.pop_back();
}

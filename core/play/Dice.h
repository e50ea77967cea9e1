#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <vector>

// Rolling a pool of ten-sided dice against a difficulty: successes, 1s that
// cancel them, botches, a specialty's 10s and a spent Willpower point.

// What a specialty does with a 10 (a house rule of the Rules panel).
enum class SpecialtyTens
{
    Reroll,     // each 10 is rolled again, and again while the new die shows 10
    CountTwice, // each 10 is two successes
};

inline constexpr int LowestDifficulty = 2;
inline constexpr int HighestDifficulty = 10;
inline constexpr int DefaultDifficulty = 6;

struct RollRequest
{
    int Pool = 0; // dice before the wound penalty
    int Difficulty = DefaultDifficulty;
    bool Specialty = false;
    bool Willpower = false; // one automatic success that 1s never cancel
    int WoundPenalty = 0;   // 0 or less; comes off the pool
    SpecialtyTens Tens = SpecialtyTens::Reroll;
};

struct RollResult
{
    std::vector<int> Dice;    // the pool, in the order rolled
    std::vector<int> Rerolls; // a specialty's dice rolled again for 10s
    int Difficulty = DefaultDifficulty;
    int Successes = 0; // what the roll achieved, the Willpower success included
    bool Botch = false;
    bool Willpower = false;
    friend bool operator==(const RollResult&, const RollResult&) = default;
};

// The most re-rolls one roll makes, so that no generator can keep it going.
inline constexpr int MaxRerolls = 100;

// Rolls request with d10, a source of whole numbers from 1 to 10. The pool is
// the request's less the wound penalty; a pool of 0 or less rolls nothing. 1s
// of the pool cancel successes of the pool; re-rolled dice add successes and
// their 1s cancel nothing. A botch: no die succeeded and at least one showed 1,
// with no Willpower spent.
RollResult RollDice(const RollRequest& request, const std::function<int()>& d10);

// "Botch", "Failure", "1 success", "3 successes".
QString ResultText(const RollResult& result);
// The dice as a line: "10 7 3 1 6", with the re-rolls after a "+": "10 7 + 4".
QString DiceText(const RollResult& result);

// The program's one source of dice: a Mersenne twister seeded from the system,
// or from a seed a test gives.
class DiceRoller
{
public:
    DiceRoller();
    explicit DiceRoller(std::uint32_t seed);

    int D10() { return Die(Engine); }
    RollResult Roll(const RollRequest& request);

private:
    std::mt19937 Engine;
    std::uniform_int_distribution<int> Die{1, 10};
};

// One roll of the log: when, the pool in words, and what came of it.
struct RollLogEntry
{
    QDateTime Time;
    QString Pool; // "Dexterity + Firearms", "5 dice"
    RollResult Result;
};

// The entry as one line of plain text for a chat:
// "21:04 Dexterity + Firearms, difficulty 6: 10 7 3 1 6 = 2 successes".
QString RollLine(const RollLogEntry& entry);

// The last rolls, newest first.
class RollLog
{
public:
    static constexpr int Capacity = 50;
    void Add(const RollLogEntry& entry);
    const std::deque<RollLogEntry>& Entries() const { return List; }

private:
    std::deque<RollLogEntry> List;
};

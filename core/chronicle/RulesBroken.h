#pragma once

#include <QStringList>

struct CharacterTotals;

// The rules a character breaks, each in a few words a Storyteller can act on:
// "freebies overspent by 4", "experience overspent by 13", "flaws worth 9
// points (7 at most)", "2 ratings above 5 want a derangement". Empty when the
// character keeps every rule.
QStringList RulesBroken(const CharacterTotals& totals);

// A count and its noun, agreeing: "no files", "1 file", "12 files".
QString Counted(long long count, const QString& one, const QString& many);

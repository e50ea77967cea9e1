#pragma once

#include "rules/RuleSettings.h"

#include <array>

class TMainForm;
class TNameBox;

// Between the window's rule settings and the rules' plain values: the main window
// keeps the settings as members and the panel's texts in its boxes, the
// computations take them as RuleSettings and RuleTexts.

// The Rules panel's text boxes in the order of RuleBoxOrder.
std::array<TNameBox*, 15> RuleBoxes(const TMainForm& form);
RuleTexts CurrentRuleTexts(const TMainForm& form);

RuleSettings CurrentRuleSettings(const TMainForm& form);
// Stores the numbers. The priority values go through the choosers' setters, and
// every category stays on the priority it held.
void StoreRuleNumbers(TMainForm& form, const RuleSettings& settings);

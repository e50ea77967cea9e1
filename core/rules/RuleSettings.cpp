/*
 * Turns the texts of the Rules panel into numbers and recognises the three rule presets.
 * ReadRulesPanel is the entry point: it first marks which presets the texts match, using the elder
 * switch the settings already hold, then notes whether that switch differs from the last pass,
 * converts each box with StrToIntDef against its own fallback, and splits the virtue-set text into
 * three names. MakePreset builds the presets once, and they sit in a static table indexed by the
 * enum's value, so RulePreset must keep the order Camarilla, Sabbat, Elder. Copy and Pos count
 * from 1, so the name splitting can work with positions counted from 1.
 */
#include "rules/RuleSettings.h"

#include <algorithm>
#include <cstdint>

namespace {

// Gives the value of one hexadecimal digit in either case, or -1, which tells the caller to give
// up on any other character.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Copy(s, index, count) of the platform's strings: 1-based, clamped to the text.
QStringView Copy(QStringView s, qsizetype index, qsizetype count)
{
    // An index below 1 counts as 1, and a count running past the end is cut, so Copy("abc", 2, 10)
    // gives "bc".
    index = std::max<qsizetype>(index, 1);
    // A zero or negative count, as a missing separator produces, gives an empty view rather than
    // an error.
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, std::min(count, s.size() - index + 1));
}

// 1-based position of the first c, 0 when absent.
qsizetype Pos(QChar c, QStringView s)
{
    return s.indexOf(c) + 1;
}

RuleTexts MakePreset(RulePreset preset)
{
    // Each preset starts from the start texts and overrides only the boxes it changes, so Elder
    // keeps the Human virtue names and Sabbat keeps the start attribute and ability points.
    RuleTexts texts; // the Camarilla texts are the panel's start texts
    switch (preset) {
    case RulePreset::Camarilla:
        break;
    case RulePreset::Sabbat:
        texts.DisciplineEdit = QStringLiteral("4");
        texts.BackgroundEdit = QStringLiteral("0");
        texts.VirtueEdit = QStringLiteral("5");
        texts.VirtueNamesEdit = QStringLiteral("Sabbat (Callousness, Instincts & Morale)");
        texts.MaxHumanityEdit = QStringLiteral("5");
        break;
    case RulePreset::Elder:
        texts.AttPriEdit = QStringLiteral("10");
        texts.AttSecEdit = QStringLiteral("7");
        texts.AttTerEdit = QStringLiteral("5");
        texts.AbPriEdit = QStringLiteral("20");
        texts.AbSecEdit = QStringLiteral("12");
        texts.AbTerEdit = QStringLiteral("8");
        texts.DisciplineEdit = QStringLiteral("10");
        texts.BackgroundEdit = QStringLiteral("15");
        texts.StartingGenerationEdit = QStringLiteral("10");
        texts.FreebiesEdit = QStringLiteral("20");
        break;
    }
    return texts;
}

} // namespace

int StrToIntDef(QStringView text, int fallback)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only blanks are skipped before the sign; a tab or any other kind of space makes the text
    // fall back.
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // This covers "", "-", "$" and "0x" standing alone.
    if (i == n)
        return fallback; // no digit at all

    if (hex) {
        std::uint64_t value = 0;
        for (; i < n; ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                return fallback;
            value = value * 16 + static_cast<unsigned>(digit);
            // The check runs after every digit, so "$100000000" fails at its ninth digit and the
            // 64-bit value never gets near overflow.
            if (value > 0xFFFFFFFFu)
                return fallback;
        }
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return fallback;
        value = value * 10 + (c - u'0');
        // The magnitude may reach 2147483648 so that "-2147483648" still converts; checking after
        // each digit keeps the 64-bit value bounded.
        if (value > 2147483648LL)
            return fallback;
    }
    if (negative)
        value = -value;
    // Only a positive 2147483648 is left to reject here: "2147483648" falls back, while
    // "-2147483648" gives INT_MIN.
    if (value > 2147483647LL)
        return fallback;
    return static_cast<int>(value);
}

void ReadRuleTexts(const RuleTexts& texts, RuleSettings& settings)
{
    // Each box has its own fallback, equal to the start value in RuleSettings except for the two
    // ability limits, which fall back to no limit rather than 3.
    settings.AttributePriorities.ValueFirst = StrToIntDef(texts.AttPriEdit, 7);
    settings.AttributePriorities.ValueSecond = StrToIntDef(texts.AttSecEdit, 5);
    settings.AttributePriorities.ValueThird = StrToIntDef(texts.AttTerEdit, 3);
    settings.AbilityPriorities.ValueFirst = StrToIntDef(texts.AbPriEdit, 13);
    settings.AbilityPriorities.ValueSecond = StrToIntDef(texts.AbSecEdit, 9);
    settings.AbilityPriorities.ValueThird = StrToIntDef(texts.AbTerEdit, 5);
    settings.DisciplinePoints = StrToIntDef(texts.DisciplineEdit, 3);
    settings.BackgroundPoints = StrToIntDef(texts.BackgroundEdit, 5);
    settings.VirtueDots = StrToIntDef(texts.VirtueEdit, 7);
    settings.MaxAbilityRating = StrToIntDef(texts.MaxPrimaryEdit, UnlimitedRating);
    settings.MaxSecAbilityRating = StrToIntDef(texts.MaxSecondaryEdit, UnlimitedRating);
    // The start text "Unlimited" is not a number, so it lands on the fallback UnlimitedRating;
    // that is how the word comes to mean no limit.
    settings.MaxHumanityRating = StrToIntDef(texts.MaxHumanityEdit, UnlimitedRating);
    settings.FreebiePoints = StrToIntDef(texts.FreebiesEdit, 15);
    settings.StartingGeneration = StrToIntDef(texts.StartingGenerationEdit, 13);
}

const RuleTexts& PresetTexts(RulePreset preset)
{
    // The table is built on the first call and kept for the program's life, so the returned
    // reference stays valid; because it is indexed by the enum's value, the array order must
    // follow the enum order.
    static const std::array<RuleTexts, 3> presets = {MakePreset(RulePreset::Camarilla),
                                                     MakePreset(RulePreset::Sabbat),
                                                     MakePreset(RulePreset::Elder)};
    return presets[static_cast<int>(preset)];
}

bool PresetElderRules(RulePreset preset)
{
    return preset == RulePreset::Elder;
}

bool PresetMatches(RulePreset preset, const RuleTexts& texts, bool elderRules)
{
    const RuleTexts& wanted = PresetTexts(preset);
    // Camarilla and Sabbat also compare the virtue names, so a panel with its own virtue names
    // highlights neither of them.
    if (preset != RulePreset::Elder)
        return texts == wanted;
    if (!elderRules)
        return false;
    // Elder skips the virtue names, so it stays highlighted whatever set is typed there, as long
    // as every other box equals its text.
    return std::all_of(RuleBoxOrder.begin(), RuleBoxOrder.end(), [&](QString RuleTexts::*box) {
        return box == &RuleTexts::VirtueNamesEdit || texts.*box == wanted.*box;
    });
}

std::array<QString, 3> SplitVirtueNames(QStringView text)
{
    // "Set (First, Second & Third)": the first name runs from "(" to the first
    // comma; ", " is dropped, the second name runs to the next blank; " & " is
    // dropped, the third runs to ")". Each remainder keeps at most 200 characters.
    constexpr qsizetype maxCut = 200;
    std::array<QString, 3> names;
    // For "Human (Conscience, Self-Control & Courage)", '(' is at 7 and ',' at 18, so the first
    // name is the 10 characters from 8, "Conscience". The rest starts at 20 as "Self-Control &
    // Courage)", and its blank at 13 ends "Self-Control". Skipping to 16 leaves "Courage)", which
    // is cut before its ')' at 8.
    const qsizetype p = Pos(u'(', text);
    qsizetype q = Pos(u',', text);
    names[0] = Copy(text, p + 1, q - p - 1).toString();
    QStringView rest = Copy(text, q + 2, maxCut);
    q = Pos(u' ', rest);
    names[1] = Copy(rest, 1, q - 1).toString();
    rest = Copy(rest, q + 3, maxCut);
    q = Pos(u')', rest);
    names[2] = Copy(rest, 1, q - 1).toString();
    return names;
}

RulesPanelReading ReadRulesPanel(const RuleTexts& texts, RuleSettings& settings,
                                 bool elderRulesPrevious)
{
    RulesPanelReading reading;
    for (size_t i = 0; i < RulePresets.size(); ++i)
        reading.PresetHighlighted[i] = PresetMatches(RulePresets[i], texts, settings.ElderRules);
    // elderRulesPrevious is the caller's record of the last pass, so true here means the switch
    // flipped in between.
    reading.ElderSwitched = settings.ElderRules != elderRulesPrevious;
    ReadRuleTexts(texts, settings);
    // The names are taken from the text as typed, so a malformed set still yields three captions,
    // some of which may be empty.
    reading.VirtueNames = SplitVirtueNames(texts.VirtueNamesEdit);
    return reading;
}

QStringList MaxHumanityChoices()
{
    // "Unlimited" is not a number, so it reads as UnlimitedRating through the fallback in
    // ReadRuleTexts.
    return {QStringLiteral("5"), QStringLiteral("Unlimited")};
}

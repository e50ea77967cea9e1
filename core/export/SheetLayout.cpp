#include "export/SheetLayout.h"

#include <algorithm>

using namespace SheetPageGeometry;

namespace {

// The page cursor: the top of the next row to draw.
class Cursor
{
public:
    explicit Cursor(int lineHeight) : LH(lineHeight) {}

    int Y = 0;

    // A divider starts one and a half rows below the cursor and is one and a
    // half rows high; the next section starts half a row below it.
    DividerPlace Divider()
    {
        DividerPlace d;
        d.Top = Y + 3 * LH / 2;
        d.Bottom = d.Top + 3 * LH / 2;
        Y = d.Top + 2 * LH;
        return d;
    }

    // A list of entries below a heading, each line step apart; the cursor ends
    // below the last entry.
    std::vector<int> Entries(int count, int step, const std::vector<int>& lines)
    {
        std::vector<int> tops;
        for (int i = 0; i < count; ++i) {
            tops.push_back(Y);
            const std::size_t k = static_cast<std::size_t>(i);
            Y += step * (k < lines.size() ? std::max(1, lines[k]) : 1);
        }
        return tops;
    }

private:
    int LH;
};

// The rectangle from (left, top) up to, not including, (right, bottom).
QRect Span(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QRect SheetLayout::DotBox(int x, int y, int i) const
{
    const int left = x + i * DotPitch + DotInset;
    const int top = y + DotInset + DotDrop;
    return Span(left, top, x + (i + 1) * DotPitch, y + DotPitch + DotDrop);
}

QRect SheetLayout::TrackMark(int i, int n, int y) const
{
    const int span = TrackRight - TrackLeft;
    const int centre = TrackLeft + (n > 1 ? i * span / (n - 1) : 0);
    const int left = centre - DotPitch / 2 + DotInset / 2;
    const int right = centre + DotPitch / 2 - DotInset / 2;
    return Span(left, y + DotInset + DotDrop, right, y + DotPitch + DotDrop);
}

std::vector<QRect> SheetLayout::BloodSquares() const
{
    std::vector<QRect> squares;
    for (int r = 0; r < BloodRows; ++r)
        for (int i = 0; i < BloodPerRow; ++i)
            squares.push_back(TrackMark(i, BloodPerRow, Row(BloodTop, r)));
    return squares;
}

QRect SheetLayout::HealthBox(int i) const
{
    const int x = ColumnStart(2) + 6 * HalfColumn / 5; // 1.2 half columns in
    const int y = Row(TrackTop, i);
    return Span(x + DotInset, y + DotInset + DotDrop, x + DotPitch, y + DotPitch + DotDrop);
}

SheetLayout LayOutSheet(const SheetLayoutInput& in)
{
    const int LH = in.LineHeight;
    SheetLayout l;
    l.LineHeight = LH;
    l.DotDrop = LH / 5;
    Cursor y(LH);

    // Title, then three header rows; the divider hangs from the third.
    y.Y = in.TitleHeight;
    l.HeaderTop = y.Y;
    y.Y += 2 * LH;
    l.Dividers.push_back(y.Divider());

    // Attributes: headings and three rows, Appearance in the third.
    l.AttributeHeadingTop = y.Y;
    y.Y += LH;
    l.AttributeTop = y.Y;
    y.Y += 2 * LH;
    l.AppearanceStrikeY = y.Y + 53 * LH / 100;
    l.Dividers.push_back(y.Divider());

    // Abilities: ten standard rows, then the added ones without the list's free row.
    l.AbilityHeadingTop = y.Y;
    y.Y += LH;
    l.AbilityTop = y.Y;
    l.AbilityRows = 10 + std::max(0, in.AbilityRowCount - 11);
    y.Y += l.AbilityRows * LH;

    if (in.SecAbilityRowCount - 1 > 0) {
        // The added abilities are handwritten, and their letters reach below
        // the row: the headings keep clear of them.
        y.Y += LH / 3;
        l.SecondaryHeadingTop = y.Y;
        y.Y += LH;
        l.SecondaryTop = y.Y;
        l.SecondaryRows = in.SecAbilityRowCount - 1;
        y.Y += l.SecondaryRows * LH;
    }
    y.Y -= LH; // the divider hangs from the last row printed
    l.Dividers.push_back(y.Divider());

    // Advantages: disciplines and backgrounds get the same number of rows, at
    // least five, so there is room to write in; virtues every other row.
    l.AdvantageHeadingTop = y.Y;
    y.Y += LH;
    l.AdvantageTop = y.Y;
    l.AdvantageRows = std::max({5, in.DisciplineRowCount - 1, in.BackgroundRowCount - 1});
    y.Y += (l.AdvantageRows - 1) * LH;
    l.Dividers.push_back(y.Divider());

    // Status: Path and Health headings, then the tracks from Y0 down.
    l.StatusHeadingTop = y.Y;
    y.Y += LH;
    const int y0 = y.Y;
    l.TrackTop = y0;
    l.WillpowerHeadingTop = l.Row(y0, 2);
    l.WillpowerTop = l.Row(y0, 3);
    l.WillpowerPoolTop = l.Row(y0, 4);
    l.BloodHeadingTop = l.Row(y0, 6);
    l.BloodTurnTop = l.Row(y0, 7);
    l.BloodTop = l.Row(y0, 8);

    // The blood pool: one row for the 8th to the 15th generation (longer for
    // the lower ones), rows of ten below the 8th; nothing without a known one.
    const int g = in.Generation;
    if (g >= 8 && g <= 15) {
        l.BloodRows = 1;
        l.BloodPerRow = std::max(10, 23 - g);
        l.BloodBottom = l.Row(y0, 11);
    } else if (g >= 4 && g <= 7) {
        l.BloodRows = 9 - g;
        l.BloodPerRow = 10;
        l.BloodBottom = l.Row(y0, 19 - g);
    }

    l.HealthLevels = in.ExtraHealthLevel ? 8 : 7;
    l.PenaltyTop = l.Row(y0, in.ExtraHealthLevel ? 2 : 1);

    // Merits and flaws in column 0, from the status headings' row down, in a
    // smaller hand.
    y.Y = y0 - LH;
    const int entryStep = 2 * LH / 3;
    l.EntryStep = entryStep;
    if (in.MeritRowCount - 1 > 0) {
        l.MeritHeadingTop = y.Y;
        y.Y += LH;
        l.MeritTops = y.Entries(in.MeritRowCount - 1, entryStep, in.MeritLines);
    }
    if (in.FlawRowCount - 1 > 0) {
        l.FlawHeadingTop = y.Y;
        y.Y += LH;
        l.FlawTops = y.Entries(in.FlawRowCount - 1, entryStep, in.FlawLines);
    }

    // Combat below the merits and flaws (clear of the last entry's letters),
    // but not above the level of the second-to-last health level or the
    // space the blood pool takes.
    if (l.MeritHeadingTop || l.FlawHeadingTop)
        y.Y += LH / 3;
    y.Y = std::max({y.Y, l.Row(y0, l.HealthLevels - 2), l.Row(y0, l.BloodRows + 4)});
    l.CombatHeadingTop = y.Y;
    y.Y += LH;
    l.CombatTop = y.Y;

    l.Bottom = std::max(l.Row(l.CombatTop, 6), l.Row(y0, l.HealthLevels + 5));
    if (l.BloodRows > 0)
        l.Bottom = std::max(l.Bottom, l.BloodBottom);
    l.ExperienceHeadingTop = l.Bottom - 5 * LH;
    l.ExperienceBoxTop = l.Bottom - 4 * LH;
    l.ExperienceBoxBottom = l.Bottom - 2 * LH;
    return l;
}

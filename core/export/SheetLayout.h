#pragma once

#include <QRect>
#include <optional>
#include <vector>

// Where everything goes on the printed character sheet. The page is 4500 units
// wide; every position is in those units, y from the top edge. The arithmetic
// is integer arithmetic throughout, truncating toward zero, so that a page laid
// out twice is laid out the same.
//
// The layout needs two measured values (the title's height and the row height,
// both from the page's fonts) and the sheet's row counts; it knows nothing of
// fonts or pictures itself.

namespace SheetPageGeometry {

inline constexpr int Width = 4500;                               // W
inline constexpr int ColumnWidth = Width / 3;                    // 1500
inline constexpr int HalfColumn = Width / 6;                     // 750: a row's name, then its dots
inline constexpr int DotPitch = (ColumnWidth - HalfColumn) / 11; // DP, 68: 11 dots fit
inline constexpr int DotInset = DotPitch / 6;                    // DI, 11
inline constexpr int PenWidth = DotPitch / 20;                   // 3
inline constexpr int HeadingSize = Width / 60;                   // 75 points: rows and headings
inline constexpr int TitleSize = Width / 30;                     // 150 points
inline constexpr int EntrySize = 2 * HeadingSize / 3;            // 50 points: merits, flaws
inline constexpr int ExperienceLabelSize = HeadingSize / 2;      // 37 points

// The left edge of column 0, 1 or 2.
constexpr int ColumnStart(int column)
{
    return column * Width / 3;
}

// The Humanity, Willpower and blood-pool tracks run between these two centres.
inline constexpr int TrackLeft = ColumnWidth + ColumnWidth / 10;      // 1650
inline constexpr int TrackRight = 2 * ColumnWidth - ColumnWidth / 10; // 2850

} // namespace SheetPageGeometry

// What the layout depends on.
struct SheetLayoutInput
{
    int TitleHeight = 0; // height of "Th" in the title's font
    int LineHeight = 0;  // LH: height of "Th" in the header font; every row is this high
    int AbilityRowCount = 11;
    int SecAbilityRowCount = 1;
    int DisciplineRowCount = 4;
    int BackgroundRowCount = 1;
    int MeritRowCount = 1;
    int FlawRowCount = 1;
    // Lines each merit and flaw needs (an entry too long for one line wraps);
    // entries past the end of a list take one.
    std::vector<int> MeritLines, FlawLines;
    int Generation = 13; // the number the Generation box starts with, 0 when none
    bool ExtraHealthLevel = false;
};

// An ornamental divider stretched over the page between Top and Bottom.
struct DividerPlace
{
    int Top = 0;
    int Bottom = 0;
};

struct SheetLayout
{
    int LineHeight = 0; // LH
    int DotDrop = 0;    // DY: how far a row's dots sit below its top

    int HeaderTop = 0; // three rows of header fields
    std::vector<DividerPlace> Dividers;

    int AttributeHeadingTop = 0; // "Physical", "Social", "Mental"
    int AttributeTop = 0;        // three rows follow
    int AppearanceStrikeY = 0;   // the line through Appearance when it has none

    int AbilityHeadingTop = 0;
    int AbilityTop = 0;
    int AbilityRows = 0; // ten standard rows and the added ones

    std::optional<int> SecondaryHeadingTop; // none when no secondary ability is listed
    int SecondaryTop = 0;
    int SecondaryRows = 0;

    int AdvantageHeadingTop = 0; // "Disciplines", "Backgrounds", "Virtues"
    int AdvantageTop = 0;
    int AdvantageRows = 0; // rows in both the discipline and the background column

    int StatusHeadingTop = 0; // the Path's name and "Health"
    int TrackTop = 0;         // Y0: the Humanity track and the first health level
    int WillpowerHeadingTop = 0;
    int WillpowerTop = 0;
    int WillpowerPoolTop = 0;
    int BloodHeadingTop = 0;
    int BloodTurnTop = 0;

    int BloodRows = 0;   // 0 when the generation has no blood pool on the page
    int BloodPerRow = 0; // squares in each row
    int BloodTop = 0;    // the first row of squares
    int BloodBottom = 0; // lowest point the blood pool needs, when it has rows

    int HealthLevels = 7; // 8 with the extra health level
    int PenaltyTop = 0;   // the first of the five dice penalties

    std::optional<int> MeritHeadingTop;
    int EntryStep = 0;          // from one line of a merit or flaw to the next
    std::vector<int> MeritTops; // each entry's first line
    std::optional<int> FlawHeadingTop;
    std::vector<int> FlawTops;

    int CombatHeadingTop = 0;
    int CombatTop = 0; // the box's first row, which holds its column headings

    int Bottom = 0; // where the page is cut
    int ExperienceHeadingTop = 0;
    int ExperienceBoxTop = 0;
    int ExperienceBoxBottom = 0;

    // Top of row r of a block that starts at top.
    int Row(int top, int r) const { return top + r * LineHeight; }
    // The box of dot i of a row of dots that starts at x on the row at y.
    QRect DotBox(int x, int y, int i) const;
    // The box of mark i of a track of n marks on the row at y (Humanity,
    // Willpower, the blood pool): the marks spread evenly between the track's ends.
    QRect TrackMark(int i, int n, int y) const;
    // The blood pool's squares, row by row.
    std::vector<QRect> BloodSquares() const;
    // The white square of health level i.
    QRect HealthBox(int i) const;
};

SheetLayout LayOutSheet(const SheetLayoutInput& input);

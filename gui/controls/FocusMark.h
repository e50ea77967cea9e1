#pragma once

#include <QColor>

class QPainter;
class QRect;
class QWidget;

// The mark around the control that has the keyboard focus: a solid frame two
// pixels wide, in a colour that stands out of the ground it is drawn on (at
// least 3:1, the contrast asked of controls' outlines): the skin's red on the
// parchment, the parchment itself on the dark frame, side panel and dialogs.
//
// It shows only while the keyboard is in use (controls/KeyboardUse.h), so that
// a mouse user never sees it.
namespace FocusMark {

constexpr int Width = 2;

// The colours the mark comes in: on the parchment and on the dark leather.
inline const QColor OnLight(176, 32, 40);
inline const QColor OnDark(234, 224, 198);

// The colour of the mark on ground: the red where it stands out at least 3:1,
// else the one that stands out more.
QColor On(const QColor& ground);
// The contrast ratio of two colours, from 1 (equal) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);

// The ground under widget: the colour the nearest of it and its parents was
// given with SetGround, else the window colour of its palette.
QColor Ground(const QWidget& widget);
void SetGround(QWidget& widget, const QColor& ground);
// Draws widget's mark inset pixels inside its edge: on a button face whose
// rim is of another colour than its ground (the page tabs), the mark sits
// inside the rim, on the face, and the ground is the face's colour.
void SetInset(QWidget& widget, int inset);
int Inset(const QWidget& widget);

// Draws the mark around widget when it has the focus and the mark shows. A
// control that belongs to a row (SetRow) is left as it is: its mark goes
// around the row.
void Paint(QWidget& widget);

// Makes widget part of a row with partner (the dots of an ability and its
// name): while widget has the focus the mark is drawn around both, just
// outside them, so that it covers none of the small dots. Both must share a
// parent.
void SetRow(QWidget& widget, QWidget* partner);
// Shows, moves or hides the mark of a row for widget's focus; called by the
// widget when it gains or loses the focus.
void FollowRow(QWidget& widget);
// Where the mark of widget's row is drawn, in its parent's coordinates;
// empty for a widget that belongs to no row.
QRect RowFrame(const QWidget& widget);
// Draws the mark along the inside of box with canvas, on ground.
void PaintIn(QPainter& canvas, const QRect& box, const QColor& ground);

bool Shown();
// Shows or hides the mark, repainting the focused control.
void SetShown(bool shown);

} // namespace FocusMark

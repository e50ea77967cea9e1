#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// The pictures of the program's small dialogs (print, "Save changes?" and the
// two-button question), drawn in code in one place so the three share one look:
// a dark leather face in a gold frame with green captions. The screen pictures
// follow the main skin's pixel ratio.
namespace DialogSkin {

inline const QColor Caption(96, 160, 128); // every caption of the dialogs

QImage Background(int width = 200, int height = 143);
QImage Button(int width = 107); // width x 31, the face behind a button's caption
// The face of every command button, the main window's too, 31 pixels high: dark
// leather in a thin gold line, with a glint along its top. Leaves antialiasing on.
void CommandFace(QPainter& p, qreal width);
QImage GreenChecked();          // 13 x 14, a ticked choice
QImage GreenUnchecked();        // 13 x 14, an empty choice

// The ornament between the sections of the printed sheet: black on white,
// 2350 x 120 pixels, drawn stretched over the page's width.
QImage Divider();

} // namespace DialogSkin

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// The pictures of the main window's skin, drawn in code at the screen's pixel
// ratio so they stay crisp when scaled.
class QLabel;
class QWidget;

namespace Skin {

inline const QColor Caption(96, 160, 128);   // captions of commands and tabs
inline const QColor Active(255, 0, 0);       // a warning, a highlighted preset
// A running command's caption and the shown page's tab on the dark button face:
// the red lightened until it reads at 4.5 : 1 on the face's lightest part.
inline const QColor ActiveCaption(255, 90, 90);
inline const QColor ChooserBack(48, 64, 32); // the priority choosers
inline const QColor Parchment(234, 224, 198);
inline const QColor Ink(40, 26, 20);
inline const QColor DarkRed(110, 10, 16);
inline const QColor ExperienceDot(30, 80, 160); // dots bought with experience

void SetPixelRatio(qreal ratio);
qreal PixelRatio();

QImage Background();               // 800 x 572: frame, title bar, side column, scroll track
QImage TabButton(int width = 107); // 31 high, the family of the command and tab buttons
// The family of the preset buttons: 110 x 24 on the Books panel, 100 x 49 on
// the Rules panel.
QImage PresetButton(QSize size = {110, 24});
// 24 x 31, the small Undo (a hooked arrow to the left) and Redo (to the right)
// buttons of the command family; a button that can do nothing is dimmed.
QImage HistoryButton(bool redo, bool enabled);
// 24 x 31, the small Save As button beside Save: a sheet with a pen.
QImage SaveAsButton();
QImage Divider();   // 594 x 31, between the sheet's sections
QImage Checked();   // 12 x 13
QImage UnChecked(); // 12 x 13
QImage Thumb();     // 20 x 20, the scroll thumb
QImage SidePanel(); // 153 x 345, behind the choosers

// A caption of a page: text in font and colour, placed at box.
QLabel* Label(QWidget* parent, const QString& text, const QFont& font, const QRect& box,
              const QColor& colour = Qt::black);

} // namespace Skin

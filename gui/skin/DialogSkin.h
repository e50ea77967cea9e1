#pragma once

#include <QColor>
#include <QImage>

class QDialog;
class QPainter;
class QString;
class QWidget;

// The pictures of the program's small dialogs (print, "Save changes?" and the
// two-button question), drawn in code in one place so the three share one look:
// a dark leather face in a gold frame with green captions. The screen pictures
// follow the main skin's pixel ratio.
namespace DialogSkin {

inline const QColor Caption(96, 160, 128); // every caption of the dialogs
inline const QColor Leather(34, 20, 20); // the face the captions and buttons sit on

// A question as a screen reader hears it: the dialog named by its title, its
// text as its description, its buttons marked on the leather.
void Speak(QDialog& dialog, const QString& title, const QString& text);
// Enter on a focused button of a question answers nothing, as Enter on the
// question itself; Space does.
void KeepEnterFrom(QWidget& button);

QImage Background(int width = 200, int height = 143);
QImage Button(int width = 107); // width x 31, the face behind a button's caption
// The face of every command button, the main window's too, 31 pixels high: dark
// leather in a thin gold line, with a glint along its top. Leaves antialiasing on.
void CommandFace(QPainter& p, qreal width);
QImage GreenChecked();   // 13 x 14, a ticked choice
QImage GreenUnchecked(); // 13 x 14, an empty choice


} // namespace DialogSkin

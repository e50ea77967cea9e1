#pragma once

#include <QCursor>
#include <QImage>

// The pictures the program carries with it, drawn in code so that they stay sharp
// at any scale: the "ANKH" pointer, the splash picture and the two icons.
namespace Resources {

// The pointer of every field that opens a pick list.
const QCursor& AnkhCursor();

QImage AnkhCursorImage(int size);
QImage SplashPicture(qreal devicePixelRatio = 1.0); // 240 x 240 logical pixels
QImage ApplicationIcon(int size);
QImage CharacterFileIcon(int size);

} // namespace Resources

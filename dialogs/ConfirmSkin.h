#pragma once

#include <QColor>
#include <QImage>

// The look the small dialogs share with the main window's skin: a dark, grained
// background inside a gold frame, and buttons of the main window's family.
namespace ConfirmSkin {

inline const QColor Text(96, 160, 128); // every text of the dialogs

QImage Background(int width, int height);
QImage Button(int width, int height);

} // namespace ConfirmSkin

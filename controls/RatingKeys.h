#pragma once

class QKeyEvent;
class QPainter;
class QString;
class QWidget;
class TVampireDots;

// The keys that rate a trait from the box or caption that speaks for it, and the
// mark of the focused control. Keys a line edit has no use for:
//   Ctrl+Up, Ctrl+Plus    one dot more
//   Ctrl+Down, Ctrl+Minus one dot less
//   Ctrl+0 ... Ctrl+9     that many dots (within the row's least and most)
// Every change goes through TVampireDots::PressRating, the handler of a left
// press, so the owner sees the same change events as for a click.
namespace RatingKeys {

// Whether key is one of the rating keys above.
bool Rates(const QKeyEvent& key);
// Rates dots for key; false, touching nothing, when key is no rating key.
bool Apply(TVampireDots& dots, const QKeyEvent& key);

// The keys that open a box's or caption's pick list: Menu, Shift+F10, Alt+Down.
bool OpensList(const QKeyEvent& key);
// The key that opens the list of a row's dots (a discipline's powers): Alt+Right.
bool OpensDotsList(const QKeyEvent& key);

// Names control, and the dots it rates (when there are any), spoken for a
// screen reader: the same words for both, wherever the reader lands.
void Speak(QWidget& control, TVampireDots* dots, const QString& spoken);

// Draws the skin's mark around widget when it has the focus and the mark shows.
void PaintFocusMark(QWidget& widget);

// The mark shows from the first key that moves around or acts from the keyboard
// (Tab, a list or rating key, a key on a control that is no text box) until the
// next press of a mouse button, so that a mouse user never sees it. Watching
// starts with the first call; once per application is enough.
void WatchForKeyboardUse();
bool FocusMarkShown();

} // namespace RatingKeys

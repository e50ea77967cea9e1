#pragma once

class QKeyEvent;
class QString;
class QWidget;
class TVampireDots;

// The keys that rate a trait from the box or caption that speaks for it. Keys a
// line edit has no use for:
//   Ctrl+Up, Ctrl+Plus    one dot more
//   Ctrl+Down, Ctrl+Minus one dot less
//   Ctrl+0 ... Ctrl+9     that many dots (within the row's least and most);
//                         with Shift too, where the layout needs it for digits
// A control that is the rating itself (the dots, a trait's caption) also takes
// the arrows as a slider does:
//   Up, Right             one dot more
//   Down, Left            one dot less
// Every change goes through TVampireDots::PressRating, the handler of a left
// press, so the owner sees the same change events as for a click.
namespace RatingKeys {

// Whether key is one of the rating keys above; with arrows, the plain arrows too.
bool Rates(const QKeyEvent& key, bool arrows = false);
// Rates dots for key; false, touching nothing, when key is no rating key.
bool Apply(TVampireDots& dots, const QKeyEvent& key, bool arrows = false);
// The keys in words, for the description of a control that rates: with the
// arrows or without them.
QString KeysInWords(bool arrows);

// One dot more or less, or a rating of k (within the row's least and most), as
// the keys above and a screen reader's actions give them.
void Raise(TVampireDots& dots);
void Lower(TVampireDots& dots);
void RateTo(TVampireDots& dots, int k);

// The keys that open a box's or caption's pick list: Menu, Shift+F10, Alt+Down.
bool OpensList(const QKeyEvent& key);
// The key that opens the list of a row's dots (a discipline's powers): Alt+Right.
bool OpensDotsList(const QKeyEvent& key);

// Names control, and the dots it rates (when there are any), spoken for a
// screen reader: the same words for both, wherever the reader lands.
void Speak(QWidget& control, TVampireDots* dots, const QString& spoken);

} // namespace RatingKeys

#pragma once

#include <functional>

class QAccessibleEvent;
class QString;
class QWidget;

// The news the program itself sends a screen reader (a switch flipped, a
// warning shown, a rating's new value, the pick list's new name and highlight).
// Qt hands an event on only while a reader is connected; a listener (a test on
// a platform without a reader) hears the same events.
namespace ReaderEvents {

using Listener = std::function<void(QAccessibleEvent* event)>;

// Installs listener; an empty one removes it.
void SetListener(Listener listener);
// Whether anyone hears the news: a connected reader or a listener.
bool Heard();
// Sends event to the reader and the listener.
void Send(QAccessibleEvent& event);
// An event Qt sends the reader by itself (a description set on a widget):
// the listener hears it too.
void Echo(QAccessibleEvent& event);

// Tells the reader words no control shows ("Saved mara.qvx"): the control
// with the keyboard focus (or speaker, the one that gets it back when a dialog
// closes) says them as its description until the focus moves on, when it gets
// its own description back. Nothing happens while no one listens or no control
// has the focus.
void Announce(const QString& words, QWidget* speaker = nullptr);
// Sets control's own description: kept aside while the control says an
// announcement, and given it back after.
void Describe(QWidget& control, const QString& description);

} // namespace ReaderEvents

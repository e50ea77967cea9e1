#pragma once

#include <functional>

class QAccessibleEvent;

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

} // namespace ReaderEvents

/*
 * Keeps one process-wide listener in a function-local static and passes each event to it as well
 * as to Qt's accessibility update.
 */
#include "controls/ReaderEvents.h"

#include <QAccessible>

namespace {

ReaderEvents::Listener& Current()
{
    static ReaderEvents::Listener listener;
    return listener;
}

} // namespace

namespace ReaderEvents {

void SetListener(Listener listener)
{
    Current() = std::move(listener);
}

bool Heard()
{
    return QAccessible::isActive() || Current();
}

void Send(QAccessibleEvent& event)
{
    // The listener hears the event even when no reader is active.
    Echo(event);
    QAccessible::updateAccessibility(&event);
}

void Echo(QAccessibleEvent& event)
{
    if (Current())
        Current()(&event);
}

} // namespace ReaderEvents

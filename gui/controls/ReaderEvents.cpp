/*
 * Keeps one process-wide listener and one borrowed accessible description. Send passes an event to
 * the listener and to Qt, while Echo passes it to the listener only. Announce writes its words
 * into the focused (or given) widget's description and saves the widget's own text in the
 * Announcer record. A focusChanged handler, connected on the first announcement, restores that
 * text once focus reaches another widget. A description set through Describe during an
 * announcement goes into the saved copy instead.
 */
#include "controls/ReaderEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

ReaderEvents::Listener& Current()
{
    static ReaderEvents::Listener listener;
    return listener;
}

// The control that says an announcement, and its own description.
struct Announcer
{
    QPointer<QWidget> Speaker;
    QString Before;
    bool Watching = false;
};

Announcer& Said()
{
    static Announcer said;
    return said;
}

void GiveBack()
{
    Announcer& said = Said();
    if (said.Speaker)
        said.Speaker->setAccessibleDescription(said.Before);
    said.Speaker = nullptr;
    said.Before.clear();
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
    Echo(event);
    QAccessible::updateAccessibility(&event);
}

void Echo(QAccessibleEvent& event)
{
    if (Current())
        Current()(&event);
}

void Announce(const QString& words, QWidget* speaker)
{
    QWidget* focused = speaker ? speaker : QApplication::focusWidget();
    if (!Heard() || !focused || words.isEmpty())
        return;
    Announcer& said = Said();
    if (!said.Watching) {
        said.Watching = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) {
                             // Focus moving to no widget (now is null) leaves the announcement in
                             // place; only another widget ends it.
                             if (Said().Speaker && now && Said().Speaker != now)
                                 GiveBack();
                         });
    }
    if (said.Speaker != focused) {
        // Only one control borrows at a time, so the previous speaker gets its own description
        // back before the new one is saved.
        GiveBack();
        said.Speaker = focused;
        said.Before = focused->accessibleDescription();
    }
    // The same words again are news again: the description changes twice.
    if (focused->accessibleDescription() == words)
        focused->setAccessibleDescription(QString());
    focused->setAccessibleDescription(words);
    QAccessibleEvent told(focused, QAccessible::DescriptionChanged);
    Echo(told); // the description's setter tells the reader
}

void Describe(QWidget& control, const QString& description)
{
    Announcer& said = Said();
    // While this control says an announcement, the new description waits in Before and appears
    // when GiveBack runs.
    if (said.Speaker == &control)
        said.Before = description;
    else if (control.accessibleDescription() != description)
        control.setAccessibleDescription(description);
}

} // namespace ReaderEvents

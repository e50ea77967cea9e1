#pragma once

#include "controls/ReaderEvents.h"
#include "sheet/KeyWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <vector>

// The events a reader would be sent, while a test listens.
struct Heard
{
    QAccessible::Event Type;
    QObject* Object;
    int Child;
    QAccessible::State Changes;
    QString Words; // a description told: the words it says then
};

inline std::vector<Heard>* Listening = nullptr;

inline void Record(QAccessibleEvent* event)
{
    if (!Listening)
        return;
    QAccessible::State changes;
    if (event->type() == QAccessible::StateChanged)
        changes = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    QString words;
    if (event->type() == QAccessible::DescriptionChanged && event->object())
        if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(event->object()))
            words = reader->text(QAccessible::Description);
    Listening->push_back({event->type(), event->object(), event->child(), changes, words});
}

class ReaderWindow : public KeyWindow
{
public:
    void SetUp() override
    {
        // The offscreen platform connects no reader (Qt drops every event
        // there): the program's own news reach the test through its relay.
        ReaderEvents::SetListener(Record);
        KeyWindow::SetUp();
        Settle();
        Listening = &Events;
    }
    void TearDown() override
    {
        Listening = nullptr;
        KeyWindow::TearDown();
        ReaderEvents::SetListener({});
    }

    // Whether an event of type was sent about object since the last Clear.
    bool Sent(QAccessible::Event type, QObject* object) const
    {
        for (const Heard& e : Events) {
            if (e.Type == type && e.Object == object)
                return true;
        }
        return false;
    }
    bool CheckedChangeSent(QObject* object) const
    {
        for (const Heard& e : Events) {
            if (e.Type == QAccessible::StateChanged && e.Object == object && e.Changes.checked)
                return true;
        }
        return false;
    }

    // Every control Tab can reach on the shown panel and around it.
    QList<QWidget*> Stops() const
    {
        QList<QWidget*> stops;
        QWidget* first = Form->nextInFocusChain();
        for (QWidget* w = first; w;) {
            // (A spin box's own editor stands behind the box, which is the stop.)
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
                w->window() == Form.get() && !stops.contains(w) &&
                w->objectName() != u"qt_spinbox_lineedit"_qs)
                stops.append(w);
            w = w->nextInFocusChain();
            if (w == first)
                break;
        }
        return stops;
    }

    // The descriptions object was told with since the last Clear, in order.
    QStringList Told(QObject* object) const
    {
        QStringList told;
        for (const Heard& e : Events)
            if (e.Type == QAccessible::DescriptionChanged && e.Object == object)
                told.append(e.Words);
        return told;
    }

    std::vector<Heard> Events;
};

inline QString Name(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

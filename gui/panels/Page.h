#pragma once

#include <QList>
#include <QWidget>

// A page of the window that builds its contents the first time it is shown
// (or when its owner asks for them): a page nobody opens costs no widgets.
// The window slides it as any QWidget; what the page shows comes in through
// its own small interface, and what the user changes goes out through its
// signals.
class TPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    bool IsBuilt() const { return BuiltAlready; }
    // Builds the contents now, if they are not built yet.
    void EnsureBuilt();
    // The page's Tab stops in reading order; empty until it is built.
    virtual QList<QWidget*> TabChain() const = 0;

    void setVisible(bool visible) override;

Q_SIGNALS:
    // The contents were built, or their Tab stops changed since: the window
    // binds its keys to them and puts the stops into Tab's order.
    void StopsChanged();

protected:
    virtual void Build() = 0;

private:
    bool BuiltAlready = false;
};

// The build-when-first-shown behaviour every lazy page shares.

#include "panels/Page.h"

void TPage::EnsureBuilt()
{
    if (BuiltAlready)
        return;
    BuiltAlready = true;
    Build();
    Q_EMIT StopsChanged();
}

void TPage::setVisible(bool visible)
{
    // Built while still hidden, so the new children show with the page.
    if (visible)
        EnsureBuilt();
    QWidget::setVisible(visible);
}

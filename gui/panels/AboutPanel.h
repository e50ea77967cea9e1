#pragma once

#include "panels/Page.h"

class TClickLabel;

// The About page: the banner, short hints, the fine print and the button to
// the user guide. It holds nothing of the character.
class TAboutPanel : public TPage
{
    Q_OBJECT
public:
    using TPage::TPage;

    QList<QWidget*> TabChain() const override;

Q_SIGNALS:
    // The User Guide button was pressed.
    void UserGuideRequested();

protected:
    void Build() override;

private:
    void ManualButtonMouseDown();

    TClickLabel* ManualButtonLabel = nullptr;
};

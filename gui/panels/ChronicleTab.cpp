// The Chronicle page of the window: its panel, made when the page first shows.

#include "panels/ChronicleTab.h"

#include "panels/ChroniclePanel.h"

TChronicleTab::TChronicleTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChroniclePage"));
}

TChronicleTab::~TChronicleTab() = default;

void TChronicleTab::setVisible(bool visible)
{
    const bool first = visible && !Panel;
    if (first) {
        Panel = new TChroniclePanel(this, DataOf);
        Panel->setObjectName(QStringLiteral("ChroniclePanel"));
        Panel->OnOpenCharacter = [this](const QString& path) {
            if (OnOpenCharacter)
                OnOpenCharacter(path);
        };
        if (OnBuilt)
            OnBuilt();
    }
    QWidget::setVisible(visible);
    if (first)
        Panel->OpenRememberedFolder(); // the folder of the last run
}

QList<QWidget*> TChronicleTab::TabChain() const
{
    // The panel's stops in the order it made them.
    QList<QWidget*> chain;
    if (!Panel)
        return chain;
    for (QWidget* w = Panel->nextInFocusChain(); w && w != Panel; w = w->nextInFocusChain()) {
        if (!Panel->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            chain.append(w);
    }
    return chain;
}

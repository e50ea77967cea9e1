#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class TChroniclePanel;
struct GameDataSet;

// The Chronicle page of the window: the characters of one folder at a glance
// (TChroniclePanel), made the first time the page is shown, which opens the
// folder of the last run.
class TChronicleTab : public QWidget
{
    Q_OBJECT
public:
    explicit TChronicleTab(QWidget* parent);
    ~TChronicleTab() override;

    // The game data (with the house books) the rows are read with.
    std::function<std::shared_ptr<const GameDataSet>()> DataOf;
    // Opens a character of the folder on the sheet (asking about unsaved changes first).
    std::function<void(const QString& path)> OnOpenCharacter;
    // Runs once the page's controls are made (the window orders their keys).
    std::function<void()> OnBuilt;

    // Tab's stops on the page in reading order; empty until it is made.
    QList<QWidget*> TabChain() const;

    void setVisible(bool visible) override;

private:
    TChroniclePanel* Panel = nullptr;
};

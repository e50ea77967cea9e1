#pragma once

#include "chronicle/ChronicleModel.h"
#include "chronicle/GroupAward.h"

#include <QWidget>
#include <functional>
#include <memory>

class ChronicleWatch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The Chronicle tab: the characters of one folder at a glance, drawn on the
// sheet's parchment. Rows come from the files' records as they are read, on a
// thread of their own; the folder is watched while the tab lives.
class TChroniclePanel : public QWidget
{
    Q_OBJECT
public:
    // data gives the game data (with the house books) the rows are read with.
    TChroniclePanel(QWidget* parent, std::function<std::shared_ptr<const GameDataSet>()> data);
    ~TChroniclePanel() override;

    // Opens a character of the folder on the sheet (asking about unsaved changes first).
    std::function<void(const QString& path)> OnOpenCharacter;

    // Shows the folder and remembers it for the next run.
    void OpenFolder(const QString& folder);
    // The folder of the last run, once the tab is first shown.
    void OpenRememberedFolder();
    QString Folder() const;

    // Gives the award to the selected rows' files as they were listed; the
    // files left out are named in one message. A note a character file cannot
    // hold is refused before anything is written.
    void AwardSelected(const ExperienceAward& award);
    // Takes the last award back out of the files it wrote that are unchanged since.
    void UndoLastAward();
    bool CanUndoAward() const { return !LastAward.isEmpty(); }
    // Writes the rows shown (filtered and sorted as on screen) by the file's ending.
    bool SaveRoster(const QString& path);

    // The pieces, for the window's keyboard and for tests.
    QTableView* Table = nullptr;
    QLineEdit* FilterBox = nullptr;
    QCheckBox* OnlyBrokenBox = nullptr;
    QLabel* ProgressLine = nullptr;
    QPushButton* OpenFolderButton = nullptr;
    QPushButton* AwardButton = nullptr;
    QPushButton* UndoAwardButton = nullptr;
    QPushButton* RosterButton = nullptr;
    ChronicleModel Model;
    ChronicleFilter Filter;
    ChronicleWatch* Watch = nullptr;

private:
    void ChooseFolder();
    void AskAward();
    void AskRoster();
    void OpenCurrent();
    void ShowProgress(int done, int total);
    void ShowCount();
    void ShowFolderGone();
    void SpanReasons();
    std::vector<ChronicleRow> ShownRows() const;

    std::function<std::shared_ptr<const GameDataSet>()> Data;
    QList<WrittenFile> LastAward;
    bool Remembered = false;
    bool Counting = false; // the line under the table counts the rows (no reading, no folder gone)
};

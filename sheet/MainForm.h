#pragma once

#include "app/Startup.h"
#include "data/GameData.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// What the program was started with: its own directory and its command line.
struct StartupOptions
{
    QString ExeDir;        // with its trailing separator
    QStringList Arguments; // argument 0 is the program's own path
};

// The main window: the borderless 800 x 572 character sheet.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 572;

    explicit TMainForm(const StartupOptions& options);
    ~TMainForm() override;

    const QString& ExeDir() const { return ExeDirPath; }
    const QString& TempFileName() const { return Scratch.FileName(); }
    const QString& CurrentFileName() const { return CurrentFile; }
    const QStringList& DataLines() const { return GameLines; }
    const GameData::BookLists& Books() const { return BookLists; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CheckScreen();
    void PlaceWindow();
    void LoadGameData();

    QString ExeDirPath;
    Startup::ScratchFile Scratch;
    QString CurrentFile;
    QStringList GameLines;
    GameData::BookLists BookLists;
};

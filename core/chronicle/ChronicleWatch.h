#pragma once

#include "chronicle/ChronicleFolder.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>

class QThread;

// Keeps the rows of one folder up to date: reads its files on a thread of its
// own (rows arrive one by one, with the progress), then watches the folder and
// its files, and reads again only the files that appeared or changed. A look
// at the folder follows any change within a fraction of a second.
class ChronicleWatch : public QObject
{
    Q_OBJECT

public:
    explicit ChronicleWatch(std::shared_ptr<const GameDataSet> data, QObject* parent = nullptr);
    ~ChronicleWatch() override;

    // Starts over with another folder (an empty path: none).
    void Open(const QString& folder);
    QString Folder() const { return FolderPath; }
    // Whether files are still being read.
    bool Reading() const { return Worker != nullptr; }

    // The watch's look at the folder, done now rather than after the pause.
    void LookNow();

    // The pause between a change and the look that follows it.
    static constexpr int SettleMs = 150;

Q_SIGNALS:
    void RowRead(const ChronicleRow& row);
    void RowGone(const QString& path);
    // done of total files of the current reading; done == total when it ended.
    void Progress(int done, int total);
    // The folder was moved away or deleted: every row of it went with it.
    void FolderGone();

private:
    void Look();
    void ReadBatch(const QStringList& paths);
    void BatchEnded();

    std::shared_ptr<ChronicleReader> Reader;
    QString FolderPath;
    FolderListing Known; // the stamp of each file read or queued
    QFileSystemWatcher Watcher;
    QTimer Settle;
    QThread* Worker = nullptr;
    bool LookWanted = false;
    std::shared_ptr<std::atomic<bool>> Cancelled;
    int Done = 0;
    int Total = 0;
};

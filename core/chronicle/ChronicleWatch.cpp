/*
 * Keeps one folder's rows current. Each watcher event restarts the Settle timer. When it fires,
 * Look lists the folder, compares the listing with Known, and signals the files gone. It then
 * records the new stamps and hands the changed paths to ReadBatch on a worker thread. Rows come
 * back to the watch's thread by queued calls. A per-batch Cancelled flag lets Open and the
 * destructor stop a batch and drop its pending rows. Only one worker runs at a time: a Look during
 * a batch sets LookWanted, and BatchEnded looks again.
 */
#include "chronicle/ChronicleWatch.h"

#include <QFileInfo>
#include <QPointer>
#include <QThread>

ChronicleWatch::ChronicleWatch(std::shared_ptr<const GameDataSet> data, QObject* parent)
    : QObject(parent), Reader(std::make_shared<ChronicleReader>(std::move(data)))
{
    Settle.setSingleShot(true);
    Settle.setInterval(SettleMs);
    connect(&Settle, &QTimer::timeout, this, &ChronicleWatch::Look);
    // Every event restarts the single-shot timer, so a burst of events gives one look 150 ms after
    // the last.
    connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Settle.start(); });
    connect(&Watcher, &QFileSystemWatcher::fileChanged, this, [this] { Settle.start(); });
}

ChronicleWatch::~ChronicleWatch()
{
    if (Worker) {
        *Cancelled = true;
        // Waiting ensures the thread is done with the reader and the watch before they go.
        Worker->wait();
        delete Worker;
    }
}

void ChronicleWatch::Open(const QString& folder)
{
    if (Worker) {
        *Cancelled = true;
        Worker->wait();
        delete Worker;
        Worker = nullptr;
    }
    if (!Watcher.files().isEmpty())
        Watcher.removePaths(Watcher.files());
    if (!Watcher.directories().isEmpty())
        Watcher.removePaths(Watcher.directories());
    // With Known empty, every file of the new folder reads as new.
    Known.clear();
    LookWanted = false;
    FolderPath = folder;
    if (folder.isEmpty())
        return;
    Watcher.addPath(folder);
    // The folder's own folder tells when the folder itself is moved away or
    // deleted, which the folder's watch does not.
    const QString above = QFileInfo(folder).absolutePath();
    // A root folder is its own parent, so it is not watched twice.
    if (above != QFileInfo(folder).absoluteFilePath())
        Watcher.addPath(above);
    Look();
}

void ChronicleWatch::LookNow()
{
    Settle.stop();
    Look();
}

void ChronicleWatch::Look()
{
    if (FolderPath.isEmpty())
        return;
    if (Worker) {
        LookWanted = true; // after the reading under way
        return;
    }
    // Open with an empty path clears the rows' watch and returns before looking. FolderPath is
    // then put back so Folder() still names the folder gone.
    if (!QFileInfo(FolderPath).isDir()) {
        // Its rows go, and the watch with them: a folder put back is opened again.
        const QString gone = FolderPath;
        Open(QString());
        FolderPath = gone;
        Q_EMIT FolderGone();
        return;
    }
    const FolderListing now = ListFolder(FolderPath);
    const FolderChanges changes = CompareListings(Known, now);
    for (const QString& path : changes.Gone) {
        Known.remove(path);
        Watcher.removePath(path);
        Q_EMIT RowGone(path);
    }
    if (changes.Read.isEmpty())
        return;
    // A file replaced by a rename drops out of the watch; it comes back here.
    const QStringList watched = Watcher.files();
    QStringList unwatched;
    for (const QString& path : changes.Read) {
        // Stamps are recorded when a file is queued, so the next look reads it again only if its
        // stamp moves again.
        Known.insert(path, now.value(path));
        if (!watched.contains(path))
            unwatched.append(path);
    }
    if (!unwatched.isEmpty())
        Watcher.addPaths(unwatched);
    ReadBatch(changes.Read);
}

void ChronicleWatch::ReadBatch(const QStringList& paths)
{
    Done = 0;
    Total = int(paths.size());
    Q_EMIT Progress(Done, Total);
    // A fresh flag per batch; the lambdas of a cancelled batch keep the old, set one.
    Cancelled = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<std::atomic<bool>> cancelled = Cancelled;
    const std::shared_ptr<ChronicleReader> reader = Reader;
    // A QPointer, so queued calls that arrive after the watch is destroyed do nothing.
    QPointer<ChronicleWatch> self(this);
    Worker = QThread::create([paths, cancelled, reader, self] {
        for (const QString& path : paths) {
            if (*cancelled)
                return;
            // Only one worker exists at a time, so the shared reader is used by one thread.
            ChronicleRow row = reader->Read(path);
            QMetaObject::invokeMethod(
                self.data(),
                [self, cancelled, row = std::move(row)] {
                    // Rows of a batch cancelled by Open or the destructor are dropped here, on the
                    // watch's thread.
                    if (!self || *cancelled)
                        return;
                    ++self->Done;
                    Q_EMIT self->RowRead(row);
                    Q_EMIT self->Progress(self->Done, self->Total);
                },
                Qt::QueuedConnection);
        }
    });
    connect(Worker, &QThread::finished, this, [this, cancelled] {
        // A cancelled batch's thread was already waited for and deleted by Open or the destructor.
        if (*cancelled)
            return;
        BatchEnded();
    });
    Worker->start(QThread::LowPriority);
}

void ChronicleWatch::BatchEnded()
{
    // deleteLater, since this runs from the thread's own finished signal.
    Worker->deleteLater();
    Worker = nullptr;
    if (LookWanted) {
        LookWanted = false;
        Look();
    }
}

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>

// Character files that several writers change: two runs of a group award, the
// Chronicle tab and a window, a sync tool. A writer that changes what it read
// takes the file's lock for the whole read, change and replace, and replaces
// the file only while it still holds the bytes it read.

// Who a file is on disk, links followed: two names of one file (a symbolic
// link, "./a.qvx" beside "a.qvx", a hard link) have the same identity.
struct FileIdentity
{
    quint64 Device = 0;
    quint64 Inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Nothing for a file that cannot be looked at (missing, no permission).
std::optional<FileIdentity> IdentityOf(const QString& path);

// The system's facts of the file at path, links followed.
std::optional<struct stat> StatusOf(const QString& path);

inline size_t qHash(const FileIdentity& identity, size_t seed = 0)
{
    return size_t(identity.Device * 1000003u ^ identity.Inode) ^ seed;
}

// An advisory lock (flock) on a regular file, held for the lifetime of the
// object. Every writer of ours that changes a file it read takes it, so two of
// them take turns rather than one writing over the other. A writer replaces a
// file by renaming a new one onto its name: a waiting writer that then gets the
// lock of the old file lets go and locks the file now under the name.
//
// A file that cannot be opened, or that is no regular file, gets no lock and no
// error: reading it says what is wrong with it. Busy() is true when another
// holder kept the lock for longer than the wait.
class FileLock
{
public:
    explicit FileLock(const QString& path, int waitMs = DefaultWaitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return Handle >= 0; }
    bool Busy() const { return TimedOut; }

    static constexpr int DefaultWaitMs = 15000;

private:
    int Handle = -1;
    bool TimedOut = false;
};

enum class ReplaceOutcome
{
    Replaced,
    Changed, // the file no longer held the expected bytes: nothing was written
    Failed,  // the system's reason in *error; the file is as it was
};

// Replaces the file at path with bytes, as a whole, if it still holds expected
// just before the new file takes its place. The new file keeps the old one's
// permissions and, where the system lets us, its owner and group.
ReplaceOutcome ReplaceIfUnchanged(const QString& path, const QByteArray& expected,
                                  const QByteArray& bytes, QString* error);

// Gives the open file handle the permissions, owner and group of the file at
// path, as far as the system lets this process (a group it is no member of
// stays the process's own). Nothing happens when path does not exist.
void KeepOwnership(int handle, const QString& path);

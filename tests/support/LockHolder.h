#pragma once

#include <QProcess>
#include <QString>

// Another process that holds an advisory lock on path until it is stopped, as
// a running Quillex holds its scratch file; started when the lock is taken.
class LockHolder
{
public:
    explicit LockHolder(const QString& path)
    {
        // flock waits for cat to end; -o: the lock is flock's alone, so
        // killing flock releases it whatever happens to cat.
        Process.start(u"flock"_qs,
                      {u"-o"_qs, path, u"sh"_qs, u"-c"_qs, u"echo locked; exec cat"_qs});
        Started = Process.waitForReadyRead(20000);
    }
    ~LockHolder()
    {
        Process.closeWriteChannel(); // cat ends, and flock with it
        if (!Process.waitForFinished(20000))
            Process.kill();
        Process.waitForFinished(20000);
    }
    // Ends the holder as a killed program ends: no clean-up of its own.
    void Kill()
    {
        Process.kill();
        Process.waitForFinished(20000);
    }

    QProcess Process;
    bool Started = false;
};

// Files that several writers change: a replacement keeps the file's mode and
// group, is given up when the file changed under it, and the lock makes two
// writers take turns, also across a replacement.
#include "platform/SharedFile.h"
#include "platform/WholeFile.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct stat Facts(const QString& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

// Both ways a file is replaced: a save, and a change of what was read.
const std::pair<const char*, std::function<bool(const QString&, const QByteArray&)>> Writers[] = {
    {"a save",
     [](const QString& path, const QByteArray& bytes) {
         QString error;
         return SaveWholeFile(path, bytes, &error);
     }},
    {"a change of what was read",
     [](const QString& path, const QByteArray& bytes) {
         QString error;
         return ReplaceIfUnchanged(path, TestData::ReadFile(path), bytes, &error) ==
                ReplaceOutcome::Replaced;
     }},
};

TEST(SharedFile, AReplacementKeepsTheModeAndTheGroup)
{
    // Root may give a file any group; others keep what they cannot change.
    const bool root = ::geteuid() == 0;
    const gid_t otherGroup = 4242;
    for (const auto& [what, write] : Writers) {
        for (const mode_t mode : {0640, 0604, 0660, 0600, 0664}) {
            SCOPED_TRACE(std::string(what) + ", mode " + QString::number(mode, 8).toStdString());
            QTemporaryDir dir;
            const QString path = dir.filePath(u"a.qvx"_qs);
            TestData::WriteFile(path, "old");
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
            if (root) {
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid_t(-1), otherGroup), 0);
            }
            const struct stat before = Facts(path);
            ASSERT_TRUE(write(path, "new"));
            const struct stat after = Facts(path);
            EXPECT_EQ(TestData::ReadFile(path), QByteArray("new"));
            EXPECT_NE(after.st_ino, before.st_ino); // a new file, put in place
            EXPECT_EQ(after.st_mode & 07777, mode);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_uid, before.st_uid);
        }
    }
}

TEST(SharedFile, AFileChangedUnderTheWriterIsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.qvx"_qs);
    TestData::WriteFile(path, "theirs");
    QString error;
    EXPECT_EQ(ReplaceIfUnchanged(path, "what we read", "ours", &error), ReplaceOutcome::Changed);
    EXPECT_EQ(TestData::ReadFile(path), QByteArray("theirs"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"a.qvx"_qs});

    // Through a link: the file it points to is replaced, and the link stays.
    const QString link = dir.filePath(u"link.qvx"_qs);
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(ReplaceIfUnchanged(link, "theirs", "ours", &error), ReplaceOutcome::Replaced);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TestData::ReadFile(path), QByteArray("ours"));
}

TEST(SharedFile, TwoLocksOfOneFileTakeTurns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.qvx"_qs);
    TestData::WriteFile(path, "old");
    {
        const FileLock first(path);
        ASSERT_TRUE(first.Locked());
        const FileLock second(path, 0);
        EXPECT_FALSE(second.Locked());
        EXPECT_TRUE(second.Busy());
    }
    const FileLock after(path, 0);
    EXPECT_TRUE(after.Locked());

    // No lock, no wait and no error for what is no regular file.
    const QString fifo = dir.filePath(u"pipe.qvx"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const FileLock pipe(fifo);
    EXPECT_FALSE(pipe.Locked());
    EXPECT_FALSE(pipe.Busy());
    const FileLock missing(dir.filePath(u"missing.qvx"_qs));
    EXPECT_FALSE(missing.Locked());
    EXPECT_FALSE(missing.Busy());
}

// A writer that waited while the holder put a new file under the name ends
// up holding the lock of the new file, not of the one that was replaced.
TEST(SharedFile, AWaitingLockFollowsTheReplacedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.qvx"_qs);
    TestData::WriteFile(path, "old");
    auto holder = std::make_unique<FileLock>(path);
    ASSERT_TRUE(holder->Locked());
    bool waiterLocked = false;
    bool thirdWasKeptOut = false;
    bool replaced = false;
    std::thread waiter([&] {
        const FileLock lock(path);
        waiterLocked = lock.Locked();
        // While the waiter holds it, the file now under the name is locked.
        const FileLock third(path, 0);
        thirdWasKeptOut = third.Busy();
    });
    QThread::msleep(100); // the waiter is blocked on the old file by now
    QString error;
    replaced = SaveWholeFile(path, "new", &error);
    holder.reset();
    waiter.join();
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(waiterLocked);
    EXPECT_TRUE(thirdWasKeptOut);
}

} // namespace

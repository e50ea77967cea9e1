// Reading a file whole: only regular files, never more than the cap, and no
// name that can make the read wait or run without end.
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ReadRegularFileTest : public ::testing::Test
{
protected:
    QString File(const QString& name) const { return Dir.path() + u'/' + name; }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A file of size bytes without writing them (a sparse file).
    void Sized(const QString& name, qint64 size) const
    {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }

    QTemporaryDir Dir;
};

TEST_F(ReadRegularFileTest, ReadsRegularFilesUpToTheCapAndNothingElse)
{
    Write(u"plain.qvx"_qs, "Quillex98 v1.43\r\nMara\r\n");
    Write(u"at-cap"_qs, QByteArray(64, 'x'));
    Write(u"past-cap"_qs, QByteArray(65, 'x'));
    Sized(u"huge.qvx"_qs, CharacterFileCap + 1);
    ASSERT_EQ(::mkfifo(QFile::encodeName(File(u"fifo.qvx"_qs)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, File(u"zero.qvx"_qs)));
    ASSERT_TRUE(QFile::link(File(u"fifo.qvx"_qs), File(u"fifo-link.qvx"_qs)));
    ASSERT_TRUE(QFile::link(File(u"plain.qvx"_qs), File(u"link.qvx"_qs)));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(u"folder.qvx"_qs));

    const struct
    {
        const char16_t* Name;
        qint64 Cap;
        ReadFailure Failure;
        const char16_t* Reason; // the start of it; empty for a file that is read
        QByteArray Bytes;
    } cases[] = {
        {u"plain.qvx", CharacterFileCap, ReadFailure::None, u"", "Quillex98 v1.43\r\nMara\r\n"},
        {u"link.qvx", CharacterFileCap, ReadFailure::None, u"", "Quillex98 v1.43\r\nMara\r\n"},
        {u"at-cap", 64, ReadFailure::None, u"", QByteArray(64, 'x')},
        {u"past-cap", 64, ReadFailure::TooLarge, u"too large", {}},
        {u"huge.qvx", CharacterFileCap, ReadFailure::TooLarge, u"too large (more than 16 MB)", {}},
        // A FIFO without a writer: an open that waited would never return.
        {u"fifo.qvx", CharacterFileCap, ReadFailure::NotRegular, u"not a regular file", {}},
        {u"fifo-link.qvx", CharacterFileCap, ReadFailure::NotRegular, u"not a regular file", {}},
        // Endless bytes: a read to the end would eat all memory.
        {u"zero.qvx", FoundryActorCap, ReadFailure::NotRegular, u"not a regular file", {}},
        {u"folder.qvx", CharacterFileCap, ReadFailure::NotRegular, u"a folder", {}},
        {u"missing.qvx", CharacterFileCap, ReadFailure::System, u"No such file", {}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.Name);
        const WholeFileRead read = ReadRegularFile(File(name), c.Cap);
        EXPECT_EQ(read.Failure, c.Failure) << name.toStdString();
        const QString reason = QString::fromUtf16(c.Reason);
        EXPECT_TRUE(reason.isEmpty() ? read.Reason.isEmpty() : read.Reason.startsWith(reason))
            << name.toStdString() << ": " << read.Reason.toStdString();
        EXPECT_EQ(read.Bytes.has_value(), c.Failure == ReadFailure::None) << name.toStdString();
        if (read.Bytes) {
            EXPECT_EQ(*read.Bytes, c.Bytes) << name.toStdString();
        }
    }
}

} // namespace

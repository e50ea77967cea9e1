// Writing an export or a character file: whole or not at all, the system's
// reason when it fails, and the same file under another name never taken for
// another file.
#include "files/OutputFile.h"
#include "platform/WholeFile.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// While it lives, files this process writes may not grow past limit bytes:
// a write past it fails as a write onto a full disk does, after a short one.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &Old);
        OldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = Old;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldSignal);
    }

private:
    rlimit Old{};
    void (*OldSignal)(int) = nullptr;
};

TEST(OutputFile, AWriteThatStopsHalfWayGivesTheSystemsReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kept.pdf"_qs);
    TestData::WriteFile(path, "old");
    const QByteArray big(64 * 1024, 'x');
    for (const QString& target : {path, dir.filePath(u"new.pdf"_qs)}) {
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(4096);
            written = WriteOutput(target, big, &error);
        }
        EXPECT_FALSE(written) << target.toStdString();
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG))) << target.toStdString();
    }
    EXPECT_EQ(TestData::ReadFile(path), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"new.pdf"_qs)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"kept.pdf"_qs})
        << "no temporary file is left";
}

TEST(OutputFile, TheSameFileUnderAnyNameIsTheSame)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"mara.qvx"_qs);
    TestData::WriteFile(file, "character");
    TestData::WriteFile(dir.filePath(u"other.qvx"_qs), "character");
    ASSERT_TRUE(QFile::link(file, dir.filePath(u"link.pdf"_qs)));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(dir.filePath(u"hard.pdf"_qs)).constData()),
              0);
    QDir(dir.path()).mkdir(u"sub"_qs);
    const struct
    {
        QString Other;
        bool Same;
    } cases[] = {
        {file, true},
        {dir.filePath(u"sub/../mara.qvx"_qs), true},
        {dir.filePath(u"link.pdf"_qs), true},
        {dir.filePath(u"hard.pdf"_qs), true},
        {dir.filePath(u"other.qvx"_qs), false}, // the same bytes, another file
        {dir.filePath(u"missing.pdf"_qs), false},
        {u"-"_qs, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameFile(file, c.Other), c.Same) << c.Other.toStdString();
}

TEST(OutputFile, AnUnnamedCharacterIsProposedAsCharacter)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Mara Voss", u"Mara Voss"}, {u"A/B: \"C\"?", u"AB C"}, {u"", u"Character"},
        {u"  ", u"Character"},        {u"...", u"Character"},    {u"/?*", u"Character"},
    };
    for (const auto& [name, proposed] : cases)
        EXPECT_EQ(CharacterFileName(QString::fromUtf16(name)), QString::fromUtf16(proposed))
            << QString::fromUtf16(name).toStdString();
}

} // namespace

#include "app/Startup.h"
#include "support/LockHolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Startup;

TEST(CommandLinePath, JoinsEveryArgumentAfterTheProgram)
{
    EXPECT_EQ(CommandLinePath({u"Quillex"_qs}), QString());
    EXPECT_EQ(CommandLinePath({u"Quillex"_qs, u"/home/ann/My"_qs, u"Chars/Ann.qvx"_qs}),
              u"/home/ann/My Chars/Ann.qvx"_qs);
    EXPECT_EQ(CommandLinePath({u"Quillex"_qs, u"a"_qs, u""_qs, u"b"_qs}), u"a  b"_qs);
}

TEST(ReserveScratchFile, TakesTheFirstFreeNumberAndCreatesIt)
{
    QTemporaryDir dir;
    const QString exeDir = dir.path() + u'/';
    EXPECT_EQ(ReserveScratchFile(exeDir), u"Quil0.tmp"_qs);
    EXPECT_TRUE(QFile::exists(exeDir + u"Quil0.tmp"_qs));

    QFile(exeDir + u"Quil1.tmp"_qs).open(QIODevice::WriteOnly);
    EXPECT_EQ(ReserveScratchFile(exeDir), u"Quil2.tmp"_qs) << "0 and 1 are taken";
    EXPECT_TRUE(QFile::exists(exeDir + u"Quil2.tmp"_qs));
}

// Scratch files of runs that ended without deleting theirs go at the next
// start; those of running instances stay, and so does every other file.
TEST(RemoveAbandonedScratchFiles, RemovesOnlyTheFilesNoRunningInstanceHolds)
{
    QTemporaryDir dir;
    const QString exeDir = dir.path() + u'/';
    for (const QString& name :
         {u"Quil0.tmp"_qs, u"Quil1.tmp"_qs, u"Quil2.tmp"_qs, u"Quil3.tmp"_qs, u"Quil.tmp"_qs,
          u"Quilx.tmp"_qs, u"Quil4.tmp.bak"_qs, u"other.tmp"_qs})
        ASSERT_TRUE(QFile(exeDir + name).open(QIODevice::WriteOnly)) << name.toStdString();
    LockHolder running(exeDir + u"Quil0.tmp"_qs);
    LockHolder killed(exeDir + u"Quil2.tmp"_qs);
    ASSERT_TRUE(running.Started && killed.Started);
    killed.Kill();
    ScratchFile ours; // this very process holds its own
    ours.Reserve(exeDir);
    ASSERT_EQ(ours.FileName(), u"Quil1.tmp"_qs) << "Quil1.tmp was left by a run that ended";

    EXPECT_EQ(RemoveAbandonedScratchFiles(exeDir), QStringList());
    EXPECT_EQ(QDir(exeDir).entryList(QDir::Files, QDir::Name),
              (QStringList{u"Quil.tmp"_qs, u"Quil0.tmp"_qs, u"Quil1.tmp"_qs, u"Quil4.tmp.bak"_qs,
                           u"Quilx.tmp"_qs, u"other.tmp"_qs}))
        << "Quil2.tmp (its run was killed) and Quil3.tmp (no run) are gone";

    ours.Release();
    EXPECT_FALSE(QFile::exists(exeDir + u"Quil1.tmp"_qs));
    EXPECT_TRUE(QFile::exists(exeDir + u"Quil0.tmp"_qs)) << "its instance still runs";
}

TEST(ScreenLargeEnough, NeedsAtLeast800By600)
{
    EXPECT_TRUE(ScreenLargeEnough({800, 600}));
    EXPECT_FALSE(ScreenLargeEnough({799, 600}));
    EXPECT_FALSE(ScreenLargeEnough({800, 599}));
}

TEST(CentredWindow, CentresInTheWorkAreaTruncating)
{
    EXPECT_EQ(CentredWindow(QRect(0, 0, 1024, 768), {800, 572}), QRect(112, 98, 800, 572));
    // A task bar on the left and an odd remainder.
    EXPECT_EQ(CentredWindow(QRect(61, 0, 1219, 1023), {800, 572}), QRect(270, 225, 800, 572));
}

TEST(DisplayAvailable, TheWindowsPlatformNeedsItsDisplay)
{
    const struct
    {
        const char16_t* Platform;
        const char16_t* Display;
        const char16_t* Wayland;
        bool Available;
    } cases[] = {
        {u"", u"", u"", false},
        {u"", u":0", u"", true},
        {u"", u"", u"wayland-0", true},
        {u"xcb", u"", u"wayland-0", false},
        {u"xcb", u":1", u"", true},
        {u"wayland", u":0", u"", false},
        {u"wayland;xcb", u":0", u"", true},
        {u"offscreen", u"", u"", true},
        {u"vnc:size=800x600", u"", u"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayAvailable(QString::fromUtf16(c.Platform), QString::fromUtf16(c.Display),
                                   QString::fromUtf16(c.Wayland)),
                  c.Available)
            << QString::fromUtf16(c.Platform).toStdString() << " / "
            << QString::fromUtf16(c.Display).toStdString();
}

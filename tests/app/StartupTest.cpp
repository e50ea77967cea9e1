#include "app/Startup.h"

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

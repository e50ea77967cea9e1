/*
 * Tests the start-up helpers of the Startup namespace as plain functions. They cover rejoining the
 * command-line path, reserving and cleaning QuilN.tmp scratch files, and requiring an 800 x 600
 * screen in device pixels. They also cover finding a smaller scale at which the 800 x 572 main
 * window fits, centring the window in the work area, and deciding from the platform name and
 * display values whether a display can be reached. The scratch-file tests use a QTemporaryDir as
 * the program directory and LockHolder for other instances.
 */
#include "platform/Startup.h"
#include "support/LockHolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

using namespace Startup;

TEST(CommandLinePath, JoinsEveryArgumentAfterTheProgram)
{
    EXPECT_EQ(CommandLinePath({u"Quillex"_qs}), QString());
    EXPECT_EQ(CommandLinePath({u"Quillex"_qs, u"/home/ann/My"_qs, u"Chars/Ann.qvx"_qs}),
              u"/home/ann/My Chars/Ann.qvx"_qs);
    // Arguments are joined with one space each, so an empty argument between a and b leaves two
    // spaces.
    EXPECT_EQ(CommandLinePath({u"Quillex"_qs, u"a"_qs, u""_qs, u"b"_qs}), u"a  b"_qs);
}

TEST(ReserveScratchFile, TakesTheFirstFreeNumberAndCreatesIt)
{
    QTemporaryDir dir;
    // File names are appended directly to exeDir, so it must end with a slash.
    const QString exeDir = dir.path() + u'/';
    EXPECT_EQ(ReserveScratchFile(exeDir), u"Quil0.tmp"_qs);
    EXPECT_TRUE(QFile::exists(exeDir + u"Quil0.tmp"_qs));

    QFile(exeDir + u"Quil1.tmp"_qs).open(QIODevice::WriteOnly);
    // Quil0.tmp was created by the first call and Quil1.tmp by hand, so the first free number is
    // 2.
    EXPECT_EQ(ReserveScratchFile(exeDir), u"Quil2.tmp"_qs) << "0 and 1 are taken";
    EXPECT_TRUE(QFile::exists(exeDir + u"Quil2.tmp"_qs));
}

// Scratch files of runs that ended without deleting theirs go at the next
// start; those of running instances stay, and so does every other file.
TEST(RemoveAbandonedScratchFiles, RemovesOnlyTheFilesNoRunningInstanceHolds)
{
    QTemporaryDir dir;
    const QString exeDir = dir.path() + u'/';
    // Only names made of Quil, digits and .tmp count as scratch files; Quil.tmp, Quilx.tmp,
    // Quil4.tmp.bak and other.tmp must survive.
    for (const QString& name :
         {u"Quil0.tmp"_qs, u"Quil1.tmp"_qs, u"Quil2.tmp"_qs, u"Quil3.tmp"_qs, u"Quil.tmp"_qs,
          u"Quilx.tmp"_qs, u"Quil4.tmp.bak"_qs, u"other.tmp"_qs})
        ASSERT_TRUE(QFile(exeDir + name).open(QIODevice::WriteOnly)) << name.toStdString();
    LockHolder running(exeDir + u"Quil0.tmp"_qs);
    LockHolder killed(exeDir + u"Quil2.tmp"_qs);
    ASSERT_TRUE(running.Started && killed.Started);
    // Killing the second holder leaves Quil2.tmp on disk with nobody holding it.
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

TEST(ScreenLargeEnough, CountsDevicePixelsWhateverTheScale)
{
    const struct
    {
        QSize Scaled;
        qreal Ratio;
        bool Enough;
    } cases[] = {
        {{960, 540}, 2.0, true},   // 1920 x 1080 at 200 %
        {{1280, 720}, 1.5, true},  // 1920 x 1080 at 150 %
        {{640, 512}, 2.0, true},   // 1280 x 1024 at 200 %
        {{533, 400}, 1.5, true},   // 800 x 600 at 150 %, rounded
        {{533, 399}, 1.5, false},  // a row short
        {{400, 300}, 2.0, true},   // 800 x 600 at 200 %
        {{399, 300}, 2.0, false},
        {{1024, 768}, 1.0, true},
    };
    // DevicePixels multiplies by the ratio and rounds: 533 x 1.5 is 799.5 and becomes 800, while
    // 399 x 1.5 is 598.5 and becomes 599, one row short.
    for (const auto& c : cases)
        EXPECT_EQ(ScreenLargeEnough(DevicePixels(c.Scaled, c.Ratio)), c.Enough)
            << c.Scaled.width() << " x " << c.Scaled.height() << " at " << c.Ratio;
}

TEST(FittingScale, ShrinksTheScaleJustEnoughForTheWindowToFit)
{
    const QSize window(800, 572);
    const struct
    {
        QSize WorkArea; // in scaled pixels
        qreal Current;
        std::optional<qreal> Fitting;
    } cases[] = {
        {{1920, 1040}, 1.0, std::nullopt}, // fits already
        {{800, 572}, 1.0, std::nullopt},   // exactly
        {{960, 520}, 2.0, 1.81},           // 1920 x 1040 at 200 %: the height decides
        {{640, 512}, 2.0, 1.6},            // 1280 x 1024 at 200 %: the width decides
        {{780, 600}, 1.0, 0.97},           // 0.975, rounded down
        {{0, 0}, 2.0, std::nullopt},       // no work area to fit
    };
    for (const auto& c : cases) {
        // The scale is the smaller of device work area over window size on each side, cut down to
        // two decimals: 1920/800 = 2.4 and 1040/572 ≈ 1.818 give 1.81. Nothing is returned when
        // the window already fits or the work area is empty.
        const std::optional<qreal> fitting = FittingScale(c.WorkArea, window, c.Current);
        ASSERT_EQ(fitting.has_value(), c.Fitting.has_value()) << c.WorkArea.width();
        if (!fitting)
            continue;
        EXPECT_NEAR(*fitting, *c.Fitting, 1e-9) << c.WorkArea.width();
        // At the scale given, the window fits the same screen.
        const qreal deviceWidth = c.WorkArea.width() * c.Current;
        const qreal deviceHeight = c.WorkArea.height() * c.Current;
        EXPECT_LE(window.width() * *fitting, deviceWidth);
        EXPECT_LE(window.height() * *fitting, deviceHeight);
    }
}

TEST(CentredWindow, CentresInTheWorkAreaTruncating)
{
    // (1024 − 800) / 2 = 112 and (768 − 572) / 2 = 98; in the second call, 61 + 419 / 2 truncates
    // to 270, and 451 / 2 truncates to 225.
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
    // With no platform named, either a display value or a Wayland value will do; xcb needs the
    // display value and wayland the Wayland one, a semicolon list needs any one of its entries,
    // and offscreen and vnc, whose options follow a colon, need neither.
    for (const auto& c : cases)
        EXPECT_EQ(DisplayAvailable(QString::fromUtf16(c.Platform), QString::fromUtf16(c.Display),
                                   QString::fromUtf16(c.Wayland)),
                  c.Available)
            << QString::fromUtf16(c.Platform).toStdString() << " / "
            << QString::fromUtf16(c.Display).toStdString();
}

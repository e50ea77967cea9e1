/*
 * Tests the main window's start-up in a program directory that each test builds for itself. It
 * checks which QuilN.tmp scratch file the window reserves, with LockHolder objects standing in for
 * other running instances, and that files no instance holds are removed. It also checks that only
 * the window's own file is deleted at close, that start-up fails with its reason and no scratch
 * file when Quil1.dat is missing, and which books are read from the game data. The bundled fonts
 * must answer to the family names the sheet asks for, and the splash must hide when another
 * top-level window shows.
 */
#include "platform/Fonts.h"
#include "app/Splash.h"
#include "dialogs/MessageBox.h"
#include "window/MainForm.h"
#include "support/LockHolder.h"
#include "support/ProgramDir.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// The argument list holds only the program's own path, so no character file is named for the form
// to open.
StartupOptions OptionsFor(const ProgramDir& dir)
{
    return {dir.Path(), {dir.File(u"Quillex"_qs)}};
}

} // namespace

// Quil0.tmp and Quil1.tmp belong to other instances that still run; Quil2.tmp
// was left by one that was killed, and goes.
TEST(MainFormStart, ReservesTheScratchFileAndDeletesOnlyItsOwnAtClose)
{
    ProgramDir dir;
    QFile(dir.File(u"Quil0.tmp"_qs)).open(QIODevice::WriteOnly);
    QFile(dir.File(u"Quil1.tmp"_qs)).open(QIODevice::WriteOnly);
    QFile(dir.File(u"Quil2.tmp"_qs)).open(QIODevice::WriteOnly);
    // Quil0.tmp and Quil1.tmp are held as running instances hold theirs; if either holder failed
    // to start, both files would count as abandoned and the expectations below would not hold.
    const LockHolder first(dir.File(u"Quil0.tmp"_qs));
    const LockHolder second(dir.File(u"Quil1.tmp"_qs));
    ASSERT_TRUE(first.Started && second.Started);
    {
        TMainForm form(OptionsFor(dir));
        EXPECT_EQ(form.TempFileName(), u"Quil2.tmp"_qs);
        EXPECT_TRUE(QFile::exists(dir.File(u"Quil2.tmp"_qs)));
        EXPECT_EQ(form.size(), QSize(800, 572));
        form.show();
        // Closing removes Quil2.tmp, while the two held files are checked to remain even after the
        // form is destroyed.
        form.close();
        EXPECT_FALSE(QFile::exists(dir.File(u"Quil2.tmp"_qs)));
    }
    EXPECT_TRUE(QFile::exists(dir.File(u"Quil0.tmp"_qs)));
    EXPECT_TRUE(QFile::exists(dir.File(u"Quil1.tmp"_qs)));
}

TEST(MainFormStart, RemovesTheScratchFilesOfRunsThatEnded)
{
    ProgramDir dir;
    for (const QString& name : {u"Quil0.tmp"_qs, u"Quil1.tmp"_qs, u"Quil7.tmp"_qs})
        QFile(dir.File(name)).open(QIODevice::WriteOnly);
    TMainForm form(OptionsFor(dir));
    // No file is held, so the number starts again at 0, and the gap up to 7 does not keep
    // Quil7.tmp from being removed.
    EXPECT_EQ(form.TempFileName(), u"Quil0.tmp"_qs);
    EXPECT_FALSE(QFile::exists(dir.File(u"Quil1.tmp"_qs)));
    EXPECT_FALSE(QFile::exists(dir.File(u"Quil7.tmp"_qs)));
}

TEST(MainFormStart, MissingGameDataEndsStartUpWithItsReason)
{
    ProgramDir dir;
    QFile::remove(dir.File(u"Quil1.dat"_qs));
    try {
        TMainForm form(OptionsFor(dir));
        FAIL() << "start-up must not go on without game data";
    } catch (const GameData::GameDataError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(dir.File(u"Quil1.dat"_qs)));
    }
    EXPECT_FALSE(QFile::exists(dir.File(u"Quil0.tmp"_qs)))
        << "a failed start leaves no scratch file";
}

TEST(MainFormStart, ReadsTheBooksOfTheGameData)
{
    ProgramDir dir;
    TMainForm form(OptionsFor(dir));
    EXPECT_EQ(form.SelectedBooks.List(),
              (QStringList{u"Vampire - The Masquerade"_qs, u"Vampire Players Guide"_qs}));
    EXPECT_GT(form.DataLines.size(), 100);
}

TEST(Fonts, RegistersTheProgramFacesUnderTheNamesTheSheetAsksFor)
{
    ProgramDir dir;
    QFile::remove(dir.File(u"Quil5.dat"_qs)); // a missing file is skipped quietly
    const Fonts::Registration ids = Fonts::RegisterProgramFonts(dir.Path());
    EXPECT_GE(ids[0], 0);
    EXPECT_GE(ids[1], 0);
    EXPECT_GE(ids[2], 0);
    EXPECT_EQ(ids[3], -1);
    // QFontInfo reports the family that was actually resolved, so each requested name must map to
    // the registered face.
    EXPECT_EQ(QFontInfo(QFont(u"Lucida Handwriting"_qs)).family(), u"Lobster Two"_qs);
    EXPECT_EQ(QFontInfo(QFont(u"Lucida Blackletter"_qs)).family(), u"Gamaliel"_qs);
    EXPECT_EQ(QFontInfo(QFont(u"Times New Roman"_qs)).family(), u"Liberation Serif"_qs);
    Fonts::RemoveProgramFonts(ids);
}

TEST(Splash, StepsAsideForAnyWindowThatShowsWhileItIsUp)
{
    // A start-up message (the screen is too small) shows while the splash is
    // up: the splash, which stays on top, must not hide it.
    for (bool dialog : {true, false}) {
        TSplash splash;
        splash.show();
        ASSERT_TRUE(splash.isVisible());
        QWidget message(nullptr, dialog ? Qt::Dialog : Qt::Window);
        message.show();
        EXPECT_FALSE(splash.isVisible()) << (dialog ? "a dialog" : "a window");
    }
}

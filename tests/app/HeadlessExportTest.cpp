// Quillex run from a script: the export options, as a separate process with no
// display, its exit code, its standard error and the file it leaves.
#include "print/PdfFacts.h"
#include "support/ProgramDir.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct ProcessRun
{
    int ExitCode = -1;
    QString Out;
    QStringList ErrorLines;
};

class HeadlessExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString program = Dir.File(u"Quillex"_qs);
        ASSERT_TRUE(QFile::copy(TestData::BinPath(u"Quillex"_qs), program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    }

    QString Case(const QString& name) const
    {
        return TestData::SourcePath(u"tests/files/cases/"_qs + name);
    }
    QString Out(const QString& name) const { return Dir.File(name); }

    // Runs Quillex with no display to be had: no DISPLAY, and a platform that
    // would need one, which the program must replace by the offscreen one itself.
    ProcessRun Quillex(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DISPLAY"_qs);
        env.remove(u"WAYLAND_DISPLAY"_qs);
        env.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(Dir.File(u"Quillex"_qs), arguments);
        ProcessRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.ErrorLines =
            QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    ProgramDir Dir;
};

TEST_F(HeadlessExportTest, APdfAndATextOfACharacterFile)
{
    const ProcessRun pdf = Quillex({u"--export-pdf"_qs, Out(u"sheet.pdf"_qs), u"--sheet-only"_qs,
                                    Case(u"current-full.qvx"_qs)});
    EXPECT_EQ(pdf.ExitCode, 0);
    EXPECT_TRUE(pdf.ErrorLines.isEmpty()) << pdf.ErrorLines.join(u'\n').toStdString();
    if (PdfFacts::ToolsAvailable()) {
        const PdfFacts::Info info = PdfFacts::ReadInfo(Out(u"sheet.pdf"_qs));
        EXPECT_EQ(info.Title, u"Mara Voss"_qs);
        EXPECT_EQ(info.Pages, 1);
        const QString text = PdfFacts::Text(Out(u"sheet.pdf"_qs));
        EXPECT_TRUE(text.contains(u"Brujah"_qs));
        EXPECT_TRUE(text.contains(u"Swimming"_qs)); // an ability the file added
    }

    const ProcessRun md =
        Quillex({u"--export-text"_qs, Out(u"mara.md"_qs), Case(u"current-full.qvx"_qs)});
    EXPECT_EQ(md.ExitCode, 0);
    EXPECT_TRUE(md.ErrorLines.isEmpty()) << md.ErrorLines.join(u'\n').toStdString();
    const QString text = QString::fromUtf8(TestData::ReadFile(Out(u"mara.md"_qs)));
    EXPECT_TRUE(text.startsWith(u"# Mara Voss\n"_qs));
    EXPECT_TRUE(text.contains(u"- **Clan:** Brujah\n"_qs));
    // Worked out by the sheet as the window shows it: the standard ability
    // names from the game data, the virtues of the file's rules, the freebies.
    EXPECT_TRUE(text.contains(u"- Alertness    ●○○○○ 1\n"_qs));
    EXPECT_TRUE(text.contains(u"- Callousness ●●●○○ 3\n"_qs));
    EXPECT_TRUE(text.contains(u"- Freebies   92 of 21 spent\n"_qs));
    EXPECT_TRUE(text.endsWith(u"\n---\n\nCafé notes\n"_qs));
}

TEST_F(HeadlessExportTest, AFoundryActorOfACharacterFile)
{
    const ProcessRun run =
        Quillex({u"--export-foundry"_qs, Out(u"mara.json"_qs), Case(u"current-full.qvx"_qs)});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.ErrorLines.isEmpty()) << run.ErrorLines.join(u'\n').toStdString();
    QJsonParseError error;
    const QJsonObject actor =
        QJsonDocument::fromJson(TestData::ReadFile(Out(u"mara.json"_qs)), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(actor.value(u"name"_qs), u"Mara Voss"_qs);
    EXPECT_EQ(actor.value(u"type"_qs), u"Vampire"_qs);
    const QJsonObject system = actor.value(u"system"_qs).toObject();
    EXPECT_EQ(system.value(u"clan"_qs), u"wod.bio.vampire.brujah"_qs);
    EXPECT_EQ(system.value(u"generation"_qs), 11);
    // The names of the basic rows come from the program's game data.
    EXPECT_EQ(system.value(u"abilities"_qs)
                  .toObject()
                  .value(u"alertness"_qs)
                  .toObject()
                  .value(u"value"_qs),
              1);

    // An old file says its warning, as the other exports do.
    const ProcessRun old =
        Quillex({u"--export-foundry"_qs, Out(u"old.json"_qs), Case(u"alpha.qvx"_qs)});
    EXPECT_EQ(old.ExitCode, 0);
    EXPECT_EQ(old.ErrorLines.size(), 1);
}

TEST_F(HeadlessExportTest, AnOldVersionIsReadWithItsWarningOnOneLine)
{
    const ProcessRun run = Quillex({u"--export-text"_qs, Out(u"old.md"_qs), Case(u"alpha.qvx"_qs)});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.ErrorLines.size(), 1) << run.ErrorLines.join(u'\n').toStdString();
    EXPECT_TRUE(run.ErrorLines[0].startsWith(
        u"Quillex: warning: Legacy dataformat (0.9 alpha): File \"alpha.qvx\""_qs))
        << run.ErrorLines[0].toStdString();
    EXPECT_TRUE(QFile::exists(Out(u"old.md"_qs)));
}

TEST_F(HeadlessExportTest, EachFailureSaysOneLineExitsNonZeroAndLeavesTheOutputAlone)
{
    QDir(Dir.Path()).mkdir(u"folder.qvx"_qs);
    QDir(Dir.Path()).mkdir(u"taken"_qs);
    const struct
    {
        const char* What;
        QStringList Arguments;
        int ExitCode;
        const char16_t* Says;
    } cases[] = {
        {"missing input", {Case(u"no-such-file.qvx"_qs)}, 3, u"cannot read"},
        {"input is a folder", {Dir.File(u"folder.qvx"_qs)}, 3, u"it is a folder"},
        {"not a character file", {Case(u"foreign-text.qvx"_qs)}, 4, u"is not a character file"},
        {"damaged file", {Case(u"cut-in-ability-rows.qvx"_qs)}, 4, u"is damaged: line 46"},
    };
    const QString kept = Out(u"kept.out"_qs);
    for (const auto& c : cases) {
        for (const QString& option :
             {u"--export-pdf"_qs, u"--export-text"_qs, u"--export-foundry"_qs}) {
            TestData::WriteFile(kept, "old");
            const ProcessRun run = Quillex(QStringList{option, kept} + c.Arguments);
            EXPECT_EQ(run.ExitCode, c.ExitCode) << c.What;
            ASSERT_EQ(run.ErrorLines.size(), 1) << c.What;
            EXPECT_TRUE(run.ErrorLines[0].startsWith(u"Quillex: "_qs)) << c.What;
            EXPECT_TRUE(run.ErrorLines[0].contains(QString::fromUtf16(c.Says)))
                << c.What << ": " << run.ErrorLines[0].toStdString();
            EXPECT_EQ(TestData::ReadFile(kept), QByteArray("old")) << c.What;
        }
    }

    // Outputs that cannot be written: nothing appears, no temporary file is left.
    for (const QString& out : {Out(u"no/such/folder/out.pdf"_qs), Out(u"taken"_qs)}) {
        for (const QString& option :
             {u"--export-pdf"_qs, u"--export-text"_qs, u"--export-foundry"_qs}) {
            const QStringList before = QDir(Dir.Path()).entryList(QDir::Files);
            const ProcessRun run = Quillex({option, out, Case(u"current-full.qvx"_qs)});
            EXPECT_EQ(run.ExitCode, 5) << out.toStdString();
            ASSERT_EQ(run.ErrorLines.size(), 1) << out.toStdString();
            EXPECT_TRUE(run.ErrorLines[0].startsWith(u"Quillex: cannot write"_qs))
                << run.ErrorLines[0].toStdString();
            EXPECT_FALSE(QFileInfo(out).isFile());
            EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files), before);
        }
    }

    for (const QString& option :
         {u"--export-pdf"_qs, u"--export-text"_qs, u"--export-foundry"_qs}) {
        const ProcessRun wrong = Quillex({option, Out(u"x.out"_qs)});
        EXPECT_EQ(wrong.ExitCode, 2);
        ASSERT_EQ(wrong.ErrorLines.size(), 1);
        EXPECT_TRUE(wrong.ErrorLines[0].contains(u"--help"_qs));
        EXPECT_FALSE(QFile::exists(Out(u"x.out"_qs)));
    }
}

TEST_F(HeadlessExportTest, AProgramDirectoryWithoutGameDataFailsOnOneLine)
{
    ASSERT_TRUE(QFile::remove(Dir.File(u"Quil1.dat"_qs)));
    for (const QString& option : {u"--export-text"_qs, u"--export-foundry"_qs}) {
        const ProcessRun run = Quillex({option, Out(u"x.out"_qs), Case(u"current-full.qvx"_qs)});
        EXPECT_EQ(run.ExitCode, 1);
        ASSERT_EQ(run.ErrorLines.size(), 1) << run.ErrorLines.join(u'\n').toStdString();
        EXPECT_TRUE(run.ErrorLines[0].startsWith(u"Quillex: "_qs));
        EXPECT_FALSE(QFile::exists(Out(u"x.out"_qs)));
    }
}

TEST_F(HeadlessExportTest, HelpAndVersion)
{
    const ProcessRun help = Quillex({u"--help"_qs});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.contains(u"--export-pdf OUT"_qs));
    EXPECT_TRUE(help.Out.contains(u"--export-text OUT"_qs));
    EXPECT_TRUE(help.Out.contains(u"--export-foundry OUT"_qs));
    EXPECT_TRUE(help.ErrorLines.isEmpty());

    const ProcessRun version = Quillex({u"--version"_qs});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, u"Quillex 1.45\n"_qs);
}

} // namespace

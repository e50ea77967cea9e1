/*
 * Builds a throwaway program directory for tests that open windows: the built data files and guide
 * are copied in, and Quil1.dat can be replaced by data scrambled from given lines. Unless the
 * template is asked to be missing, Template.qvx is also supplied. It comes from one real start of
 * the main form for each distinct set of game lines, and is cached in a static hash and written
 * into later directories that use the same lines.
 */
#include "support/ProgramDir.h"

#include "window/MainForm.h"
#include "support/TestData.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

ProgramDir::ProgramDir(const QStringList& gameLines, Template withTemplate)
{
    // QTemporaryDir can fail to create its directory, and every file below would then land in an
    // unusable path.
    if (!Dir.isValid())
        throw std::runtime_error("cannot make a temporary directory");
    const QStringList files = {QStringLiteral("Quil1.dat"), QStringLiteral("Quil2.dat"),
                               QStringLiteral("Quil3.dat"), QStringLiteral("Quil4.dat"),
                               QStringLiteral("Quil5.dat"), QStringLiteral("Quillex.rtf")};
    for (const QString& name : files) {
        // An empty list means the shipped Quil1.dat is copied like the other files.
        if (name == u"Quil1.dat" && !gameLines.isEmpty())
            TestData::WriteFile(File(name), TestData::ScrambledFromLines(gameLines));
        else
            QFile::copy(TestData::BinPath(name), File(name));
    }
    if (withTemplate == Template::Missing)
        return;

    // The program writes its template on a first start; one start per game data
    // is enough, the others get a copy.
    static QHash<QStringList, QByteArray> templates;
    // The hash is keyed by the lines themselves, so the empty list stands for the shipped data.
    auto known = templates.constFind(gameLines);
    if (known == templates.constEnd()) {
        {
            // The inner scope destroys the form before Template.qvx is read back.
            TMainForm firstStart(StartupOptions{Path(), {File(u"Quillex"_qs)}});
        }
        known = templates.insert(gameLines, TestData::ReadFile(File(u"Template.qvx"_qs)));
    } else {
        TestData::WriteFile(File(u"Template.qvx"_qs), *known);
    }
}

#include "support/ProgramDir.h"

#include "support/TestData.h"

#include <QFile>
#include <stdexcept>

ProgramDir::ProgramDir(const QStringList& gameLines)
{
    if (!Dir.isValid())
        throw std::runtime_error("cannot make a temporary directory");
    const QStringList files = {QStringLiteral("Quil1.dat"), QStringLiteral("Quil2.dat"),
                               QStringLiteral("Quil3.dat"), QStringLiteral("Quil4.dat"),
                               QStringLiteral("Quil5.dat"), QStringLiteral("Quillex.rtf")};
    for (const QString& name : files) {
        if (name == u"Quil1.dat" && !gameLines.isEmpty())
            TestData::WriteFile(File(name), TestData::ScrambledFromLines(gameLines));
        else
            QFile::copy(TestData::BinPath(name), File(name));
    }
}

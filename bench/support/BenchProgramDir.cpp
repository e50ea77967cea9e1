/*
 * Builds a temporary program directory once per process: it copies the data files in, starts and
 * discards one main form there, and then returns the same cached path on every call.
 */
#include "BenchProgramDir.h"

#include "window/MainForm.h"

#include <QFile>
#include <QTemporaryDir>

namespace BenchProgramDir {

QString Path()
{
    static const QString path = [] {
        // Static, so the directory outlives the lambda and remains until the process ends.
        static QTemporaryDir dir;
        const QString path = dir.path() + u'/';
        for (const char* name :
             {"Quil1.dat", "Quil2.dat", "Quil3.dat", "Quil4.dat", "Quil5.dat", "Quillex.rtf"})
            QFile::copy(QStringLiteral(QUILLEX_BIN_DIR "/") + QLatin1String(name),
                        path + QLatin1String(name));
        // The first start writes Template.qvx; every later one reads it.
        TMainForm firstStart(StartupOptions{path, {path + QStringLiteral("Quillex")}});
        return path;
    }();
    return path;
}

} // namespace BenchProgramDir

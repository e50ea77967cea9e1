/*
 * Holds the choices behind the file dialogs and the recent list, and their storage between runs.
 * StartFolder checks folders through QFileInfo. Add and Labels only transform lists. FileSettings
 * reads and writes two keys through ProgramSettings. When reading, Recent drops empty entries and
 * keeps at most MaxRecent.
 */
#include "files/RecentFiles.h"

#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <QSettings>

namespace RecentFiles {

namespace {

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

using Paths::ProgramSettings;

const QString LastFolderKey = QStringLiteral("Files/LastFolder");
const QString RecentKey = QStringLiteral("Files/Recent");

} // namespace

QString StartFolder(const QString& currentFile, const QString& templateFile,
                    const QString& lastUsedFolder, const QString& documentsFolder)
{
    const QFileInfo current(currentFile);
    // Both paths are compared in absolute form, so a relative and an absolute spelling of the
    // template still match.
    const bool isTemplate =
        !templateFile.isEmpty() &&
        current.absoluteFilePath() == QFileInfo(templateFile).absoluteFilePath();
    // A relative current path is passed over, because its folder would depend on the working
    // directory.
    if (!currentFile.isEmpty() && current.isAbsolute() && !isTemplate &&
        IsFolder(current.absolutePath()))
        return current.absolutePath();
    if (IsFolder(lastUsedFolder))
        return QDir::cleanPath(lastUsedFolder);
    return QDir::cleanPath(documentsFolder);
}

QStringList Add(QStringList recent, const QString& path)
{
    // Removing and then prepending moves an entry already present to the front: adding b to [a, b,
    // c] gives [b, a, c], and with nine entries the oldest falls off.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > MaxRecent)
        recent.removeLast();
    return recent;
}

QStringList Labels(const QStringList& recent)
{
    // Names are counted first, so two entries both named Anna show their full native paths while a
    // unique name is shown alone.
    QHash<QString, int> uses;
    for (const QString& path : recent)
        ++uses[QFileInfo(path).fileName()];
    QStringList labels;
    for (const QString& path : recent) {
        const QString name = QFileInfo(path).fileName();
        labels << (uses.value(name) > 1 ? QDir::toNativeSeparators(path) : name);
    }
    return labels;
}

QString FileSettings::LastFolder()
{
    return ProgramSettings().value(LastFolderKey).toString();
}

QStringList FileSettings::Recent()
{
    QStringList recent = ProgramSettings().value(RecentKey).toStringList();
    // Empty entries are dropped before the list is cut, so they do not take up any of the
    // MaxRecent places.
    recent.removeAll(QString());
    return recent.mid(0, MaxRecent);
}

void FileSettings::SetLastFolder(const QString& folder)
{
    ProgramSettings().setValue(LastFolderKey, folder);
}

void FileSettings::SetRecent(const QStringList& recent)
{
    ProgramSettings().setValue(RecentKey, recent);
}

} // namespace RecentFiles

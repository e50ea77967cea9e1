#pragma once

#include <QString>
#include <QStringList>

// Where Load and Save open, and the characters opened lately. The choices are
// pure; FileSettings keeps the two remembered values between runs.
namespace RecentFiles {

inline constexpr int MaxRecent = 8;

// The folder a Load or Save dialog opens in: the current character's folder,
// else the folder last used, else the documents folder. The template is no
// character of the user's, so its folder (the program's own, in the portable
// folder) never counts; a folder that is gone no longer counts either.
QString StartFolder(const QString& currentFile, const QString& templateFile,
                    const QString& lastUsedFolder, const QString& documentsFolder);

// The list with path first, an earlier entry of it dropped, at most MaxRecent long.
QStringList Add(QStringList recent, const QString& path);

// What the popup shows for each entry: the file name, and where two entries
// share a name, the whole path for each of them.
QStringList Labels(const QStringList& recent);

// The two remembered values, in the user's settings of Quillex.
struct FileSettings
{
    static QString LastFolder();
    static QStringList Recent();
    static void SetLastFolder(const QString& folder);
    static void SetRecent(const QStringList& recent);
};

} // namespace RecentFiles

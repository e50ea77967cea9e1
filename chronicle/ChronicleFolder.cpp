/*
 * Lists the .qvx files of a folder with their modification time and size. It compares two such
 * listings to find the files to read again and the files that are gone, and sorts paths by file
 * name. ReadFolder reads each listed file through the reader in that sorted order.
 */
#include "chronicle/ChronicleFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

FolderListing ListFolder(const QString& folder)
{
    FolderListing listing;
    // System too: a FIFO or a device named .qvx is listed as unreadable, not read
    // and not silently left out.
    QDirIterator all(folder, QDir::Files | QDir::System | QDir::Hidden);
    while (all.hasNext()) {
        const QFileInfo info = all.nextFileInfo();
        // The suffix check ignores case, so A.QVX is listed too.
        if (info.suffix().compare(u"qvx", Qt::CaseInsensitive) != 0)
            continue;
        listing.insert(info.filePath(), FileStamp{info.lastModified(), info.size()});
    }
    return listing;
}

void SortPaths(QStringList& paths)
{
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        const int byName =
            QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive);
        // Names that are equal except for case fall back to a case-sensitive compare of the whole
        // path, which keeps the order strict.
        return byName != 0 ? byName < 0 : a < b;
    });
}

FolderChanges CompareListings(const FolderListing& known, const FolderListing& now)
{
    FolderChanges changes;
    for (auto it = now.begin(); it != now.end(); ++it) {
        const auto old = known.constFind(it.key());
        // A new file, or one whose stamp differs, is read again.
        if (old == known.end() || *old != it.value())
            changes.Read.append(it.key());
    }
    for (auto it = known.begin(); it != known.end(); ++it) {
        if (!now.contains(it.key()))
            changes.Gone.append(it.key());
    }
    SortPaths(changes.Read);
    SortPaths(changes.Gone);
    return changes;
}

std::vector<ChronicleRow> ReadFolder(const QString& folder, ChronicleReader& reader)
{
    QStringList paths = ListFolder(folder).keys();
    SortPaths(paths);
    std::vector<ChronicleRow> rows;
    rows.reserve(paths.size());
    for (const QString& path : paths)
        rows.push_back(reader.Read(path));
    return rows;
}

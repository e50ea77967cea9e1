/*
 * Lists a chronicle folder's character files with their stamps, compares two such listings, and
 * reads every listed file. ListFolder walks the folder with QDirIterator, sorts the candidates so
 * that each file's preferred name comes first, and keeps one path per FileIdentity. It then adds
 * the names that are not valid UTF-8, found by a raw readdir, with an empty stamp. CompareListings
 * turns a known listing and a new one into paths to read and paths gone. ReadFolder reads each
 * listed path through a ChronicleReader in SortPaths order.
 */
#include "chronicle/ChronicleFolder.h"

#include "platform/SharedFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUtf8StringView>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

bool IsCharacterFileName(QStringView name)
{
    // Any case of letters counts, so "Ana.QVX" is a character file.
    return name.endsWith(u".qvx", Qt::CaseInsensitive);
}

// The folder's entries whose names are not valid UTF-8: the directory walk
// leaves them out, since no path can name them.
QStringList UnspeltNames(const QString& folder)
{
    QStringList paths;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return paths;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        // The cheap exact-case test runs first; only a miss pays for a lowered copy.
        if (!name.endsWith(".qvx") && !name.toByteArray().toLower().endsWith(".qvx"))
            continue;
        // Names that are valid UTF-8 are skipped here because the QDirIterator walk in ListFolder
        // already lists them.
        if (QUtf8StringView(name).isValidUtf8())
            continue;
        // Invalid bytes decode to U+FFFD, so this path names the entry for the roster but opens
        // nothing.
        const QString decoded = QString::fromUtf8(name);
        struct stat status;
        // stat takes the raw bytes of the name, since only they reach the file. Only regular files
        // are kept.
        const QByteArray path = QFile::encodeName(folder) + '/' + name.toByteArray();
        if (::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode))
            paths.append(folder + u'/' + decoded);
    }
    ::closedir(dir);
    return paths;
}

// A listed name and what decides which of several names of one file is
// listed: the one that is no link, else the first by name.
struct ListedName
{
    QFileInfo Info;
    bool Link = false;
    QString Name;
};

// A name that is no link sorts first, then names ignoring case, then full paths compared with
// case, so the order is strict. Example: a link "a.qvx" to "b.qvx" sorts after "b.qvx", so b is
// listed and a goes to sameNames.
bool ListedBefore(const ListedName& a, const ListedName& b)
{
    if (a.Link != b.Link)
        return !a.Link;
    const int byName = a.Name.compare(b.Name, Qt::CaseInsensitive);
    return byName != 0 ? byName < 0 : a.Info.filePath() < b.Info.filePath();
}

} // namespace

FolderListing ListFolder(const QString& folder, QStringList* sameNames)
{
    std::vector<ListedName> files;
    // System too: a FIFO or a device named .qvx is listed as unreadable, not read
    // and not silently left out.
    QDirIterator all(folder, QDir::Files | QDir::System | QDir::Hidden);
    while (all.hasNext()) {
        const QFileInfo info = all.nextFileInfo();
        if (IsCharacterFileName(info.fileName()))
            files.push_back({info, info.isSymLink(), info.fileName()});
    }
    std::sort(files.begin(), files.end(), ListedBefore);

    FolderListing listing;
    QHash<FileIdentity, QString> listed;
    for (const auto& [info, link, name] : files) {
        // A file whose identity cannot be taken is listed without the check for other names.
        if (const std::optional<FileIdentity> identity = IdentityOf(info.filePath())) {
            const auto first = listed.constFind(*identity);
            if (first != listed.cend()) {
                if (sameNames)
                    sameNames->append(QStringLiteral("\"%1\" is the same file as \"%2\"")
                                          .arg(name, QFileInfo(*first).fileName()));
                continue;
            }
            listed.insert(*identity, info.filePath());
        }
        listing.insert(info.filePath(), FileStamp{info.lastModified(), info.size()});
    }
    // Shown, so that a Storyteller learns why it cannot be read.
    for (const QString& path : UnspeltNames(folder)) {
        // An unspelt path that is already listed keeps its stamp. Every added one gets a default
        // stamp, so later listings compare equal and it is not read again.
        if (!listing.contains(path))
            listing.insert(path, FileStamp{});
    }
    return listing;
}

void SortPaths(QStringList& paths)
{
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        const int byName =
            QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive);
        // Names equal but for case are ordered by full path, so the order is stable.
        return byName != 0 ? byName < 0 : a < b;
    });
}

FolderChanges CompareListings(const FolderListing& known, const FolderListing& now)
{
    FolderChanges changes;
    for (auto it = now.begin(); it != now.end(); ++it) {
        const auto old = known.constFind(it.key());
        // FileStamp compares date and size together, so a change in either one reads the file
        // again.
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

std::vector<ChronicleRow> ReadFolder(const QString& folder, ChronicleReader& reader,
                                     QStringList* sameNames)
{
    // QHash keys come in no set order, hence the sort.
    QStringList paths = ListFolder(folder, sameNames).keys();
    SortPaths(paths);
    std::vector<ChronicleRow> rows;
    rows.reserve(paths.size());
    for (const QString& path : paths)
        rows.push_back(reader.Read(path));
    return rows;
}

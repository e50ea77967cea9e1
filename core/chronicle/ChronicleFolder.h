#pragma once

#include "chronicle/ChronicleFile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// A chronicle is a folder of character files (".qvx", in any case of letters),
// the folder itself only: a sync tool's own folders inside it are left alone.

using FolderListing = QHash<QString, FileStamp>; // path -> stamp

// A file is listed once, however many names it has in the folder (a link
// beside the file it points to, a hard link): under the name that is no link,
// else the first by name. Each other name goes to *sameNames when given, as
// "other.qvx" is the same file as "kept.qvx". A file whose name is not valid
// UTF-8 is listed under its name as far as it can be read (see
// NameCannotBeSpelt).
FolderListing ListFolder(const QString& folder, QStringList* sameNames = nullptr);

// What to read again after a look at the folder: files new or with another
// stamp, and files gone. Paths in the order of their names.
struct FolderChanges
{
    QStringList Read; // added or changed
    QStringList Gone;
    bool Empty() const { return Read.isEmpty() && Gone.isEmpty(); }
};

FolderChanges CompareListings(const FolderListing& known, const FolderListing& now);

// Every file of the folder read, in the order of their names; *sameNames as
// ListFolder gives them.
std::vector<ChronicleRow> ReadFolder(const QString& folder, ChronicleReader& reader,
                                     QStringList* sameNames = nullptr);

// Orders paths as the folder's rows first appear: by file name, ignoring case.
void SortPaths(QStringList& paths);

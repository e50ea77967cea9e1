/*
 * Builds the user data folder under the platform's generic data location, with books as a
 * subfolder.
 */
#include "platform/UserData.h"

#include <QStandardPaths>

namespace UserData {

QString Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quillex");
}

QString BooksFolder()
{
    return Folder() + QStringLiteral("/books");
}

} // namespace UserData

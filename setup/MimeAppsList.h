#pragma once

#include <QString>

// Edits of the user's "mimeapps.list", the file in which freedesktop desktops keep
// the default application of each file type. The file is shared with every other
// program, so an edit changes one entry of one line and keeps all other lines,
// comments and their order as they were.
namespace MimeAppsList {

// Puts desktopId first among the default applications of mimeType, keeping the
// others behind it so that a later removal brings the previous choice back.
QString AddDefault(const QString& text, const QString& mimeType, const QString& desktopId);

// Takes desktopId out of the defaults of mimeType; drops the line when no other
// application is left on it, and the section header when that was its last line.
// Text without the entry comes back unchanged.
QString RemoveDefault(const QString& text, const QString& mimeType, const QString& desktopId);

} // namespace MimeAppsList

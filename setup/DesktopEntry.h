#pragma once

#include <QString>
#include <QStringList>

// Writing Desktop Entry files (the ".desktop" launchers of freedesktop desktops).
namespace DesktopEntry {

// One argument of an Exec command, quoted so that the desktop passes it on exactly
// as given: in double quotes, with ", `, $ and \ behind a backslash, and every %
// doubled so that no part of it reads as a field code.
QString QuoteExecArgument(const QString& argument);

// A value of the "string" kind: backslashes, line breaks, tabs and carriage
// returns written as the escapes a reader turns back into them. (Blanks at the
// start would need escaping too; no value of ours starts with one.)
QString EscapeValue(const QString& value);

// The Exec value that starts program with the file the desktop opens (%f).
QString ExecValue(const QString& program);

struct Entry
{
    QString Name;
    QString Comment;
    QString Program; // the file to start, passed the opened file
    QString Icon;    // an icon-theme name
    QStringList Categories;
    QStringList Keywords; // words a menu's search finds the program by
    QStringList MimeTypes;
    bool NoDisplay = false; // kept out of menus (a handler for Open With only)
};

// The whole file, UTF-8 when encoded.
QString Text(const Entry& entry);

} // namespace DesktopEntry

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// An independent reader of Desktop Entry files, as a desktop reads them, to check
// what setup writes.
namespace DesktopEntryReader {

// The raw value of key in group, as it stands in the file; nullopt when absent.
std::optional<QString> RawValue(const QString& text, const QString& group, const QString& key);

// Undoes the escapes of a string value (\s \n \t \r \\); nullopt on any other escape.
std::optional<QString> UnescapeValue(const QString& raw);

// Splits an Exec value (raw, as in the file) into the program and its arguments.
// A field code stands as "%" plus its letter; a literal percent comes back as "%",
// so a literal "%f" in a path reads as the text "%f" inside a longer argument.
// nullopt when the value breaks the quoting rules: an unquoted reserved character,
// a bad escape or an unescaped $ or ` inside quotes, an unterminated quote, a field code inside
// quotes or glued to other text, or an unknown field code.
std::optional<QStringList> SplitExec(const QString& raw);

} // namespace DesktopEntryReader

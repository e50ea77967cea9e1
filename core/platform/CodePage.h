#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Windows-1252, the code page in which the game data and character files are
// written. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned there; they map to
// the C1 control characters of the same value, so every byte survives a round trip.
namespace CodePage {

QString FromWindows1252(QByteArrayView bytes);

// Characters outside the code page become '?'.
QByteArray ToWindows1252(QStringView text);

// Like ToWindows1252, but fails instead of substituting.
std::optional<QByteArray> ToWindows1252Exact(QStringView text);

// The code-page byte of one character, or -1 when the page lacks it.
int Windows1252Byte(QChar c);

} // namespace CodePage

#pragma once

#include <QFont>
#include <QString>

// The faces of the sheet, asked for by name; start-up maps each to the program's
// own font file when the system lacks it.
namespace SheetFonts {

inline const QString Handwriting = QStringLiteral("Lucida Handwriting");
inline const QString Blackletter = QStringLiteral("Lucida Blackletter");
inline const QString Serif = QStringLiteral("Times New Roman");
inline const QString Belwe = QStringLiteral("Belwe Lt BT");

inline QFont Make(const QString& face, int pixels, bool italic = false, bool bold = false)
{
    QFont font(face);
    font.setPixelSize(pixels);
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

} // namespace SheetFonts

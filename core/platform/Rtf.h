#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Rich text in and out of a QTextDocument, in the RTF dialect of Windows' rich-edit
// controls: the notes of a character travel in the character file this way, and the
// user guide ships as such a file.
namespace Rtf {

// Groups nested deeper than this are skipped with everything inside them.
inline constexpr int MaxGroupDepth = 200;

// Replaces the document's content with the rich text. Input that does not start
// with "{\rtf" is taken as plain Windows-1252 text (UTF-8 with a byte-order mark),
// one paragraph per line, as a rich-edit control takes it.
//
// Damaged rich text is read as far as it makes sense: what could be read stays in
// the document, and the result is false with the reason in *error (a group nested
// too deeply, braces left open by a cut-off file). Nothing is ever thrown.
//
// Undo history is dropped; the document's modified flag is left to the caller.
bool Read(QByteArrayView rtf, QTextDocument& doc, QString* error = nullptr);

// The document as rich text of 7-bit ASCII with CR LF line ends: a font table, a
// colour table, per paragraph its alignment, indents and spacing, per run its font,
// size, bold, italic, underline, strike-out, raised or lowered position, text colour
// and highlight. Characters outside Windows-1252 are written as \uN with '?' for
// readers that do not know them. Sizes are whole half points: a pixel size (13 px,
// 9.75 pt) is written as the nearest one. Read gives back the same text, runs and
// paragraph formats.
QByteArray Write(const QTextDocument& doc);

} // namespace Rtf

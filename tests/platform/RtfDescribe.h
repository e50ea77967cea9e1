#pragma once

#include <QString>
#include <ostream>

class QTextDocument;

// A document as the reader of a test sees it: one line per paragraph, its
// alignment letter (L, C, R, J) with its indents and spacing in pixels where set
// (li, ri, fi for the first line, sb before, sa after), then each run as [family size flags]text,
// with the formats as they take effect (what a run leaves open comes from the document's default
// font). Flags: b i u s, sup/sub, #rrggbb text colour, bg#rrggbb highlight. An empty paragraph
// shows the format of its line as an empty run.
QString Describe(const QTextDocument& doc);

// A document whose default font is "Default" 12 pt, so that runs without a font
// of their own show up plainly.
void UseTestDefaults(QTextDocument& doc);

// Failures show documents as text.
void PrintTo(const QString& text, std::ostream* os);

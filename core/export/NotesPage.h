#pragma once

#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// The notes are printed as the editor laid them out: the document's own fonts,
// styles and alignments, paginated inside a page rectangle.

// The rectangle the notes fill on a printable page of the given size, in the
// printer's pixels: 10 % of the width off each side, 7 % of the height off the
// top and the bottom, each edge truncated to a whole pixel.
QRect NotesPageRect(QSize page);

// "Quillex - " + name + " (Notes)".
QString NotesJobTitle(const QString& name);

// "Isolde - page 2 of 5": the small line at the foot of each notes page, so
// that loose pages find their character and their order again.
QString NotesPageFooter(const QString& name, int page, int pages);

// The notes onto a painter already active on device (a printer, or a PDF of
// several parts), from the document's first character: the first page of the
// notes is the device's current page. Returns the number of pages drawn, 0
// when the notes could not be laid out.
int PaintNotes(QPainter& painter, QPagedPaintDevice& device, const QTextDocument& notes,
               const QRect& pageRect, const QString& name = QString());

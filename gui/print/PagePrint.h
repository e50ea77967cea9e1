#pragma once

#include "export/NotesPage.h"
#include "export/SheetPage.h"

class QPrinter;

// The sheet and the notes sent to a printer, each as a job of its own.

// Prints the whole document from its first character, page after page, inside
// pageRect, as the printer's job; the foot of the rectangle holds the
// character's name and the page number. Works on a copy, so the document, its
// caret and its modified flag stay as they are. Returns the number of pages
// printed, 0 when the job failed.
int PrintNotes(QPrinter& printer, const QTextDocument& notes, const QRect& pageRect,
               const QString& name = QString());

// Prints the page as the printer's job: the image stretched over the whole
// printable page, width and height each to fit. False when the job cannot start.
bool PrintSheetImage(QPrinter& printer, const QImage& page);

#pragma once

#include "export/SheetPage.h"

#include <QLocale>
#include <QPageSize>
#include <QString>

class QIODevice;
class QTextDocument;

// The printed pages as a PDF file: the sheet page composed as for the printer,
// but drawn as vector shapes and real text with the fonts embedded, and the
// notes laid out as the notes job lays them out. Needs no printer.

// A4, or Letter where Letter is the usual paper (the Americas' Letter countries
// and the Philippines).
QPageSize::PageSizeId PaperForLocale(const QLocale& locale);

// The locale whose paper is the usual one, as the C library picks it for
// LC_PAPER: LC_ALL when set, else LC_PAPER, else LANG ("C" when none is set).
QLocale PaperLocale(const QString& lcAll, const QString& lcPaper, const QString& lang);
// The same from this process's environment.
QLocale PaperLocale();

struct PdfContent
{
    bool Sheet = true;
    bool Notes = true;
    QPageSize::PageSizeId Paper = QPageSize::A4;
};

// Writes the PDF into out, open for writing: the sheet on the first page when
// asked for, then the notes (left out when the document is empty and the sheet
// is there). The character's name is the document's title, "Quillex" its
// creator. False with the reason in *error when the pages cannot be drawn.
bool WritePdf(QIODevice& out, const SheetPageData& sheet, const QTextDocument& notes,
              const PdfContent& content, QString* error);

// The same into the file at path, which is replaced as a whole or not at all.
bool SavePdf(const QString& path, const SheetPageData& sheet, const QTextDocument& notes,
             const PdfContent& content, QString* error);

/*
 * Builds the PDF from the sheet page and the notes, and picks the default paper from the locale.
 * WritePdf draws everything through one painter on a QPdfWriter. SavePdf runs WritePdf into a
 * memory buffer and only then hands the bytes to SaveWholeFile.
 */
#include "export/PdfExport.h"

#include "platform/WholeFile.h"
#include "export/NotesPage.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// At the writer's 1200 dots per inch this is 300 pixels on each side.
constexpr qreal SheetEdgeInches = 0.25;

} // namespace

QPageSize::PageSizeId PaperForLocale(const QLocale& locale)
{
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates,
        QLocale::Canada,
        QLocale::Mexico,
        QLocale::Chile,
        QLocale::Colombia,
        QLocale::CostaRica,
        QLocale::DominicanRepublic,
        QLocale::ElSalvador,
        QLocale::Guatemala,
        QLocale::Nicaragua,
        QLocale::Panama,
        QLocale::Philippines,
        QLocale::PuertoRico,
        QLocale::Venezuela,
    };
    for (const QLocale::Territory territory : letter)
        if (locale.territory() == territory)
            return QPageSize::Letter;
    // Any other territory, the C locale's included, gets A4.
    return QPageSize::A4;
}

QLocale PaperLocale(const QString& lcAll, const QString& lcPaper, const QString& lang)
{
    // The first non-empty name wins: with LC_ALL unset, LC_PAPER "de_DE" decides the paper even
    // when LANG names a Letter country.
    for (const QString& name : {lcAll, lcPaper, lang})
        if (!name.isEmpty())
            return QLocale(name);
    return QLocale::c();
}

QLocale PaperLocale()
{
    const auto env = [](const char* name) { return QString::fromLocal8Bit(qgetenv(name)); };
    return PaperLocale(env("LC_ALL"), env("LC_PAPER"), env("LANG"));
}

bool WritePdf(QIODevice& out, const SheetPageData& sheet, const QTextDocument& notes,
              const PdfContent& content, QString* error)
{
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(content.Paper));
    // With no margins, the writer's width and height span the whole paper, and the page rectangle
    // starts at 0, 0.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    writer.setTitle(sheet.Name);
    writer.setCreator(QStringLiteral("Quillex"));

    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("The PDF could not be started.");
        return false;
    }
    const QRect page(0, 0, writer.width(), writer.height());
    // When only the notes are asked for, they are drawn even when empty; when the sheet comes too,
    // empty notes are dropped.
    const bool notesToo = content.Notes && !(content.Sheet && notes.isEmpty());
    if (content.Sheet) {
        // A printer keeps a narrow edge of the paper blank; so does the PDF.
        const qreal edge = SheetEdgeInches * writer.resolution();
        SheetPage(sheet, painter, QRectF(page).adjusted(edge, edge, -edge, -edge)).Compose();
        // A new page is opened only between the sheet and the notes, so no blank page is left at
        // the end.
        if (notesToo)
            writer.newPage();
    }
    if (notesToo &&
        PaintNotes(painter, writer, notes, NotesPageRect(page.size()), sheet.Name) == 0) {
        *error = QStringLiteral("The notes could not be laid out on pages.");
        // The painter is ended on this failure too; the error kept is the layout one.
        painter.end();
        return false;
    }
    if (!painter.end()) {
        *error = QStringLiteral("The PDF could not be finished.");
        return false;
    }
    return true;
}

bool SavePdf(const QString& path, const SheetPageData& sheet, const QTextDocument& notes,
             const PdfContent& content, QString* error)
{
    // The whole PDF is made first, so that a file is only ever replaced by a
    // complete one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WritePdf(buffer, sheet, notes, content, error))
        return false;
    return SaveWholeFile(path, bytes, error);
}

#include "print/PagePrint.h"

#include <QPainter>
#include <QPrinter>

int PrintNotes(QPrinter& printer, const QTextDocument& notes, const QRect& pageRect,
               const QString& name)
{
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const int pages = PaintNotes(p, printer, notes, pageRect, name);
    // The job is only sent when the painter ends: a printer's error shows there.
    const bool sent = p.isActive() && p.end();
    return sent ? pages : 0;
}

bool PrintSheetImage(QPrinter& printer, const QImage& page)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    p.drawImage(QRect(0, 0, printer.width(), printer.height()), page);
    return p.end();
}

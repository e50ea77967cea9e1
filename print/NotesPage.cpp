#include "print/NotesPage.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

QRect NotesPageRect(QSize page)
{
    // Integer fractions truncate exactly where a product with 0.1 might not.
    const int left = page.width() / 10;
    const int right = 9 * page.width() / 10;
    const int top = 7 * page.height() / 100;
    const int bottom = 93 * page.height() / 100;
    return QRect(left, top, right - left, bottom - top);
}

QString NotesJobTitle(const QString& name)
{
    return QStringLiteral("Quillex - ") + name + QStringLiteral(" (Notes)");
}

int PrintNotes(QPrinter& printer, const QTextDocument& notes, const QRect& pageRect)
{
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const int pages = PaintNotes(p, printer, notes, pageRect);
    p.end();
    return pages;
}

int PaintNotes(QPainter& p, QPagedPaintDevice& printer, const QTextDocument& notes,
               const QRect& pageRect)
{
    // Lay a copy out at the printer's resolution, one page the size of the
    // rectangle; the layout breaks lines at page boundaries, never through them.
    const std::unique_ptr<QTextDocument> copy(notes.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(0);
    copy->rootFrame()->setFrameFormat(frame);
    copy->setPageSize(pageRect.size());

    const int pages = copy->pageCount();
    const qreal height = pageRect.height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        const QRectF slice(0, page * height, pageRect.width(), height);
        p.save();
        p.translate(pageRect.left(), pageRect.top() - slice.top());
        p.setClipRect(slice);
        // The layout draws every line that touches its clip; a line that starts
        // exactly where the next page does belongs to that page alone.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice.adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&p, context);
        p.restore();
    }
    return pages;
}

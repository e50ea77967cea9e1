/*
 * Draws the roster as a PDF with QPdfWriter and QPainter, and RosterBytes returns a roster in any
 * format as bytes. Columns gives each column's caption, alignment and share of the page width.
 * WriteRosterPdf turns those shares into left edges once and then draws page after page: the
 * title, the captions, a heavy rule, and then rows for as long as they fit, each one under a thin
 * rule. Cells gives one text per column for a readable row, or only the file name and reason,
 * which are drawn across wider spans.
 */
#include "chronicle/PlayColumns.h"
#include "chronicle/Roster.h"

#include "export/SheetFonts.h"
#include <QBuffer>

#include <QPainter>
#include <QPdfWriter>

namespace {

struct Column
{
    QString Caption;
    double Width; // share of the page's width
    Qt::Alignment Align = Qt::AlignLeft;
};

// The thirteen shares add up to exactly 1.0, and the order must match Cells; the File column's
// share is never used for its edge, since that column ends at the page's right.
const Column Columns[] = {
    {QStringLiteral("Name"), 0.13},
    {QStringLiteral("Player"), 0.09},
    {QStringLiteral("Clan"), 0.09},
    {QStringLiteral("Gen."), 0.04, Qt::AlignHCenter},
    {QStringLiteral("Nature"), 0.08},
    {QStringLiteral("Experience"), 0.085, Qt::AlignHCenter},
    {QStringLiteral("Humanity or path"), 0.105},
    {QStringLiteral("Willpower"), 0.055, Qt::AlignHCenter},
    {QStringLiteral("Blood"), 0.06, Qt::AlignHCenter},
    {QStringLiteral("Health"), 0.07, Qt::AlignHCenter},
    {QStringLiteral("Freebies"), 0.07, Qt::AlignHCenter},
    {QStringLiteral("Will now"), 0.05, Qt::AlignHCenter},
    {QStringLiteral("File"), 0.075}, // what the others leave
};

QStringList Cells(const ChronicleRow& row)
{
    // Two texts rather than thirteen; WriteRosterPdf checks Readable and indexes only cells 0 and
    // 1 for such a row.
    if (!row.Readable())
        return {row.FileName, QStringLiteral("unreadable: ") + row.Reason};
    const auto pair = [](long long a, long long b) {
        return QStringLiteral("%1 / %2").arg(a).arg(b);
    };
    // A mark where a rule is broken: on the freebies, and on experience overspent.
    QString freebies = pair(row.FreebiesSpent(), row.FreebiesTotal());
    // Over marks the freebies cell and a negative experience left marks the experience cell, as in
    // 10 / -2 !.
    if (row.Status == RowStatus::Over)
        freebies += QStringLiteral(" !");
    QString experience = pair(row.ExperienceEarned(), row.ExperienceLeft());
    if (row.ExperienceLeft() < 0)
        experience += QStringLiteral(" !");
    return {row.Name(),
            row.Player(),
            row.Clan(),
            QString::number(row.Generation()),
            row.Nature(),
            experience,
            QStringLiteral("%1 %2").arg(row.PathName()).arg(row.PathRating()),
            QString::number(row.Willpower()),
            pair(BloodNow(row), row.BloodMax()),
            HealthWord(row),
            freebies,
            QString::number(WillpowerNow(row)),
            row.FileName};
}

} // namespace

bool WriteRosterPdf(const std::vector<ChronicleRow>& rows, const QString& title,
                    QPageSize::PageSizeId paper, QIODevice& device, QString* error)
{
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(paper));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    // At 300 dots per inch every length below is in dots, so a row of 56 is about 4.7 mm; page is
    // the area inside the 12 mm margins.
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quillex"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("The PDF could not be started.");
        return false;
    }
    const QRect page(0, 0, writer.width(), writer.height());
    const QFont heading = SheetFonts::Make(SheetFonts::Blackletter, 90);
    const QFont caption = SheetFonts::Make(SheetFonts::Serif, 34, false, true);
    const QFont value = SheetFonts::Make(SheetFonts::Serif, 32);
    const QFont plain = SheetFonts::Make(SheetFonts::Serif, 32, true);
    const int rowHeight = 56;
    const QPen rule(Qt::black, 3);
    const QPen thin(Qt::black, 1);

    // The last column (the file) takes what the others leave.
    std::vector<int> lefts;
    double share = 0;
    for (const Column& column : Columns) {
        // Edges are truncated to whole dots: on a page 3000 dots wide, Name starts at 0, Player at
        // 390 and Clan at 660.
        lefts.push_back(page.left() + int(share * page.width()));
        share += column.Width;
    }
    const auto right = [&](size_t i) { return i + 1 < lefts.size() ? lefts[i + 1] : page.right(); };

    size_t next = 0;
    int pageNumber = 0;
    // A do-while, so an empty roster still gets one page with its title and captions; every page
    // after the first is opened with newPage.
    do {
        if (pageNumber++ > 0)
            writer.newPage();
        painter.setPen(Qt::black);
        painter.setFont(heading);
        int y = page.top();
        painter.drawText(QRect(page.left(), y, page.width(), 120),
                         Qt::AlignHCenter | Qt::AlignVCenter, title);
        // The title box is 120 dots high, so 140 leaves 20 dots of space before the captions.
        y += 140;
        painter.setFont(caption);
        for (size_t i = 0; i < std::size(Columns); ++i)
            painter.drawText(QRect(lefts[i] + 8, y, right(i) - lefts[i] - 16, rowHeight),
                             Columns[i].Align | Qt::AlignVCenter, Columns[i].Caption);
        y += rowHeight;
        painter.setPen(rule);
        painter.drawLine(page.left(), y, page.right(), y);
        // A row is drawn only if it ends by page.bottom(); next carries over, so the following
        // page starts at the first row that did not fit.
        for (; next < rows.size() && y + rowHeight <= page.bottom(); ++next) {
            const QStringList cells = Cells(rows[next]);
            painter.setPen(Qt::black);
            // The file name spans Name, Player and Clan (lefts[0] to lefts[3]), and the reason
            // runs from Gen. to the page's right without elision.
            if (!rows[next].Readable()) {
                painter.setFont(value);
                painter.drawText(QRect(lefts[0] + 8, y, lefts[3] - lefts[0] - 16, rowHeight),
                                 Qt::AlignVCenter, cells[0]);
                painter.setFont(plain);
                painter.drawText(QRect(lefts[3] + 8, y, page.right() - lefts[3] - 16, rowHeight),
                                 Qt::AlignVCenter, cells[1]);
            } else {
                for (size_t i = 0; i < std::size(Columns); ++i) {
                    painter.setFont(i + 1 == std::size(Columns) ? plain : value);
                    const QRect cell(lefts[i] + 8, y, right(i) - lefts[i] - 16, rowHeight);
                    // The font is set before fontMetrics is read, so elision measures the face
                    // that is drawn; a long text ends in an ellipsis inside its cell, and the File
                    // column uses the plain face.
                    painter.drawText(cell, Columns[i].Align | Qt::AlignVCenter,
                                     painter.fontMetrics().elidedText(cells[int(i)], Qt::ElideRight,
                                                                      cell.width()));
                }
            }
            y += rowHeight;
            painter.setPen(thin);
            painter.drawLine(page.left(), y, page.right(), y);
        }
    } while (next < rows.size());
    if (!painter.end()) {
        *error = QStringLiteral("The PDF could not be finished.");
        return false;
    }
    return true;
}

std::optional<QByteArray> RosterBytes(const std::vector<ChronicleRow>& rows, const QString& title,
                                      RosterFormat format, QPageSize::PageSizeId paper,
                                      QString* error)
{
    switch (format) {
    case RosterFormat::Markdown:
        return RosterMarkdown(rows, title);
    case RosterFormat::Pdf: {
        // The buffer writes into bytes, so once WriteRosterPdf has ended the painter, bytes hold
        // the whole PDF.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!WriteRosterPdf(rows, title, paper, buffer, error))
            return std::nullopt;
        return bytes;
    }
    // An unknown format leaves the switch with Csv and is written as CSV.
    case RosterFormat::Csv:
    case RosterFormat::Unknown:
        break;
    }
    return RosterCsv(rows);
}

/*
 * Turns chronicle rows into roster bytes as CSV or Markdown, and picks a format from a file name's
 * suffix. RosterFields gives a row's twenty CSV fields in RosterCsvHeader's order. RosterCsv sends
 * every field of the header and of each row through Defused (text columns only) and then CsvField.
 * RosterMarkdown builds its own fifteen cells per row through MarkdownCell rather than reusing
 * RosterFields.
 */
#include "chronicle/Roster.h"

#include "chronicle/PlayColumns.h"
#include "chronicle/RulesBroken.h"
#include "export/MarkdownText.h"

#include <QFileInfo>

namespace {

// The columns that hold numbers: a minus there is a sign, not a formula.
bool NumberColumn(qsizetype column)
{
    // Names as RosterCsvHeader spells them. A number column left out of this list would be
    // defused, so -3 in it would be written '-3. An index past the header gives an empty name,
    // which counts as text.
    static const QStringList numbers = {
        QStringLiteral("generation"),      QStringLiteral("experience_earned"),
        QStringLiteral("experience_left"), QStringLiteral("path_rating"),
        QStringLiteral("willpower"),       QStringLiteral("blood_now"),
        QStringLiteral("blood_max"),       QStringLiteral("freebies_spent"),
        QStringLiteral("freebies_total"),  QStringLiteral("willpower_now")};
    return numbers.contains(RosterCsvHeader.value(column));
}

// A spreadsheet takes a cell starting with one of these for a formula (a tab
// or a CR in front of one too); an apostrophe in front keeps it text.
QString Defused(const QString& field)
{
    // Only the first character counts: =SUM(A1) becomes '=SUM(A1), while a=b and an empty field
    // are left alone.
    if (!field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front()))
        return u'\'' + field;
    return field;
}

QString CsvField(const QString& field)
{
    const bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                        field.contains(u'\r') ||
                        (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
    if (!quoted)
        return field;
    QString text = field;
    // Inner quotes are doubled before the outer pair is added, so He said "hi" is written "He said
    // ""hi""".
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// A table cell: escaped as the character's text is, and a vertical bar would
// end it, a line break the row.
QString MarkdownCell(const QString& field)
{
    // The bar is escaped after MarkdownText, and line breaks become spaces so that a text of
    // several lines stays in one table row; trimming drops blanks left at the ends.
    QString text = MarkdownText(field);
    text.replace(u'|', QStringLiteral("\\|"));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text.trimmed();
}

} // namespace

QStringList RosterFields(const ChronicleRow& row)
{
    // For an unreadable file only the first field (the name) and the status column (index 17) are
    // filled; the other eighteen stay empty, so the row still has twenty fields.
    if (!row.Readable()) {
        QStringList fields(RosterCsvHeader.size());
        fields.front() = row.FileName;
        fields[RosterCsvHeader.indexOf(QStringLiteral("status"))] = StatusWord(row);
        return fields;
    }
    const auto n = [](long long v) { return QString::number(v); };
    // The order must match RosterCsvHeader, since RosterCsv writes fields by position and
    // NumberColumn judges each one by the header name at the same index.
    return {row.FileName,
            row.Name(),
            row.Player(),
            row.Clan(),
            n(row.Generation()),
            row.Nature(),
            row.Demeanor(),
            n(row.ExperienceEarned()),
            n(row.ExperienceLeft()),
            row.PathName(),
            n(row.PathRating()),
            n(row.Willpower()),
            n(BloodNow(row)),
            n(row.BloodMax()),
            HealthWord(row),
            n(row.FreebiesSpent()),
            n(row.FreebiesTotal()),
            StatusWord(row),
            n(WillpowerNow(row)),
            RulesBroken(row.Totals).join(QStringLiteral("; "))};
}

QByteArray RosterCsv(const std::vector<ChronicleRow>& rows)
{
    QString text;
    // A defused field is quoted afterwards, so a name =1,2 is written "'=1,2" with the apostrophe
    // inside the quotes; CR LF ends every record, the last one included.
    const auto line = [&text](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += u',';
            text += CsvField(NumberColumn(i) ? fields[i] : Defused(fields[i]));
        }
        text += QStringLiteral("\r\n");
    };
    line(RosterCsvHeader);
    for (const ChronicleRow& row : rows)
        line(RosterFields(row));
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray RosterMarkdown(const std::vector<ChronicleRow>& rows, const QString& title)
{
    QString text = QStringLiteral("# ") + MarkdownCell(title) + QStringLiteral("\n\n");
    text += QStringLiteral(
        "| File | Name | Player | Clan | Generation | Nature | Experience "
        "(earned / left) | Humanity or path | Willpower | Blood (now / max) "
        "| Health | Freebies (spent / total) | Status | Willpower now | Rules broken |\n");
    // A trailing colon right-aligns a column: Generation, Experience, Willpower, Blood, Freebies
    // and Willpower now.
    text += QStringLiteral("|---|---|---|---|---:|---|---:|---|---:|---:|---|---:|---|---:|---|\n");
    for (const ChronicleRow& row : rows) {
        QStringList cells{MarkdownCell(row.FileName)};
        if (row.Readable()) {
            // Status shows Over as a bold mark and every other status as ok, unlike the CSV's
            // StatusWord; numbers go in unescaped.
            cells << MarkdownCell(row.Name()) << MarkdownCell(row.Player())
                  << MarkdownCell(row.Clan()) << QString::number(row.Generation())
                  << MarkdownCell(row.Nature())
                  << QStringLiteral("%1 / %2").arg(row.ExperienceEarned()).arg(row.ExperienceLeft())
                  << MarkdownCell(QStringLiteral("%1 %2").arg(row.PathName()).arg(row.PathRating()))
                  << QString::number(row.Willpower())
                  << QStringLiteral("%1 / %2").arg(BloodNow(row)).arg(row.BloodMax())
                  << HealthWord(row)
                  << QStringLiteral("%1 / %2").arg(row.FreebiesSpent()).arg(row.FreebiesTotal())
                  << (row.Status == RowStatus::Over ? QStringLiteral("**a rule broken**")
                                                    : QStringLiteral("ok"))
                  << QString::number(WillpowerNow(row))
                  << MarkdownCell(RulesBroken(row.Totals).join(QStringLiteral("; ")));
        } else {
            // The name, eleven empty cells, then the reason put the reason under Status (the
            // thirteenth column), and two more empty cells make fifteen, the header's count.
            for (int i = 0; i < 11; ++i)
                cells << QString();
            cells << MarkdownCell(QStringLiteral("unreadable: ") + row.Reason) << QString()
                  << QString();
        }
        text += QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    }
    return text.toUtf8();
}

RosterFormat RosterFormatOf(const QString& path)
{
    // Only the part after the last dot counts, lowercased: Roster.CSV gives Csv, a.tar.md gives
    // Markdown, and a name with no suffix gives Unknown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv")
        return RosterFormat::Csv;
    if (suffix == u"md" || suffix == u"markdown")
        return RosterFormat::Markdown;
    if (suffix == u"pdf")
        return RosterFormat::Pdf;
    return RosterFormat::Unknown;
}

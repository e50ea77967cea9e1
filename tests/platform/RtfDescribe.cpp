/*
 * Renders a QTextDocument as plain text lines so that tests can compare documents as strings.
 * Describe walks the blocks in order and writes each one's alignment letter and any nonzero
 * margins or indent. It then appends each fragment as a bracketed format followed by its text, and
 * DescribeFormat builds that bracket. The font is resolved against the document's default, so
 * properties a run leaves unset show the default's values. UseTestDefaults gives that default a
 * recognisable name and size, and PrintTo lets failure messages show QStrings as quoted text.
 */
#include "RtfDescribe.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

namespace {

QString DescribeFormat(const QTextDocument& doc, const QTextCharFormat& format)
{
    // Resolving against the default font fills in every property the run leaves unset, such as
    // family or size.
    const QFont font = format.font().resolve(doc.defaultFont());
    // A font sized in pixels is converted to points at 96 per inch, so 16 px becomes 12.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    // The first entry of families() is used, falling back to family() when the list is empty.
    QString out = u'[' + font.families().value(0, font.family()) + u' ' + QString::number(points);
    if (font.weight() > QFont::Medium)
        out += u" b";
    if (font.italic())
        out += u" i";
    if (font.underline())
        out += u" u";
    if (font.strikeOut())
        out += u" s";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += u" sup";
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += u" sub";
    if (format.foreground().style() != Qt::NoBrush)
        out += u" " + format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        out += u" bg" + format.background().color().name();
    return out + u']';
}

QChar AlignmentLetter(Qt::Alignment alignment)
{
    // The checks run in order, so a value with both the centre and the right bits reads as C.
    if (alignment & Qt::AlignHCenter)
        return u'C';
    if (alignment & Qt::AlignRight)
        return u'R';
    if (alignment & Qt::AlignJustify)
        return u'J';
    return u'L';
}

} // namespace

QString Describe(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat para = block.blockFormat();
        QString line = AlignmentLetter(para.alignment());
        // Zero lengths are left out, so a paragraph with a left margin of 48 and nothing else gets
        // only " li48".
        const auto length = [&line](const char16_t* name, qreal pixels) {
            if (pixels != 0)
                line += u' ' + QString::fromUtf16(name) + QString::number(pixels);
        };
        length(u"li", para.leftMargin());
        length(u"ri", para.rightMargin());
        length(u"fi", para.textIndent());
        length(u"sb", para.topMargin());
        length(u"sa", para.bottomMargin());
        line += u": "_qs;
        // A block's length counts its closing separator, so a length of 1 means an empty
        // paragraph; its block character format is then shown as an empty run.
        if (block.length() <= 1)
            line += DescribeFormat(doc, block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += DescribeFormat(doc, it.fragment().charFormat()) + it.fragment().text();
        lines.append(line);
    }
    return lines.join(u'\n');
}

void UseTestDefaults(QTextDocument& doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("Default"), 12));
}

// googletest picks this overload when printing QString values, so a failing comparison shows the
// text in quotes instead of raw bytes.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

/*
 * Runs poppler's command-line tools on a PDF and parses their standard output into plain values:
 * document info, page text, word boxes, images and fonts. Every query goes through Run, which
 * returns an empty string when a tool fails, times out or cannot start. The parsers then return
 * defaults or empty lists, so callers see missing data instead of an error. WordBoxes is built on
 * Words and keeps only the boxes.
 */
#include "print/PdfFacts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace PdfFacts {

namespace {

// Waits up to 30 seconds and decodes standard output as UTF-8. Standard error is ignored, and any
// non-zero exit discards whatever output was written.
QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool ToolsAvailable()
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages", "pdffonts"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

Info ReadInfo(const QString& path)
{
    Info info;
    const QString out = Run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : out.split(u'\n')) {
        // Only the first colon splits the key from the value, so a title containing colons stays
        // whole. Keys that never appear keep Info's defaults.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1).trimmed();
        if (key == u"Title")
            info.Title = value;
        else if (key == u"Creator")
            info.Creator = value;
        else if (key == u"Pages")
            info.Pages = value.toInt();
        else if (key == u"Page size") {
            // A line such as "595.276 x 841.89 pts (A4)" gives the width and height in points.
            // Without a match, PageSize stays at its default.
            static const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+)"));
            const QRegularExpressionMatch m = size.match(value);
            if (m.hasMatch())
                info.PageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
    }
    return info;
}

QString Text(const QString& path)
{
    // -layout keeps the page's columns in place, and "-" sends the text to standard output.
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString Text(const QString& path, int page)
{
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
}

std::vector<Word> Words(const QString& path, int page)
{
    const QString html =
        Run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    // The pattern needs the attributes in exactly this order with single spaces. The word text is
    // taken as it stands in the HTML, with no entity decoding.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

std::vector<QRectF> WordBoxes(const QString& path, int page)
{
    std::vector<QRectF> boxes;
    for (const Word& w : Words(path, page))
        boxes.push_back(w.Box);
    return boxes;
}

std::vector<Image> Images(const QString& path)
{
    // "page num type width height color comp bpc enc interp object ID x-ppi
    // y-ppi ..." after two header lines.
    std::vector<Image> images;
    const QStringList lines =
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(u' ');
        if (f.size() < 14)
            continue;
        // Fields 3, 4, 7, 12 and 13 are the width, height, bits per component, x-ppi and y-ppi,
        // read as integers in the order of Image's fields.
        images.push_back({f[3].toInt(), f[4].toInt(), f[7].toInt(), f[12].toInt(), f[13].toInt()});
    }
    return images;
}

std::vector<Font> Fonts(const QString& path)
{
    // A name, a type of one or more words, an encoding, then emb, sub, uni and
    // the object's two numbers; the table starts after the dashed line.
    std::vector<Font> fonts;
    const QStringList lines = Run(QStringLiteral("pdffonts"), {path}).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList words = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 7)
            continue;
        // Because a type can span several words, emb is counted from the end: with nine words,
        // index 4 is emb. The name is taken as the first word.
        fonts.push_back({words.front(), words[words.size() - 5] == u"yes"});
    }
    return fonts;
}

} // namespace PdfFacts

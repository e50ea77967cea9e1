#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// What poppler's command-line tools say about a PDF file.
namespace PdfFacts {

bool ToolsAvailable(); // pdfinfo and pdftotext are installed

struct Info
{
    QString Title;
    QString Creator;
    int Pages = 0;
    QSizeF PageSize; // in points
};
Info ReadInfo(const QString& path);

QString Text(const QString& path);
QString Text(const QString& path, int page); // one page, 1-based

// The words on one page (1-based) and their boxes, in points from the top left.
struct Word
{
    QString Text;
    QRectF Box;
};
std::vector<Word> Words(const QString& path, int page);
std::vector<QRectF> WordBoxes(const QString& path, int page);

struct Image
{
    int Width = 0;
    int Height = 0;
    int BitsPerComponent = 0;
    int XPpi = 0; // pixels per inch as placed on the page
    int YPpi = 0;
};
std::vector<Image> Images(const QString& path);

struct Font
{
    QString Name;
    bool Embedded = false;
};
std::vector<Font> Fonts(const QString& path); // pdffonts' table

} // namespace PdfFacts

#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QFont;
class QPainter;
class QPainterPath;
class QRawFont;

// Black ink on a one-bit page (Format_Mono, colour 0 black, colour 1 white).
//
// Qt fills letters taller than 64 pixels from their outlines on every paint,
// which for the printed sheet (letters of 100 to 200 pixels, thousands of them)
// is most of the time it takes; the dots are much the same. A stamp is such a
// shape rendered once and then pressed onto the page wherever it recurs.
class InkStamp
{
public:
    InkStamp() = default;

    // What draw paints in black within box, box's coordinates kept: pressing
    // the stamp at p inks what draw would have inked with its origin moved to p.
    static InkStamp Draw(const QRect& box, const std::function<void(QPainter&)>& draw);

    void Press(QImage& page, QPoint at) const;

private:
    struct Run
    {
        int Y, X, Length; // relative to the origin
    };
    std::vector<Run> Runs;
};

// Text pressed onto a one-bit page letter by letter, each letter of each size
// rendered once. The text is shaped as QPainter would shape it on the page.
class InkWriter
{
public:
    explicit InkWriter(QImage& page) : Page(page) {}

    // Draws text with the top of its line at (x, y).
    void Write(int x, int y, const QString& text, const QFont& font);

private:
    const InkStamp& Letter(const QRawFont& font, quint32 glyph);

    QImage& Page;
    QHash<QString, InkStamp> Letters; // by face, size and glyph
};

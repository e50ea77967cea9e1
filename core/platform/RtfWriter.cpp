// Writing a QTextDocument as rich text. The body is written first, collecting the
// fonts and colours it uses; the header with both tables is put in front of it.
#include "platform/Rtf.h"

#include "platform/CodePage.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <optional>

namespace {

// What one run looks like on the page, in the terms of the rich text.
struct RunFormat
{
    int Font = -1; // index into the font table
    int HalfPoints = -1;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    int Vertical = 0;  // 1 raised, -1 lowered
    int Colour = 0;    // index into the colour table, 0 for automatic
    int Highlight = 0; // likewise, 0 for none
};

enum class Align
{
    Left,
    Centre,
    Right,
    Justify
};

// A paragraph's layout in the terms of the rich text; lengths in twips.
struct ParagraphFormat
{
    Align Alignment = Align::Left;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;

    bool operator==(const ParagraphFormat&) const = default;
};

class Writer
{
public:
    explicit Writer(const QTextDocument& doc) : Doc(doc) {}

    QByteArray Run();

private:
    RunFormat Resolve(const QTextCharFormat& format);
    ParagraphFormat Resolve(const QTextBlockFormat& format);
    int FontIndex(const QString& family);
    int ColourIndex(const QBrush& brush);

    void Word(const char* name);
    void Word(const char* name, int param);
    void Text(QStringView text, QByteArray& out, bool fontName = false);
    void Format(const RunFormat& next);
    void Paragraph(const QTextBlock& block);

    const QTextDocument& Doc;
    QByteArray Body;
    QStringList Fonts;
    QList<QRgb> Colours; // table entries from 1 on
    RunFormat Current;   // Font and HalfPoints of -1 force their first writing
    std::optional<ParagraphFormat> CurrentParagraph; // none before the first \pard
    bool NeedSpace = false;                          // a control word was written and text follows
};

QByteArray Writer::Run()
{
    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next())
        Paragraph(block);

    const qreal tab = Doc.defaultTextOption().tabStopDistance();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab" +
                     QByteArray::number(std::clamp(qRound(tab * 15), 15, 31680)) +
                     "\\nouicompat\\deflang1033{\\fonttbl";
    for (qsizetype i = 0; i < Fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        NeedSpace = false;
        Text(Fonts[i], out, true);
        out += ";}";
    }
    out += "}\r\n";
    if (!Colours.isEmpty()) {
        out += "{\\colortbl ;";
        for (QRgb c : Colours) {
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" +
                   QByteArray::number(qGreen(c)) + "\\blue" + QByteArray::number(qBlue(c)) + ';';
        }
        out += "}\r\n";
    }
    out += "{\\*\\generator Quillex;}\\viewkind4\\uc1 \r\n";
    out += Body;
    out += "}\r\n";
    return out;
}

RunFormat Writer::Resolve(const QTextCharFormat& format)
{
    // What the format leaves open comes from the document's default font.
    const QFont font = format.font().resolve(Doc.defaultFont());
    RunFormat run;
    const QStringList families = font.families();
    run.Font = FontIndex(families.isEmpty() ? font.family() : families.first());
    double points = font.pointSizeF();
    if (points <= 0)
        points = font.pixelSize() * 0.75; // pixels at 96 per inch
    run.HalfPoints = std::clamp(qRound(points * 2), 2, 3276);
    run.Bold = font.weight() > QFont::Medium;
    run.Italic = font.italic();
    run.Underline = font.underline();
    run.Strike = font.strikeOut();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        run.Vertical = 1;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        run.Vertical = -1;
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.Colour = ColourIndex(format.foreground());
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        run.Highlight = ColourIndex(format.background());
    return run;
}

ParagraphFormat Writer::Resolve(const QTextBlockFormat& format)
{
    ParagraphFormat para;
    const Qt::Alignment h = format.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        para.Alignment = Align::Centre;
    else if (h & Qt::AlignRight)
        para.Alignment = Align::Right;
    else if (h & Qt::AlignJustify)
        para.Alignment = Align::Justify;
    // The document's pixels are at 96 per inch: 15 twips each.
    const auto twips = [](qreal pixels) {
        return int(std::clamp(qRound(pixels * 15), -31680, 31680));
    };
    para.LeftIndent = twips(format.leftMargin());
    para.RightIndent = twips(format.rightMargin());
    para.FirstIndent = twips(format.textIndent());
    para.SpaceBefore = std::max(0, twips(format.topMargin()));
    para.SpaceAfter = std::max(0, twips(format.bottomMargin()));
    return para;
}

int Writer::FontIndex(const QString& family)
{
    const qsizetype found = Fonts.indexOf(family);
    if (found >= 0)
        return static_cast<int>(found);
    Fonts.append(family);
    return static_cast<int>(Fonts.size() - 1);
}

int Writer::ColourIndex(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = brush.color().rgb();
    const qsizetype found = Colours.indexOf(rgb);
    if (found >= 0)
        return static_cast<int>(found + 1);
    Colours.append(rgb);
    return static_cast<int>(Colours.size());
}

void Writer::Word(const char* name)
{
    Body += '\\';
    Body += name;
    NeedSpace = true;
}

void Writer::Word(const char* name, int param)
{
    Word(name);
    Body += QByteArray::number(param);
}

// Text as 7-bit ASCII: the code page's other characters as \'hh, the rest as \uN
// with a question mark for readers without Unicode.
// In a font name a semicolon would end the entry, so it is escaped too.
void Writer::Text(QStringView text, QByteArray& out, bool fontName)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool lineControl =
            u == u'\t' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
        if (lineControl && fontName)
            continue; // a font table has no tabs or line breaks
        if (lineControl) {
            out += u == u'\t' ? "\\tab" : "\\line";
            NeedSpace = true;
            continue;
        }
        if (u < 0x20 || u == QChar::ObjectReplacementCharacter || u == 0xFDD0 || u == 0xFDD1)
            continue; // control characters and embedded objects have no text form
        if (u < 0x7F && !(fontName && u == ';')) {
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
            } else if (NeedSpace) {
                out += ' ';
            }
            out += static_cast<char>(u);
        } else if (const int b = CodePage::Windows1252Byte(c); b >= 0 && u != 0x7F) {
            static constexpr char Hex[] = "0123456789abcdef";
            out += "\\'";
            out += Hex[b >> 4];
            out += Hex[b & 15];
        } else {
            out += "\\u" + QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u)) + '?';
        }
        NeedSpace = false;
    }
}

void Writer::Format(const RunFormat& next)
{
    if (next.Font != Current.Font)
        Word("f", next.Font);
    if (next.HalfPoints != Current.HalfPoints)
        Word("fs", next.HalfPoints);
    if (next.Bold != Current.Bold)
        next.Bold ? Word("b") : Word("b", 0);
    if (next.Italic != Current.Italic)
        next.Italic ? Word("i") : Word("i", 0);
    if (next.Underline != Current.Underline)
        next.Underline ? Word("ul") : Word("ulnone");
    if (next.Strike != Current.Strike)
        next.Strike ? Word("strike") : Word("strike", 0);
    if (next.Vertical != Current.Vertical)
        Word(next.Vertical > 0 ? "super" : next.Vertical < 0 ? "sub" : "nosupersub");
    if (next.Colour != Current.Colour)
        Word("cf", next.Colour);
    if (next.Highlight != Current.Highlight)
        Word("highlight", next.Highlight);
    Current = next;
}

void Writer::Paragraph(const QTextBlock& block)
{
    const ParagraphFormat para = Resolve(block.blockFormat());
    if (para != CurrentParagraph) {
        Word("pard");
        if (para.Alignment == Align::Centre)
            Word("qc");
        else if (para.Alignment == Align::Right)
            Word("qr");
        else if (para.Alignment == Align::Justify)
            Word("qj");
        const auto length = [this](const char* word, int twips) {
            if (twips != 0)
                Word(word, twips);
        };
        length("li", para.LeftIndent);
        length("ri", para.RightIndent);
        length("fi", para.FirstIndent);
        length("sb", para.SpaceBefore);
        length("sa", para.SpaceAfter);
        CurrentParagraph = para;
    }
    bool wroteText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        Format(Resolve(fragment.charFormat()));
        Text(fragment.text(), Body);
        wroteText = true;
    }
    if (!wroteText) // an empty line keeps the height of its own format
        Format(Resolve(block.charFormat()));
    Word("par");
    Body += "\r\n";
    NeedSpace = false;
}

} // namespace

namespace Rtf {

QByteArray Write(const QTextDocument& doc)
{
    return Writer(doc).Run();
}

} // namespace Rtf

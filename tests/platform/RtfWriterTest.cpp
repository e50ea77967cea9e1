// Writing rich text: what a rich-edit control expects, and our own reader gives
// back the same document.
#include "RtfDescribe.h"
#include "platform/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Builds a character format with a single font family and a point size. Sizes such as 10.5 pass
// through unchanged, and rich text is expected to carry them as whole half points (21 here).
QTextCharFormat Format(const QString& family, double points)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

// Builds a block format that carries only the paragraph alignment.
QTextBlockFormat Aligned(Qt::Alignment alignment)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    return format;
}

// A document with every format the writer knows, each paragraph alignment, the
// characters that need escaping, characters outside the code page and an empty
// paragraph of its own size. Sizes are whole half points, as rich text has them.
void FillRichDocument(QTextDocument& doc)
{
    // The round-trip test gives the reading side the same defaults, so runs with an empty format
    // describe alike on both sides.
    UseTestDefaults(doc);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Default "));
    QTextCharFormat f = Format(QStringLiteral("Arial"), 11);
    f.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), f);
    // Each property is switched off before the next one is switched on, so each run up to the
    // superscript carries one attribute besides the Arial 11 font.
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(true);
    cursor.insertText(QStringLiteral(" italic"), f);
    f.setFontItalic(false);
    f.setFontUnderline(true);
    cursor.insertText(QStringLiteral(" under"), f);
    f.setFontUnderline(false);
    f.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral(" struck"), f);
    f.setFontStrikeOut(false);
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("2"), f);
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(QStringLiteral("3"), f);
    f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    f.setForeground(QColor(200, 10, 20));
    cursor.insertText(QStringLiteral(" red"), f);
    // The red foreground is still set, so " marked" carries both a text colour and a highlight.
    f.setBackground(QColor(255, 255, 0));
    cursor.insertText(QStringLiteral(" marked"), f);

    cursor.insertBlock(Aligned(Qt::AlignHCenter));
    cursor.insertText(
        QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xd0\x9f\xd1\x80\xd0\xb8 \xe6\x97\xa5\xe6"
                          "\x9c\xac \xf0\x9f\x98\x80 \\ { } ; \ttab") +
            QChar(QChar::LineSeparator) + u"next line",
        Format(QString::fromUtf8("\xc3\x9cn\xc3\xaf"
                                 "code; {Font}"),
               10.5));

    // A block inserted with a character format and no text: the empty paragraph whose own 20-point
    // size must survive.
    cursor.insertBlock(Aligned(Qt::AlignRight), Format(QStringLiteral("Arial"), 20));

    cursor.insertBlock(Aligned(Qt::AlignJustify));
    QTextCharFormat big = Format(QStringLiteral("Courier New"), 28);
    big.setFontWeight(QFont::Bold);
    big.setFontItalic(true);
    big.setFontUnderline(true);
    big.setForeground(QColor(0, 0, 255));
    cursor.insertText(QStringLiteral("Justified"), big);

    QTextBlockFormat indented = Aligned(Qt::AlignLeft);
    indented.setLeftMargin(24);
    indented.setRightMargin(12);
    // A negative first-line indent against a 24-point left margin makes the first line hang out to
    // the left.
    indented.setTextIndent(-12);
    indented.setTopMargin(4);
    indented.setBottomMargin(8);
    cursor.insertBlock(indented);
    // An empty character format drops every property set above, so the last run falls back to the
    // document's defaults.
    cursor.insertText(QStringLiteral("Last, default again"), QTextCharFormat());
}

TEST(RtfWrite, OwnOutputReadsBackUnchanged)
{
    QTextDocument doc;
    FillRichDocument(doc);
    const QByteArray rtf = Rtf::Write(doc);

    QTextDocument back;
    UseTestDefaults(back);
    QString error;
    // The reader's message is printed when reading fails, and the written bytes are printed when
    // the descriptions differ.
    ASSERT_TRUE(Rtf::Read(rtf, back, &error)) << error.toStdString();
    EXPECT_EQ(Describe(back), Describe(doc)) << rtf.toStdString();
    // Writing the read-back document must give the same bytes, so the reader loses or reorders
    // nothing the writer emits.
    EXPECT_EQ(Rtf::Write(back), rtf);
}

TEST(RtfWrite, OutputIsSevenBitTextWithCrLfLines)
{
    QTextDocument doc;
    FillRichDocument(doc);
    const QByteArray rtf = Rtf::Write(doc);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    ASSERT_TRUE(rtf.endsWith("}\r\n"));
    // Every byte must be 7-bit and printable apart from CR and LF, and every LF must follow a CR.
    // Reading rtf[i - 1] cannot go before the start, because the first byte was checked to be a
    // brace.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const auto b = static_cast<unsigned char>(rtf[i]);
        ASSERT_LT(b, 0x80) << "at " << i;
        ASSERT_TRUE(b >= 0x20 || b == '\r' || b == '\n') << "control byte at " << i;
        if (b == '\n') {
            ASSERT_EQ(rtf[i - 1], '\r') << "bare LF at " << i;
        }
    }
}

// The exact dialect for a small document: the header words a rich-edit control
// expects, fonts and colours numbered in order of use, code-page characters as
// \'hh, the rest as \uN with a signed 16-bit N and one fallback character.
TEST(RtfWrite, WritesTheRichEditDialect)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 10));
    QTextCursor cursor(&doc);
    cursor.setBlockFormat(Aligned(Qt::AlignHCenter));
    cursor.insertText(QString::fromUtf8("Caf\xc3\xa9 "));
    QTextCharFormat f = Format(QStringLiteral("Arial"), 10);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(255, 0, 0));
    cursor.insertText(QString::fromUtf8("\xe2\x82\xac\xef\xbf\xbd\xd0\x96"), f);
    cursor.insertBlock(Aligned(Qt::AlignLeft));

    // In the expected text, the default font is f0 and Arial, used next, becomes f1. The colour
    // table starts with an empty entry, so red is cf1. 10 points give \fs20, and Arial's run
    // repeats no size because it is also 10. The empty left-aligned paragraph writes just
    // \pard\par, with no alignment word. A unit above 32767 is written as its value minus 65536,
    // so it comes out negative.
    EXPECT_EQ(Rtf::Write(doc),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl"
              "{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset0 Arial;}}\r\n"
              "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
              "{\\*\\generator Quillex;}\\viewkind4\\uc1 \r\n"
              "\\pard\\qc\\f0\\fs20 Caf\\'e9 \\f1\\b\\cf1\\'80\\u-3?\\u1046?\\par\r\n"
              "\\pard\\par\r\n"
              "}\r\n");
}

// The notes editor's default is a pixel size; rich text knows only half points.
TEST(RtfWrite, PixelSizesBecomeTheNearestHalfPoint)
{
    QTextDocument doc;
    QFont notes(QStringLiteral("Times New Roman"));
    notes.setPixelSize(13); // 9.75 points at 96 dpi
    doc.setDefaultFont(notes);
    doc.setPlainText(QStringLiteral("typed"));
    const QByteArray rtf = Rtf::Write(doc);
    // 13 pixels make 9.75 points, which is 19.5 half points; the expected \fs20 shows that the
    // half is rounded up.
    EXPECT_TRUE(rtf.contains("\\f0\\fs20 typed\\par")) << rtf.toStdString();
}

TEST(RtfWrite, RichEditDocumentsSurviveAWriteUnchanged)
{
    // These inputs use words in the style of other writers: \plain, a font charset other than 0, a
    // colour table with no empty first entry, \nouicompat, \lang, \tab, \line and the sub- and
    // superscript words.
    const QByteArray inputs[] = {
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\fnil\fcharset204 Arial CYR;}}
{\colortbl\red0\green0\blue0;\red0\green0\blue255;}\pard\plain\f0\fs20 one \f1\'cf\cf1\b two\par
\pard\qr\fs40\par\i\ul three\tab four\line five\par})",
        R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat{\fonttbl{\f0\fnil\fcharset0 Calibri;}}
\viewkind4\uc1\pard\qc\f0\fs22\lang9 \u1055?\u-3913?\super x\nosupersub\strike y\par})",
    };
    for (const QByteArray& input : inputs) {
        QTextDocument first;
        UseTestDefaults(first);
        ASSERT_TRUE(Rtf::Read(input, first));
        const QByteArray written = Rtf::Write(first);
        QTextDocument second;
        UseTestDefaults(second);
        ASSERT_TRUE(Rtf::Read(written, second));
        // The written bytes are not compared with the input, only the two read documents. Words
        // the writer drops or spells differently pass as long as the described document stays the
        // same.
        EXPECT_EQ(Describe(second), Describe(first)) << written.toStdString();
    }
}

} // namespace

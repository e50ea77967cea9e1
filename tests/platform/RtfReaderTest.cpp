// Reading rich text as Windows' rich-edit controls write it, old and new.
#include "RtfDescribe.h"
#include "platform/Rtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Each case pairs rich text as an editor writes it with the Describe output expected from it.
struct ReadCase
{
    const char* Name;
    QByteArray Rtf;
    QString Expected; // as Describe shows it
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.Name;
}

// ok and error are optional, and the document is described whether or not the read succeeds.
QString Read(const QByteArray& rtf, bool* ok = nullptr, QString* error = nullptr)
{
    QTextDocument doc;
    UseTestDefaults(doc);
    const bool result = Rtf::Read(rtf, doc, error);
    if (ok)
        *ok = result;
    return Describe(doc);
}

class RichEditOutput : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(RichEditOutput, ReadsAsTheControlShowsIt)
{
    bool ok = false;
    QString error;
    EXPECT_EQ(Read(GetParam().Rtf, &ok, &error), GetParam().Expected);
    // The success flag is checked after the comparison, so a failing case shows both the document
    // and the reader's error.
    EXPECT_TRUE(ok) << error.toStdString();
}

// The new header style: \ansicpg, \nouicompat, a generator group, \viewkind4\uc1,
// paragraph spacing words that we ignore, and \lang on the runs.
const QByteArray NewStyle =
    R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fnil\fcharset0 Times New Roman;}}
{\colortbl ;\red255\green0\blue0;\red0\green128\blue0;}
{\*\generator Riched20 10.0.19041}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\f0\fs22\lang9 Plain \b bold\b0  \i italic\i0  \ul under\ulnone  \strike gone\strike0\par
\pard\qc\cf1\f1\fs28 Centred red\cf0\par
\pard\qr\f0\fs22 Right \highlight2 marked\highlight0\par
\pard\qj Justified\par
}
)";

// The old style: no code page, font families instead of charsets, a colour table
// whose first entry is black, \plain before every run.
const QByteArray OldStyle =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans "
    "Serif;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman Times New "
    "Roman;}}\r\n{\\colortbl\\red0\\green0\\blue0;}\r\n\\deflang1033\\pard"
    "\\plain\\f2\\fs20 Line one\\par\r\n\\plain\\f2\\fs20\\b Bold\\plain\\f2"
    "\\fs20  after\\par\r\n\\plain\\f1\\fs20 \\'e1\\plain\\f0\\fs16 sans\\par"
    "\r\n}\r\n";

// Sizes are in half-points and lengths in twips, converted at 15 twips per pixel: \fs22 gives 11
// pt, \sa200 gives 200/15 = 13.3333 px, and \li720 gives 48 px. With an empty first colour entry,
// \cf1 is the first listed colour (red) and \highlight2 is the second (#008000).
const ReadCase RichEditCases[] = {
    {"NewHeaderStyle", NewStyle,
     u"L sa13.3333: [Calibri 11]Plain [Calibri 11 b]bold[Calibri 11] [Calibri 11 i]italic[Calibri "
     u"11] "
     "[Calibri 11 u]under[Calibri 11] [Calibri 11 s]gone\n"
     "C: [Times New Roman 14 #ff0000]Centred red\n"
     "R: [Calibri 11]Right [Calibri 11 bg#008000]marked\n"
     "J: [Calibri 11]Justified"_qs},
    {"OldHeaderStyle", OldStyle,
     u"L: [Times New Roman 10]Line one\n"
     "L: [Times New Roman 10 b]Bold[Times New Roman 10] after\n"
     "L: [Symbol 10]\u00e1[MS Sans Serif 8]sans"_qs},
    {"CodePageEscapesFollowTheFontCharset",
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\fnil\fcharset204 Arial CYR;}{\f2\fnil\fcharset161 Arial Greek;}{\f3\fnil\fcharset128 MS Gothic;}}
\f0\fs20 caf\'e9 \'80\'85 \f1\'cf\'f0\'e8\'e2\'e5\'f2 \f2\'e1\'e2 \f3\'82\'a0\'82\'a2\par})",
     u"L: [Arial 10]caf\u00e9 \u20ac\u2026 [Arial CYR 10]\u041f\u0440\u0438\u0432\u0435\u0442 "
     "[Arial Greek 10]\u03b1\u03b2 [MS Gothic 10]\u3042\u3044"_qs},
    {"DocumentCodePageForFontsWithoutCharset",
     R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fnil\fcharset0 Tahoma;}}
\f0\'e4\'e0 \f1\'e4\'e0\par})",
     u"L: [Arial 12]\u0434\u0430 [Tahoma 12]\u00e4\u00e0"_qs},
    {"UnicodeWithFallbackSkipping",
     // \uc1 skips one \'hh; \uc2 skips two letters; \uc0 skips nothing; \uc is
     // scoped to its group; negative values count from 65536.
     R"({\rtf1\ansi\uc1\u1055\'3f\u1088?i {\uc2\u8364 XY z}\u233?d \uc0\u9731 x\uc1\u-3913?\par})",
     u"L: [Default 12]\u041f\u0440i \u20ac z\u00e9d \u2603x\uf0b7"_qs},
    {"TabsLineBreaksAndSpecialCharacters",
     R"({\rtf1\ansi a\tab b\line c\~d\emdash e\endash f\lquote g\rquote \ldblquote h\rdblquote \bullet \\ \{ \}\par})",
     u"L: [Default 12]a\tb\u2028c\u00a0d\u2014e\u2013f\u2018g\u2019\u201ch\u201d\u2022\\ { }"_qs},
    {"FontsSizesAndPlain",
     R"({\rtf1\ansi\deff1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}
x\f0\fs40\b\i\ul y\plain z\par})",
     u"L: [Courier New 12]x[Arial 20 b i u]y[Courier New 12]z"_qs},
    {"OldFontTableWithoutEntryGroups",
     R"({\rtf1\ansi\deff0{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 mono\f0  sans\par})",
     u"L: [Courier 12]mono[Helvetica 12] sans"_qs},
    {"NestedGroupsRestoreTheirFormat",
     R"({\rtf1\ansi{\b bold {\i both {\ul all}} bold}plain{\qc centred}\par})",
     u"L: [Default 12 b]bold [Default 12 b i]both [Default 12 b i u]all[Default 12 b] "
     "bold[Default 12]plaincentred"_qs},
    {"IgnorableAndSkippedDestinations",
     R"({\rtf1\ansi{\*\generator Msftedit 5.41.21.2510;}{\info{\title Secret}{\author Me}}{\stylesheet{\s0 Normal;}}
{\*\unknownthing {nested} text}{\pict\wmetafile8\picw10 0102ab}{\*\bkmkstart b}A{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}B\bin4 {{{{C\par})",
     u"L: [Default 12]AlinkBC"_qs},
    {"UnknownWordsAndLongWordsAreSkipped",
     R"({\rtf1\ansi\nowidctlpar\sl276\slmult1\lang1031\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop12 keep\hich\af0\dbch\loch\f0  this\par})",
     u"L: [Default 12]keep this"_qs},
    {"LineBreaksBetweenTokens",
     "{\\rtf1\\ansi\r\n\\b\r\nbo\r\nld\\b0\r\n\\'e9\r\n\\u8364\r\n?\\par\r\n}",
     u"L: [Default 12 b]bold[Default 12]\u00e9\u20ac"_qs},
    {"IndentsAndSpacing",
     // Twips to pixels at 96 per inch; \pard clears them; groups keep their own.
     R"({\rtf1\ansi\pard\li720\ri300\fi-360\sb120\sa200 A\par{\li1440 B\par}C\par\pard D\par})",
     u"L li48 ri20 fi-24 sb8 sa13.3333: [Default 12]A\n"
     "L li96 ri20 fi-24 sb8 sa13.3333: [Default 12]B\n"
     "L li48 ri20 fi-24 sb8 sa13.3333: [Default 12]C\nL: [Default 12]D"_qs},
    {"ParagraphMarks",
     // The last \par ends the last paragraph; it opens no empty one. An empty
     // paragraph keeps the size it was given.
     R"({\rtf1\ansi\pard\qc A\par\fs40\par\pard B\par})",
     u"C: [Default 12]A\nC: [Default 20]\nL: [Default 20]B"_qs},
    {"LastParagraphWithoutMark", R"({\rtf1\ansi A\par\qr B})",
     u"L: [Default 12]A\nR: [Default 12]B"_qs},
    {"TextAfterTheLastBraceIsIgnored", R"({\rtf1\ansi A}B{C})", u"L: [Default 12]A"_qs},
    {"EmptyDocument", R"({\rtf1\ansi})", u"L: [Default 12]"_qs},
};

// Test names come from each case's Name field.
INSTANTIATE_TEST_SUITE_P(Rtf, RichEditOutput, ::testing::ValuesIn(RichEditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RtfRead, PlainTextLoadsAsParagraphs)
{
    bool ok = false;
    // CRLF, LF and a lone CR each end a line, and the byte 0xE9 is read as é. Text without an RTF
    // header keeps its backslashes and braces literally, and the final line break leaves an empty
    // last paragraph.
    EXPECT_EQ(Read("One\r\nTwo\nThree\rcaf\xe9 \\b{x}\r\n", &ok),
              u"L: [Default 12]One\nL: [Default 12]Two\nL: [Default 12]Three\n"
              "L: [Default 12]caf\u00e9 \\b{x}\nL: [Default 12]"_qs);
    EXPECT_TRUE(ok);
    // A UTF-8 byte order mark makes the text decode as UTF-8, and the mark itself does not appear
    // in the document.
    EXPECT_EQ(Read("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9"), u"L: [Default 12]\u00e9t\u00e9"_qs);
}

TEST(RtfRead, ReplacesTheContentAndDropsUndo)
{
    QTextDocument doc;
    // Inserting through a cursor creates an undo step, so the test can see whether Read clears it.
    QTextCursor(&doc).insertText(QStringLiteral("old text"));
    ASSERT_TRUE(doc.isUndoAvailable());
    ASSERT_TRUE(Rtf::Read(R"({\rtf1 new})", doc));
    EXPECT_EQ(doc.toPlainText(), u"new");
    // After a read the undo history is empty, but undo stays enabled for later edits.
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_TRUE(doc.isUndoRedoEnabled());
}

} // namespace

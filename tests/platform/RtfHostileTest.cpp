// Damaged and hostile rich text: the reader keeps what it can and never breaks.
#include "RtfDescribe.h"
#include "platform/Rtf.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Doc is filled even when the read fails, so a test can check what was kept; Ok is the reader's
// return value and Error its message.
struct Outcome
{
    bool Ok = false;
    QString Error;
    QString Doc;
};

Outcome Read(const QByteArray& rtf)
{
    QTextDocument doc;
    // The test default font means a run with no font of its own shows as "Default 12".
    UseTestDefaults(doc);
    Outcome out;
    out.Ok = Rtf::Read(rtf, doc, &out.Error);
    out.Doc = Describe(doc);
    return out;
}

TEST(RtfHostile, DeepNestingIsSkippedAndReported)
{
    // One hundred thousand nested groups go far past the depth limit; the bold run inside them is
    // dropped, and the text on either side survives.
    const int deep = 100000;
    const QByteArray rtf = "{\\rtf1\\ansi before" + QByteArray(deep, '{') + "\\b lost" +
                           QByteArray(deep, '}') + " after}";
    const Outcome out = Read(rtf);
    EXPECT_FALSE(out.Ok);
    EXPECT_TRUE(out.Error.contains(u"deep")) << out.Error.toStdString();
    EXPECT_EQ(out.Doc, u"L: [Default 12]before after");
}

TEST(RtfHostile, NestingUpToTheLimitIsRead)
{
    // The outermost group counts as one level.
    const int inner = Rtf::MaxGroupDepth - 1;
    // The inner groups plus the outermost one come to exactly MaxGroupDepth levels.
    const QByteArray rtf =
        "{\\rtf1\\ansi" + QByteArray(inner, '{') + "\\b deep" + QByteArray(inner, '}') + "}";
    const Outcome out = Read(rtf);
    EXPECT_TRUE(out.Ok) << out.Error.toStdString();
    // At exactly the limit, the bold run is read and keeps its format.
    EXPECT_EQ(out.Doc, u"L: [Default 12 b]deep");
}

struct HostileCase
{
    const char* Name;
    QByteArray Rtf;
    bool Ok;
    QString Expected;
};

// googletest prints a parameter through this overload, so a failing case is reported by its name
// and not by its bytes.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HostileInput : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileInput, IsReadAsFarAsItMakesSense)
{
    const Outcome out = Read(GetParam().Rtf);
    EXPECT_EQ(out.Ok, GetParam().Ok) << out.Error.toStdString();
    EXPECT_EQ(out.Doc, GetParam().Expected);
}

// Each case gives hostile input, whether the reader must report success, and the exact document it
// must keep. Oversized sizes and indents are clamped (to 1638 and 2112), and a negative spacing
// after is dropped. The colour number 4294967297 would be 1 if cut to 32 bits, yet no colour is
// applied. An oversized \bin and any unclosed group or escape make the read fail.
const HostileCase HostileCases[] = {
    {"HugeFontSizeIsClamped", R"({\rtf1\fs99999999999999999999999 x})", true,
     u"L: [Default 1638]x"_qs},
    {"HugeIndentsAreClamped", R"({\rtf1\li99999999999\fi-99999999999\sa-5 x})", true,
     u"L li2112 fi-2112: [Default 12]x"_qs},
    {"ZeroFontSizeMeansTheDefault", R"({\rtf1\fs0 x})", true, u"L: [Default 12]x"_qs},
    {"HugeUnicodeValueIsDroppedButSkipsItsFallback", R"({\rtf1\u99999999999 xy})", true,
     u"L: [Default 12]y"_qs},
    {"HugeFontAndColourNumbersFindNothing",
     R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}\f-99999999999\cf4294967297\highlight-5 a\f0\cf1 b})",
     true, u"L: [Default 12]a[Arial 12 #010203]b"_qs},
    {"HugeFallbackCountEndsWithItsGroup", R"({\rtf1{\uc99999999999\u233 abc}d})", true,
     u"L: [Default 12]\u00e9d"_qs},
    {"HugeBinaryLengthSwallowsTheRest", R"({\rtf1 a\bin99999999999 bc})", false,
     u"L: [Default 12]a"_qs},
    {"NegativeBinaryLengthSkipsNothing", R"({\rtf1 a\bin-5 b})", true, u"L: [Default 12]ab"_qs},
    {"ControlCharactersCannotSplitParagraphs",
     "{\\rtf1 a\\'00\\'0d\\'0a\x01\\u13?\\u65532?\\u64976?\\u8233?b\\u0?c}", true,
     u"L: [Default 12]a\u2028bc"_qs},
    {"ExtraClosingBracesAreHarmless", R"({\rtf1 a}}}}})", true, u"L: [Default 12]a"_qs},
    {"UnclosedGroupsKeepTheirText", R"({\rtf1 {\b a{\i b)", false,
     u"L: [Default 12 b]a[Default 12 b i]b"_qs},
    {"CutInsideAnEscape", R"({\rtf1 a\')", false, u"L: [Default 12]a"_qs},
    {"BadHexEscapeIsDropped", R"({\rtf1 a\'zzb})", true, u"L: [Default 12]azzb"_qs},
    {"BackslashAtTheVeryEnd", "{\\rtf1 a\\", false, u"L: [Default 12]a"_qs},
    {"BracesAloneAreNoRtf", "{}", true, u"L: [Default 12]{}"_qs},
    {"HeaderAloneIsCutShort", "{\\rtf", false, u"L: [Default 12]"_qs},
    {"UnterminatedFontEntry", R"({\rtf1{\fonttbl{\f0 Arial}}\f0 x})", true, u"L: [Arial 12]x"_qs},
    {"TabsAndBreaksInAFontNameAreDropped", "{\\rtf1{\\fonttbl{\\f0 Sy\tm\\tab b\\line ol;}}\\f0 x}",
     true, u"L: [Symbol 12]x"_qs},
    {"FontTableInTheOutermostGroup", R"({\rtf1\fonttbl Arial; text})", true, u"L: [Default 12]"_qs},
};

// The name generator turns each case's Name into its test name, so the names must stay unique and
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(Rtf, HostileInput, ::testing::ValuesIn(HostileCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RtfHostile, EveryCutOfAFileReadsAPrefixOfItsText)
{
    // The sample mixes a code-page escape, bold, a tab, coloured and italic runs in nested groups,
    // a line break and two paragraphs, so cuts fall inside many kinds of token.
    const QByteArray full =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}{\colortbl ;\red0\green0\blue255;})"
        "\r\n"
        R"({\*\generator Test;}\viewkind4\uc1\pard\qc\f0\fs20 Caf\'e9 \b bold\b0\tab x\par)"
        "\r\n"
        R"(\pard {\i it{\cf1 blue}}\line end\par)"
        "\r\n}";
    QTextDocument whole;
    ASSERT_TRUE(Rtf::Read(full, whole));
    const QString fullText = whole.toRawText();
    // In raw text \par becomes U+2029 and \line becomes U+2028, which is why the whole file reads
    // as one string.
    ASSERT_EQ(fullText, u"Caf\u00e9 bold\tx\u2029itblue\u2028end");
    // From "{\rtf" on, each cut is rich text whose groups stay open.
    for (qsizetype cut = 5; cut < full.size(); ++cut) {
        QTextDocument doc;
        const bool ok = Rtf::Read(full.first(cut), doc);
        const QString text = doc.toRawText();
        EXPECT_TRUE(fullText.startsWith(text)) << "cut at " << cut << ": " << text.toStdString();
        EXPECT_FALSE(ok) << "cut at " << cut;
    }
}

} // namespace

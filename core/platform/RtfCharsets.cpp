/*
 * Maps RTF font charsets to Windows code pages and decodes text bytes by code page.
 * CodePageOfCharset is a fixed table. Decoders::Decode keeps one QStringDecoder per code page,
 * made on first use, so a decoder's state carries over between calls; symbol fonts take each byte
 * as its own code point, and 1252, non-positive code pages and names Qt cannot decode go to the
 * shared Windows-1252 table.
 */
#include "platform/RtfCharsets.h"

#include "platform/CodePage.h"

namespace RtfCharsets {

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return SymbolCodePage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return -1;
    }
}

namespace {

// Unlisted code pages get "windows-N": 1251 gives "windows-1251", 437 gives "IBM437".
QByteArray DecoderName(int codePage)
{
    switch (codePage) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1361:
        return "johab";
    case 10000:
        return "macintosh";
    case 437:
    case 850:
        return "IBM" + QByteArray::number(codePage);
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

QString Decoders::Decode(int codePage, QByteArrayView bytes)
{
    if (codePage == SymbolCodePage)
        return QString::fromLatin1(bytes);
    // 1252 goes to CodePage's own table, which keeps its unassigned bytes.
    if (codePage != 1252 && codePage > 0) {
        auto found = ByCodePage.find(codePage);
        if (found == ByCodePage.end())
            found = ByCodePage.emplace(codePage, QStringDecoder(DecoderName(codePage).constData()))
                        .first;
        if (found->second.isValid())
            return found->second.decode(bytes);
    }
    return CodePage::FromWindows1252(bytes);
}

} // namespace RtfCharsets

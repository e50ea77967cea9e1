#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <map>

// Turns the bytes of RTF text (\'hh escapes and plain bytes) into characters by the
// code page of the font they are set in.
namespace RtfCharsets {

// Pseudo code page of symbol fonts: each byte is the character of that number.
inline constexpr int SymbolCodePage = -2;

// The code page of an \fcharsetN value; -1 for "the document's code page" (the
// default charset and unknown values).
int CodePageOfCharset(int charset);

// Decoders by code page, made on first use and kept for one document, so that the
// two bytes of a double-byte character decode right even when they arrive in two
// flushes. Unknown code pages fall back to Windows-1252.
class Decoders
{
public:
    QString Decode(int codePage, QByteArrayView bytes);

private:
    std::map<int, QStringDecoder> ByCodePage;
};

} // namespace RtfCharsets

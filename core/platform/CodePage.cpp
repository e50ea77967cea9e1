/*
 * Converts between Windows-1252 bytes and Qt strings, one byte per UTF-16 unit each way. Bytes
 * below 0x80 and from 0xA0 up map to the same code point; only 0x80 to 0x9F go through the
 * 32-entry table, which encoding searches linearly.
 */
#include "platform/CodePage.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

namespace CodePage {

QString FromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(HighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

int Windows1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    // Code points that equal their byte need no table lookup; any other gives -1 unless the table
    // holds it.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == u)
            return 0x80 + i;
    }
    return -1;
}

std::optional<QByteArray> ToWindows1252Exact(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar c : text) {
        const int b = Windows1252Byte(c);
        // The first character without a byte aborts the whole conversion.
        if (b < 0)
            return std::nullopt;
        *out++ = static_cast<char>(b);
    }
    return bytes;
}

QByteArray ToWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar c : text) {
        const int b = Windows1252Byte(c);
        *out++ = static_cast<char>(b < 0 ? '?' : b);
    }
    return bytes;
}

} // namespace CodePage

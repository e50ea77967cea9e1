/*
 * Writes JSON into one growing byte buffer, with a stack of flags, one per open object or array,
 * deciding where commas and line breaks go. Element writes a comma before every entry but the
 * first and indents it; Close adds a line break only if the container got an entry, so an empty
 * object is "{", a line break, the closing indent and "}". Each Begin needs a matching End at the
 * depth of its opening line, with members and elements written one level deeper.
 */
#include "interop/JsonText.h"

#include <QJsonArray>
#include <QLocale>
#include <algorithm>
#include <limits>

JsonText::JsonText(qsizetype expected)
{
    Out.reserve(expected);
}

void JsonText::BeginObject()
{
    Out += "{\n";
    Empty.push_back(true);
}

void JsonText::EndObject(int depth)
{
    Close(depth, '}');
}

void JsonText::Key(const QString& key, int depth)
{
    Element(depth);
    String(key);
    Out += ": ";
}

void JsonText::BeginArray()
{
    Out += "[\n";
    Empty.push_back(true);
}

void JsonText::EndArray(int depth)
{
    Close(depth, ']');
}

void JsonText::Element(int depth)
{
    if (!Empty.back())
        Out += ",\n";
    Empty.back() = false;
    Indent(depth);
}

void JsonText::Close(int depth, char bracket)
{
    if (!Empty.back())
        Out += '\n';
    Empty.pop_back();
    Indent(depth);
    Out += bracket;
}

void JsonText::Member(const QString& key, const QJsonValue& value, int depth)
{
    Key(key, depth);
    Value(value, depth);
}

void JsonText::Object(const QJsonObject& object, int depth, const MemberWriter& custom)
{
    BeginObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        // The custom writer gets first say on each key; when it returns false the member is
        // written from the object's own value.
        if (!custom || !custom(*this, key, depth + 1))
            Member(key, it.value(), depth + 1);
    }
    EndObject(depth);
}

void JsonText::Fields(const std::vector<std::pair<QString, QJsonValue>>& fields, int depth)
{
    BeginObject();
    for (const auto& [key, value] : fields)
        Member(key, value, depth + 1);
    EndObject(depth);
}

QByteArray JsonText::Finish()
{
    Out += '\n';
    // The buffer is moved out, so this is the writer's last call.
    return std::move(Out);
}

void JsonText::Indent(int depth)
{
    static const QByteArray spaces(64, ' ');
    // Four spaces per level, copied in chunks of at most 64: depth 20 needs 80, written as 64 then
    // 16.
    for (qsizetype left = 4 * depth; left > 0; left -= spaces.size())
        Out.append(spaces.constData(), std::min(left, spaces.size()));
}

void JsonText::Array(const QJsonArray& array, int depth)
{
    BeginArray();
    for (const QJsonValue& value : array) {
        Element(depth + 1);
        Value(value, depth + 1);
    }
    EndArray(depth);
}

void JsonText::Value(const QJsonValue& value, int depth)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        Out += "null";
        break;
    case QJsonValue::Bool:
        Out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        Number(value);
        break;
    case QJsonValue::String:
        String(value.toString());
        break;
    case QJsonValue::Array:
        Array(value.toArray(), depth);
        break;
    case QJsonValue::Object:
        Object(value.toObject(), depth);
        break;
    }
}

void JsonText::Number(const QJsonValue& value)
{
    // An integer, or a double with an integral value, is written as one;
    // anything else in the shortest form that reads back the same.
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const qint64 whole = value.toInteger(none);
    // toInteger returns none both for a value that is not a whole number in range and for qint64's
    // minimum itself; asking again with none + 1 as fallback tells them apart, so the minimum
    // still prints as an integer. 3.0 gives "3", while 0.5 goes on to the double branch.
    if (whole != none || value.toInteger(none + 1) == none) {
        Out += QByteArray::number(whole);
        return;
    }
    const double d = value.toDouble();
    // JSON has no infinity or NaN, so those become null.
    if (qIsFinite(d))
        Out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    else
        Out += "null";
}

void JsonText::String(const QString& text)
{
    // Plain ASCII (nearly every key and value) is written straight into the
    // buffer; anything else goes through Qt's UTF-8 encoder first. Either way
    // a byte needs at most six to be written.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray utf8 = ascii ? QByteArray() : text.toUtf8();
    const qsizetype size = ascii ? text.size() : utf8.size();
    const qsizetype start = Out.size();
    Out.resize(start + 2 + 6 * size);
    char* out = Out.data() + start;
    *out++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(ascii ? text[i].unicode() : utf8[i]);
        // UTF-8 bytes of non-ASCII characters are all 0x80 or above, so they are copied unescaped.
        if (c >= 0x20 && c != '"' && c != '\\') {
            *out++ = static_cast<char>(c);
            continue;
        }
        *out++ = '\\';
        switch (c) {
        case '"':
            *out++ = '"';
            break;
        case '\\':
            *out++ = '\\';
            break;
        case '\b':
            *out++ = 'b';
            break;
        case '\f':
            *out++ = 'f';
            break;
        case '\n':
            *out++ = 'n';
            break;
        case '\r':
            *out++ = 'r';
            break;
        case '\t':
            *out++ = 't';
            break;
        default:
            static constexpr char hex[] = "0123456789abcdef";
            for (char ch : {'u', '0', '0', hex[c >> 4], hex[c & 0xf]})
                *out++ = ch;
        }
    }
    *out++ = '"';
    Out.resize(out - Out.constData());
}

QByteArray IndentedJson(const QJsonObject& object)
{
    JsonText text(64 * 1024);
    text.Object(object, 0);
    return text.Finish();
}

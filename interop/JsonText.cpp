/*
 * Writes a QJsonObject as indented UTF-8 JSON text into one growing byte buffer. IndentedJson
 * reserves the buffer, calls Object at depth zero, takes the bytes and adds a final newline.
 * Object and Array recurse through Value, and each nesting level indents four spaces more. Number
 * and String write the scalar values.
 */
#include "interop/JsonText.h"

#include <QJsonArray>
#include <QLocale>
#include <limits>

namespace {

class JsonText
{
public:
    explicit JsonText(qsizetype expected) { Out.reserve(expected); }

    void Object(const QJsonObject& object, int depth)
    {
        Out += "{\n";
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it != object.begin())
                Out += ",\n";
            Indent(depth + 1);
            String(it.key());
            Out += ": ";
            Value(it.value(), depth + 1);
        }
        // An empty object gets no blank line, so its closing brace follows the opening line
        // directly.
        if (!object.isEmpty())
            Out += '\n';
        Indent(depth);
        Out += '}';
    }

    // Moves the buffer out, leaving this writer's buffer empty, so take it once after writing.
    QByteArray Take() { return std::move(Out); }

private:
    QByteArray Out;

    void Indent(int depth) { Out.append(4 * depth, ' '); }

    void Array(const QJsonArray& array, int depth)
    {
        Out += "[\n";
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                Out += ",\n";
            Indent(depth + 1);
            Value(array.at(i), depth + 1);
        }
        if (!array.isEmpty())
            Out += '\n';
        Indent(depth);
        Out += ']';
    }

    void Value(const QJsonValue& value, int depth)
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

    void Number(const QJsonValue& value)
    {
        // An integer, or a double with an integral value, is written as one;
        // anything else in the shortest form that reads back the same.
        constexpr qint64 none = std::numeric_limits<qint64>::min();
        const qint64 whole = value.toInteger(none);
        // toInteger returns the default when the value is not integral, so the minimum is
        // ambiguous. Asking again with none + 1 resolves it: 3.5 gives none + 1, so it is written
        // as a double, while a true minimum gives none both times and is written as an integer.
        if (whole != none || value.toInteger(none + 1) == none) {
            Out += QByteArray::number(whole);
            return;
        }
        const double d = value.toDouble();
        // Infinity and NaN have no JSON form, so they are written as null.
        if (qIsFinite(d))
            Out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        else
            Out += "null";
    }

    void String(const QString& text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        Out += '"';
        const QByteArray utf8 = text.toUtf8();
        const char* start = utf8.constData();
        const char* p = start;
        const char* end = start + utf8.size();
        for (; p != end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they are copied
            // unchanged in runs.
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            Out.append(start, p - start);
            start = p + 1;
            Out += '\\';
            switch (c) {
            case '"': Out += '"'; break;
            case '\\': Out += '\\'; break;
            case '\b': Out += 'b'; break;
            case '\f': Out += 'f'; break;
            case '\n': Out += 'n'; break;
            case '\r': Out += 'r'; break;
            case '\t': Out += 't'; break;
            default:
                Out += "u00";
                Out += hex[c >> 4];
                Out += hex[c & 0xf];
            }
        }
        Out.append(start, p - start);
        Out += '"';
    }
};

} // namespace

QByteArray IndentedJson(const QJsonObject& object)
{
    // The 256 KiB reservation is a starting size; larger output simply grows the buffer.
    JsonText text(256 * 1024);
    text.Object(object, 0);
    QByteArray out = text.Take();
    out += '\n';
    return out;
}

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// JSON as indented UTF-8 text, byte for byte what
// QJsonDocument::toJson(QJsonDocument::Indented) writes, appended to one
// buffer in a single pass: Qt's own writer spends most of a large document's
// time moving bytes. Objects are written member by member (Key, then a value),
// so that a caller can write parts of a document straight from its own data;
// keys must then come in sorted order, as a QJsonObject keeps them.
class JsonText
{
public:
    explicit JsonText(qsizetype expected = 4096);

    // Called for each key of an object written by Object; returns true when it
    // wrote the member itself (with Key and a value).
    using MemberWriter = std::function<bool(JsonText& out, const QString& key, int depth)>;

    void BeginObject();
    void EndObject(int depth);
    void Key(const QString& key, int depth);
    void BeginArray();
    void EndArray(int depth);
    void Element(int depth); // before each element's value
    void Value(const QJsonValue& value, int depth);
    void Member(const QString& key, const QJsonValue& value, int depth);
    void Object(const QJsonObject& object, int depth, const MemberWriter& custom = {});
    // An object of fields already sorted by key.
    void Fields(const std::vector<std::pair<QString, QJsonValue>>& fields, int depth);

    // The text, ended by a line feed as a document is.
    QByteArray Finish();

private:
    QByteArray Out;
    std::vector<bool> Empty; // per open object or array: nothing written in it yet

    void Indent(int depth);
    void Close(int depth, char bracket);
    void Array(const QJsonArray& array, int depth);
    void Number(const QJsonValue& value);
    void String(const QString& text);
};

// A whole object as a document.
QByteArray IndentedJson(const QJsonObject& object);

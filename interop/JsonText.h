#pragma once

#include <QByteArray>
#include <QJsonObject>

// A JSON object as indented UTF-8 text, byte for byte what
// QJsonDocument::toJson(QJsonDocument::Indented) writes, in a single pass over
// one buffer: Qt's own writer spends most of an actor's export moving bytes.
QByteArray IndentedJson(const QJsonObject& object);

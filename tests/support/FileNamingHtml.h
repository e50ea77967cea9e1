#pragma once
// HTML that names files for a text document to load: a style sheet link, an
// @import, a background image and two pictures for each name. A document that
// loads resources would open each of them (a FIFO hangs, /dev/zero never ends).
#include <QString>
#include <QStringList>

inline QString FileNamingHtml(const QStringList& names)
{
    QString head;
    QString body;
    for (const QString& name : names) {
        head += QStringLiteral("<link rel=\"stylesheet\" href=\"%1\"><style>@import url(\"%1\");"
                               "</style>")
                    .arg(name);
        body += QStringLiteral("<p style=\"background-image: url(%1)\">Owes a boon. <img "
                               "src=\"%1\"> <img src=\"%1\" width=\"20\" height=\"20\"></p>")
                    .arg(name);
    }
    // In the head: in a body, Qt lets a <style> swallow what follows it.
    return QStringLiteral("<html><head>") + head + QStringLiteral("</head><body>") + body +
           QStringLiteral("</body></html>");
}

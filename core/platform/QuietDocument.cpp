#include "platform/QuietDocument.h"

#include <QImage>
#include <QUrl>

QVariant QuietDocument::NoResource(int type)
{
    // An image must be a real one: for an image it cannot use, the text layout
    // falls back to opening the image's name as a file itself.
    if (type == QTextDocument::ImageResource) {
        QImage dot(1, 1, QImage::Format_ARGB32);
        dot.fill(Qt::transparent);
        return dot;
    }
    // An empty but valid answer, so that nothing further is asked.
    return QByteArray();
}

void QuietDocument::SilenceAllDocuments()
{
    // Asked only after a document's own loader (or its editor's) found
    // nothing, and before the disk would be tried.
    QTextDocument::setDefaultResourceProvider(
        [](const QUrl&) { return NoResource(QTextDocument::ImageResource); });
}

QVariant QuietDocument::loadResource(int type, const QUrl&)
{
    return NoResource(type);
}

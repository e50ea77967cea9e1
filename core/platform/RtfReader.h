#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace RtfReader {

// Reads rich text (starting with "{\rtf") into an emptied document; see Rtf::Read.
bool ReadRichText(QByteArrayView rtf, QTextDocument& doc, QString* error);

} // namespace RtfReader

// Reading: rich text to the rich-text reader, anything else as plain text.
#include "platform/Rtf.h"

#include "platform/CodePage.h"
#include "platform/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// Leading spaces, tabs and line ends are skipped; the prefix test is case-sensitive, and empty
// input is taken as plain text.
bool LooksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

// Plain text: one paragraph per line, whatever the line ends.
void ReadPlain(QByteArrayView bytes, QTextDocument& doc)
{
    // Only a leading UTF-8 byte-order mark selects UTF-8, and the mark itself is dropped; any
    // other input maps byte by byte.
    const QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.sliced(3))
                                                          : CodePage::FromWindows1252(bytes);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    QString line;
    const auto putLine = [&] {
        for (QChar& c : line) {
            // Control characters other than tab, and the characters the document uses for its own
            // block and object structure, become spaces so that one line stays one paragraph.
            if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::ParagraphSeparator ||
                c == QChar::ObjectReplacementCharacter || c.unicode() == 0xFDD0 ||
                c.unicode() == 0xFDD1)
                c = u' ';
        }
        cursor.insertText(line);
        line.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF counts as one line end, a lone CR or LF as one each: "a\r\nb" gives two
            // paragraphs, "a\n\nb" three.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            putLine();
            cursor.insertBlock();
        } else {
            line.append(c);
        }
    }
    // The last line is always put, so text ending in a line end leaves an empty last paragraph.
    putLine();
    cursor.endEditBlock();
}

} // namespace

namespace Rtf {

bool Read(QByteArrayView rtf, QTextDocument& doc, QString* error)
{
    const bool undo = doc.isUndoRedoEnabled();
    // Turned off during the clear and the insertion so they leave no history; the caller's setting
    // comes back afterwards.
    doc.setUndoRedoEnabled(false);
    doc.clear();
    // Plain text cannot fail, so ok stays true on that path.
    bool ok = true;
    if (LooksLikeRtf(rtf)) {
        ok = RtfReader::ReadRichText(rtf, doc, error);
    } else {
        ReadPlain(rtf, doc);
    }
    doc.setUndoRedoEnabled(undo);
    return ok;
}

} // namespace Rtf

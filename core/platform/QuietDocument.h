#pragma once

#include <QTextDocument>

// A text document that loads nothing a text names: no image, no style sheet,
// no other resource, neither from disk nor from anywhere else. Documents built
// from text the program did not write itself (an actor's HTML, a character's
// notes, the guide) are of this kind, so that a name such as /dev/zero or a
// FIFO in that text is never opened. An image shows as an empty dot.
class QuietDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

    // What every document of the process that is not a QuietDocument (a copy
    // made by clone(), an editor's own document) gets for a resource once
    // SilenceAllDocuments() has run, and what a QuietDocument always gets.
    static QVariant NoResource(int type);

    // Makes the documents of the whole process as quiet: called once at start.
    static void SilenceAllDocuments();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

#pragma once

#include <QList>
#include <QString>

class QTextDocument;

// The headings of the user guide as its contents list shows them: the title,
// the chapters and their sections, each with where it starts in the text.
struct GuideHeading
{
    QString Text;
    int Level = 1;    // 1 the title, 2 a chapter, 3 a section
    int Position = 0; // of the heading's first letter in the document
    friend bool operator==(const GuideHeading&, const GuideHeading&) = default;
};

// The guide's headings in the order they stand: the paragraphs written in the
// headings' colour, their level told by their size.
QList<GuideHeading> GuideHeadings(const QTextDocument& guide);

// Where text is found next in the guide, looking on from position from (or back
// from it) and going round past the end (or the start); -1 when the guide does
// not hold it. Case is ignored. The result is where the match starts.
int FindInGuide(const QTextDocument& guide, const QString& text, int from, bool backwards);

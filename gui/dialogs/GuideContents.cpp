#include "dialogs/GuideContents.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The colour the guide's headings are written in, and the sizes that tell a
// title from a chapter from a section.
const QColor HeadingColour(112, 0, 0);
constexpr double TitleSize = 20;
constexpr double ChapterSize = 16;

} // namespace

QList<GuideHeading> GuideHeadings(const QTextDocument& guide)
{
    QList<GuideHeading> headings;
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().trimmed();
        if (text.isEmpty() || !block.begin().fragment().isValid())
            continue;
        const QTextCharFormat format = block.begin().fragment().charFormat();
        if (format.foreground().color() != HeadingColour)
            continue;
        const double size = format.fontPointSize();
        const int level = size >= TitleSize ? 1 : size >= ChapterSize ? 2 : 3;
        headings.append({text, level, block.position()});
    }
    return headings;
}

int FindInGuide(const QTextDocument& guide, const QString& text, int from, bool backwards)
{
    if (text.isEmpty())
        return -1;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = guide.find(text, from, flags);
    if (found.isNull()) // round past the end, or the start
        found = guide.find(text, backwards ? guide.characterCount() - 1 : 0, flags);
    return found.isNull() ? -1 : found.selectionStart();
}

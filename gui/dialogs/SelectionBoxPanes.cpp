// The descriptions the pick-list popup draws into the main window's side panel
// for the entry under the pointer. Each pane is drawn into TechTarget; the
// popup's fade steps carry it into what the side panel shows.
#include "dialogs/SelectionBox.h"

#include "data/PickLists.h"

#include <QPainter>

namespace {

constexpr int WrapWidth = 150; // the widest line of a wrapped text
constexpr int TextLeft = 2;

// A merit's or flaw's name without its point value " (N)".
QString WithoutPointValue(const QString& entry)
{
    const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
    return entry.endsWith(u')') && open >= 0 ? entry.left(open) : entry;
}

// A power's name: the line from the second character after its first ":".
QString PowerName(const QString& entry)
{
    const qsizetype colon = entry.indexOf(u':');
    return colon >= 0 ? entry.mid(colon + 2) : entry;
}

} // namespace

void TSelectionBox::DrawTextAt(QPainter& canvas, int x, int y, const QString& text)
{
    canvas.drawText(x, y + QFontMetrics(canvas.font()).ascent(), text);
}

int TSelectionBox::DrawWrapped(QPainter& canvas, const QString& text, int y)
{
    const QFontMetrics metrics(canvas.font());
    QString rest = text;
    while (!rest.isEmpty()) {
        // The longest prefix that fits and ends before a blank or at the end.
        qsizetype end = rest.size();
        while (metrics.horizontalAdvance(rest.left(end)) > WrapWidth) {
            const qsizetype blank = rest.lastIndexOf(u' ', end - 1);
            if (blank <= 0) {
                // A single word wider than a line: it stands alone, clipped.
                end = rest.indexOf(u' ', 1);
                if (end < 0)
                    end = rest.size();
                break;
            }
            end = blank;
        }
        DrawTextAt(canvas, TextLeft, y, rest.left(end));
        y += metrics.height();
        rest = rest.mid(end + 1);
    }
    return y;
}

void TSelectionBox::DrawDescription(int index)
{
    if (!Host())
        return;
    QImage& target = Host()->DescriptionTarget();
    target.fill(Qt::black);
    QPainter canvas(&target);
    const QString& entry = Entries[index];
    switch (KindInfo(ListKind).Pane) {
    case DescriptionPane::Clan:
        DrawClanPane(canvas, entry);
        break;
    case DescriptionPane::Generation:
        DrawGenerationPane(canvas, entry);
        break;
    case DescriptionPane::Path:
        DrawPathPane(canvas, entry);
        break;
    case DescriptionPane::SplitHeading:
        DrawSplitHeading(canvas, entry);
        break;
    case DescriptionPane::VirtueSetName: {
        // The set's name, without the blank and the parenthesis that follow it.
        const qsizetype open = entry.indexOf(u'(');
        DrawHeading(canvas, open > 0 ? entry.left(open - 1) : entry, 0);
        break;
    }
    case DescriptionPane::Heading:
        DrawHeading(canvas, entry, 0);
        DrawEntryDescription(canvas, entry, QFontMetrics(HeadingFont()).height());
        break;
    }
}

QString TSelectionBox::EntryDescription(const QString& entry) const
{
    return Host() ? Host()->PopupLists().Description(ListKind, entry) : QString();
}

// The entry's own words, if it has any, below its heading.
void TSelectionBox::DrawEntryDescription(QPainter& canvas, const QString& entry, int below)
{
    const QString description = EntryDescription(entry);
    if (description.isEmpty())
        return;
    canvas.setFont(BodyFont());
    canvas.setPen(BodyColor);
    DrawWrapped(canvas, description, below + 6);
}

QString TSelectionBox::DescriptionText(int index) const
{
    if (!Host() || index < 0 || index >= Entries.size())
        return {};
    const QString& entry = Entries[index];
    const PickLists& lists = Host()->PopupLists();
    QStringList lines;
    switch (KindInfo(ListKind).Pane) {
    case DescriptionPane::Clan: {
        const int at = lists.ClanNames().IndexOf(entry);
        if (at < 0)
            break;
        lines << lists.ClanDescription().value(at)
              << QStringLiteral("Weakness: ") + lists.ClanWeakness().value(at);
        QStringList disciplines;
        for (const QString& d :
             {lists.ClanDiscipline1().value(at), lists.ClanDiscipline2().value(at),
              lists.ClanDiscipline3().value(at)})
            if (!d.isEmpty())
                disciplines << d;
        lines << QStringLiteral("Disciplines: ") + disciplines.join(QStringLiteral(", "));
        break;
    }
    case DescriptionPane::Generation: {
        const qsizetype at = lists.GenerationNames().indexOf(entry);
        if (at < 0)
            break;
        lines << lists.GenerationTitles().value(at)
              << QStringLiteral("Max Trait Rating: ") + lists.GenerationMaxTrait().value(at)
              << QStringLiteral("Blood Pool: ") + lists.GenerationBloodPool().value(at)
              << QStringLiteral("Blood/Turn: ") + lists.GenerationBloodPerTurn().value(at);
        break;
    }
    case DescriptionPane::Path: {
        const int at = lists.PathList().IndexOf(entry);
        if (at >= 0)
            lines << lists.PathDescriptions().value(at);
        break;
    }
    case DescriptionPane::SplitHeading:
        // A merit's or flaw's name and value, a power's level and name, then
        // what it does.
        lines << entry << EntryDescription(entry);
        break;
    case DescriptionPane::Heading:
        lines << EntryDescription(entry);
        break;
    case DescriptionPane::VirtueSetName:
        break;
    }
    // One sentence after another, each ending in its own stop.
    QString text;
    for (const QString& line : std::as_const(lines)) {
        const QString said = line.trimmed();
        if (said.isEmpty())
            continue;
        if (!text.isEmpty())
            text += u' ';
        text += said;
        if (!said.endsWith(u'.') && !said.endsWith(u'!') && !said.endsWith(u'?'))
            text += u'.';
    }
    return text;
}

// A heading line centred in the side panel, its top at y.
void TSelectionBox::DrawHeading(QPainter& canvas, const QString& text, int y)
{
    canvas.setFont(HeadingFont());
    canvas.setPen(HeadingColor);
    const int panelWidth = canvas.device()->width();
    const int textWidth = QFontMetrics(canvas.font()).horizontalAdvance(text);
    DrawTextAt(canvas, panelWidth / 2 - textWidth / 2, y, text);
}

void TSelectionBox::DrawClanPane(QPainter& canvas, const QString& entry)
{
    DrawHeading(canvas, entry, 0);
    canvas.setFont(BodyFont());
    DrawTextAt(canvas, TextLeft, 130, QStringLiteral("Weakness:"));
    DrawTextAt(canvas, TextLeft, 250, QStringLiteral("Disciplines:"));
    const PickLists& lists = Host()->PopupLists();
    const int at = lists.ClanNames().IndexOf(entry);
    if (at < 0)
        return;
    canvas.setPen(BodyColor);
    DrawWrapped(canvas, lists.ClanDescription().value(at), 20);
    DrawWrapped(canvas, lists.ClanWeakness().value(at), 150);
    DrawTextAt(canvas, TextLeft, 270, lists.ClanDiscipline1().value(at));
    DrawTextAt(canvas, TextLeft, 285, lists.ClanDiscipline2().value(at));
    DrawTextAt(canvas, TextLeft, 300, lists.ClanDiscipline3().value(at));
}

void TSelectionBox::DrawGenerationPane(QPainter& canvas, const QString& entry)
{
    const PickLists& lists = Host()->PopupLists();
    const qsizetype at = lists.GenerationNames().indexOf(entry);
    if (at < 0) {
        DrawHeading(canvas, entry, 0);
        return;
    }
    DrawHeading(canvas, lists.GenerationTitles().value(at), 0);
    canvas.setFont(BodyFont());
    canvas.setPen(BodyColor);
    DrawTextAt(canvas, TextLeft, 30, QStringLiteral("Generation: ") + entry);
    DrawTextAt(canvas, TextLeft, 45,
               QStringLiteral("Max Trait Rating: ") + lists.GenerationMaxTrait().value(at));
    DrawTextAt(canvas, TextLeft, 60,
               QStringLiteral("Blood Pool: ") + lists.GenerationBloodPool().value(at));
    DrawTextAt(canvas, TextLeft, 75,
               QStringLiteral("Blood/Turn: ") + lists.GenerationBloodPerTurn().value(at));
}

void TSelectionBox::DrawPathPane(QPainter& canvas, const QString& entry)
{
    const QString prefix = QStringLiteral("Path of");
    DrawHeading(canvas, entry.startsWith(prefix) ? entry.mid(prefix.size()) : entry, 0);
    const PickLists& lists = Host()->PopupLists();
    const int at = lists.PathList().IndexOf(entry);
    if (at < 0)
        return;
    canvas.setFont(BodyFont());
    canvas.setPen(BodyColor);
    DrawWrapped(canvas, lists.PathDescriptions().value(at), 20);
}

// A heading that breaks into two centred lines, after the first blank past its
// first third, when it is wider than the side panel.
void TSelectionBox::DrawSplitHeading(QPainter& canvas, const QString& entry)
{
    QString text = entry;
    if (ListKind == PickMeritFlaw)
        text = WithoutPointValue(entry);
    else if (ListKind == PickPower)
        text = PowerName(entry);
    const QFontMetrics metrics(HeadingFont());
    int below = metrics.height();
    if (metrics.horizontalAdvance(text) <= canvas.device()->width()) {
        DrawHeading(canvas, text, 0);
    } else {
        qsizetype k = text.size() / 3;
        while (k < text.size() && text[k] != u' ')
            ++k;
        DrawHeading(canvas, text.left(k), 0);
        const QString second = text.mid(k + 1, 100);
        if (!second.isEmpty())
            DrawHeading(canvas, second, metrics.height());
        below = 2 * metrics.height();
    }
    DrawEntryDescription(canvas, entry, below);
}

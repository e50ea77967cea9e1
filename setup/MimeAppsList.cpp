/*
 * Edits mimeapps.list text as a list of lines. Lines splits the text, strips carriage returns,
 * remembers whether there was a final line break, and finds the defaults section and a type's
 * entry within it. AddDefault and RemoveDefault change one entry line or add or drop the section,
 * then rebuild the text through Joined; text they leave unchanged comes back as given.
 */
#include "setup/MimeAppsList.h"

#include <QStringList>

namespace MimeAppsList {

namespace {

const QString DefaultsSection = QStringLiteral("[Default Applications]");

bool IsSectionHeader(const QString& line)
{
    const QString trimmed = line.trimmed();
    // Any trimmed line in brackets is a header, so "[Added Associations]" also ends the defaults
    // section.
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

bool IsEntry(const QString& line)
{
    const QString trimmed = line.trimmed();
    // Comment lines and lines without = are never entries, so a commented-out default for the type
    // is not matched.
    return !trimmed.isEmpty() && !trimmed.startsWith(u'#') && trimmed.contains(u'=');
}

QString KeyOf(const QString& line)
{
    return line.left(line.indexOf(u'=')).trimmed();
}

QStringList IdsOf(const QString& line)
{
    QStringList ids;
    // Example: "text/x=a.desktop;;b.desktop ;" gives a.desktop and b.desktop, with empty parts and
    // surrounding blanks dropped.
    const QStringList parts = line.mid(line.indexOf(u'=') + 1).split(u';');
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            ids << part.trimmed();
    }
    return ids;
}

QString EntryLine(const QString& mimeType, const QStringList& ids)
{
    return mimeType + u'=' + ids.join(u';') + u';';
}

// The text as lines without their line ends; remembers whether it ended in one.
struct Lines
{
    QStringList List;
    // Starts true so that lines added to empty input end with a line break.
    bool EndsWithBreak = true;

    explicit Lines(const QString& text)
    {
        if (text.isEmpty())
            return;
        List = text.split(u'\n');
        EndsWithBreak = text.endsWith(u'\n');
        // split leaves an empty last part after a final break; dropping it keeps "a\nb\n" as two
        // lines, and Joined restores the break.
        if (EndsWithBreak)
            List.removeLast();
        for (QString& line : List) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
    }

    QString Joined() const
    {
        if (List.isEmpty())
            return {};
        return List.join(u'\n') + (EndsWithBreak ? QStringLiteral("\n") : QString());
    }

    // The index of the defaults section's header, or -1.
    qsizetype Section() const
    {
        for (qsizetype i = 0; i < List.size(); ++i) {
            // Only the first defaults section is used, matched on the trimmed line.
            if (List[i].trimmed() == DefaultsSection)
                return i;
        }
        return -1;
    }

    // The end of the section starting at header: the next header or the end.
    qsizetype SectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < List.size() && !IsSectionHeader(List[i]))
            ++i;
        return i;
    }

    qsizetype FindEntry(qsizetype header, const QString& mimeType) const
    {
        const qsizetype end = SectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (IsEntry(List[i]) && KeyOf(List[i]) == mimeType)
                return i;
        }
        return -1;
    }
};

} // namespace

QString AddDefault(const QString& text, const QString& mimeType, const QString& desktopId)
{
    Lines lines(text);
    const qsizetype header = lines.Section();
    if (header < 0) {
        // A blank line separates the new section from existing text unless the text already ends
        // in a blank line.
        if (!lines.List.isEmpty() && !lines.List.last().trimmed().isEmpty())
            lines.List << QString();
        lines.List << DefaultsSection << EntryLine(mimeType, {desktopId});
        lines.EndsWithBreak = true;
        return lines.Joined();
    }
    const qsizetype entry = lines.FindEntry(header, mimeType);
    if (entry < 0) {
        // A new entry goes right after the header, ahead of the section's other entries.
        lines.List.insert(header + 1, EntryLine(mimeType, {desktopId}));
        return lines.Joined();
    }
    QStringList ids = IdsOf(lines.List[entry]);
    // Removing and then prepending moves an id that is already listed to the front rather than
    // duplicating it: "b;a;" with a gives "a;b;".
    ids.removeAll(desktopId);
    ids.prepend(desktopId);
    lines.List[entry] = EntryLine(mimeType, ids);
    return lines.Joined();
}

QString RemoveDefault(const QString& text, const QString& mimeType, const QString& desktopId)
{
    Lines lines(text);
    const qsizetype header = lines.Section();
    if (header < 0)
        return text;
    const qsizetype entry = lines.FindEntry(header, mimeType);
    if (entry < 0)
        return text;
    QStringList ids = IdsOf(lines.List[entry]);
    // When the id was absent the text is returned as given, carriage returns included.
    if (ids.removeAll(desktopId) == 0)
        return text;
    if (!ids.isEmpty()) {
        lines.List[entry] = EntryLine(mimeType, ids);
        return lines.Joined();
    }
    lines.List.removeAt(entry);

    // Blank lines count as empty and comments do not, so a section holding only a comment keeps
    // its header.
    bool sectionEmpty = true;
    const qsizetype end = lines.SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (!lines.List[i].trimmed().isEmpty())
            sectionEmpty = false;
    }
    if (sectionEmpty) {
        lines.List.remove(header, end - header);
        // The blank line that AddDefault put before a section it appended.
        if (header > 0 && header == lines.List.size() && lines.List[header - 1].trimmed().isEmpty())
            lines.List.removeLast();
    }
    return lines.Joined();
}

} // namespace MimeAppsList

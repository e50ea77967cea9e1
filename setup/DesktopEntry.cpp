/*
 * Builds the text of a desktop entry from an Entry in two escaping layers: QuoteExecArgument
 * protects one command argument against the Exec key's quoting and field-code rules, EscapeValue
 * turns backslashes and control characters into string escapes, and ExecValue applies the first
 * and then the second. Text writes the fixed keys and then each optional key only when its field
 * has content, joining lists through List.
 */
#include "setup/DesktopEntry.h"

namespace DesktopEntry {

QString QuoteExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Example: the argument a"b%c becomes "a\"b%%c", where the quote gains a backslash and the
        // percent sign is doubled after it is copied.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        // A lone % would start a field code, even inside quotes.
        if (c == u'%')
            quoted += u'%';
    }
    quoted += u'"';
    return quoted;
}

QString EscapeValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString ExecValue(const QString& program)
{
    // The quoting comes first; the value escapes are undone first when read.
    return EscapeValue(QuoteExecArgument(program) + QStringLiteral(" %f"));
}

namespace {

// Every item is followed by a semicolon, the last one included, so {"Game", "RolePlaying"} gives
// "Game;RolePlaying;".
QString List(const QStringList& items)
{
    QString list;
    for (const QString& item : items)
        list += EscapeValue(item) + u';';
    return list;
}

} // namespace

QString Text(const Entry& entry)
{
    // Name and Exec are written even when empty; Comment, Icon and the three lists appear only
    // when non-empty, and NoDisplay only when true.
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + EscapeValue(entry.Name) + u'\n';
    if (!entry.Comment.isEmpty())
        text += QStringLiteral("Comment=") + EscapeValue(entry.Comment) + u'\n';
    text += QStringLiteral("Exec=") + ExecValue(entry.Program) + u'\n';
    if (!entry.Icon.isEmpty())
        text += QStringLiteral("Icon=") + EscapeValue(entry.Icon) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    if (!entry.Categories.isEmpty())
        text += QStringLiteral("Categories=") + List(entry.Categories) + u'\n';
    if (!entry.Keywords.isEmpty())
        text += QStringLiteral("Keywords=") + List(entry.Keywords) + u'\n';
    if (!entry.MimeTypes.isEmpty())
        text += QStringLiteral("MimeType=") + List(entry.MimeTypes) + u'\n';
    if (entry.NoDisplay)
        text += QStringLiteral("NoDisplay=true\n");
    return text;
}

} // namespace DesktopEntry

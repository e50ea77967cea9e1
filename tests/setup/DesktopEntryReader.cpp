/*
 * Reads one value out of desktop-entry text and turns an Exec value into an argument list,
 * refusing any value that uses syntax this reader does not handle. RawValue finds the first
 * matching key in a named group. UnescapeValue resolves the value's backslash escapes. SplitExec
 * takes that unescaped text and splits it on spaces and double quotes, then hands each finished
 * word to ExpandPercent to check its percent signs. Every rejection returns std::nullopt rather
 * than a partial result.
 */
#include "DesktopEntryReader.h"

namespace DesktopEntryReader {

// Scans the lines in order and returns the first key that matches, so a later duplicate of the key
// in the same group is ignored. The value is trimmed on both ends. A missing group or key gives
// std::nullopt.
std::optional<QString> RawValue(const QString& text, const QString& group, const QString& key)
{
    QString current;
    for (const QString& line : text.split(u'\n')) {
        // A header line changes the current group for every line after it, up to the next header.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.mid(1, line.size() - 2);
            continue;
        }
        // equals must be above 0, so a line with no '=' (index -1) or with an empty key before '='
        // never matches. The key is trimmed before it is compared.
        const qsizetype equals = line.indexOf(u'=');
        if (current == group && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

// Resolves the escapes \s, \n, \t, \r and \\. Any other escaped character, or a backslash at the
// very end, rejects the whole value. For example, raw a\sb gives "a b".
std::optional<QString> UnescapeValue(const QString& raw)
{
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            value += raw[i];
            continue;
        }
        // The index is advanced past the backslash here, so the switch reads the escaped character
        // and the loop's own ++i then moves beyond it.
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i].unicode()) {
        case 's':
            value += u' ';
            break;
        case 'n':
            value += u'\n';
            break;
        case 't':
            value += u'\t';
            break;
        case 'r':
            value += u'\r';
            break;
        case '\\':
            value += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return value;
}

namespace {

// These characters are refused outside double quotes. Space appears in the set but is handled as a
// separator before this check, and '"' is handled as the start of a quote.
const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// These are the only characters a backslash may precede inside double quotes.
const QString EscapableInQuotes = QStringLiteral("\"`$\\");

// The percent signs of one argument: %% is a literal percent; %f is the file's
// field code and must be the whole argument, outside quotes.
std::optional<QString> ExpandPercent(const QString& word, bool quoted)
{
    // %f is passed through literally, as the two characters "%f", for the caller to replace. It is
    // allowed only as an unquoted whole argument, so "%f" written in quotes is rejected.
    if (word == QStringLiteral("%f"))
        return quoted ? std::nullopt : std::optional<QString>(word);
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != u'%') {
            out += word[i];
            continue;
        }
        // "%%" collapses to one '%' and skips the second sign, so 100%% becomes 100%.
        if (i + 1 < word.size() && word[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        return std::nullopt; // a field code that is not a whole argument, or a lone %
    }
    return out;
}

} // namespace

// Escapes are resolved before splitting, so a \s in the raw value becomes a space that separates
// arguments. For example, a\sb yields the two arguments "a" and "b".
std::optional<QStringList> SplitExec(const QString& raw)
{
    const std::optional<QString> value = UnescapeValue(raw);
    if (!value)
        return std::nullopt;
    QStringList args;
    QString word;
    bool inWord = false;
    bool quoted = false;
    const QString& s = *value;
    // Closes the current word, if one has begun. Runs of spaces therefore yield no empty
    // arguments. An empty pair of quotes still counts as a word: inWord is set, ExpandPercent
    // returns "", and "" is appended. The flags are reset so the next word starts unquoted.
    auto finish = [&]() -> bool {
        if (!inWord)
            return true;
        const std::optional<QString> expanded = ExpandPercent(word, quoted);
        if (!expanded)
            return false;
        args << *expanded;
        word.clear();
        inWord = quoted = false;
        return true;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u' ') {
            if (!finish())
                return std::nullopt;
            continue;
        }
        inWord = true;
        // A quote anywhere in a word marks the whole word as quoted for ExpandPercent. For
        // example, a"b" counts as quoted.
        if (c == u'"') {
            quoted = true;
            // Copies characters up to the closing quote. Reaching the end of the string without
            // one rejects the value.
            for (++i;; ++i) {
                if (i == s.size())
                    return std::nullopt;
                if (s[i] == u'"')
                    break;
                // A shell would expand these even inside double quotes.
                if (s[i] == u'$' || s[i] == u'`')
                    return std::nullopt;
                // An escaped quote, backquote, dollar sign or backslash is kept as that single
                // character without the backslash. Any other escape inside quotes rejects the
                // value.
                if (s[i] == u'\\') {
                    if (i + 1 == s.size() || !EscapableInQuotes.contains(s[i + 1]))
                        return std::nullopt;
                    ++i;
                }
                word += s[i];
            }
            continue;
        }
        // Unquoted, a tab, a single quote or any other character in Reserved rejects the whole
        // Exec line rather than being kept.
        if (Reserved.contains(c))
            return std::nullopt;
        word += c;
    }
    // The last word has no trailing space to close it, so it is closed here, and its percent check
    // can still reject the value.
    if (!finish())
        return std::nullopt;
    return args;
}

} // namespace DesktopEntryReader

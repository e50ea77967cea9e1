// quilguide SOURCE OUTPUT: turns the plain source of the user guide
// (content/guide.txt) into the rich text that ships as Quillex.rtf. The markup is
// described at the top of the source itself; a markup mistake stops the build with
// the line it is on.
#include "platform/Rtf.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <stdexcept>

namespace {

const QString HeadingFace = QStringLiteral("Lucida Blackletter");
const QString BodyFace = QStringLiteral("Times New Roman");
const QString CodeFace = QStringLiteral("Liberation Mono");
const QColor HeadingColour(112, 0, 0);
// This is also the tab stop distance set in BuildGuide, so the tab after a mark lands where
// wrapped lines begin.
constexpr int HangingIndent = 20; // pixels from a bullet to its text

// Title, Chapter and Section are the heading kinds: CharFormat gives them the heading face and
// colour.
enum class Kind
{
    Title,
    Tagline,
    Chapter,
    Section,
    Body,
    Bullet,
    Step,
    Code
};

struct Paragraph
{
    Kind Type = Kind::Body;
    QString Text;
    int Line = 0; // where it starts in the source, for messages
};

// The message reads "line N: text" and is passed to std::runtime_error, which main prints after
// the source path.
struct ParseError : std::runtime_error
{
    ParseError(int line, const QString& message)
        : std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(message).toStdString())
    {
    }
};

// Each source line either starts a paragraph, is appended to the open one, or is skipped. Code
// lines each become a paragraph of their own.
QList<Paragraph> Parse(const QString& source)
{
    // A number, a period and a space, as in "12. Roll the dice".
    static const QRegularExpression step(QStringLiteral("^\\d+\\. "));
    QList<Paragraph> paragraphs;
    bool open = false; // the last paragraph still takes lines
    const QStringList lines = source.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Accepts CRLF sources: the CR is removed before any prefix test.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const int number = i + 1;
        // Comment lines leave open unchanged, so a comment inside a paragraph does not split it.
        if (line.startsWith(u';'))
            continue;
        // "#Title" or "#### x" throws, because neither has a blank right after one to three #.
        if (line.startsWith(u'#') && !line.startsWith(u"# ") && !line.startsWith(u"## ") &&
            !line.startsWith(u"### "))
            throw ParseError(number, QStringLiteral("a heading needs a blank after its #"));
        // A file's line as it stands, blanks and markup characters included.
        if (line.startsWith(u'|')) {
            // The text is kept untrimmed after the "| " or "|", so indentation survives. The line
            // also closes any open paragraph.
            paragraphs.append({Kind::Code, line.mid(line.startsWith(u"| ") ? 2 : 1), number});
            open = false;
            continue;
        }
        // A blank line is the only way to end a body, bullet or step paragraph before a new
        // marker.
        if (line.trimmed().isEmpty()) {
            open = false;
            continue;
        }
        // Headings and taglines pass false and take a single line. Bullets, steps and body text
        // pass true, so following lines are joined to them with one space.
        const auto start = [&](Kind type, const QString& text, bool takesMore) {
            paragraphs.append({type, text.trimmed(), number});
            open = takesMore;
        };
        // The three heading prefixes cannot overlap: "### x" has a # where "## " needs a blank.
        if (line.startsWith(u"### "))
            start(Kind::Section, line.mid(4), false);
        else if (line.startsWith(u"## "))
            start(Kind::Chapter, line.mid(3), false);
        else if (line.startsWith(u"# "))
            start(Kind::Title, line.mid(2), false);
        else if (line.startsWith(u"> "))
            start(Kind::Tagline, line.mid(2), false);
        else if (line.startsWith(u"- "))
            start(Kind::Bullet, u"\u2022\t" + line.mid(2).trimmed(), true);
        else if (step.match(line).hasMatch())
            start(Kind::Step, line.section(u' ', 0, 0) + u'\t' + line.section(u' ', 1).trimmed(),
                  true);
        else if (open)
            paragraphs.last().Text += u' ' + line.trimmed();
        else
            start(Kind::Body, line, true);
    }
    return paragraphs;
}

QTextBlockFormat BlockFormat(Kind type)
{
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    switch (type) {
    case Kind::Title:
        block.setAlignment(Qt::AlignHCenter);
        block.setBottomMargin(2);
        break;
    case Kind::Tagline:
        block.setAlignment(Qt::AlignHCenter);
        block.setBottomMargin(14);
        break;
    case Kind::Chapter:
        block.setTopMargin(16);
        block.setBottomMargin(6);
        break;
    case Kind::Section:
        block.setTopMargin(8);
        block.setBottomMargin(4);
        break;
    case Kind::Body:
        block.setBottomMargin(8);
        break;
    case Kind::Code:
        block.setLeftMargin(16);
        block.setNonBreakableLines(true);
        break;
    case Kind::Bullet:
    case Kind::Step:
        // A hanging indent: the mark sits in the margin, the text lines up after it.
        block.setLeftMargin(8 + HangingIndent);
        // A negative first-line indent: the mark starts at 8 pixels and wrapped lines at 28.
        block.setTextIndent(-HangingIndent);
        block.setBottomMargin(5);
        break;
    }
    return block;
}

QTextCharFormat CharFormat(Kind type)
{
    QTextCharFormat format;
    const bool heading = type == Kind::Title || type == Kind::Chapter || type == Kind::Section;
    format.setFontFamilies({heading ? HeadingFace : type == Kind::Code ? CodeFace : BodyFace});
    // The weight is set to normal explicitly so a heading face does not carry a bold default into
    // the output.
    format.setFontWeight(QFont::Normal);
    switch (type) {
    case Kind::Title:
        format.setFontPointSize(26);
        break;
    case Kind::Chapter:
        format.setFontPointSize(17);
        break;
    case Kind::Section:
        format.setFontPointSize(14);
        break;
    case Kind::Tagline:
        format.setFontPointSize(13);
        format.setFontItalic(true);
        break;
    case Kind::Code:
        format.setFontPointSize(10);
        break;
    default:
        format.setFontPointSize(12);
        break;
    }
    if (heading)
        format.setForeground(HeadingColour);
    return format;
}

// Inline markup: *bold* and _italic_; a backslash takes the next character as it is.
void InsertText(QTextCursor& cursor, const Paragraph& paragraph)
{
    // Each * or _ flushes the run written so far, then flips bold or italic for what follows.
    QTextCharFormat format = CharFormat(paragraph.Type);
    const QTextCharFormat plain = format;
    bool bold = false;
    // Italic starts from the kind's own style, so in a tagline an _ pair turns italic off.
    bool italic = plain.fontItalic();
    QString run;
    const auto flush = [&] {
        cursor.insertText(run, format);
        run.clear();
    };
    const QString& text = paragraph.Text;
    if (paragraph.Type == Kind::Code) {
        cursor.insertText(text, format);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end fails this test and is kept as a literal character.
        if (c == u'\\' && i + 1 < text.size()) {
            run += text[++i];
        } else if (c == u'*' || c == u'_') {
            flush();
            if (c == u'*') {
                bold = !bold;
                format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            } else {
                italic = !italic;
                format.setFontItalic(italic);
            }
        } else {
            run += c;
        }
    }
    flush();
    // Unbalanced markers throw with the paragraph's first line; "a *b" ends with bold still on.
    if (bold || italic != plain.fontItalic())
        throw ParseError(paragraph.Line,
                         QStringLiteral("a * or _ is not closed in this paragraph"));
}

void BuildGuide(const QList<Paragraph>& paragraphs, QTextDocument& doc)
{
    // The tab after a bullet or a step number reaches the next default stop, which
    // lies where the hanging indent of the following lines begins.
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(HangingIndent);
    doc.setDefaultTextOption(option);
    QTextCursor cursor(&doc);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const Paragraph& paragraph = paragraphs[i];
        QTextBlockFormat block = BlockFormat(paragraph.Type);
        const auto isItem = [](Kind k) { return k == Kind::Bullet || k == Kind::Step; };
        // The last item of a list gets 8 + 2 = 10 pixels below it instead of 5.
        const bool lastItem = isItem(paragraph.Type) &&
                              (i + 1 == paragraphs.size() || !isItem(paragraphs[i + 1].Type));
        if (lastItem) // a list keeps the distance of a paragraph from what follows it
            block.setBottomMargin(BlockFormat(Kind::Body).bottomMargin() + 2);
        // Code lines in a run keep no bottom margin; only the last line of the run gets the body's
        // 8.
        if (paragraph.Type == Kind::Code &&
            (i + 1 == paragraphs.size() || paragraphs[i + 1].Type != Kind::Code))
            block.setBottomMargin(BlockFormat(Kind::Body).bottomMargin());
        // The document already holds one empty block, which is reused for the first paragraph so
        // the output does not begin blank.
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(CharFormat(paragraph.Type));
        } else {
            cursor.insertBlock(block, CharFormat(paragraph.Type));
        }
        InsertText(cursor, paragraph);
    }
}

QString ReadSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    // The source is taken as UTF-8 with no validity check.
    return QString::fromUtf8(file.readAll());
}

void WriteOutput(const QString& path, const QByteArray& rtf)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous
    // Quillex.rtf as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program itself. A usage error exits with 2 and any thrown error with 1, and
    // the message names the source even when writing failed.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: quilguide SOURCE OUTPUT\n");
        return 2;
    }
    try {
        QTextDocument doc;
        BuildGuide(Parse(ReadSource(args[1])), doc);
        WriteOutput(args[2], Rtf::Write(doc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quilguide: %s: %s\n", qPrintable(args[1]), e.what());
        return 1;
    }
    return 0;
}

// Reading rich text into a QTextDocument. One pass over the bytes with a stack of
// group states; text is gathered into runs and inserted when the format changes.
#include "platform/RtfReader.h"

#include "platform/Rtf.h"
#include "platform/RtfCharsets.h"
#include "platform/RtfWords.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using RtfWords::Kind;

// Digit runs also stop growing here, so "\fs99999999999" reads as 1e9 before each word's own
// clamp.
constexpr qint64 NumberLimit = 1'000'000'000; // parameters are clamped to this size
constexpr int WordLimit = 32;                 // longer control words are unknown
constexpr qsizetype TableLimit = 65536;       // fonts and colours kept per table
// 22 × 1440 = 31680.
constexpr int MaxTwips = 31680;               // 22 inches, the widest page a length may take

// Characters to be drawn, as the document shows them.
struct CharState
{
    int Font = 0;       // number in the font table
    // \fs units: 24 is 12 points.
    int HalfPoints = 0; // 0: not given, the document's default applies
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    int Vertical = 0;  // 1 raised, -1 lowered
    int Colour = 0;    // index into the colour table; 0 is automatic
    int Highlight = 0; // likewise, for the background

    // Compared by CharFormat to reuse the last format made.
    bool operator==(const CharState&) const = default;
};

// Where text of the current group goes: into the document, into the font or colour table, or
// nowhere.
enum class Destination
{
    Text,
    FontTable,
    ColourTable,
    Skip
};

// Paragraph layout; lengths in twips (1/1440 inch).
struct ParagraphState
{
    Qt::Alignment Align = Qt::AlignLeft;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0; // of the first line, relative to LeftIndent
    int SpaceBefore = 0;
    int SpaceAfter = 0;
};

struct GroupState
{
    CharState Char;
    ParagraphState Para;
    int UnicodeSkip = 1; // fallback characters after each \uN
    Destination Dest = Destination::Text;
};

struct FontEntry
{
    QString Name;
    // -1 makes CurrentCodePage use DocCodePage.
    int CodePage = -1; // -1: the document's
};

class Reader
{
public:
    // The cursor starts at the top of the document, which Rtf::Read clears beforehand.
    Reader(QByteArrayView rtf, QTextDocument& doc) : Data(rtf), Cursor(&doc) {}

    bool Run();
    const QString& Error() const { return Problem; }

private:
    // Valid only while Stack holds a group; callers check first.
    GroupState& State() { return Stack.back(); }
    void Fail(const QString& problem)
    {
        // Only the first problem is kept.
        if (Problem.isEmpty())
            Problem = problem;
    }

    void OpenGroup();
    bool CloseGroup(); // true when the outermost group closed
    void ControlSequence();
    void Symbol(char c);
    void SymbolCharacter(char16_t c);
    void HandleWord(std::string_view word, bool hasParam, qint64 param);
    void TextWord(const RtfWords::Info& info, bool hasParam, qint64 param);
    void TableWord(const RtfWords::Info& info, qint64 param);
    void TextByte(char byte, bool literal);
    void AppendCharacter(char16_t c);
    bool SkippingFallback();

    int CurrentCodePage() const;
    void FlushBytes();
    void Flush();
    QTextCharFormat CharFormat(const CharState& state);
    QTextCharFormat MakeFormat(const CharState& state) const;
    void StartBlock();
    void EndParagraph();
    void CommitFont();
    void CommitColour();

    QByteArrayView Data;
    qsizetype Pos = 0;
    QTextCursor Cursor;
    std::vector<GroupState> Stack;
    int Overflow = 0; // groups opened beyond MaxGroupDepth, skipped whole
    QString Problem;

    int DocCodePage = 1252;
    int DefaultFont = 0;
    int DefaultTab = 720; // twips between the default tab stops
    // Keyed by the font's number, which need not be dense.
    QHash<int, FontEntry> Fonts;
    // Indexed by the order in which entries end with ';'.
    QList<QColor> Colours; // invalid entries are "automatic"
    int SkipCount = 0;     // fallback characters still to drop after \uN
    RtfCharsets::Decoders Decoder;

    // Text gathered for the next insertion, and bytes not yet decoded.
    QString PendingText;
    QByteArray PendingBytes;
    // The code page of PendingBytes; bytes of another page are decoded before they are added.
    int PendingCodePage = 1252;

    // MakeFormat reads both tables, so a cached format is stale once either changes.
    std::optional<CharState> LastFormatState; // cleared when a table changes
    QTextCharFormat LastFormat;

    // A cleared document already has one empty block, which the first paragraph takes over.
    bool FirstBlockUsed = false;
    // Whether the current paragraph has its block yet; EndParagraph closes it.
    bool BlockOpen = false;

    // The entry being read in the font or colour table.
    int EntryFont = 0;
    int EntryCodePage = -1;
    int Red = 0, Green = 0, Blue = 0;
    bool ColourGiven = false;
};

// The result fits an int, so the casts below cannot overflow.
qint64 Clamp(qint64 v)
{
    return std::clamp(v, -NumberLimit, NumberLimit);
}

bool Reader::Run()
{
    Cursor.beginEditBlock();
    while (Pos < Data.size()) {
        const char c = Data[Pos++];
        if (c == '{') {
            OpenGroup();
        } else if (c == '}') {
            // Reading stops at the brace that closes the outermost group; anything after it is
            // ignored.
            if (CloseGroup())
                break;
        } else if (c == '\\') {
            ControlSequence();
        } else if (c != '\r' && c != '\n' && Overflow == 0 && !Stack.empty()) {
            TextByte(c, true);
        }
    }
    // For cut-off input the pending text is inserted and the open paragraph ended, so what was
    // read stays.
    if (!Stack.empty()) {
        Fail(QStringLiteral("The rich text ends before all of its groups are closed."));
        Flush();
        if (BlockOpen)
            EndParagraph();
    }
    Cursor.endEditBlock();
    QTextOption option = Cursor.document()->defaultTextOption();
    // Twips to pixels at 96 per inch: 720 twips is 48 px. Set even when reading failed.
    option.setTabStopDistance(DefaultTab / 15.0);
    Cursor.document()->setDefaultTextOption(option);
    return Problem.isEmpty();
}

void Reader::OpenGroup()
{
    // Once over the limit, every nested group is counted too, so its '}' is matched by the
    // decrement in CloseGroup: at depth 200, "{{}}" takes Overflow to 2 and back to 0.
    if (Overflow > 0 || std::ssize(Stack) >= Rtf::MaxGroupDepth) {
        if (Overflow++ == 0)
            Fail(QStringLiteral("The rich text nests its groups too deeply."));
        return;
    }
    if (!Stack.empty())
        Flush();
    SkipCount = 0;
    // A group inherits all of its parent's state; the outermost starts from defaults.
    Stack.push_back(Stack.empty() ? GroupState() : Stack.back());
}

bool Reader::CloseGroup()
{
    if (Overflow > 0) {
        --Overflow;
        return false;
    }
    // A stray '}' outside any group is ignored.
    if (Stack.empty())
        return false;
    SkipCount = 0;
    const Destination dest = State().Dest;
    if (dest == Destination::Text) {
        Flush();
    } else if (dest == Destination::FontTable) {
        // An entry whose name lacks its closing semicolon still counts.
        if (!PendingBytes.isEmpty() || !PendingText.isEmpty())
            CommitFont();
    }
    if (Stack.size() == 1) {
        // The final paragraph is ended before the last state is popped, since EndParagraph reads
        // State().
        if (BlockOpen)
            EndParagraph();
        Stack.pop_back();
        return true;
    }
    Stack.pop_back();
    return false;
}

void Reader::ControlSequence()
{
    // A backslash as the last byte is dropped.
    if (Pos >= Data.size())
        return;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isLetter(Data[Pos])) {
        Symbol(Data[Pos++]);
        return;
    }
    const qsizetype start = Pos;
    while (Pos < Data.size() && isLetter(Data[Pos]))
        ++Pos;
    const qsizetype length = Pos - start;
    bool negative = false;
    // A '-' is a sign only when a digit follows; otherwise it is left to be read as text.
    if (Pos + 1 < Data.size() && Data[Pos] == '-' && isDigit(Data[Pos + 1])) {
        negative = true;
        ++Pos;
    }
    bool hasParam = false;
    qint64 param = 0;
    while (Pos < Data.size() && isDigit(Data[Pos])) {
        hasParam = true;
        // Capping every step keeps param × 10 + 9 within qint64.
        param = std::min(param * 10 + (Data[Pos++] - '0'), NumberLimit);
    }
    if (negative)
        param = -param;
    // One space ends the word and is consumed; any further spaces are text.
    if (Pos < Data.size() && Data[Pos] == ' ')
        ++Pos;
    // The word is still parsed when ignored, so Pos moves past it.
    if (Overflow > 0 || Stack.empty())
        return;
    const std::string_view word =
        length <= WordLimit ? std::string_view(Data.data() + start, length) : std::string_view();
    HandleWord(word, hasParam, param);
}

void Reader::Symbol(char c)
{
    if (Overflow > 0 || Stack.empty())
        return;
    const auto hexValue = [](char h) {
        if (h >= '0' && h <= '9')
            return h - '0';
        if (h >= 'a' && h <= 'f')
            return h - 'a' + 10;
        if (h >= 'A' && h <= 'F')
            return h - 'A' + 10;
        return -1;
    };
    switch (c) {
    case '\'': {
        // Fewer than two bytes after "\'": the rest of the data is dropped.
        if (Pos + 2 > Data.size()) { // cut off inside the escape
            Pos = Data.size();
            return;
        }
        const int high = hexValue(Data[Pos]);
        const int low = hexValue(Data[Pos + 1]);
        // On a bad hex digit the escape is dropped and the bytes after the quote are read as
        // ordinary text.
        if (high < 0 || low < 0)
            return;
        Pos += 2;
        TextByte(static_cast<char>(high * 16 + low), false);
        return;
    }
    // Escaped braces and backslashes are text bytes, decoded like any other, and never end a table
    // entry.
    case '\\':
    case '{':
    case '}':
        TextByte(c, false);
        return;
    case '*':
        if (!SkippingFallback())
            State().Dest = Destination::Skip;
        return;
    case '\r':
    case '\n':
        // A backslash before a line end acts as \par.
        HandleWord("par", false, 0);
        return;
    case '~':
        SymbolCharacter(0x00A0);
        return;
    case '-':
        SymbolCharacter(0x00AD);
        return;
    case '_':
        SymbolCharacter(0x2011);
        return;
    default: // \| \: and the like carry nothing we show
        SkippingFallback();
        return;
    }
}

void Reader::SymbolCharacter(char16_t c)
{
    if (SkippingFallback())
        return;
    const Destination dest = State().Dest;
    // Characters in a colour table or a skipped group are dropped.
    if (dest == Destination::Text || dest == Destination::FontTable)
        AppendCharacter(c);
}

// True (and counts it) when a character is one of the fallbacks after \uN.
bool Reader::SkippingFallback()
{
    if (SkipCount <= 0)
        return false;
    --SkipCount;
    return true;
}

void Reader::HandleWord(std::string_view word, bool hasParam, qint64 param)
{
    const RtfWords::Info* info = RtfWords::Find(word);
    if (info && info->Word == Kind::Bin) {
        // Binary data is skipped in every destination; it is no fallback character.
        Pos += std::clamp<qint64>(param, 0, Data.size() - Pos);
        return;
    }
    // An unknown word still uses up one fallback, since the count is taken first.
    if (SkippingFallback() || !info)
        return;
    switch (State().Dest) {
    case Destination::Text:
        TextWord(*info, hasParam, param);
        return;
    case Destination::FontTable:
    case Destination::ColourTable:
        TableWord(*info, param);
        return;
    case Destination::Skip:
        return;
    }
}

void Reader::TextWord(const RtfWords::Info& info, bool hasParam, qint64 param)
{
    GroupState& state = State();
    CharState& ch = state.Char;
    // "\b" and "\b1" turn a flag on, "\b0" turns it off.
    const bool on = !hasParam || param != 0;
    const int value = static_cast<int>(Clamp(param));
    switch (info.Word) {
    case Kind::Char:
        AppendCharacter(info.Character);
        return;
    case Kind::Tab:
        AppendCharacter(u'\t');
        return;
    case Kind::Line:
        AppendCharacter(QChar::LineSeparator);
        return;
    case Kind::Unicode: {
        const qint64 unit = param < 0 ? param + 65536 : param;
        if (unit > 0 && unit <= 0xFFFF)
            AppendCharacter(static_cast<char16_t>(unit));
        SkipCount = state.UnicodeSkip;
        return;
    }
    case Kind::UnicodeSkip:
        state.UnicodeSkip = std::max(0, value);
        return;
    case Kind::Ansicpg:
        DocCodePage = value;
        return;
    case Kind::Pc:
        DocCodePage = 437;
        return;
    case Kind::Pca:
        DocCodePage = 850;
        return;
    case Kind::Mac:
        DocCodePage = 10000;
        return;
    case Kind::DefaultTab:
        // At least 15 twips, so the tab distance in Run is never below one pixel.
        DefaultTab = std::clamp(value, 15, MaxTwips);
        return;
    case Kind::Deff:
        DefaultFont = value;
        // \deff also sets the current font, so text before any \fN uses the default.
        ch.Font = value;
        return;
    case Kind::FontTable:
        state.Dest = Destination::FontTable;
        return;
    case Kind::ColourTable:
        state.Dest = Destination::ColourTable;
        // The first entry starts from zeroed components.
        ColourGiven = false;
        Red = Green = Blue = 0;
        return;
    case Kind::SkipDest:
        state.Dest = Destination::Skip;
        return;
    case Kind::Par:
        EndParagraph();
        return;
    default:
        break;
    }
    // The rest change the format of what follows: the text so far goes in first.
    Flush();
    switch (info.Word) {
    case Kind::Plain:
        // \plain keeps the default font rather than font 0.
        ch = CharState();
        ch.Font = DefaultFont;
        break;
    case Kind::Bold:
        ch.Bold = on;
        break;
    case Kind::Italic:
        ch.Italic = on;
        break;
    case Kind::Underline:
        ch.Underline = on;
        break;
    case Kind::UnderlineNone:
        ch.Underline = false;
        break;
    case Kind::Strike:
        ch.Strike = on;
        break;
    case Kind::Super:
        ch.Vertical = 1;
        break;
    case Kind::Sub:
        ch.Vertical = -1;
        break;
    case Kind::NoSuperSub:
        ch.Vertical = 0;
        break;
    case Kind::Font:
        ch.Font = value;
        break;
    case Kind::FontSize:
        // \fs without a number gives 24 half points, 12 points; the cap is 3276 half points, 1638
        // points.
        ch.HalfPoints = hasParam ? std::clamp(value, 0, 3276) : 24;
        break;
    case Kind::ColourFore:
        // A negative index becomes 0, the automatic colour.
        ch.Colour = std::max(0, value);
        break;
    case Kind::Highlight:
        ch.Highlight = std::max(0, value);
        break;
    case Kind::Pard:
        // Paragraph settings are read only at \par, so the last ones given before it apply to the
        // whole paragraph.
        state.Para = ParagraphState();
        break;
    case Kind::Left:
        state.Para.Align = Qt::AlignLeft;
        break;
    case Kind::Centre:
        state.Para.Align = Qt::AlignHCenter;
        break;
    case Kind::Right:
        state.Para.Align = Qt::AlignRight;
        break;
    case Kind::Justify:
        state.Para.Align = Qt::AlignJustify;
        break;
    case Kind::LeftIndent:
        state.Para.LeftIndent = std::clamp(value, -MaxTwips, MaxTwips);
        break;
    case Kind::RightIndent:
        state.Para.RightIndent = std::clamp(value, -MaxTwips, MaxTwips);
        break;
    case Kind::FirstIndent:
        state.Para.FirstIndent = std::clamp(value, -MaxTwips, MaxTwips);
        break;
    case Kind::SpaceBefore:
        state.Para.SpaceBefore = std::clamp(value, 0, MaxTwips);
        break;
    case Kind::SpaceAfter:
        state.Para.SpaceAfter = std::clamp(value, 0, MaxTwips);
        break;
    default:
        break;
    }
}

void Reader::TableWord(const RtfWords::Info& info, qint64 param)
{
    const int value = static_cast<int>(Clamp(param));
    switch (info.Word) {
    case Kind::Font:
        // A new \fN commits a name gathered for the previous entry that lacked its ';'.
        if (!PendingBytes.isEmpty() || !PendingText.isEmpty())
            CommitFont();
        EntryFont = value;
        // \fcharset and \cpg both set the entry's page; whichever comes later wins.
        EntryCodePage = -1;
        break;
    case Kind::FontCharset:
        EntryCodePage = RtfCharsets::CodePageOfCharset(value);
        break;
    case Kind::CodePage:
        EntryCodePage = value;
        break;
    case Kind::Red:
        Red = std::clamp(value, 0, 255);
        ColourGiven = true;
        break;
    case Kind::Green:
        Green = std::clamp(value, 0, 255);
        ColourGiven = true;
        break;
    case Kind::Blue:
        Blue = std::clamp(value, 0, 255);
        ColourGiven = true;
        break;
    case Kind::Unicode:
        // In the font table the character becomes part of the name; in the colour table only the
        // fallback count is set.
        if (State().Dest == Destination::FontTable && param > -32769 && param < 65536 && param != 0)
            AppendCharacter(static_cast<char16_t>(param < 0 ? param + 65536 : param));
        SkipCount = State().UnicodeSkip;
        break;
    case Kind::UnicodeSkip:
        State().UnicodeSkip = std::max(0, value);
        break;
    case Kind::SkipDest:
        State().Dest = Destination::Skip;
        break;
    default:
        break;
    }
}

// A byte of text: `literal` when it stood in the rich text as itself, which makes a
// semicolon the end of a table entry.
void Reader::TextByte(char byte, bool literal)
{
    if (SkippingFallback())
        return;
    switch (State().Dest) {
    case Destination::Text:
        // A literal tab goes in directly as a character without being decoded.
        if (literal && byte == '\t') {
            AppendCharacter(u'\t');
            return;
        }
        break;
    case Destination::FontTable:
        // Only a literal ';' ends an entry; "\'3b" stays part of the name.
        if (literal && byte == ';') {
            CommitFont();
            return;
        }
        break;
    case Destination::ColourTable:
        if (literal && byte == ';')
            CommitColour();
        return;
    case Destination::Skip:
        return;
    }
    const int codePage = CurrentCodePage();
    // Bytes of one code page are gathered across escapes, so "\'82\'a0" decodes as one double-byte
    // character.
    if (codePage != PendingCodePage)
        FlushBytes();
    PendingCodePage = codePage;
    PendingBytes.append(byte);
}

int Reader::CurrentCodePage() const
{
    int codePage = -1;
    const GroupState& state = Stack.back();
    if (state.Dest == Destination::FontTable) {
        codePage = EntryCodePage;
    } else {
        const auto font = Fonts.constFind(state.Char.Font);
        if (font != Fonts.cend())
            codePage = font->CodePage;
    }
    // A font missing from the table, or one whose page is -1, uses the document's code page.
    return codePage == -1 ? DocCodePage : codePage;
}

// Adds one character to the pending text; characters that would upset the
// document's structure are dropped or made a line break.
void Reader::AppendCharacter(char16_t c)
{
    // Bytes gathered earlier are decoded first so the text keeps its order.
    FlushBytes();
    if (c == QChar::ParagraphSeparator) {
        // Only \par makes a new paragraph; a paragraph separator within text becomes a line break.
        c = QChar::LineSeparator;
    } else if ((c < 0x20 && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 ||
               c == QChar::ObjectReplacementCharacter) {
        return;
    }
    PendingText.append(QChar(c));
}

void Reader::FlushBytes()
{
    if (PendingBytes.isEmpty())
        return;
    const QString text = Decoder.Decode(PendingCodePage, PendingBytes);
    PendingBytes.clear();
    for (QChar c : text)
        AppendCharacter(c.unicode());
}

void Reader::Flush()
{
    FlushBytes();
    // In a table the text stays pending as the entry's name, for CommitFont to take.
    if (PendingText.isEmpty() || State().Dest != Destination::Text)
        return;
    StartBlock();
    Cursor.insertText(PendingText, CharFormat(State().Char));
    PendingText.clear();
}

// Runs come in long stretches of one format; the last one made is kept.
QTextCharFormat Reader::CharFormat(const CharState& state)
{
    if (!LastFormatState || *LastFormatState != state) {
        LastFormat = MakeFormat(state);
        LastFormatState = state;
    }
    return LastFormat;
}

QTextCharFormat Reader::MakeFormat(const CharState& state) const
{
    QTextCharFormat format;
    const auto font = Fonts.constFind(state.Font);
    if (font != Fonts.cend() && !font->Name.isEmpty())
        format.setFontFamilies({font->Name});
    if (state.HalfPoints > 0)
        format.setFontPointSize(state.HalfPoints / 2.0);
    format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.Italic);
    format.setFontUnderline(state.Underline);
    format.setFontStrikeOut(state.Strike);
    if (state.Vertical != 0)
        format.setVerticalAlignment(state.Vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                       : QTextCharFormat::AlignSubScript);
    // Index 0 is the automatic colour whatever the table says there: the old
    // tables start with black, which would otherwise black out \highlight0.
    const auto colour = [this](int index) {
        // Indices past the end of the table also give an invalid colour, so nothing is set.
        return index > 0 && index < Colours.size() ? Colours[index] : QColor();
    };
    if (const QColor c = colour(state.Colour); c.isValid())
        format.setForeground(c);
    if (const QColor c = colour(state.Highlight); c.isValid())
        format.setBackground(c);
    return format;
}

void Reader::StartBlock()
{
    if (BlockOpen)
        return;
    const QTextCharFormat format = CharFormat(State().Char);
    if (FirstBlockUsed) {
        // Each later paragraph gets a new block carrying the current character format.
        Cursor.insertBlock(QTextBlockFormat(), format);
    } else {
        Cursor.setBlockCharFormat(format);
        FirstBlockUsed = true;
    }
    BlockOpen = true;
}

void Reader::EndParagraph()
{
    // Flush and StartBlock make even an empty paragraph a block: "\par\par" gives two.
    Flush();
    StartBlock();
    const ParagraphState& para = State().Para;
    QTextBlockFormat format;
    format.setAlignment(para.Align);
    // Twips to the document's pixels at 96 per inch; only what is set.
    const auto set = [&format](void (QTextBlockFormat::*setter)(qreal), int twips) {
        // Twips to pixels at 96 per inch: \li720 is 48 px; zero lengths stay unset.
        if (twips != 0)
            (format.*setter)(twips / 15.0);
    };
    set(&QTextBlockFormat::setLeftMargin, para.LeftIndent);
    set(&QTextBlockFormat::setRightMargin, para.RightIndent);
    set(&QTextBlockFormat::setTextIndent, para.FirstIndent);
    set(&QTextBlockFormat::setTopMargin, para.SpaceBefore);
    set(&QTextBlockFormat::setBottomMargin, para.SpaceAfter);
    // Applies to the block under the cursor, the one just filled.
    Cursor.setBlockFormat(format);
    BlockOpen = false;
}

void Reader::CommitFont()
{
    FlushBytes();
    // A name is one line of text: tabs and line breaks in it are dropped.
    PendingText.removeIf([](QChar c) { return c == u'\t' || c == QChar::LineSeparator; });
    // At most TableLimit distinct numbers; redefining a number already present is always allowed,
    // and the later entry wins.
    if (Fonts.size() < TableLimit || Fonts.contains(EntryFont))
        Fonts.insert(EntryFont, FontEntry{PendingText.trimmed(), EntryCodePage});
    // The same CharState may now name another font or code page.
    LastFormatState.reset();
    PendingText.clear();
}

void Reader::CommitColour()
{
    if (Colours.size() < TableLimit)
        Colours.append(ColourGiven ? QColor(Red, Green, Blue) : QColor());
    LastFormatState.reset();
    Red = Green = Blue = 0;
    ColourGiven = false;
}

} // namespace

namespace RtfReader {

bool ReadRichText(QByteArrayView rtf, QTextDocument& doc, QString* error)
{
    // A new Reader per call, so no table, code page or decoder state carries over from one
    // document to the next.
    Reader reader(rtf, doc);
    const bool ok = reader.Run();
    if (!ok && error)
        *error = reader.Error();
    return ok;
}

} // namespace RtfReader

// The Notes panel: a rich-text page under a one-line toolbar.

#include "panels/NotesPanel.h"

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "data/PickLists.h"
#include "export/SheetFonts.h"
#include "platform/QuietDocument.h"
#include "platform/Resources.h"
#include "platform/Rtf.h"
#include "skin/Skin.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

using namespace SheetFonts;

namespace {

// Point size used when the size box holds no positive whole number, and shown in the size box when
// the caret's format sets no point size of its own.
constexpr int DefaultPointSize = 10;

// Picks what ToolPicture draws; in Build, each of these except Undo also gets a red highlight
// frame from Hilight.
enum class Glyph
{
    Undo,
    Bold,
    Italic,
    Underline,
    Left,
    Centre,
    Right
};

// A 22 x 19 toolbar picture.
QImage ToolPicture(Glyph glyph)
{
    // The image holds ratio times as many device pixels and carries that ratio, so all drawing
    // below stays in 22 x 19 logical units; at a ratio of 2 the image is 44 x 38 pixels.
    const qreal ratio = Skin::PixelRatio();
    QImage image(qRound(22 * ratio), qRound(19 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 120, 80), 1));
    p.setBrush(QColor(226, 212, 182));
    // The half-pixel offset puts the 1-pixel border on pixel centres, so antialiasing keeps it
    // sharp instead of smearing it over two pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, 21, 18), 3, 3);
    p.setPen(QPen(Skin::Ink, 1.4));
    QFont font = Make(Serif, 14, glyph == Glyph::Italic, glyph == Glyph::Bold);
    font.setUnderline(glyph == Glyph::Underline);
    p.setFont(font);
    switch (glyph) {
    case Glyph::Bold:
        p.drawText(QRectF(0, 0, 22, 19), Qt::AlignCenter, QStringLiteral("B"));
        break;
    case Glyph::Italic:
        p.drawText(QRectF(0, 0, 22, 19), Qt::AlignCenter, QStringLiteral("I"));
        break;
    case Glyph::Underline:
        p.drawText(QRectF(0, 0, 22, 19), Qt::AlignCenter, QStringLiteral("U"));
        break;
    // A stroked curve with no fill for the arrow's body, then a filled triangle for its head at
    // the left end.
    case Glyph::Undo: {
        QPainterPath arrow;
        arrow.moveTo(6, 8);
        arrow.cubicTo(9, 3, 17, 4, 16, 10);
        arrow.cubicTo(15.5, 13, 12, 14.5, 9, 14);
        p.setBrush(Qt::NoBrush);
        p.drawPath(arrow);
        QPainterPath head;
        head.moveTo(3.5, 5);
        head.lineTo(8.5, 5.5);
        head.lineTo(5.5, 10.5);
        head.closeSubpath();
        p.fillPath(head, Skin::Ink);
        break;
    }
    case Glyph::Left:
    case Glyph::Centre:
    case Glyph::Right: {
        // Lengths of the four strokes of an alignment picture, top to bottom; the long and short
        // rows alternate so the alignment shows.
        const qreal widths[] = {14, 10, 14, 8};
        for (int i = 0; i < 4; ++i) {
            const qreal w = widths[i];
            // Left starts every row at x 4, Right ends every row at 18, and Centre centres each
            // row on 11; a row 10 wide spans 4 to 14, 8 to 18 or 6 to 16. Rows sit 3.4 apart from
            // y 4.5.
            const qreal x = glyph == Glyph::Left ? 4 : glyph == Glyph::Right ? 18 - w : 11 - w / 2;
            p.drawLine(QPointF(x, 4.5 + i * 3.4), QPointF(x + w, 4.5 + i * 3.4));
        }
        break;
    }
    }
    return image;
}

// Makes a hidden frame one pixel outside a 22 x 19 picture (hence 24 x 21), named after the
// picture with "Image" replaced by "Hilight", so BoldImage gives BoldHilight. It lets mouse events
// through to the picture beneath. It reads the picture's position once, so the picture must
// already be in place.
QWidget* Hilight(QWidget* parent, const TImage* picture)
{
    const QPoint pictureAt = picture->pos();
    auto* frame = new QLabel(parent);
    frame->setObjectName(
        picture->objectName().replace(QStringLiteral("Image"), QStringLiteral("Hilight")));
    frame->setGeometry(pictureAt.x() - 1, pictureAt.y() - 1, 24, 21);
    frame->setStyleSheet(QStringLiteral("border: 1px solid rgb(180, 20, 28);"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    return frame;
}

// The notes editor: the page's Ctrl shortcuts come before the editor's own keys.
class TNotepad : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;
    // Asked before QTextEdit's own key handling; when it is unset or returns false, the editor
    // handles the key as usual.
    std::function<bool(QKeyEvent*)> OnKeyDown; // true: the key was taken

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!OnKeyDown || !OnKeyDown(event))
            QTextEdit::keyPressEvent(event);
    }
};

// The long font list: losing the focus closes it.
class TFontListBox : public QListWidget
{
public:
    using QListWidget::QListWidget;
    // Runs after QListWidget's own focus-out handling.
    std::function<void()> OnExit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QListWidget::focusOutEvent(event);
        if (OnExit)
            OnExit();
    }
};

} // namespace

// The document is made here, not in Build, so Load, ForFile and the modified flag work while the
// editor and toolbar do not exist yet.
TNotesPanel::TNotesPanel(QWidget* parent) : TPage(parent)
{
    // Pasted or loaded text may name images and style sheets: none is loaded.
    Notes = new QuietDocument(this);
    Notes->setDefaultFont(Make(Serif, 13));
}

TNotesPanel::~TNotesPanel() = default;

// Runs once, on the page's first show or through EnsureBuilt. It places the toolbar, the highlight
// frames, the editor, the hidden font list and their wiring, all at fixed pixel positions.
void TNotesPanel::Build()
{
    const QFont captionFont = Make(Serif, 13);
    auto* fontCaption = new TClickLabel(QStringLiteral("Font:"), this);
    fontCaption->setFont(captionFont);
    fontCaption->move(6, 2);
    fontCaption->adjustSize();
    fontCaption->SetColor(Skin::Ink);
    FontName = new TNameBox(this);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setFont(Make(Handwriting, 11));
    FontName->setGeometry(37, 0, 121, 21);
    // The starting text is set before OnChange is attached further down, so it applies no format
    // to the notes.
    FontName->SetTextQuietly(QStringLiteral("Times New Roman"));
    auto* sizeCaption = new TClickLabel(QStringLiteral("Size:"), this);
    sizeCaption->setFont(captionFont);
    sizeCaption->move(10, 20);
    sizeCaption->adjustSize();
    sizeCaption->SetColor(Skin::Ink);
    FontSize = new TNameBox(this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setFont(Make(Handwriting, 11));
    FontSize->setGeometry(36, 18, 17, 21);
    FontSize->SetTextQuietly(QStringLiteral("10"));
    for (QWidget* w : {static_cast<QWidget*>(fontCaption), static_cast<QWidget*>(FontName),
                       static_cast<QWidget*>(sizeCaption), static_cast<QWidget*>(FontSize)})
        w->setCursor(Resources::AnkhCursor());

    // Each picture sits on the toolbar row at y 8 and runs its action on a press of any mouse
    // button, because the button is ignored.
    auto tool = [this](Glyph glyph, const char* name, int x, std::function<void()> action) {
        auto* image = new TImage(this);
        image->setObjectName(QString::fromLatin1(name));
        image->SetPicture(ToolPicture(glyph));
        image->move(x, 8);
        image->OnMouseDown = [action](Qt::MouseButton) { action(); };
        return image;
    };
    UndoImage = tool(Glyph::Undo, "UndoImage", 400, [this] { Notepad->undo(); });
    BoldImage =
        tool(Glyph::Bold, "BoldImage", 432, [this] { ToggleNoteStyle(QTextFormat::FontWeight); });
    ItalicImage = tool(Glyph::Italic, "ItalicImage", 455,
                       [this] { ToggleNoteStyle(QTextFormat::FontItalic); });
    UnderlineImage = tool(Glyph::Underline, "UnderlineImage", 478,
                          [this] { ToggleNoteStyle(QTextFormat::TextUnderlineStyle); });
    LeftImage =
        tool(Glyph::Left, "LeftImage", 512, [this] { Notepad->setAlignment(Qt::AlignLeft); });
    CenterImage = tool(Glyph::Centre, "CenterImage", 535,
                       [this] { Notepad->setAlignment(Qt::AlignHCenter); });
    RightImage =
        tool(Glyph::Right, "RightImage", 558, [this] { Notepad->setAlignment(Qt::AlignRight); });
    // The frames are made only after every picture has been moved into place, because Hilight
    // reads the picture's position once.
    BoldHilight = Hilight(this, BoldImage);
    ItalicHilight = Hilight(this, ItalicImage);
    UnderlineHilight = Hilight(this, UnderlineImage);
    LeftHilight = Hilight(this, LeftImage);
    CenterHilight = Hilight(this, CenterImage);
    RightHilight = Hilight(this, RightImage);
    // A new editor is left-aligned, so the Left frame starts shown until ShowToolbar first runs.
    LeftHilight->show();

    auto* line = new QWidget(this);
    line->setGeometry(0, 39, 594, 1);
    line->setStyleSheet(QStringLiteral("background: rgb(120, 90, 60);"));

    auto* notepad = new TNotepad(this);
    // The panel's Ctrl shortcuts are tried first, through NotepadKeyDown.
    notepad->OnKeyDown = [this](QKeyEvent* event) { return NotepadKeyDown(event); };
    Notepad = notepad;
    Notepad->setObjectName(QStringLiteral("Notepad"));
    // The editor shows the document made in the constructor, so notes that were loaded before
    // Build appear as they are.
    Notepad->setDocument(Notes);
    // The toolbar and the window's thumb follow the caret and its format.
    connect(Notepad, &QTextEdit::cursorPositionChanged, this, &TNotesPanel::EditorChanged);
    connect(Notepad, &QTextEdit::currentCharFormatChanged, this, &TNotesPanel::EditorChanged);
    Notepad->setGeometry(1, 40, 592, 462);
    Notepad->setFrameShape(QFrame::NoFrame);
    // Neither scroll bar shows; the window's own scroll strip stands in, fed by CaretShare and
    // SetCaretAt.
    Notepad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Notepad->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab types a tab character into the notes instead of moving the focus on.
    Notepad->setTabChangesFocus(false);
    Notepad->setAcceptRichText(true);
    Notepad->setFont(Notes->defaultFont());
    QPalette np = Notepad->palette();
    np.setColor(QPalette::Base, QColor(250, 246, 234));
    np.setColor(QPalette::Text, Qt::black);
    // The inactive highlight colours are copied from the active ones, so a selection stays visible
    // while the focus is on the toolbar or the font list.
    np.setColor(QPalette::Inactive, QPalette::Highlight,
                np.color(QPalette::Active, QPalette::Highlight));
    np.setColor(QPalette::Inactive, QPalette::HighlightedText,
                np.color(QPalette::Active, QPalette::HighlightedText));
    Notepad->setPalette(np);

    auto* fontList = new TFontListBox(this);
    fontList->OnExit = [this] { FontListBoxExit(); };
    FontListBox = fontList;
    FontListBox->setObjectName(QStringLiteral("FontListBox"));
    // The long list opens just below the font box, over the editor's top.
    FontListBox->setGeometry(36, 16, 121, 225);
    FontListBox->hide();
    // A click (the left button's release) or Enter chooses and closes the list.
    for (auto chosen : {&QListWidget::itemClicked, &QListWidget::itemActivated}) {
        connect(FontListBox, chosen, this, [this](QListWidgetItem* item) {
            FontName->setText(item->text());
            FontListBoxExit();
        });
    }

    // Edits in either box are applied to the editor's current format. A right-click on a box or on
    // its caption offers the choices for that box.
    FontName->OnChange = [this](TNameBox*) { FontNameChange(); };
    FontSize->OnChange = [this](TNameBox*) { FontSizeChange(); };
    FontName->OnMouseDown = [this](TNameBox*, Qt::MouseButton b) { FontNameMouseDown(b); };
    fontCaption->OnMouseDown = [this](Qt::MouseButton b) { FontNameMouseDown(b); };
    FontSize->OnMouseDown = [this](TNameBox*, Qt::MouseButton b) { FontSizeMouseDown(b); };
    sizeCaption->OnMouseDown = [this](Qt::MouseButton b) { FontSizeMouseDown(b); };

    // What the keyboard and a screen reader find: the boxes speak with their
    // captions, the pictures say what they do and whether their style is on.
    FontName->SetSpokenLabel(QStringLiteral("Font"));
    FontSize->SetSpokenLabel(QStringLiteral("Font size"));
    FontListBox->setAccessibleName(QStringLiteral("Fonts"));
    Notepad->setAccessibleName(QStringLiteral("Notes"));
    const std::pair<TImage*, const char*> pictures[] = {
        {UndoImage, "Undo typing"},    {BoldImage, "Bold"},       {ItalicImage, "Italic"},
        {UnderlineImage, "Underline"}, {LeftImage, "Align left"}, {CenterImage, "Centre"},
        {RightImage, "Align right"},
    };
    for (const auto& [picture, name] : pictures) {
        // TabFocus only: Tab reaches the pictures, but a click does not take the focus, so
        // clicking a picture leaves the caret in the editor.
        picture->setFocusPolicy(Qt::TabFocus);
        picture->setAccessibleName(QString::fromUtf8(name));
    }
    const std::pair<TImage*, QWidget*> styles[] = {
        {BoldImage, BoldHilight}, {ItalicImage, ItalicHilight}, {UnderlineImage, UnderlineHilight},
        {LeftImage, LeftHilight}, {CenterImage, CenterHilight}, {RightImage, RightHilight},
    };
    // The spoken on-or-off state reads the frame's hidden flag, so it always matches what
    // ShowToolbar last showed. Undo has no frame and no IsOn.
    for (const auto& [picture, hilight] : styles)
        picture->IsOn = [hilight = hilight] { return !hilight->isHidden(); };
}

// Empty before Build, when the editor does not exist. The order is the two boxes, then the
// pictures from left to right, then the editor last; the font list is not a Tab stop.
QList<QWidget*> TNotesPanel::TabChain() const
{
    if (!Notepad)
        return {};
    return {FontName,       FontSize,  UndoImage,   BoldImage,  ItalicImage,
            UnderlineImage, LeftImage, CenterImage, RightImage, Notepad};
}

// The raw bytes are kept as well as read into the document.
void TNotesPanel::Load(const QByteArray& rtf)
{
    NotesRtf = rtf;
    Rtf::Read(NotesRtf, *Notes);
    // The document now says what the bytes say; until it is edited, the bytes are
    // what a file gets, exactly as they came.
    Notes->setModified(false);
}

// Only a modified document is written again. The new bytes become NotesRtf, but the modified flag
// is not cleared here, so every call made while the document stays modified writes it again.
QByteArray TNotesPanel::ForFile()
{
    if (Notes->isModified())
        NotesRtf = Rtf::Write(*Notes);
    return NotesRtf;
}

bool TNotesPanel::IsModified() const
{
    return Notes->isModified();
}

void TNotesPanel::SetModified(bool modified)
{
    Notes->setModified(modified);
}

// characterCount includes the document's final paragraph separator, so one less is the text
// length. With "abc" and the caret after the "c", the share is 3 / 3 = 1. An empty or unbuilt
// editor gives 0.
double TNotesPanel::CaretShare() const
{
    const int length = Notes->characterCount() - 1;
    if (!Notepad || length <= 0)
        return 0;
    return double(Notepad->textCursor().position()) / length;
}

// The thumb's share of its travel is scaled onto the text length and clamped to the text: a length
// of 200 with along 30 of travel 60 puts the caret at 100.
void TNotesPanel::SetCaretAt(int along, int travel)
{
    if (!Notepad)
        return;
    const int length = Notes->characterCount() - 1;
    QTextCursor cursor = Notepad->textCursor();
    cursor.setPosition(
        std::clamp(static_cast<int>(double(length) * along / travel), 0, std::max(length, 0)));
    Notepad->setTextCursor(cursor);
    Notepad->ensureCursorVisible();
}

void TNotesPanel::CaretToStart()
{
    // An editor not built yet starts at the top of its document.
    if (!Notepad)
        return;
    QTextCursor caret = Notepad->textCursor();
    caret.movePosition(QTextCursor::Start);
    Notepad->setTextCursor(caret);
}

// Before Build this gives the default Place, caret 0 and scroll 0.
TNotesPanel::Place TNotesPanel::Where() const
{
    if (!Notepad)
        return {};
    return {Notepad->textCursor().position(), Notepad->verticalScrollBar()->value()};
}

// The scroll value is set after the caret, so the saved scroll position is the one that stands
// once the caret has moved.
void TNotesPanel::GoTo(const Place& place)
{
    if (!Notepad)
        return;
    QTextCursor cursor = Notepad->textCursor();
    cursor.setPosition(place.Caret);
    Notepad->setTextCursor(cursor);
    Notepad->verticalScrollBar()->setValue(place.Scroll);
}

// The editor's child widgets count as the editor too.
bool TNotesPanel::IsEditor(const QWidget* w) const
{
    return Notepad && w && (w == Notepad || Notepad->isAncestorOf(w));
}

void TNotesPanel::FocusEditor()
{
    if (Notepad)
        Notepad->setFocus();
}

// Sets only the family and merges it into the editor's current format, leaving the size and styles
// as they are.
void TNotesPanel::FontNameChange()
{
    QTextCharFormat format;
    format.setFontFamilies({FontName->text()});
    Notepad->mergeCurrentCharFormat(format);
}

// "12" gives 12 points; "0", "-3", "x" or an empty box give DefaultPointSize.
void TNotesPanel::FontSizeChange()
{
    bool whole = false;
    const int size = FontSize->text().toInt(&whole);
    QTextCharFormat format;
    format.setFontPointSize(whole && size > 0 ? size : DefaultPointSize);
    Notepad->mergeCurrentCharFormat(format);
}

// Right button only. Offers the sizes 6, 8, ... 28 (twelve of them) through the window's pick
// list; nothing opens if OnPickList is unset.
void TNotesPanel::FontSizeMouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    QStringList sizes;
    for (int size = 6; size <= 28; size += 2)
        sizes.append(QString::number(size));
    if (OnPickList)
        OnPickList(FontSize, sizes, PickFontSize);
}

// Right button only; offers every font family QFontDatabase lists.
void TNotesPanel::FontNameMouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    OpenFontList(QFontDatabase::families());
}

// Fewer than 200 families go to the pick-list popup; 200 or more fill the long list box. Each
// opening clears the box and fills it again. The box takes the focus so that losing it closes the
// box through OnExit.
void TNotesPanel::OpenFontList(const QStringList& families)
{
    if (families.size() < 200) {
        if (OnPickList)
            OnPickList(FontName, families, PickFontName);
        return;
    }
    FontListBox->clear();
    FontListBox->addItems(families);
    FontListBox->show();
    FontListBox->raise();
    FontListBox->setFocus();
}

// Runs both when a name is chosen and when the list loses the focus; in both cases the focus goes
// back to the editor.
void TNotesPanel::FontListBoxExit()
{
    FontListBox->hide();
    Notepad->setFocus();
}

// Reads the current format and merges back only the one property it flips. Any weight above Normal
// counts as bold, so a demi-bold run turns Normal. The default branch handles TextUnderlineStyle
// and any other value.
void TNotesPanel::ToggleNoteStyle(int property)
{
    const QTextCharFormat current = Notepad->currentCharFormat();
    QTextCharFormat format;
    switch (property) {
    case QTextFormat::FontWeight:
        format.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case QTextFormat::FontItalic:
        format.setFontItalic(!current.fontItalic());
        break;
    default:
        format.setFontUnderline(!current.fontUnderline());
        break;
    }
    Notepad->mergeCurrentCharFormat(format);
}

bool TNotesPanel::NotepadKeyDown(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_B:
        ToggleNoteStyle(QTextFormat::FontWeight);
        return true;
    case Qt::Key_I:
        // Taken here, so the tab character the key would type never arrives.
        ToggleNoteStyle(QTextFormat::FontItalic);
        return true;
    case Qt::Key_U:
        ToggleNoteStyle(QTextFormat::TextUnderlineStyle);
        return true;
    case Qt::Key_L:
        Notepad->setAlignment(Qt::AlignLeft);
        return true;
    case Qt::Key_E:
        Notepad->setAlignment(Qt::AlignHCenter);
        return true;
    case Qt::Key_R:
        Notepad->setAlignment(Qt::AlignRight);
        return true;
    default:
        return false;
    }
}

// Does nothing until the editor is built and the panel is visible. The font and size boxes change
// only when nothing is selected, and a box whose text already matches is left alone.
void TNotesPanel::ShowToolbar()
{
    if (!Notepad || !isVisible())
        return;
    const QTextCursor cursor = Notepad->textCursor();
    const QTextCharFormat format = Notepad->currentCharFormat();
    if (!cursor.hasSelection()) {
        const QStringList families = format.fontFamilies().toStringList();
        const QString family =
            families.isEmpty() ? Notepad->document()->defaultFont().family() : families.first();
        if (FontName->text() != family)
            FontName->setText(family);
        const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : DefaultPointSize;
        // Fractional sizes round to the nearest whole number: 10.5 points shows as "11".
        const QString size = QString::number(qRound(points));
        if (FontSize->text() != size)
            FontSize->setText(size);
    }
    // Left is on whenever neither centre nor right is set, so an editor with no explicit alignment
    // shows Left. The style and alignment frames follow the caret even while text is selected.
    const Qt::Alignment alignment = Notepad->alignment();
    const std::pair<QWidget*, bool> frames[] = {
        {BoldHilight, format.fontWeight() > QFont::Normal},
        {ItalicHilight, format.fontItalic()},
        {UnderlineHilight, format.fontUnderline()},
        {LeftHilight, !(alignment & (Qt::AlignHCenter | Qt::AlignRight))},
        {CenterHilight, bool(alignment & Qt::AlignHCenter)},
        {RightHilight, bool(alignment & Qt::AlignRight)},
    };
    for (const auto& [frame, on] : frames) {
        // Visibility is judged against the panel, not the screen, and a frame is touched only when
        // its state must change.
        if (frame->isVisibleTo(this) != on)
            frame->setVisible(on);
    }
}

/*
 * A frameless QLineEdit for a sheet row whose text may end in a dot leader. It keeps the caret and
 * selection on the name before that leader. While unfocused it paints a too-long name cut short,
 * with the whole name in the tool tip. It keeps the accessible names of itself and its rating dots
 * current. List keys are turned into right-button presses.
 */
#include "controls/NameBox.h"
#include "rules/RowName.h"

#include "controls/FocusMark.h"
#include "controls/RatingKeys.h"
#include "controls/ReaderEvents.h"
#include "controls/VampireDots.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TNameBox::TNameBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // textChanged comes from both setText and typing, so OnChange, the spoken text and elision
    // follow either.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
        if (!SpokenLabel.isEmpty())
            UpdateSpokenText();
        UpdateElision();
    });
    // textEdited comes only from the user. Typed holds back renaming the dots until the focus
    // leaves.
    connect(this, &QLineEdit::textEdited, this, [this] { Typed = true; });
}

void TNameBox::SetTextQuietly(const QString& text)
{
    // The handler is moved out rather than copied so that it is restored intact after setText's
    // textChanged finds OnChange empty.
    auto handler = std::move(OnChange);
    OnChange = nullptr;
    setText(text);
    OnChange = std::move(handler);
}

void TNameBox::CaretToName()
{
    const QString shown = text();
    // Trailing dots are the leader: "Brawl...." gives a name length of 5.
    qsizetype nameLength = shown.size();
    while (nameLength > 0 && shown[nameLength - 1] == u'.')
        --nameLength;
    const int name = static_cast<int>(nameLength);
    if (hasSelectedText() && selectionEnd() > name) {
        // Tab selects the whole text: of a row, only its name is chosen, and
        // an empty row shows its caret, never its leader as a selection.
        const int start = selectionStart();
        if (start < name)
            setSelection(start, name - start);
        else
            deselect();
    }
    // A caret left in the leader, say at 9 in "Brawl....", is moved back to 5.
    if (cursorPosition() > name && !hasSelectedText())
        setCursorPosition(name);
}

void TNameBox::focusInEvent(QFocusEvent* event)
{
    // The base handler runs first, so the selection it makes on a tab entry is what CaretToName
    // trims.
    QLineEdit::focusInEvent(event);
    if (!isReadOnly())
        CaretToName();
}

void TNameBox::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (!isReadOnly())
        CaretToName();
    if (OnMouseDown)
        OnMouseDown(this, event->button());
}

void TNameBox::SetRatingDots(TVampireDots* dots)
{
    Dots = dots;
    // This replaces any OnShown handler the dots had, so they refresh this box's spoken text.
    if (dots)
        dots->OnShown = [this](TVampireDots*) { UpdateSpokenText(); };
    UpdateSpokenText();
}

void TNameBox::SetSpokenLabel(const QString& label)
{
    SpokenLabel = label;
    UpdateSpokenText();
}

QString TNameBox::SpokenText() const
{
    QString spoken = SpokenLabel;
    if (Dots)
        spoken += QStringLiteral(", ") + Dots->SpokenRating();
    return spoken;
}

QString TNameBox::SpokenHint() const
{
    QStringList hint;
    if (OnMouseDown && !isReadOnly())
        hint.append(QStringLiteral("has a list, Alt+Down"));
    if (Dots)
        hint.append(RatingKeys::KeysInWords(false));
    return hint.join(QStringLiteral(". "));
}

void TNameBox::UpdateSpokenText()
{
    const QString spoken = SpokenText();
    // Set only when it differs, so an unchanged name is not set again.
    if (accessibleName() != spoken)
        setAccessibleName(spoken);
    ReaderEvents::Describe(*this, SpokenHint());
    if (!Dots || Typed)
        return; // the dots take the name the typing ends with
    // Label "Talent" and name "Brawl" name the dots "Talent: Brawl, " and then their rating. An
    // empty name gives "Talent, empty, " and the rating.
    const QString name = StripDots(text());
    QString row = SpokenLabel;
    row += name.isEmpty() ? QStringLiteral(", empty") : QStringLiteral(": ") + name;
    row += QStringLiteral(", ") + Dots->SpokenRating();
    if (Dots->accessibleName() != row)
        Dots->setAccessibleName(row);
}

void TNameBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Typing is over, so the dots now take the name it ended with.
    if (Typed) {
        Typed = false;
        UpdateSpokenText();
    }
}

void TNameBox::keyPressEvent(QKeyEvent* event)
{
    // The list keys press the right button, as the mouse would; the owner may
    // wrap that to place the popup at the box.
    auto openList = [this](const std::function<void()>& press) {
        if (OnListKey)
            OnListKey(this, press);
        else
            press();
    };
    // List keys are accepted and end here even without a list, so the line edit never acts on
    // them.
    if (RatingKeys::OpensList(*event)) {
        event->accept();
        if (OnMouseDown && !isReadOnly())
            openList([this] { OnMouseDown(this, Qt::RightButton); });
        return;
    }
    if (Dots && RatingKeys::OpensDotsList(*event)) {
        event->accept();
        if (Dots->OnMouseDown) {
            openList([this] {
                // The press may run later through OnListKey; the QPointer may have gone null by
                // then.
                if (Dots && Dots->OnMouseDown)
                    Dots->OnMouseDown(Dots, Qt::RightButton, Qt::NoModifier, 0, 0);
            });
        }
        return;
    }
    // Apply reports whether the key was a rating key; any other key edits the text as usual.
    if (Dots && RatingKeys::Apply(*Dots, *event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TNameBox::NameElided() const
{
    // Only the name is measured; the leader may be cut without eliding anything.
    return fontMetrics().horizontalAdvance(StripDots(text())) > TextWidth();
}

void TNameBox::UpdateElision()
{
    if (NameElided()) {
        setToolTip(StripDots(text()));
        TipIsName = true;
    } else if (TipIsName) {
        setToolTip(QString());
        TipIsName = false;
    }
}

void TNameBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A new font changes text widths, so whether the name fits must be checked again.
    if (event->type() == QEvent::FontChange)
        UpdateElision();
}

void TNameBox::paintEvent(QPaintEvent* event)
{
    // With the focus the real, editable text is drawn; only an unfocused long name is drawn
    // elided.
    if (hasFocus() || !NameElided()) {
        QLineEdit::paintEvent(event);
    } else {
        QPainter painter(this);
        painter.fillRect(rect(), palette().brush(QPalette::Base));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::Text));
        const QRect line = rect().adjusted(2, 0, -3, 0); // the line edit's own margins
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(StripDots(text()), Qt::ElideRight,
                                                  line.width()));
    }
    // The focus mark is drawn over either kind of painting.
    FocusMark::Paint(*this);
}

void TNameBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A right press opens a pick list where there is one; the sheet has no
    // context menu of its own.
    event->accept();
}

TVampireDots* TNameBox::RatingDots() const
{
    return Dots;
}

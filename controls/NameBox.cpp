/*
 * Makes a borderless line edit whose text and mouse presses reach plain callbacks, and whose caret
 * is kept in front of the trailing dots of a padded name.
 */
#include "controls/NameBox.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

TNameBox::TNameBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TNameBox::SetTextQuietly(const QString& text)
{
    // The handler is moved out so the textChanged from setText finds OnChange empty; it is put
    // back afterwards.
    auto handler = std::move(OnChange);
    OnChange = nullptr;
    setText(text);
    OnChange = std::move(handler);
}

void TNameBox::CaretToName()
{
    const QString shown = text();
    qsizetype nameLength = shown.size();
    // For "Fortitude...", nameLength falls from 12 to 9, the end of the name.
    while (nameLength > 0 && shown[nameLength - 1] == u'.')
        --nameLength;
    // A selection is left alone, so a drag over the dots still selects them.
    if (cursorPosition() > nameLength && !hasSelectedText())
        setCursorPosition(static_cast<int>(nameLength));
}

void TNameBox::focusInEvent(QFocusEvent* event)
{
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

void TNameBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A right press opens a pick list where there is one; the sheet has no
    // context menu of its own.
    event->accept();
}

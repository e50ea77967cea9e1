#pragma once

#include <QLineEdit>
#include <functional>

// A borderless single-line text box of the sheet. OnChange fires on every change
// of the text, by the user or by code; OnMouseDown on every mouse press, after
// the box has placed its caret.
class TNameBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNameBox(QWidget* parent = nullptr);

    std::function<void(TNameBox*)> OnChange;
    std::function<void(TNameBox*, Qt::MouseButton)> OnMouseDown;

    // The width the text can take without the box scrolling it: the box less
    // the margins the line edit keeps on both sides.
    int TextWidth() const { return width() - 5; }

    int Tag() const { return TagValue; }
    void SetTag(int tag) { TagValue = tag; }

    // Sets the text with OnChange detached, the way a handler that rewrites its
    // own box's text does.
    void SetTextQuietly(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Keeps the caret out of the dot leader, so typing extends the name.
    void CaretToName();

    int TagValue = 0;
};

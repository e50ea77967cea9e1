#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

class TVampireDots;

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

    // ---- Keyboard and screen readers -------------------------------------------
    // The row's rating, which the rating keys change while this box has the
    // focus (controls/RatingKeys.h); none for boxes without dots.
    void SetRatingDots(TVampireDots* dots);
    TVampireDots* RatingDots() const;
    // What the box is, for a screen reader: "Clan", "Talent".
    void SetSpokenLabel(const QString& label);
    const QString& SpokenLabelText() const { return SpokenLabel; }
    // The box's accessible name: its label, and the rating where it rates
    // dots ("Clan", "Talent, 2 of 5"). The text is the box's value, so typing
    // changes the value alone. The dots are named after the row ("Talent:
    // Brawl, 2 of 5"), once the typing is done.
    QString SpokenText() const;
    // What the box tells besides: "has a list, Alt+Down" and the rating keys.
    QString SpokenHint() const;
    void UpdateSpokenText();
    // The list keys (Menu, Shift+F10, Alt+Down) press the right button on the
    // box, as a mouse would, when it has a list (an OnMouseDown handler);
    // Alt+Right does so on its dots. When set, OnListKey is handed that press
    // to run, so that the owner can open the popup at the box rather than at
    // the pointer.
    std::function<void(TNameBox*, const std::function<void()>& press)> OnListKey;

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
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Keeps the caret and the selection out of the dot leader, so typing
    // extends the name.
    void CaretToName();

    int TagValue = 0;
    QPointer<TVampireDots> Dots;
    QString SpokenLabel;
    bool Typed = false; // typed into since the box took the focus

    // A name too long for the box, even at the smallest size its owner gives
    // it, is shown cut short with an ellipsis while the box has no focus, and
    // whole in the tool tip.
    bool NameElided() const;
    void UpdateElision();
    bool TipIsName = false; // the tool tip is the box's name, set by the box
};

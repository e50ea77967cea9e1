#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

// Ranks three categories of traits as first, second and third priority: a 3 x 3
// grid whose columns are the categories (left to right) and whose rows are the
// priorities (top to bottom). Each column shows the points its category holds, in
// the row of the priority with those points. A press in a cell gives that row's
// points to the column's category, and the category that held them before takes
// the pressed category's old points, so the three categories always share the
// three values.
//
// A category names its priority by value: it is drawn in the first row of
// ValueFirst, ValueSecond, ValueThird equal to it; a category equal to none is not
// drawn. While two values are equal, the chooser still remembers which of their
// rows each category stands on, so a value typed apart again moves the category
// of that row alone. Every setter and every press repaints at once. Opaque.
//
// No keyboard focus unless the owner gives it one; with the focus the arrows move a marked cell and
// Space or Enter presses it, as a left click on that cell does.
class TPriorityBox : public QWidget
{
    Q_OBJECT

public:
    using NotifyEvent = std::function<void(TPriorityBox* sender)>;

    explicit TPriorityBox(QWidget* owner = nullptr);

    // Background of the grid; the parent's unless set.
    QColor Color() const;
    void SetColor(const QColor& value);
    bool ParentColor() const { return ParentColorValue; }
    void SetParentColor(bool value);
    // Font of the numbers and their colour.
    QFont Font() const { return font(); }
    void SetFont(const QFont& value);
    QColor FontColor() const { return FontColorValue; }
    void SetFontColor(const QColor& value);

    // The points of the three priorities. Changing one carries the category that
    // held the old points along to the new ones.
    int ValueFirst() const { return Values[0]; }
    void SetValueFirst(int value) { SetValue(0, value); }
    int ValueSecond() const { return Values[1]; }
    void SetValueSecond(int value) { SetValue(1, value); }
    int ValueThird() const { return Values[2]; }
    void SetValueThird(int value) { SetValue(2, value); }

    // The points each category holds; stored as given, without checking that
    // they are one of the values.
    int CategoryOne() const { return Categories[0]; }
    void SetCategoryOne(int value) { SetCategory(0, value); }
    int CategoryTwo() const { return Categories[1]; }
    void SetCategoryTwo(int value) { SetCategory(1, value); }
    int CategoryThree() const { return Categories[2]; }
    void SetCategoryThree(int value) { SetCategory(2, value); }

    // Fired when the left button is released over the control after a press on it.
    NotifyEvent OnClick;
    // What a press of any button on the cell does (without the click).
    void PressCell(int row, int column);
    // The cell the keyboard marks while the chooser has the focus.
    int MarkedRow() const { return MarkedRowValue; }
    int MarkedColumn() const { return MarkedColumnValue; }
    // For a screen reader the chooser is a combo box titled "Attribute
    // priorities"; its value names the three categories with their points,
    // "Physical 7, Social 5, Mental 3", and with the focus the marked cell; its
    // name is the title and the value. A change is told as a change of the value.
    void SetSpokenLabels(const QStringList& categories);
    void SetSpokenTitle(const QString& title);
    QString SpokenTitle() const { return SpokenTitleValue; }
    QString SpokenText() const;

    // Fired whenever a category's points change: by a press of any button, by a
    // value carrying its category along or by a category's setter.
    NotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetValue(int row, int value);
    void SetCategory(int column, int value);
    int RowOf(int category) const; // -1 when it equals none of the values
    // The row a category stands on: the one it remembers while that row still
    // holds its points, else a row with its points that no other category holds.
    int FindRow(int column, int points) const;
    void Changed();
    void PaintGrid(QPainter& canvas) const;
    void PaintNumbers(QPainter& canvas) const;
    void PaintMark(QPainter& canvas) const;
    void UpdateSpokenText();

    std::array<int, 3> Values{7, 5, 3};
    std::array<int, 3> Categories{7, 5, 3};
    std::array<int, 3> Rows{0, 1, 2}; // each category's row; -1 for none
    QColor ColorValue;
    bool ParentColorValue = true;
    QColor FontColorValue = Qt::black;
    int MarkedRowValue = 0;
    int MarkedColumnValue = 0;
    QStringList SpokenCategories{QStringLiteral("First"), QStringLiteral("Second"),
                                 QStringLiteral("Third")};
    QString SpokenTitleValue = QStringLiteral("Priorities");
    QString SpokenValue; // the value last told
    bool LeftPressed = false; // a left press on the control awaits its release
    QImage Buffer;            // off-screen picture, allocated at the first paint
};

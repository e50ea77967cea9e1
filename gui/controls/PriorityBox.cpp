#include "controls/PriorityBox.h"

#include "controls/FocusMark.h"
#include "controls/RatingKeys.h"
#include "controls/ReaderEvents.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The chooser as a screen reader sees it: one choice among the orders of the
// three categories, like a combo box whose value is the order chosen: the points
// each category holds (and, with the focus, the marked cell). A combo box on the
// Linux accessibility bus says its value only through its name, so the name is
// the title followed by the value, as a labelled list box reads ("Attribute
// priorities: Physical 7, Social 5, Mental 3"). The description gives the keys.
class TPriorityAccessible : public QAccessibleWidget
{
public:
    explicit TPriorityAccessible(TPriorityBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const TPriorityBox*>(widget());
        switch (t) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            return box->SpokenTitle() + QStringLiteral(": ") + box->SpokenText();
        case QAccessible::Value:
            return box->SpokenText();
        case QAccessible::Description:
            if (!widget()->accessibleDescription().isEmpty())
                return widget()->accessibleDescription();
            if (widget()->focusPolicy() & Qt::TabFocus)
                return QStringLiteral("Arrow keys move the mark; Space or Enter gives the marked "
                                      "category that row's priority");
            return QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* PriorityFactory(const QString& className, QObject* object)
{
    if (className == u"TPriorityBox" && object && object->isWidgetType())
        return new TPriorityAccessible(static_cast<TPriorityBox*>(object));
    return nullptr;
}

const bool FactoryInstalled = [] {
    QAccessible::installFactory(PriorityFactory);
    return true;
}();

// Which third of the extent a position lies in: 0, 1 or 2.
int ThirdOf(int position, int extent)
{
    if (position < extent / 3)
        return 0;
    return position < 2 * extent / 3 ? 1 : 2;
}

// A rectangle with its right and bottom edges excluded, as the grid's geometry
// counts them; Qt's outline would cover one pixel more on both.
void DrawRectangle(QPainter& canvas, int left, int top, int right, int bottom)
{
    canvas.drawRect(QRect(left, top, right - 1 - left, bottom - 1 - top));
}

// An axis-parallel line without its end point.
void DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2)
{
    if (x1 == x2)
        canvas.drawLine(x1, y1, x2, y2 > y1 ? y2 - 1 : y2 + 1);
    else
        canvas.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y2);
}

} // namespace

TPriorityBox::TPriorityBox(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus); // the owner lets the keyboard in (Qt::TabFocus)
    SetValueFirst(7);
    SetValueSecond(5);
    SetValueThird(3);
    Categories = Values;
    resize(50, 50);
}

QColor TPriorityBox::Color() const
{
    // The palette of a child follows its parent's unless set on the child itself.
    return ParentColorValue ? palette().color(QPalette::Window) : ColorValue;
}

void TPriorityBox::SetColor(const QColor& value)
{
    ColorValue = value;
    ParentColorValue = false;
    repaint();
}

void TPriorityBox::SetParentColor(bool value)
{
    if (value && !ParentColorValue)
        ColorValue = QColor();
    else if (!value && ParentColorValue)
        ColorValue = Color(); // keep showing the parent's colour, now as our own
    ParentColorValue = value;
    repaint();
}

void TPriorityBox::SetFont(const QFont& value)
{
    setFont(value);
    repaint();
}

void TPriorityBox::SetFontColor(const QColor& value)
{
    FontColorValue = value;
    repaint();
}

// The category that held the old points keeps its priority at the new points:
// the one standing on the row, or else the first that held them. Nothing that did
// not change is repainted, so a recalculation may set the values on every pass.
void TPriorityBox::SetValue(int row, int value)
{
    const int old = Values[row];
    if (old == value)
        return;
    int holder = -1;
    for (int c = 0; c < 3 && holder < 0; ++c) {
        if (Rows[c] == row && Categories[c] == old)
            holder = c;
    }
    for (int c = 0; c < 3 && holder < 0; ++c) {
        if (Categories[c] == old)
            holder = c;
    }
    Values[row] = value;
    if (holder >= 0) {
        Categories[holder] = value;
        Rows[holder] = row;
    }
    repaint();
    if (holder >= 0)
        Changed();
}

void TPriorityBox::SetCategory(int column, int value)
{
    if (Categories[column] == value)
        return;
    Categories[column] = value;
    Rows[column] = FindRow(column, value);
    repaint();
    Changed();
}

int TPriorityBox::FindRow(int column, int points) const
{
    auto taken = [this, column](int row) {
        for (int c = 0; c < 3; ++c) {
            if (c != column && Rows[c] == row && Values[row] == Categories[c])
                return true;
        }
        return false;
    };
    const int remembered = Rows[column];
    if (remembered >= 0 && Values[remembered] == points && !taken(remembered))
        return remembered;
    for (int row = 0; row < 3; ++row) {
        if (Values[row] == points && !taken(row))
            return row;
    }
    return RowOf(points);
}

void TPriorityBox::Changed()
{
    UpdateSpokenText();
    if (OnChange)
        OnChange(this);
}

int TPriorityBox::RowOf(int category) const
{
    for (int row = 0; row < 3; ++row) {
        if (Values[row] == category)
            return row;
    }
    return -1;
}

// Any button: the pressed column takes the row's points and the category that
// held them takes the pressed column's old points and row: the one standing on
// the row, or else the first other that held them.
void TPriorityBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        LeftPressed = true;
    PressCell(ThirdOf(at.y(), height()), ThirdOf(at.x(), width()));
}

void TPriorityBox::PressCell(int row, int column)
{
    const int value = Values[row];
    const int old = Categories[column];
    const int oldRow = Rows[column];
    int holder = -1;
    for (int other = 0; other < 3 && holder < 0; ++other) {
        if (other != column && Rows[other] == row && Categories[other] == value)
            holder = other;
    }
    for (int other = 0; other < 3 && holder < 0; ++other) {
        if (other != column && Categories[other] == value)
            holder = other;
    }
    Categories[column] = value;
    Rows[column] = row;
    if (holder >= 0) {
        Categories[holder] = old;
        Rows[holder] = oldRow;
    }
    repaint();
    if (old != value)
        Changed();
}

// The arrows move the marked cell; Space and Enter press it and click, as a left
// click on it would.
void TPriorityBox::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        MarkedColumnValue = (MarkedColumnValue + 2) % 3;
        break;
    case Qt::Key_Right:
        MarkedColumnValue = (MarkedColumnValue + 1) % 3;
        break;
    case Qt::Key_Up:
        MarkedRowValue = (MarkedRowValue + 2) % 3;
        break;
    case Qt::Key_Down:
        MarkedRowValue = (MarkedRowValue + 1) % 3;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressCell(MarkedRowValue, MarkedColumnValue);
        if (OnClick)
            OnClick(this);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    UpdateSpokenText();
    update();
}

void TPriorityBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    UpdateSpokenText();
    update();
}

void TPriorityBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    UpdateSpokenText();
    update();
}

void TPriorityBox::SetSpokenLabels(const QStringList& categories)
{
    SpokenCategories = categories;
    UpdateSpokenText();
}

QString TPriorityBox::SpokenText() const
{
    QStringList parts;
    for (int column = 0; column < 3; ++column)
        parts.append(
            QStringLiteral("%1 %2").arg(SpokenCategories.value(column)).arg(Categories[column]));
    QString spoken = parts.join(QStringLiteral(", "));
    if (hasFocus())
        spoken += QStringLiteral("; marked: %1, priority %2")
                      .arg(SpokenCategories.value(MarkedColumnValue))
                      .arg(MarkedRowValue + 1);
    return spoken;
}

void TPriorityBox::SetSpokenTitle(const QString& title)
{
    if (SpokenTitleValue == title)
        return;
    SpokenTitleValue = title;
    if (ReaderEvents::Heard()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        ReaderEvents::Send(renamed);
    }
}

void TPriorityBox::UpdateSpokenText()
{
    // The title stays the name; a change of the order is a change of the value.
    const QString spoken = SpokenText();
    if (spoken == SpokenValue)
        return;
    SpokenValue = spoken;
    if (ReaderEvents::Heard()) {
        QAccessibleValueChangeEvent changed(this, spoken);
        ReaderEvents::Send(changed);
    }
}

void TPriorityBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !LeftPressed)
        return;
    LeftPressed = false;
    if (rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TPriorityBox::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    if (Buffer.size() != size())
        Buffer = QImage(size(), QImage::Format_RGB32);
    {
        QPainter canvas(&Buffer);
        PaintGrid(canvas);
        PaintNumbers(canvas);
        if (hasFocus() && FocusMark::Shown())
            PaintMark(canvas);
    }
    QPainter(this).drawImage(0, 0, Buffer);
}

// A grooved frame and grid: each light line has a black one right of or below it.
void TPriorityBox::PaintGrid(QPainter& canvas) const
{
    const int w = width();
    const int h = height();
    canvas.setBrush(Color());
    canvas.setPen(Qt::black);
    DrawRectangle(canvas, 0, 0, w, h);
    DrawRectangle(canvas, 1, 1, w, h);
    for (const int x : {w / 3 + 1, 2 * w / 3 + 1})
        DrawLine(canvas, x, 1, x, h);
    for (const int y : {h / 3 + 1, 2 * h / 3 + 1})
        DrawLine(canvas, 1, y, w, y);

    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QColor(192, 192, 192));
    DrawRectangle(canvas, 0, 0, w - 1, h - 1);
    for (const int x : {w / 3, 2 * w / 3})
        DrawLine(canvas, x, 0, x, h - 1);
    for (const int y : {h / 3, 2 * h / 3})
        DrawLine(canvas, 0, y, w - 1, y);
}

// Each category's points, centred in its column at the row of its priority.
void TPriorityBox::PaintNumbers(QPainter& canvas) const
{
    const int w = width();
    const int h = height();
    const std::array<int, 3> centreX{w / 6, w / 2, 5 * w / 6};
    const std::array<int, 3> centreY{h / 6, h / 2, 5 * h / 6};
    canvas.setFont(font());
    canvas.setPen(FontColorValue);
    const QFontMetrics metrics = canvas.fontMetrics();
    for (int column = 0; column < 3; ++column) {
        const int row = RowOf(Categories[column]);
        if (row < 0)
            continue;
        const QString text = QString::number(Categories[column]);
        const int left = centreX[column] - metrics.horizontalAdvance(text) / 2;
        const int top = centreY[row] - metrics.height() / 2;
        canvas.drawText(left, top + metrics.ascent(), text);
    }
}

// The marked cell of the keyboard, inside the grid's lines.
void TPriorityBox::PaintMark(QPainter& canvas) const
{
    const int w = width();
    const int h = height();
    const std::array<int, 4> xs{2, w / 3 + 2, 2 * w / 3 + 2, w - 1};
    const std::array<int, 4> ys{2, h / 3 + 2, 2 * h / 3 + 2, h - 1};
    FocusMark::PaintIn(canvas,
                       QRect(QPoint(xs[MarkedColumnValue], ys[MarkedRowValue]),
                             QPoint(xs[MarkedColumnValue + 1] - 2, ys[MarkedRowValue + 1] - 2)),
                       Color());
}

#include "dialogs/SelectionBox.h"

#include "controls/ClickLabel.h"
#include "controls/ReaderEvents.h"
#include "data/PickLists.h"
#include "data/SortedStringList.h"
#include "export/SheetFonts.h"

#include <QAccessible>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool TimerEnabled = true;

const QString NoneEntry = QStringLiteral("<NONE>");
constexpr int FadeAmount = 10;      // per colour channel and step
constexpr int SidePanelGap = 5;     // the popup keeps this far left of the side panel
constexpr int ColumnSlack = 7;      // a column's hover zone starts this far left of its text
constexpr int BackgroundGreen = 64; // the popup's ground is RGB (0, 64, 0)

// Moves every byte of the 24-bit image display towards the byte at the same place
// of target by at most FadeAmount. Returns false, touching nothing, when display
// is already there.
bool FadeBytesTowards(QImage& display, const QImage& target)
{
    const int bytes = display.width() * 3;
    int y = 0;
    while (y < display.height() &&
           std::memcmp(display.constScanLine(y), target.constScanLine(y), bytes) == 0)
        ++y;
    if (y == display.height())
        return false;
    for (; y < display.height(); ++y) {
        uchar* d = display.scanLine(y);
        const uchar* t = target.constScanLine(y);
        for (int x = 0; x < bytes; ++x)
            d[x] = static_cast<uchar>(d[x] + std::clamp(t[x] - d[x], -FadeAmount, FadeAmount));
    }
    return true;
}

// The outline of the rectangle from (x1, y1) to (x2, y2), right and bottom
// edges excluded.
void Outline(QPainter& canvas, int x1, int y1, int x2, int y2)
{
    canvas.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

} // namespace

const QColor TSelectionBox::HeadingColor(176, 208, 176);
const QColor TSelectionBox::BodyColor(64, 128, 96);

QFont TSelectionBox::ItemFont()
{
    return SheetFonts::Make(SheetFonts::Serif, 13);
}

QFont TSelectionBox::HeadingFont()
{
    return SheetFonts::Make(SheetFonts::Blackletter, 13);
}

QFont TSelectionBox::BodyFont()
{
    return SheetFonts::Make(SheetFonts::Serif, 12);
}

TSelectionBox::TSelectionBox(TPopupHost* host)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), HostOf(host),
      HostWindow(host ? host->PopupWindow() : nullptr)
{
    setObjectName(QStringLiteral("SelectionBox"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, BackgroundGreen, 0));
    setPalette(p);
    ItemColors.resize(ColorSlots);
    DrawnColors.resize(ColorSlots);
    FadeTimer.setInterval(FadeInterval);
    connect(&FadeTimer, &QTimer::timeout, this, &TSelectionBox::FadeStep);
}

TSelectionBox::~TSelectionBox() = default;

void TSelectionBox::SetFadeTimerEnabled(bool enabled)
{
    TimerEnabled = enabled;
}

void TSelectionBox::ShowList(QLineEdit* target, const SortedStringList& items, int kind)
{
    ShowList(target, items.List(), kind);
}

void TSelectionBox::ShowList(QLineEdit* target, const QStringList& items, int kind)
{
    // The popup is reused: a reader that heard it for another box hears the new name.
    const QString spokenBefore = SpokenName();
    Entries = items;
    if (KindInfo(kind).AddsNone)
        Entries.prepend(NoneEntry);
    ListKind = kind;
    Chosen = false;
    Hover = -1;
    LeftPressed = false;
    KeyHighlighted = false;
    KeyboardOpened = NextAnchor.has_value();
    TypedLetters.clear();
    TargetEdit = target;

    LayOut();
    Place();
    PrepareBackdrop();
    DrawFrame();

    const std::size_t n = static_cast<std::size_t>(Entries.size());
    if (ItemColors.size() < n) {
        ItemColors.resize(n);
        DrawnColors.resize(n);
    }
    Ground = Rgb{80, 120, 80};
    std::fill_n(ItemColors.begin(), n, Ground);
    std::fill_n(DrawnColors.begin(), n, QRgb(0)); // no entry is on the canvas yet

    Open = true;
    if (TimerEnabled)
        FadeTimer.start();
    if (TPopupHost* host = Host()) {
        host->DescriptionDisplay().fill(Qt::black);
        host->ShowDescription(host->DescriptionDisplay());
        // Keeps the popup above the main window, and only above it.
        winId();
        if (QWindow* parent = host->PopupWindow()->window()->windowHandle())
            windowHandle()->setTransientParent(parent);
    }
    if (ReaderEvents::Heard() && SpokenName() != spokenBefore) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        ReaderEvents::Send(renamed);
    }
    update();
    show();
    raise();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
    if (NextAnchor) {
        NextAnchor.reset();
        HighlightCurrentEntry();
    }
}

void TSelectionBox::LayOut()
{
    const QFont font = ItemFont();
    const QFontMetrics metrics(font);
    ItemWidth = 0;
    EntryTexts.clear();
    EntryTexts.reserve(static_cast<std::size_t>(Entries.size()));
    for (const QString& entry : std::as_const(Entries)) {
        ItemWidth = std::max(ItemWidth, metrics.horizontalAdvance(entry));
        // Laid out once here, drawn at every step of the fade.
        QStaticText& text = EntryTexts.emplace_back(entry);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
    }
    // Widen the grid until it is at least 1.2 times as wide as it is high.
    const int n = static_cast<int>(Entries.size());
    int columns = 1;
    while (ItemWidth * columns < 1.2 * n * (Cell / columns))
        ++columns;
    if (KindInfo(ListKind).OneColumn || n < 10)
        columns = 1;
    Columns = columns;
    Rows = (n + columns - 1) / columns;
    // Taller than the popup may grow: fewer rows, more columns, and the view
    // scrolls sideways.
    if (Rows > MaxRows) {
        Rows = MaxRows;
        Columns = (n + Rows - 1) / Rows;
    }
    ShownFrom = 0;
}

int TSelectionBox::VisibleColumns() const
{
    return std::clamp((width() - Cell) / (ItemWidth + Cell), 1, std::max(Columns, 1));
}

void TSelectionBox::ScrollColumns(int by)
{
    const int to = std::clamp(ShownFrom + by, 0, std::max(Columns - VisibleColumns(), 0));
    if (to == ShownFrom || !Open)
        return;
    ShownFrom = to;
    MoveHighlight(-1);
    DrawScrollBar();
    SelectionBG = Blank.copy();
    // Every entry in view is drawn again at its colour.
    std::fill(DrawnColors.begin(), DrawnColors.end(), QRgb(0));
    FadeStep();
    update();
}

void TSelectionBox::DrawScrollBar()
{
    Blank = Framed.copy();
    const int visible = VisibleColumns();
    if (Columns <= visible)
        return;
    // A thin bar in the bottom margin: the whole list and the part in view.
    const int track = width() - 2 * Cell;
    QPainter canvas(&Blank);
    canvas.fillRect(Cell, height() - Cell / 2 - 1, track, 2, QColor(40, 80, 40));
    canvas.fillRect(Cell + track * ShownFrom / Columns, height() - Cell / 2 - 2,
                    std::max(track * visible / Columns, 4), 4, QColor(176, 208, 176));
}

void TSelectionBox::Place()
{
    const int w = std::min(Columns * ItemWidth + Cell * Columns + Cell, MaxWidth);
    const int h = std::min(Cell * Rows + 2 * Cell, MaxHeight);
    const QPoint pointer = NextAnchor.value_or(QCursor::pos());
    int left = pointer.x() - w / 2 + 1;
    int top = pointer.y() - h / 2 + 1;

    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = Host() ? Host()->PopupWindow()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, MaxWidth, MaxHeight);
    if (left + w > area.x() + area.width())
        left = area.x() + area.width() - w;
    if (Host()) {
        // Never over the side panel: it shows the description.
        const int limit = Host()->SidePanelLeft() - SidePanelGap;
        if (left + w > limit)
            left = limit - w;
    }
    if (top + h > area.y() + area.height())
        top = area.y() + area.height() - h;
    left = std::max(left, area.x());
    top = std::max(top, area.y());

    setFixedSize(w, h);
    move(left, top);
}

// The entries stand on a plain ground of the popup's own colour: nothing of
// the sheet beneath shows through them.
void TSelectionBox::PrepareBackdrop()
{
    SelectionBG = QImage(size(), QImage::Format_RGB32);
    SelectionBG.fill(QColor(0, BackgroundGreen, 0));
}

void TSelectionBox::DrawFrame()
{
    QPainter canvas(&SelectionBG);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(Qt::black);
    Outline(canvas, 1, 1, width(), height());
    canvas.setPen(QColor(192, 192, 192));
    Outline(canvas, 0, 0, width() - 1, height() - 1);
    canvas.end();
    Framed = SelectionBG.copy();
    DrawScrollBar();
    SelectionBG = Blank.copy();
}

QPoint TSelectionBox::ItemPosition(int index) const
{
    const int rows = std::max(Rows, 1);
    return {Cell + (index / rows - ShownFrom) * (ItemWidth + Cell), Cell + Cell * (index % rows)};
}

QColor TSelectionBox::ItemColor(int index) const
{
    const Rgb& c = ItemColors.at(static_cast<std::size_t>(index));
    return QColor(c.Red, c.Green, c.Blue);
}

// Puts the plain ground back under the entry's cell and writes the entry over it in
// its current colour, so that an entry redrawn many times looks drawn once.
QRect TSelectionBox::DrawEntry(QPainter& canvas, int index)
{
    const QPoint at = ItemPosition(index);
    const QRect cell =
        QRect(at.x() - 2, at.y(), ItemWidth + 4, Cell).intersected(rect().adjusted(2, 2, -2, -2));
    if (cell.isEmpty())
        return cell;
    canvas.setClipRect(cell);
    canvas.drawImage(cell.topLeft(), Blank, cell);
    canvas.setPen(ItemColor(index));
    canvas.drawStaticText(at, EntryTexts[static_cast<std::size_t>(index)]);
    return cell;
}

void TSelectionBox::FadeStep()
{
    if (!Open)
        return;
    const int n = static_cast<int>(Entries.size());
    const auto fade = [](Rgb& c) {
        c.Red = std::min(c.Red + FadeAmount, 255);
        c.Green = std::min(c.Green + FadeAmount, 255);
        c.Blue = std::min(c.Blue + FadeAmount, 255);
    };
    fade(Ground);
    for (int i = 0; i < n; ++i)
        fade(ItemColors[static_cast<std::size_t>(i)]);
    // The highlight stays while the pointer is over the popup and fades once it
    // has left.
    if (Hover >= 0 && Hover < n && (KeyHighlighted || geometry().contains(QCursor::pos(), true)))
        ItemColors[static_cast<std::size_t>(Hover)] = Rgb{255, 0, 0};

    QPainter canvas(&SelectionBG);
    canvas.setFont(ItemFont());
    QRegion dirty;
    for (int i = 0; i < n; ++i) {
        const Rgb& c = ItemColors[static_cast<std::size_t>(i)];
        const QRgb color = qRgb(c.Red, c.Green, c.Blue);
        if (color == DrawnColors[static_cast<std::size_t>(i)])
            continue;
        dirty += DrawEntry(canvas, i);
        DrawnColors[static_cast<std::size_t>(i)] = color;
    }
    canvas.end();
    if (!dirty.isEmpty())
        update(dirty);
    FadeSidePanel();
}

void TSelectionBox::FadeSidePanel()
{
    TPopupHost* host = Host();
    if (!host)
        return;
    QImage& display = host->DescriptionDisplay();
    const QImage& target = host->DescriptionTarget();
    if (display.format() != QImage::Format_RGB888 || target.format() != display.format() ||
        target.size() != display.size())
        return;
    if (FadeBytesTowards(display, target))
        host->ShowDescription(display);
}

// One entry at most is highlighted, whether the pointer or a key put it there:
// the entry that loses the highlight goes back to the others' colour at once.
void TSelectionBox::MoveHighlight(int index)
{
    const int n = static_cast<int>(Entries.size());
    for (int i = 0; i < n; ++i)
        ItemColors[static_cast<std::size_t>(i)] = Ground;
    Hover = index >= 0 && index < n ? index : -1;
    if (Hover >= 0)
        ItemColors[static_cast<std::size_t>(Hover)] = Rgb{255, 0, 0};
}

void TSelectionBox::HoverAt(QPoint pos)
{
    const int n = static_cast<int>(Entries.size());
    int index = -1;
    if (pos.y() > Cell && pos.y() < height() - Cell) {
        const int column = static_cast<int>(
            std::floor(static_cast<double>(pos.x() - ColumnSlack) / (ItemWidth + Cell)));
        index = (pos.y() - Cell) / Cell + Rows * (column + ShownFrom);
        if (column < 0 || column >= VisibleColumns())
            index = -1;
    }
    if (index < 0 || index >= n) {
        Hover = -1;
        return;
    }
    if (index == Hover)
        return;
    MoveHighlight(index);
    DrawDescription(index);
}

void TSelectionBox::Deactivate()
{
    if (!Open)
        return;
    Open = false;
    FadeTimer.stop();
    if (!Chosen)
        Hover = -1;
    if (Host())
        Host()->HideDescription();
    hide();
    // Closed by the user's choice or cancel: the sheet takes the keyboard back.
    // Closed because another window was activated: that window keeps it.
    if (!LostActivation && Host())
        Host()->PopupWindow()->activateWindow();
    LostActivation = false;
    // The choice goes to the target last: its change handler may ask a question,
    // which must not find the popup still on screen. The description went with
    // the popup; during the question the side panel shows the tallies again.
    if (Hover >= 0 && Hover < Entries.size() && TargetEdit) {
        const bool none = KindInfo(ListKind).AddsNone && Hover == 0;
        TargetEdit->setText(none ? QString() : Entries[Hover]);
    }
}

void TSelectionBox::paintEvent(QPaintEvent* event)
{
    QPainter(this).drawImage(event->rect().topLeft(), SelectionBG, event->rect());
}

void TSelectionBox::mouseMoveEvent(QMouseEvent* event)
{
    KeyHighlighted = false; // the pointer takes the highlight back
    HoverAt(event->position().toPoint());
}

void TSelectionBox::enterEvent(QEnterEvent* event)
{
    // The popup opens under the pointer: the entry there is hovered at once.
    HoverAt(event->position().toPoint());
}

void TSelectionBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        hide();
    } else if (event->button() == Qt::LeftButton) {
        HoverAt(event->position().toPoint());
        LeftPressed = true;
    }
}

void TSelectionBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !LeftPressed)
        return;
    LeftPressed = false;
    if (!rect().contains(event->position().toPoint()))
        return;
    HoverAt(event->position().toPoint());
    if (Hover >= 0) {
        Chosen = true;
        hide();
    }
}

void TSelectionBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else if (!KeyDown(event))
        QWidget::keyPressEvent(event);
}

void TSelectionBox::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int steps = (std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x()) / 120;
    ScrollColumns(-steps);
    HoverAt(event->position().toPoint());
}

void TSelectionBox::changeEvent(QEvent* event)
{
    // Hiding the popup deactivates it too; only a deactivation of the shown
    // popup means that another window was activated.
    if (event->type() == QEvent::ActivationChange && Open && !isHidden() && !isActiveWindow()) {
        LostActivation = true;
        hide();
    }
    QWidget::changeEvent(event);
    // The window system gives the popup the focus after ShowList, and Qt tells
    // a reader that the list has it: the highlighted entry is told last, so
    // that the reader lands on it.
    if (event->type() == QEvent::ActivationChange && Open && isActiveWindow())
        QMetaObject::invokeMethod(this, &TSelectionBox::AnnounceHighlight, Qt::QueuedConnection);
}

void TSelectionBox::hideEvent(QHideEvent* event)
{
    Deactivate();
    QWidget::hideEvent(event);
}

// The window frame: moving, closing, the panel tabs with their slide, and the
// scroll bar of the sheet and the notes.

#include "controls/ClickLabel.h"
#include "window/MainForm.h"
#include "skin/Skin.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <QThread>
#include <QWheelEvent>

namespace {

// File-wide switch read only by Slide: when false, a tab change swaps panels at once with no
// slide.
bool AnimationsEnabled = true;
// Step i of a slide moves every panel by i pixels, so one slide carries the panels 1+2+…+34 = 595
// pixels sideways.
constexpr int SlideSteps = 34;

} // namespace

void TMainForm::SetAnimationsEnabled(bool enabled)
{
    AnimationsEnabled = enabled;
}

// Adding the title bar's position turns the press point into window coordinates, so
// TitleBarMouseMove can subtract it from the global pointer and keep the grabbed spot under the
// pointer. A grab at (10, 5) moves the window's corner to the pointer minus (10, 5).
void TMainForm::TitleBarMouseDown(QPoint pos)
{
    TitleGrab = pos + TitleBar->pos();
}

void TMainForm::TitleBarMouseMove(QPoint globalPos)
{
    move(globalPos - TitleGrab);
}

void TMainForm::CloseButtonClick()
{
    close();
}

void TMainForm::MinimizeButtonClick()
{
    showMinimized();
}

// Returns the first of the eight panels that is shown, or nullptr. Before the window itself is
// shown, isVisible is false for every panel, so a panel that is merely not hidden counts as shown.
QWidget* TMainForm::ShownPanel() const
{
    for (QWidget* panel :
         {Sheet, Books, Rules, Notes, About, ExperiencePanel, PlayPanel, ChronicleTab}) {
        if (panel->isVisible() || (!isVisible() && !panel->isHidden()))
            return panel;
    }
    return nullptr;
}

// The active tab gets the active caption colour and the rest the plain one; About passes nullptr,
// which leaves all seven plain. repaint paints at once, so the colours show before Slide blocks
// the thread.
void TMainForm::ColourTabs(TClickLabel* active)
{
    for (TClickLabel* label : {SheetButtonLabel, NoteButtonLabel, RulesButtonLabel, BookButtonLabel,
                               ExperienceButtonLabel, PlayButtonLabel, ChronicleButtonLabel}) {
        label->SetColor(label == active ? Skin::ActiveCaption : Skin::Caption);
        label->repaint();
    }
}

// Returns early when the sheet is already shown, so clicking the active tab neither slides nor
// rebuilds the sheet.
void TMainForm::SheetButtonMouseDown()
{
    if (ShownPanel() == Sheet)
        return;
    ColourTabs(SheetButtonLabel);
    ShowSheet();
}

void TMainForm::NoteButtonMouseDon()
{
    if (ShownPanel() == Notes)
        return;
    ColourTabs(NoteButtonLabel);
    ShowNotes();
}

void TMainForm::RulesButtonMouseDown()
{
    if (ShownPanel() == Rules)
        return;
    ColourTabs(RulesButtonLabel);
    ShowRules();
}

void TMainForm::BookButtonMouseDown()
{
    if (ShownPanel() == Books)
        return;
    ColourTabs(BookButtonLabel);
    ShowBooks();
}

void TMainForm::AboutButtonClick()
{
    if (ShownPanel() == About)
        return;
    ColourTabs(nullptr);
    ShowAbout();
}

// Moves all eight panels, hidden ones included, so they stay aligned. It runs synchronously,
// repainting the dock and sleeping a millisecond per step. It does nothing while the window is not
// yet shown.
void TMainForm::Slide(int direction)
{
    if (!AnimationsEnabled || !isVisible())
        return;
    const QList<QWidget*> panels = {Sheet, Books,           Rules,     Notes,
                                    About, ExperiencePanel, PlayPanel, ChronicleTab};
    for (int i = 1; i <= SlideSteps; ++i) {
        for (QWidget* panel : panels)
            panel->move(panel->x() + i * direction, panel->y());
        Dock->repaint();
        QThread::msleep(1);
    }
}

// Shifts every panel vertically by the same amount; a positive dy moves them down.
void TMainForm::ScrollDock(int dy)
{
    if (dy == 0)
        return;
    for (QWidget* panel :
         {Sheet, Books, Rules, Notes, About, ExperiencePanel, PlayPanel, ChronicleTab})
        panel->move(panel->x(), panel->y() + dy);
}

// The order matters: the sheet's thumb is saved and the book filter applied while their panels are
// still visible, because both checks read isVisible. ScrollDock(-Sheet->y()) then returns every
// panel to y = 0, and the scroll state is reset with a bar drawn without a thumb.
void TMainForm::HideAllPanels()
{
    ParkPanelFocus();
    if (Books->isVisible())
        ApplyBookFilter();
    if (Sheet->isVisible())
        SavedSheetThumbTop = ScrollThumbTop;
    for (QWidget* panel :
         {Sheet, Books, Notes, Rules, About, ExperiencePanel, PlayPanel, ChronicleTab})
        panel->hide();
    ScrollDock(-Sheet->y());
    ScrollThumbTop = 0;
    ScrollOffset = 0;
    DrawScrollBar(false);
}

// Each show reverses SlideDirection, so consecutive tab changes slide alternately left and right.
// The content height is set before the slide. The show callback runs after the slide and puts the
// new panel back at x = 0.
void TMainForm::ShowPanel(QWidget* panel, const std::function<void()>& show)
{
    // Every show begins the same way: flip the direction, note the height of the
    // panel to come, slide the old one out.
    SlideDirection = -SlideDirection;
    ScrollContentHeight = panel->height();
    Slide(SlideDirection);
    show();
    RestorePanelFocus(panel);
    TellReader(panel->accessibleName()); // "Notes page"
}

void TMainForm::ShowBooks()
{
    ShowPanel(Books, [this] {
        Books->move(0, Books->y());
        HideAllPanels();
        Books->show();
    });
}

void TMainForm::ShowRules()
{
    ShowPanel(Rules, [this] {
        Rules->move(0, Rules->y());
        HideAllPanels();
        Rules->show();
    });
}

void TMainForm::ShowAbout()
{
    ShowPanel(About, [this] {
        About->move(0, About->y());
        HideAllPanels();
        About->show();
    });
}

// The thumb is placed in proportion to the caret. characterCount includes the closing paragraph
// separator, hence the minus one. A caret at 50 of 200 characters with a 300-pixel travel puts the
// thumb at 75; an empty note leaves it at 0.
void TMainForm::ShowNotes()
{
    ShowPanel(Notes, [this] {
        Notes->move(0, Notes->y());
        HideAllPanels();
        auto* editor = Notes->findChild<QTextEdit*>();
        int thumb = 0;
        if (editor) {
            const int length = editor->document()->characterCount() - 1;
            if (length > 0)
                thumb = static_cast<int>(double(editor->textCursor().position()) / length *
                                         (Dock->height() - ScrollButton->height()));
        }
        ScrollThumbTop = thumb;
        DrawScrollBar(true);
        Notes->show();
        if (editor)
            editor->setFocus();
    });
}

// Replays a drag to the saved thumb top. The two flags let ScrollBarMouseMove act although the
// sheet is still hidden. A grab offset of -Dock->y() makes the clamped position equal Dock->y()
// plus the saved top. HideAllPanels has just zeroed ScrollOffset, so the whole offset is scrolled
// again.
void TMainForm::ShowSheet()
{
    ShowPanel(Sheet, [this] {
        HideAllPanels();
        Sheet->move(0, Sheet->y());
        ScrollDragging = true;
        ScrollSheetWhileHidden = true;
        ThumbGrabOffset = -Dock->y();
        ScrollBarMouseMove(Qt::LeftButton, QPoint(ScrollButton->x(), SavedSheetThumbTop));
        ScrollDragging = false;
        ScrollSheetWhileHidden = false;
        Sheet->show();
    });
}

// Rebuilds the strip from the bare track and paints the thumb over it. Only the strip's rectangle
// is invalidated, and paintEvent draws the buffer there.
void TMainForm::DrawScrollBar(bool withThumb)
{
    ScrollBuffer = ScrollTrack;
    if (withThumb) {
        QPainter p(&ScrollBuffer);
        p.drawImage(QPoint(0, ScrollThumbTop), ThumbPicture);
    }
    update(QRect(ScrollButton->x(), Dock->y(), ScrollButton->width(), Dock->height()));
}

// Only a left press inside the strip's columns counts. On the sheet, pressing the thumb drags it
// from the grabbed point. Pressing elsewhere in the track jumps the thumb so the pointer sits 10
// pixels below its top. On the notes, a press moves the caret.
void TMainForm::BackgroundImageMouseDown(Qt::MouseButton button, QPoint pos)
{
    const int left = ScrollButton->x();
    if (pos.x() < left || pos.x() > left + ScrollButton->width() || button != Qt::LeftButton)
        return;
    const int d = Dock->y();
    const int h = ScrollButton->height();
    const int dockHeight = Dock->height();
    if (Sheet->isVisible()) {
        if (pos.y() >= d + ScrollThumbTop && pos.y() <= d + ScrollThumbTop + h) {
            ScrollDragging = true;
            ThumbGrabOffset = pos.y() - d - ScrollThumbTop;
        } else if (pos.y() >= d && pos.y() <= d + dockHeight) {
            ScrollDragging = true;
            ThumbGrabOffset = 10;
            ScrollBarMouseMove(Qt::LeftButton, pos);
        }
    } else if (Notes->isVisible() && pos.y() >= d && pos.y() <= d + dockHeight) {
        ScrollDragging = true;
        ScrollBarMouseMove(Qt::LeftButton, pos);
    }
}

void TMainForm::BackgroundImageMouseUp()
{
    ScrollDragging = false;
}

// For the sheet the thumb top is clamped to 0..dockHeight-h, and the offset scales it linearly.
// With content 1000, dock 400 and thumb 40, a thumb at 180 gives 600*180/360 = 300. The panels
// move by the old offset minus the new one.
void TMainForm::ScrollBarMouseMove(Qt::MouseButtons buttons, QPoint pos)
{
    if (!ScrollDragging || !(buttons & Qt::LeftButton))
        return;
    const int d = Dock->y();
    const int dockHeight = Dock->height();
    const int h = ScrollButton->height();
    if (Sheet->isVisible() || ScrollSheetWhileHidden) {
        const int p = std::clamp(pos.y() - ThumbGrabOffset, d, d + dockHeight - h);
        ScrollThumbTop = p - d;
        DrawScrollBar(true);
        const int newOffset =
            (ScrollContentHeight - dockHeight) * ScrollThumbTop / (dockHeight - h);
        ScrollDock(ScrollOffset - newOffset);
        ScrollOffset = newOffset;
        return;
    }
    // The caret is placed in proportion to the pointer 10 pixels above it, clamped to 0..length,
    // and the editor scrolls to show it.
    if (Notes->isVisible()) {
        const int p = std::max(pos.y() - 10, d);
        if (auto* editor = Notes->findChild<QTextEdit*>()) {
            const int length = editor->document()->characterCount() - 1;
            QTextCursor cursor = editor->textCursor();
            cursor.setPosition(
                std::clamp(static_cast<int>(double(length) * (p - d) / (dockHeight - h)), 0,
                           std::max(length, 0)));
            editor->setTextCursor(cursor);
            editor->ensureCursorVisible();
        }
        ScrollThumbTop = std::clamp(p - d, 0, dockHeight - h);
        DrawScrollBar(true);
    }
}

// Wheel deltas come in eighths of a degree, with 120 per notch. The leftover is kept so small
// steps from fine wheels add up. A positive delta scrolls up: 240 makes two notches and a target
// 120 pixels above. The move goes through ScrollBarMouseMove with a zero grab, so the thumb lands
// at the computed top.
void TMainForm::SheetMouseWheel(int angleDelta)
{
    constexpr int PixelsPerNotch = 60; // three rows of the sheet
    WheelRemainder += angleDelta;
    const int notches = WheelRemainder / 120;
    WheelRemainder -= notches * 120;
    const int dockHeight = Dock->height();
    const int travel = dockHeight - ScrollButton->height();
    const int range = ScrollContentHeight - dockHeight;
    if (notches == 0 || range <= 0 || travel <= 0)
        return;
    const int target = std::clamp(ScrollOffset - notches * PixelsPerNotch, 0, range);
    int thumb = travel * target / range;
    // The thumb's pixels are coarser than the sheet's: a notch moves it at least one.
    if (thumb == ScrollThumbTop && target != ScrollOffset)
        thumb = std::clamp(ScrollThumbTop + (notches < 0 ? 1 : -1), 0, travel);
    ScrollDragging = true;
    ThumbGrabOffset = 0;
    ScrollBarMouseMove(Qt::LeftButton, QPoint(ScrollButton->x(), Dock->y() + thumb));
    ScrollDragging = false;
}

void TMainForm::wheelEvent(QWheelEvent* event)
{
    // Reaches the window when nothing under the pointer took the wheel itself.
    if (!Sheet->isVisible()) {
        event->ignore();
        return;
    }
    SheetMouseWheel(event->angleDelta().y());
    event->accept();
}

// A sheet at y -600 that shrinks to 900 pixels in a 400-pixel dock ends at 300. It shifts down by
// min(100, 600) = 100 to y -500, and the offset becomes 500. The thumb is then recomputed from the
// offset.
void TMainForm::SheetHeightChanged()
{
    const int dockHeight = Dock->height();
    const int h = ScrollButton->height();
    const int bottom = Sheet->y() + Sheet->height();
    if (bottom < dockHeight) {
        // Only the sheet's own scrolling moves it; a sheet shorter than the dock
        // rests at the top.
        const int shift = std::min(dockHeight - bottom, -Sheet->y());
        ScrollDock(shift);
        ScrollOffset = std::max(0, Sheet->height() - dockHeight);
    }
    ScrollContentHeight = Sheet->height();
    const int range = Sheet->height() - dockHeight;
    ScrollThumbTop = range > 0 ? (dockHeight - h) * ScrollOffset / range : 0;
    DrawScrollBar(Sheet->isVisible() || Notes->isVisible() || (!isVisible() && !Sheet->isHidden()));
}

// The background is drawn first and the scroll strip's buffer over it, at the strip's place beside
// the dock.
void TMainForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), BackgroundPicture);
    p.drawImage(QPoint(ScrollButton->x(), Dock->y()), ScrollBuffer);
}

void TMainForm::mousePressEvent(QMouseEvent* event)
{
    BackgroundImageMouseDown(event->button(), event->position().toPoint());
}

void TMainForm::mouseMoveEvent(QMouseEvent* event)
{
    ScrollBarMouseMove(event->buttons(), event->position().toPoint());
}

void TMainForm::mouseReleaseEvent(QMouseEvent*)
{
    BackgroundImageMouseUp();
}

namespace {

// Counts spin boxes and also the editor inside one, whose parent is the spin box, so Page keys
// typed there stay with the control.
bool IsTextBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) ||
           (w && qobject_cast<const QAbstractSpinBox*>(w->parentWidget()));
}

// The sheet following the keyboard: a control of the sheet that gets the focus
// from Tab, Shift+Tab or a shortcut is scrolled into view (the focus given back
// when the sheet is shown again leaves the sheet where it was), and Page Up and
// Page Down that no control took scroll the shown sheet.
class TSheetFollower : public QObject
{
public:
    // Parented to the form, so the filter is destroyed with it.
    explicit TSheetFollower(TMainForm& form) : QObject(&form), Form(form) {}

protected:
    // Installed on the application, so this sees the events of every object. FocusIn events are
    // only observed and passed on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* control = qobject_cast<QWidget*>(watched);
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                 reason == Qt::ShortcutFocusReason) &&
                control && Form.Sheet->isVisible() && Form.Sheet->isAncestorOf(control))
                Form.ShowInSheet(control);
            return QObject::eventFilter(watched, event);
        }
        if (event->type() != QEvent::KeyPress || watched != &Form || !Form.Sheet->isVisible())
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // A page is the dock height less two row spacings, so successive pages share that much of
        // the sheet.
        const int page = Form.Dock->height() - 2 * TMainForm::RowSpacing;
        const int step = key->key() == Qt::Key_PageDown ? page
                         : key->key() == Qt::Key_PageUp ? -page
                                                        : 0;
        // Modifiers other than the keypad flag pass the key on, so keypad Page keys still scroll.
        if (step == 0 || (key->modifiers() & ~Qt::KeypadModifier) ||
            IsTextBox(QApplication::focusWidget()))
            return QObject::eventFilter(watched, event);
        Form.ScrollSheetTo(Form.ScrollOffset + step);
        event->accept();
        return true;
    }

private:
    TMainForm& Form;
};

} // namespace

void TMainForm::FollowFocus()
{
    qApp->installEventFilter(new TSheetFollower(*this));
}

// Sheet->y() is minus the offset, so top is the control's position within the dock. A control
// above the dock is brought to one row below its top, and one below the dock to one row above its
// bottom.
void TMainForm::ShowInSheet(QWidget* control)
{
    // A row's neighbours show with it.
    const int margin = RowSpacing;
    const int top = control->mapTo(Sheet, QPoint(0, 0)).y() + Sheet->y();
    const int bottom = top + control->height();
    if (top < 0)
        ScrollSheetTo(ScrollOffset + top - margin);
    else if (bottom > Dock->height())
        ScrollSheetTo(ScrollOffset + bottom - Dock->height() + margin);
}

// Clamps to 0..range; a sheet shorter than the dock can only sit at 0. The thumb is derived from
// the offset, the reverse of the drag mapping. Nothing is redrawn when the offset is unchanged.
void TMainForm::ScrollSheetTo(int offset)
{
    const int dockHeight = Dock->height();
    const int range = Sheet->height() - dockHeight;
    offset = std::clamp(offset, 0, std::max(range, 0));
    if (offset == ScrollOffset)
        return;
    ScrollDock(ScrollOffset - offset);
    ScrollOffset = offset;
    ScrollThumbTop = range > 0 ? (dockHeight - ScrollButton->height()) * offset / range : 0;
    DrawScrollBar(true);
}

void TMainForm::FormKeyDown()
{
    // F1, wherever the focus is: the guide, as the User Guide button opens it.
    OpenUserGuide();
}

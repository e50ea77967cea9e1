#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QStaticText>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPainter;
class PickLists;
class SortedStringList;

// What the popup needs of the window it opens over: the window itself (its
// screen, the one the popup stays above and hands the keyboard back to), the
// lists whose entries it describes, and the side panel where the highlighted
// entry's description fades in.
class TPopupHost
{
public:
    virtual ~TPopupHost() = default;
    virtual QWidget* PopupWindow() = 0;
    virtual const PickLists& PopupLists() const = 0;
    // The side panel's left edge on the screen: the popup stays left of it.
    virtual int SidePanelLeft() const = 0;
    // The picture the side panel shows while the popup is open, and the
    // description it fades towards; both as large as the panel.
    virtual QImage& DescriptionDisplay() = 0;
    virtual QImage& DescriptionTarget() = 0;
    // The side panel shows picture in place of its tallies, or gets them back.
    virtual void ShowDescription(const QImage& picture) = 0;
    virtual void HideDescription() = 0;
};

// The pick-list popup: a borderless window above the main window that offers a
// list of entries in a grid on an opaque dark green ground, fades them in,
// highlights one entry (the one under the pointer or chosen by the keys) and
// meanwhile fades that entry's description into the main window's side panel.
// A left click on an entry writes it into the target box; Escape, a right
// click or activating another window closes it without a change. It never
// blocks: ShowList returns at once and the choice arrives later as a text
// change of the target.
class TSelectionBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxWidth = 1024; // the largest the popup may grow
    static constexpr int MaxHeight = 753;
    static constexpr int Cell = 15;         // row height, column gap and margin
    static constexpr int FadeInterval = 40; // milliseconds between fade steps
    static constexpr int ColorSlots = 300;  // colour state allocated up front

    explicit TSelectionBox(TPopupHost* host = nullptr);
    ~TSelectionBox() override;

    // Opens the popup centred on the mouse pointer. For the row kinds (ability,
    // background, discipline, merit and flaw) "<NONE>" is offered on top, and
    // choosing it empties the target. The popup keeps its own copy of items.
    void ShowList(QLineEdit* target, const QStringList& items, int kind);
    void ShowList(QLineEdit* target, const SortedStringList& items, int kind);

    // True from ShowList until the popup has closed; the main window's
    // recalculation pass waits meanwhile.
    bool IsShown() const { return Open; }

    // One step of the fades; the fade timer calls it every FadeInterval ms.
    void FadeStep();
    // Tests and tools step the fades themselves: with the timer off, ShowList
    // starts no timer.
    static void SetFadeTimerEnabled(bool enabled);

    // Draws text in lines of at most 150 pixels from (2, y) on, breaking at
    // blanks, in the painter's font and pen. Returns the y below the last line.
    static int DrawWrapped(QPainter& canvas, const QString& text, int y);
    // Draws text in the painter's font and pen with its top left at (x, y).
    static void DrawTextAt(QPainter& canvas, int x, int y, const QString& text);

    // ---- Keyboard (dialogs/SelectionBoxKeys.cpp) ---------------------------------------
    // Opens the next list centred on this point (global) instead of on the
    // pointer, with the box's current entry (or the first) highlighted: for a
    // list opened from the keyboard. Kept until a ShowList uses it or it is
    // reset with nullopt. Only such a list answers the arrows, letters, Enter
    // and Space; one opened with the mouse keeps to Escape.
    void AnchorNextAt(std::optional<QPoint> globalCentre);
    // Highlights entry index as the pointer would, and keeps it highlighted
    // while the pointer is elsewhere; its description follows.
    void HighlightByKey(int index);
    // True while the highlight was set by a key rather than by the pointer.
    bool KeyHighlight() const { return KeyHighlighted; }
    // What a screen reader calls the popup: the target's label and the count,
    // "Clan, 40 entries".
    QString SpokenName() const;
    // What the side panel shows for entry index, as plain text: a reader's
    // description of the entry.
    QString DescriptionText(int index) const;

    // ---- What the popup shows (read-only) --------------------------------------------
    const QStringList& Items() const { return Entries; }
    int Kind() const { return ListKind; }
    int HoverIndex() const { return Hover; }
    int ColumnCount() const { return Columns; }
    int RowsPerColumn() const { return Rows; }
    // A list longer than the popup holds keeps at most MaxRows rows and shows
    // as many columns as fit; the mouse wheel moves the view a column at a time.
    static constexpr int MaxRows = (MaxHeight - 2 * Cell) / Cell;
    int FirstColumn() const { return ShownFrom; }
    int VisibleColumns() const;
    // Moves the view by columns (negative: towards the start), within the list.
    void ScrollColumns(int by);
    int MaxItemWidth() const { return ItemWidth; }
    QColor ItemColor(int index) const;
    // Top left of entry index's text, in the popup's coordinates.
    QPoint ItemPosition(int index) const;
    const QImage& Picture() const { return SelectionBG; }
    bool FadeTimerActive() const { return FadeTimer.isActive(); }

    static QFont ItemFont();
    static QFont HeadingFont();
    static QFont BodyFont();
    static const QColor HeadingColor;
    static const QColor BodyColor;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Rgb
    {
        int Red, Green, Blue;
    };

    void LayOut();
    void Place();
    void PrepareBackdrop();
    void DrawFrame();
    void DrawScrollBar();
    QRect DrawEntry(QPainter& canvas, int index);
    void FadeSidePanel();
    void HoverAt(QPoint pos);
    void MoveHighlight(int index);
    void Deactivate();
    bool KeyDown(QKeyEvent* event);
    void HighlightCurrentEntry();
    void AnnounceHighlight();
    int TypeAhead(const QString& letters) const;

    // Description panes, drawn into the main window's TechTarget.
    void DrawDescription(int index);
    void DrawClanPane(QPainter& canvas, const QString& entry);
    void DrawGenerationPane(QPainter& canvas, const QString& entry);
    void DrawPathPane(QPainter& canvas, const QString& entry);
    void DrawSplitHeading(QPainter& canvas, const QString& entry);
    void DrawHeading(QPainter& canvas, const QString& text, int y);
    void DrawEntryDescription(QPainter& canvas, const QString& entry, int below);
    QString EntryDescription(const QString& entry) const;

    // The host while its window lives; nullptr for a popup of its own.
    TPopupHost* Host() const { return HostWindow ? HostOf : nullptr; }
    TPopupHost* HostOf = nullptr;
    QPointer<QWidget> HostWindow;
    QPointer<QLineEdit> TargetEdit;
    QStringList Entries;
    std::vector<QStaticText> EntryTexts;
    int ListKind = 0;
    int Hover = -1;
    bool Chosen = false;
    bool Open = false;
    bool LeftPressed = false;
    bool LostActivation = false; // closing because another window became active
    int ItemWidth = 0;
    int Columns = 1;
    int Rows = 0;
    int ShownFrom = 0;             // the first column in view
    std::vector<Rgb> ItemColors;   // current colour of each entry
    Rgb Ground{80, 120, 80};       // the colour of every entry but the highlighted one
    std::vector<QRgb> DrawnColors; // colour on the canvas; 0 for not drawn yet
    QImage SelectionBG;            // the popup's canvas
    QImage Framed;                 // the plain ground in its frame
    QImage Blank;                  // the canvas without entries, to redraw them on
    QTimer FadeTimer;
    // Keyboard state (dialogs/SelectionBoxKeys.cpp).
    std::optional<QPoint> NextAnchor;
    bool KeyHighlighted = false;
    bool KeyboardOpened = false; // opened by a list key: the keys choose

    QString TypedLetters;
    QElapsedTimer LastLetter;
};

#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

// One trait rating of the sheet: a row of dots the user sets with the mouse.
//
// The row has a slot per rating from MinDots to MaxDots. With MinDots 0 the
// leftmost slot shows a cross and stands for a rating of zero. The control knows
// no game rule: the owner tells it how many of the filled dots were bought with
// freebie points (drawn in FreebieColor, always the topmost filled ones) and may
// change its maximum; the control reports every change of the rating through
// OnChange.
//
// Every change of the picture (rating, maximum, least rating, freebies,
// experience dots, colours, size) shows by itself: the row asks for its own
// paint whoever changed it, so a rating or colour set without a recalculation
// after it shows too, and a row changed while hidden paints what it holds when
// shown. Opaque, no keyboard focus unless the owner gives it one. A screen
// reader finds a slider whose value is the rating and whose actions raise and
// lower it as the rating keys do.
class TVampireDots : public QWidget
{
    Q_OBJECT

public:
    // Fired when Filled changes, by the mouse or by code.
    using NotifyEvent = std::function<void(TVampireDots* sender)>;
    // Fired on every mouse press after the control's own handling, whatever the
    // button; x and y are relative to the control.
    using MouseEvent = std::function<void(TVampireDots* sender, Qt::MouseButton button,
                                          Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TVampireDots(QWidget* owner = nullptr);

    int Diameter() const { return DiameterValue; }
    void SetDiameter(int value);
    int Spacing() const { return SpacingValue; }
    void SetSpacing(int value);
    int MaxDots() const { return MaxDotsValue; }
    // Lowers Filled to the new maximum without OnChange (Selected keeps its old
    // value) and clears Freebies.
    void SetMaxDots(int value);
    int MinDots() const { return MinDotsValue; }
    void SetMinDots(int value); // any value >= 1 stores 1, anything else 0
    int Selected() const { return SelectedValue; }
    void SetSelected(int value) { SelectedValue = value; }

    QColor OutlineColor() const { return OutlineColorValue; }
    void SetOutlineColor(const QColor& value);
    QColor FilledColor() const { return FilledColorValue; }
    void SetFilledColor(const QColor& value);
    QColor FreebieColor() const { return FreebieColorValue; }
    void SetFreebieColor(const QColor& value);

    // Dots bought with experience after creation: the topmost filled ones, drawn
    // in ExperienceColor above the creation's dots (and their freebie dots).
    QColor ExperienceColor() const { return ExperienceColorValue; }
    void SetExperienceColor(const QColor& value);
    int ExperienceDots() const { return ExperienceDotsValue; }
    // Clamps to 0..Filled; repaints when the picture changed.
    void SetExperienceDots(int value);
    // What the next dot costs in experience, in words ("Next dot: 12 experience"),
    // or nothing before creation is finished: the tool tip, and the end of the
    // spoken rating.
    QString PriceNote() const { return PriceNoteValue; }
    void SetPriceNote(const QString& note);

    int Freebies() const { return FreebiesValue; }
    // Clamps to 0..Filled (the first dot of a trait that starts at one dot is never
    // a freebie dot) and repaints at once.
    void SetFreebies(int value);
    int Filled() const { return FilledValue; }
    // Clamps to 0..MaxDots, sets Selected, fires OnChange if the rating changed.
    void SetFilled(int value);

    // Background and fill of the empty dots; the parent's unless set.
    QColor Color() const;
    void SetColor(const QColor& value);
    bool ParentColor() const { return ParentColorValue; }
    void SetParentColor(bool value);

    int Tag() const { return TagValue; }
    void SetTag(int value) { TagValue = value; }

    NotifyEvent OnChange;
    MouseEvent OnMouseDown;

    // What a left press on the slot of rating k does: a press on the top filled
    // dot lowers the rating by one, any other slot sets it. The keyboard rates
    // through this, so it behaves exactly as the mouse.
    void PressRating(int k);
    // The rating as a screen reader speaks it: "3 of 5, 1 freebie dot".
    QString SpokenRating() const;
    // Fired when what SpokenRating says may have changed (rating, maximum,
    // freebies), so that the caption or box that speaks for the row can follow.
    NotifyEvent OnShown;

Q_SIGNALS:
    // Filled changed, by the mouse, by code or by a lowered maximum, whether or
    // not OnChange is attached: the owner's recalculation follows it.
    void RatingChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // With a focus policy from the owner (a row whose name box takes no focus),
    // the rating keys rate the control itself and the skin marks it.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int HitTest(int x) const;
    QRect SlotRect(int rating) const;
    void UpdateSize();
    void KeepFirstDotPaid();
    void SetPictureColor(QColor& colour, const QColor& value);

    int DiameterValue = 10;
    int SpacingValue = 2;
    int MaxDotsValue = 5;
    int MinDotsValue = 0;
    int SelectedValue = 0;
    QColor OutlineColorValue = Qt::black;
    QColor FilledColorValue = Qt::black;
    QColor FreebieColorValue = QColor(255, 0, 0);
    int FreebiesValue = 0;
    int FilledValue = 0;
    QColor ExperienceColorValue = QColor(30, 80, 160);
    int ExperienceDotsValue = 0;
    QString PriceNoteValue;
    QColor ColorValue;
    bool ParentColorValue = true;
    int TagValue = 0;

    int LastMouseValue = 0; // Selected as the last press or drag step left it
    // Set when the picture on screen no longer matches the properties. Setting
    // Freebies repaints only then, so that a recalculation that sets Freebies on
    // every control of the sheet repaints just the ones that changed.
    bool PictureStale = true;
    QImage Buffer; // off-screen picture, allocated at the first paint
};

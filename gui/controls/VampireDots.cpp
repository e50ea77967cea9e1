#include "controls/VampireDots.h"

#include "controls/FocusMark.h"
#include "controls/RatingKeys.h"
#include "controls/ReaderEvents.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A row of dots as a screen reader sees it: a slider from the least to the most
// rating. Setting its value and its increase and decrease actions rate as the
// rating keys do, through the handler of a click.
class TDotsAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TDotsAccessible(TVampireDots* dots) : QAccessibleWidget(dots, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Dots()->SpokenRating();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            // The price of the next dot, as the tool tip shows it, and the keys.
            QStringList told;
            if (!Dots()->PriceNote().isEmpty())
                told.append(Dots()->PriceNote());
            if (Dots()->focusPolicy() & Qt::TabFocus)
                told.append(RatingKeys::KeysInWords(true));
            return told.join(QStringLiteral(". "));
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Dots()->Filled(); }
    void setCurrentValue(const QVariant& value) override
    {
        TVampireDots& dots = *Dots();
        const int k = std::clamp(value.toInt(), dots.MinDots(), dots.MaxDots());
        if (k != dots.Filled())
            Click(k);
    }
    QVariant maximumValue() const override { return Dots()->MaxDots(); }
    QVariant minimumValue() const override { return Dots()->MinDots(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        TVampireDots& dots = *Dots();
        if (action == increaseAction() && dots.Filled() < dots.MaxDots())
            Click(dots.Filled() + 1);
        else if (action == decreaseAction() && dots.Filled() > dots.MinDots())
            Click(dots.Filled()); // the top filled dot lowers by one
        else if (action != increaseAction() && action != decreaseAction())
            QAccessibleWidget::doAction(action);
    }

private:
    TVampireDots* Dots() const { return static_cast<TVampireDots*>(widget()); }

    // A left click on the dot of rating k: the change a reader asks for is a
    // click to the control, its owner and the undo history alike.
    void Click(int k)
    {
        TVampireDots& dots = *Dots();
        // After a lowered maximum the control may remember a higher request.
        dots.SetSelected(dots.Filled());
        const int pitch = dots.Diameter() + dots.Spacing();
        const QPointF at((k - dots.MinDots()) * pitch + dots.Diameter() / 2.0,
                         dots.Diameter() / 2.0);
        const QPointF global = dots.mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&dots, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&dots, &release);
    }
};

QAccessibleInterface* DotsFactory(const QString& className, QObject* object)
{
    if (className == u"TVampireDots" && object && object->isWidgetType())
        return new TDotsAccessible(static_cast<TVampireDots*>(object));
    return nullptr;
}

const bool FactoryInstalled = [] {
    QAccessible::installFactory(DotsFactory);
    return true;
}();

} // namespace

TVampireDots::TVampireDots(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    SetDiameter(10);
    SetSpacing(2);
    SetMaxDots(5);
}

void TVampireDots::SetDiameter(int value)
{
    DiameterValue = value;
    PictureStale = true;
    UpdateSize();
    update(); // the size may stay while the dots move
}

void TVampireDots::SetSpacing(int value)
{
    SpacingValue = value;
    PictureStale = true;
    UpdateSize();
    update();
}

void TVampireDots::SetMaxDots(int value)
{
    MaxDotsValue = value;
    const int old = FilledValue;
    if (FilledValue > value)
        FilledValue = std::max(0, value); // without OnChange: the owner lowered the maximum
    FreebiesValue = 0;
    PictureStale = true;
    UpdateSize();
    update();
    if (OnShown)
        OnShown(this);
    if (FilledValue != old)
        Q_EMIT RatingChanged();
}

void TVampireDots::SetMinDots(int value)
{
    MinDotsValue = value >= 1 ? 1 : 0;
    KeepFirstDotPaid();
    PictureStale = true;
    UpdateSize();
    update();
}

void TVampireDots::SetOutlineColor(const QColor& value)
{
    SetPictureColor(OutlineColorValue, value);
}

void TVampireDots::SetFilledColor(const QColor& value)
{
    SetPictureColor(FilledColorValue, value);
}

void TVampireDots::SetFreebieColor(const QColor& value)
{
    SetPictureColor(FreebieColorValue, value);
}

void TVampireDots::SetExperienceColor(const QColor& value)
{
    SetPictureColor(ExperienceColorValue, value);
}

// A colour shows by itself, like the rating: the row does not wait for its owner
// to set Freebies. One set to what it already is posts nothing.
void TVampireDots::SetPictureColor(QColor& colour, const QColor& value)
{
    if (colour == value)
        return;
    colour = value;
    PictureStale = true;
    update();
}

void TVampireDots::SetExperienceDots(int value)
{
    const int clamped = std::clamp(value, 0, FilledValue);
    if (clamped == ExperienceDotsValue)
        return;
    ExperienceDotsValue = clamped;
    PictureStale = true;
    repaint();
}

void TVampireDots::SetPriceNote(const QString& note)
{
    if (note == PriceNoteValue)
        return;
    PriceNoteValue = note;
    setToolTip(note);
    // The spoken rating ends with the price: whoever speaks for the row follows.
    if (OnShown)
        OnShown(this);
}

void TVampireDots::SetFreebies(int value)
{
    const int old = FreebiesValue;
    FreebiesValue = std::clamp(value, 0, FilledValue);
    KeepFirstDotPaid();
    if (FreebiesValue != old) {
        PictureStale = true;
        if (OnShown)
            OnShown(this);
    }
    if (PictureStale)
        repaint();
}

void TVampireDots::SetFilled(int value)
{
    const int old = FilledValue;
    FilledValue = std::max(0, std::min(value, MaxDotsValue));
    if (FreebiesValue > FilledValue)
        FreebiesValue = FilledValue;
    KeepFirstDotPaid();
    SelectedValue = FilledValue;
    if (FilledValue == old)
        return;
    // The new rating shows at the next paint, whether or not the owner's
    // recalculation sets Freebies afterwards.
    PictureStale = true;
    update();
    if (OnShown)
        OnShown(this);
    if (ReaderEvents::Heard()) {
        QAccessibleValueChangeEvent changed(this, FilledValue);
        ReaderEvents::Send(changed);
    }
    Q_EMIT RatingChanged();
    if (OnChange)
        OnChange(this);
}

QColor TVampireDots::Color() const
{
    // The palette of a child follows its parent's unless set on the child itself.
    return ParentColorValue ? palette().color(QPalette::Window) : ColorValue;
}

void TVampireDots::SetColor(const QColor& value)
{
    ColorValue = value;
    ParentColorValue = false;
    PictureStale = true;
    update();
}

void TVampireDots::SetParentColor(bool value)
{
    if (value && !ParentColorValue)
        ColorValue = QColor();
    else if (!value && ParentColorValue)
        ColorValue = Color(); // keep showing the parent's colour, now as our own
    ParentColorValue = value;
    PictureStale = true;
    update();
}

// A trait that starts at one dot pays its first dot with starting points, so
// with MinDots 1 at least one filled dot is an ordinary one.
void TVampireDots::KeepFirstDotPaid()
{
    if (MinDotsValue == 1 && FilledValue > 0 && FreebiesValue >= FilledValue)
        FreebiesValue = FilledValue - 1;
}

// The border between two slots lies in the middle of the gap between them.
int TVampireDots::HitTest(int x) const
{
    const int pitch = std::max(1, DiameterValue + SpacingValue);
    return (x + SpacingValue / 2) / pitch + MinDotsValue;
}

QRect TVampireDots::SlotRect(int rating) const
{
    const int left = (rating - MinDotsValue) * (DiameterValue + SpacingValue);
    return QRect(left, 0, DiameterValue, DiameterValue);
}

void TVampireDots::UpdateSize()
{
    const int slots = MaxDotsValue + 1 - MinDotsValue;
    const int width = slots * DiameterValue + (slots - 1) * SpacingValue;
    resize(std::max(0, width), std::max(0, DiameterValue));
}

void TVampireDots::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    if (Buffer.size() != size())
        Buffer = QImage(size(), QImage::Format_RGB32);
    const QColor background = Color();
    Buffer.fill(background);
    {
        QPainter canvas(&Buffer);
        canvas.setPen(QPen(OutlineColorValue, 1));
        const int d = DiameterValue;
        if (MinDotsValue == 0) {
            // Both lines end outside the control, so Qt drawing their end points
            // as well changes nothing.
            canvas.drawLine(0, 0, d + 1, d);
            canvas.drawLine(d, 0, 0, d);
        }
        canvas.setRenderHint(QPainter::Antialiasing);
        const auto drawDots = [&](int from, int to, const QColor& fill) {
            canvas.setBrush(fill);
            for (int k = std::max(from, 1); k <= to; ++k) {
                // The circle covers the slot's d x d pixels, its outline centred
                // on the outermost ones.
                const QRectF slot = SlotRect(k);
                canvas.drawEllipse(slot.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        };
        const int creationTop = FilledValue - std::min(ExperienceDotsValue, FilledValue);
        const int paidTop = creationTop - std::min(FreebiesValue, creationTop);
        drawDots(1, paidTop, FilledColorValue);
        drawDots(paidTop + 1, creationTop, FreebieColorValue);
        drawDots(creationTop + 1, FilledValue, ExperienceColorValue);
        drawDots(FilledValue + 1, MaxDotsValue, background);
    }
    QPainter(this).drawImage(0, 0, Buffer);
    PictureStale = false;
    FocusMark::Paint(*this);
}

void TVampireDots::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton)
        PressRating(HitTest(at.x()));
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TVampireDots::PressRating(int k)
{
    if (k == SelectedValue) {
        // A press on the top filled dot (or on the cross at zero) lowers by one.
        SelectedValue = std::max(SelectedValue - 1, MinDotsValue);
        SetFilled(SelectedValue);
    } else {
        SelectedValue = k;
        SetFilled(k);
    }
    LastMouseValue = SelectedValue;
}

void TVampireDots::keyPressEvent(QKeyEvent* event)
{
    if (RatingKeys::Apply(*this, *event, true))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TVampireDots::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    FocusMark::FollowRow(*this);
}

void TVampireDots::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
    FocusMark::FollowRow(*this);
}

QString TVampireDots::SpokenRating() const
{
    QString text = QStringLiteral("%1 of %2").arg(FilledValue).arg(MaxDotsValue);
    if (FreebiesValue > 0)
        text += FreebiesValue == 1 ? QStringLiteral(", 1 freebie dot")
                                   : QStringLiteral(", %1 freebie dots").arg(FreebiesValue);
    if (!PriceNoteValue.isEmpty())
        text += u", " + PriceNoteValue.at(0).toLower() + PriceNoteValue.mid(1);
    return text;
}

// Dragging along the row with the left button held sets the rating under the
// pointer. Positions outside the control, which arrive while a button is down,
// are ignored.
void TVampireDots::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton) || at.x() < 0 || at.x() > width() || at.y() < 0 ||
        at.y() > DiameterValue)
        return;
    const int k = HitTest(at.x());
    if (k != LastMouseValue)
        SelectedValue = k;
    SetFilled(SelectedValue);
    LastMouseValue = SelectedValue;
}

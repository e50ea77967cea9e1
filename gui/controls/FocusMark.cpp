#include "controls/FocusMark.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr char GroundProperty[] = "focusMarkGround";
constexpr char InsetProperty[] = "focusMarkInset";
constexpr char RowProperty[] = "focusMarkRow";

bool MarkShown = false;

// The mark of a row: a frame over the row's parent, see-through inside and
// to the mouse.
class TRowFrame : public QWidget
{
public:
    explicit TRowFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    QColor Ground;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        FocusMark::PaintIn(canvas, rect(), Ground);
    }
};

QPointer<TRowFrame> ShownRowFrame;

QWidget* RowPartner(const QWidget& widget)
{
    return qobject_cast<QWidget*>(widget.property(RowProperty).value<QObject*>());
}

// The relative luminance of a colour, as the contrast ratio defines it.
double Luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

namespace FocusMark {

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor On(const QColor& ground)
{
    // The skin's red wherever it stands out, so that the mark reads as the
    // program's own.
    if (Contrast(OnLight, ground) >= 3.0)
        return OnLight;
    return Contrast(OnDark, ground) > Contrast(OnLight, ground) ? OnDark : OnLight;
}

QColor Ground(const QWidget& widget)
{
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        const QVariant ground = w->property(GroundProperty);
        if (ground.isValid())
            return ground.value<QColor>();
    }
    return widget.palette().color(QPalette::Window);
}

void SetGround(QWidget& widget, const QColor& ground)
{
    widget.setProperty(GroundProperty, ground);
}

void SetInset(QWidget& widget, int inset)
{
    widget.setProperty(InsetProperty, inset);
}

int Inset(const QWidget& widget)
{
    return widget.property(InsetProperty).toInt();
}

void PaintIn(QPainter& canvas, const QRect& box, const QColor& ground)
{
    // Solid, filled rather than stroked, so that it is exactly Width pixels on
    // every side whatever the pixel ratio.
    const QColor colour = On(ground);
    const int w = Width;
    canvas.fillRect(QRect(box.left(), box.top(), box.width(), w), colour);
    canvas.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), colour);
    canvas.fillRect(QRect(box.left(), box.top(), w, box.height()), colour);
    canvas.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), colour);
}

void Paint(QWidget& widget)
{
    if (!widget.hasFocus() || !MarkShown || RowPartner(widget))
        return;
    QPainter canvas(&widget);
    const int inset = Inset(widget);
    PaintIn(canvas, widget.rect().adjusted(inset, inset, -inset, -inset), Ground(widget));
}

void SetRow(QWidget& widget, QWidget* partner)
{
    widget.setProperty(RowProperty, QVariant::fromValue<QObject*>(partner));
}

QRect RowFrame(const QWidget& widget)
{
    const QWidget* partner = RowPartner(widget);
    if (!partner || partner->parentWidget() != widget.parentWidget())
        return {};
    // A pixel of air between the mark and the row beside it; above and below
    // the row's height already leaves the dots room.
    return widget.geometry()
        .united(partner->geometry())
        .adjusted(-Width - 1, -Width, Width + 1, Width);
}

void FollowRow(QWidget& widget)
{
    const QRect frame = RowFrame(widget);
    if (frame.isEmpty())
        return;
    const bool show = MarkShown && widget.hasFocus() && widget.isVisible();
    if (!show) {
        if (ShownRowFrame && ShownRowFrame->parentWidget() == widget.parentWidget())
            ShownRowFrame->hide();
        return;
    }
    if (!ShownRowFrame || ShownRowFrame->parentWidget() != widget.parentWidget()) {
        delete ShownRowFrame.data();
        ShownRowFrame = new TRowFrame(widget.parentWidget());
    }
    ShownRowFrame->Ground = Ground(*widget.parentWidget());
    ShownRowFrame->setGeometry(frame);
    ShownRowFrame->raise();
    ShownRowFrame->show();
    ShownRowFrame->update();
}

bool Shown()
{
    return MarkShown;
}

void SetShown(bool shown)
{
    if (MarkShown == shown)
        return;
    MarkShown = shown;
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->update();
        FollowRow(*focused);
    }
}

} // namespace FocusMark

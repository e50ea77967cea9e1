#include "controls/RatingKeys.h"

#include "controls/VampireDots.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// The dark red of the skin's ink, a shade lighter so it stands out of the
// dot leaders.
const QColor FocusMarkColor(176, 32, 40);

Qt::KeyboardModifiers Modifiers(const QKeyEvent& key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

// Sets the rating to k as a click on slot k would, unless it is there already
// (a click on the top filled dot would lower it).
void PressTo(TVampireDots& dots, int k)
{
    k = std::clamp(k, dots.MinDots(), dots.MaxDots());
    if (k == dots.Filled())
        return;
    // After a lowered maximum the control may remember a higher request; a key
    // asks for k itself.
    dots.SetSelected(dots.Filled());
    dots.PressRating(k);
}

} // namespace

namespace RatingKeys {

bool Apply(TVampireDots& dots, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = Modifiers(key);
    // Plus sits on a shifted key on many keyboards.
    if (!(mods & Qt::ControlModifier) || (mods & ~(Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    const bool shifted = mods & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (shifted && key.key() == Qt::Key_Up)
            return false;
        PressTo(dots, dots.Filled() + 1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        if (shifted)
            return false;
        if (dots.Filled() > dots.MinDots()) {
            // The click on the top filled dot.
            dots.SetSelected(dots.Filled());
            dots.PressRating(dots.Filled());
        }
        return true;
    default:
        break;
    }
    if (!shifted && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
        PressTo(dots, key.key() - Qt::Key_0);
        return true;
    }
    return false;
}

bool OpensList(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = Modifiers(key);
    return (key.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
           (key.key() == Qt::Key_Down && mods == Qt::AltModifier);
}

bool OpensDotsList(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Right && Modifiers(key) == Qt::AltModifier;
}

void PaintFocusMark(QWidget& widget)
{
    QPainter canvas(&widget);
    canvas.setPen(FocusMarkColor);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}

} // namespace RatingKeys

#include "controls/RatingKeys.h"

#include "controls/VampireDots.h"

#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace {

Qt::KeyboardModifiers Modifiers(const QKeyEvent& key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

bool Slides(const QKeyEvent& key)
{
    if (Modifiers(key) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace RatingKeys {

bool Rates(const QKeyEvent& key, bool arrows)
{
    if (arrows && Slides(key))
        return true;
    const Qt::KeyboardModifiers mods = Modifiers(key);
    // Plus sits on a shifted key on many keyboards, and the digits on some
    // (a French keyboard types "&" on the 1 key without Shift).
    if (!(mods & Qt::ControlModifier) || (mods & ~(Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    const bool shifted = mods & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Up:
        return !shifted;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return true;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        return !shifted;
    default:
        return key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9;
    }
}

void RateTo(TVampireDots& dots, int k)
{
    // Sets the rating to k as a click on slot k would, unless it is there
    // already (a click on the top filled dot would lower it).
    k = std::clamp(k, dots.MinDots(), dots.MaxDots());
    if (k == dots.Filled())
        return;
    // After a lowered maximum the control may remember a higher request; a key
    // asks for k itself.
    dots.SetSelected(dots.Filled());
    dots.PressRating(k);
}

void Raise(TVampireDots& dots)
{
    RateTo(dots, dots.Filled() + 1);
}

void Lower(TVampireDots& dots)
{
    if (dots.Filled() <= dots.MinDots())
        return;
    // The click on the top filled dot.
    dots.SetSelected(dots.Filled());
    dots.PressRating(dots.Filled());
}

bool Apply(TVampireDots& dots, const QKeyEvent& key, bool arrows)
{
    if (!Rates(key, arrows))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Raise(dots);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Minus:
        Lower(dots);
        break;
    default:
        RateTo(dots, key.key() - Qt::Key_0);
        break;
    }
    return true;
}

QString KeysInWords(bool arrows)
{
    return arrows ? QStringLiteral("Arrow keys or Ctrl+0 to 9 set the rating")
                  : QStringLiteral("Ctrl+Up, Ctrl+Down or Ctrl+0 to 9 set the rating");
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

void Speak(QWidget& control, TVampireDots* dots, const QString& spoken)
{
    if (control.accessibleName() != spoken)
        control.setAccessibleName(spoken);
    if (dots && dots->accessibleName() != spoken)
        dots->setAccessibleName(spoken);
}

} // namespace RatingKeys

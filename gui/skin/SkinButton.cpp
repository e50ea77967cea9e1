/*
 * Paints a push button as the preset face at the button's current size. A disabled button has its
 * face faded and its caption greyed, and the caption's colour shows the button's state; the focus
 * mark is drawn last, on top.
 */
#include "skin/SkinButton.h"

#include "controls/FocusMark.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QPainter>

TSkinButton::TSkinButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFont(SheetFonts::Make(SheetFonts::Blackletter, 12));
    setFocusPolicy(Qt::TabFocus);
}

void TSkinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A button that cannot be pressed sinks into the page around it.
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    p.drawImage(rect(), Skin::PresetButton(size()));
    p.setOpacity(1.0);
    p.setFont(font());
    // Disabled comes first; otherwise a pressed or checked button shows its caption in
    // Skin::Active, and any other button shows it in black.
    p.setPen(!isEnabled()              ? QColor(120, 100, 80)
             : isDown() || isChecked() ? Skin::Active
                                       : QColor(Qt::black));
    p.drawText(rect(), Qt::AlignCenter, text());
    p.end();
    FocusMark::Paint(*this);
}

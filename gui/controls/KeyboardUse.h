#pragma once

// Watches whether the keyboard is in use: from the first key that moves around
// or acts from the keyboard (Tab, a list or rating key, a key on a control that
// is no text box) until the next press of a mouse button. Meanwhile the focus
// mark shows (controls/FocusMark.h).
namespace KeyboardUse {

// Starts watching; once per application is enough, later calls do nothing.
void Watch();

} // namespace KeyboardUse

#pragma once

#include <QPushButton>

// A push button drawn in the skin: the parchment face of the Rules page's
// presets with its caption in the heading font, and the focus mark. It stays a
// QPushButton for the keyboard (Space and Enter press it) and screen readers.
class TSkinButton : public QPushButton
{
public:
    TSkinButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

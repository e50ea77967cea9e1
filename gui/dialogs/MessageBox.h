#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box and question of the program goes through here, so that a
// test or a headless tool can see what was asked and give the answer.
namespace MessageBox {

// Receives the caption, the text and the button labels of a question and
// returns the index of the chosen button.
using Answerer = std::function<int(const QString& caption, const QString& text,
                                   const QStringList& buttons)>;

// Installs an answerer for every question from now on; an empty one restores the
// real dialogs.
void SetAnswerer(Answerer answerer);

// The answerer in force, or an empty one while the real dialogs are shown.
const Answerer& CurrentAnswerer();

// A message with an OK button.
void Show(QWidget* parent, const QString& caption, const QString& text);

// A question with the given buttons; returns the index of the chosen one, or
// cancelIndex when the box is closed without a choice.
int Ask(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons,
        int cancelIndex);

} // namespace MessageBox

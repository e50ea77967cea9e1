/*
 * Routes every message box through one static hook: while an answerer is installed it replaces the
 * QMessageBox entirely, and its return value is passed back as it comes.
 */
#include "dialogs/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace MessageBox {

namespace {

Answerer& Hook()
{
    static Answerer hook;
    return hook;
}

} // namespace

void SetAnswerer(Answerer answerer)
{
    Hook() = std::move(answerer);
}

const Answerer& CurrentAnswerer()
{
    return Hook();
}

void Show(QWidget* parent, const QString& caption, const QString& text)
{
    Ask(parent, caption, text, {QStringLiteral("OK")}, 0);
}

int Ask(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons,
        int cancelIndex)
{
    // The hook's index is not range-checked, and cancelIndex plays no part on this path.
    if (Hook())
        return Hook()(caption, text, buttons);
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    QList<QAbstractButton*> made;
    for (const QString& label : buttons)
        made.append(box.addButton(label, QMessageBox::AcceptRole));
    // The first button becomes the default, so Enter chooses it.
    if (!made.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(made.first()));
    box.exec();
    // Closing the box without a button leaves clickedButton outside made, so indexOf gives -1 and
    // cancelIndex is returned.
    const int chosen = static_cast<int>(made.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : cancelIndex;
}

} // namespace MessageBox

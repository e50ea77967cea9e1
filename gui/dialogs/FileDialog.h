#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The open and save dialogs of the file commands. A test or a headless tool
// answers them without a window: SetNextFileName answers the next dialog, and
// LastRequest tells what that dialog was asked.
namespace FileDialog {

enum class Kind
{
    Open, // only an existing file can be chosen
    Save, // a name typed without an extension gets the default one; replacing a file asks first
};

struct Request
{
    Kind DialogKind = Kind::Open;
    QString Proposal;      // the file name put into the dialog; may be empty
    QStringList Filters;   // name filters, first one selected
    QString DefaultSuffix; // without the dot; empty for none
    QString Directory;     // where the dialog opens when Proposal names no folder
};

// Shows the dialog modally; returns the chosen path, or an empty string when the
// user cancels.
QString Choose(QWidget* parent, const Request& request);

// Answers a dialog to come without showing it: each call queues one name, and
// each Choose takes the first queued name, as if the user had chosen it; an
// empty name cancels.
void SetNextFileName(const QString& name);

// How many queued names no dialog has taken yet.
int PendingFileNames();

// What the most recent Choose was asked, answered by the hook or by a person.
const Request& LastRequest();

} // namespace FileDialog

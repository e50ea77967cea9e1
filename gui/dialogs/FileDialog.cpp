/*
 * Wraps QFileDialog behind a test hook: each Choose records its request, then either takes the
 * first queued name or runs a real modal dialog. The queue and the last request are function-local
 * statics shared by every caller.
 */
#include "dialogs/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <deque>

namespace FileDialog {

namespace {

std::deque<QString>& NextNames()
{
    static std::deque<QString> next;
    return next;
}

Request& Last()
{
    static Request last;
    return last;
}

} // namespace

QString Choose(QWidget* parent, const Request& request)
{
    // Recorded before the queue is checked, so LastRequest also reflects questions answered from
    // the queue.
    Last() = request;
    if (!NextNames().empty()) {
        QString next = std::move(NextNames().front());
        NextNames().pop_front();
        return next;
    }

    QFileDialog dialog(parent);
    dialog.setNameFilters(request.Filters);
    if (request.DialogKind == Kind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.DefaultSuffix);
    }
    if (!request.Directory.isEmpty())
        dialog.setDirectory(request.Directory);
    // An absolute proposal overrides Directory with its own folder; a relative one only supplies
    // the file name, e.g. "/data/sheet.qx" opens in "/data" with "sheet.qx" filled in.
    if (!request.Proposal.isEmpty()) {
        const QFileInfo proposal(request.Proposal);
        if (proposal.isAbsolute())
            dialog.setDirectory(proposal.absolutePath());
        dialog.selectFile(proposal.fileName());
    }
    // Cancelling, or accepting with no file selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void SetNextFileName(const QString& name)
{
    NextNames().push_back(name);
}

int PendingFileNames()
{
    return static_cast<int>(NextNames().size());
}

const Request& LastRequest()
{
    return Last();
}

} // namespace FileDialog

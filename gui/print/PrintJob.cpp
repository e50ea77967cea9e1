/*
 * Opens print jobs on the system's default printer and words their failures, with one process-wide
 * redirect that every new printer passes through. Open sets the job's title before the redirect
 * runs, so the redirect sees it. Available counts a set redirect as somewhere to print, even with
 * no printer installed.
 */
#include "print/PrintJob.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrintJob {

namespace {

Redirect& Hook()
{
    // Built on first use, so SetRedirect can be called before any job is opened.
    static Redirect hook;
    return hook;
}

} // namespace

std::unique_ptr<QPrinter> Open(const QString& title)
{
    auto printer =
        std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer->setDocName(title);
    if (Hook())
        Hook()(*printer);
    return printer;
}

QString FailureReason(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Without a printer, Qt makes a printer of a PDF writer with no file.
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("No default printer is set up.");
        return QStringLiteral("The file \"%1\" could not be written.")
            .arg(QDir::toNativeSeparators(printer.outputFileName()));
    }
    // Any state other than Aborted falls through to a general printer error.
    if (printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("The job on the printer \"%1\" was cancelled.")
            .arg(printer.printerName());
    return QStringLiteral("The printer \"%1\" reported an error.").arg(printer.printerName());
}

void SetRedirect(Redirect redirect)
{
    Hook() = std::move(redirect);
}

bool Available()
{
    return Hook() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace PrintJob

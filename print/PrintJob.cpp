/*
 * Opens print jobs on the system default printer at high resolution, named for the document. A
 * process-wide redirect, when one is set, adjusts each new printer and also lets printing count as
 * available with no printer installed.
 */
#include "print/PrintJob.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace PrintJob {

namespace {

Redirect& Hook()
{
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

void SetRedirect(Redirect redirect)
{
    Hook() = std::move(redirect);
}

bool Available()
{
    return Hook() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace PrintJob

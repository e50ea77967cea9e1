#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

// Print jobs go to the system's default printer, one job per printer object.
namespace PrintJob {

// A printer on the default printer at its high resolution, for one job with the
// given title.
std::unique_ptr<QPrinter> Open(const QString& title);

// Why a job on this printer was not printed, in a sentence for the user: no
// default printer, a file that could not be written, or the printer's error.
QString FailureReason(const QPrinter& printer);

// Test hook: when set, sees every printer Open makes (its title already set)
// and may send the job elsewhere, to a PDF file for instance. Empty to print
// for real.
using Redirect = std::function<void(QPrinter&)>;
void SetRedirect(Redirect redirect);

// Whether a job has anywhere to go: a printer is installed, or a redirect is set.
bool Available();

} // namespace PrintJob

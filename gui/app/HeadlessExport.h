#pragma once

#include "commandline/CommandLine.h"
#include "platform/Paths.h"

// Runs an export of the command line without a window: reads the character file
// onto a record as Load reads it, works out its figures from the record and the
// game data (with the user's house books), writes the output and returns the
// exit code. Failures and warnings go to standard error, one line each. Needs
// the application object (on the offscreen platform, for the PDF's fonts) and
// the program's folders.
int RunHeadlessExport(const CommandLine::Options& options, const Paths::ProgramPaths& paths);

// Keeps Qt's own diagnostics off standard error for the rest of the run, so
// that a script sees only the export's lines there. Call before the
// application object exists.
void SilenceQtMessages();

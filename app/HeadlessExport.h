#pragma once

#include "app/CommandLine.h"
#include "platform/Paths.h"

// Runs an export of the command line without showing anything: reads the
// character file as Load reads it, lets the sheet work out everything it shows,
// writes the output and returns the exit code. Failures and warnings go to
// standard error, one line each. Needs the application object (on the
// offscreen platform) and the program's folders (its shipped files, where its
// scratch file goes).
int RunHeadlessExport(const CommandLine::Options& options, const Paths::ProgramPaths& paths);

// Keeps Qt's own diagnostics off standard error for the rest of the run, so
// that a script sees only the export's lines there. Call before the
// application object exists.
void SilenceQtMessages();

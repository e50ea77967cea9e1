#pragma once

#include "commandline/CommandLine.h"
#include "platform/Paths.h"

// The chronicle's commands for a Storyteller's scripts, run without a window.

// Writes the roster of a folder (CSV, Markdown or PDF by the output's ending).
// Files that cannot be read are rows of the roster, not failures.
int RunHeadlessRoster(const CommandLine::Options& options, const Paths::ProgramPaths& paths);

// Gives the award to each file; each file left out is named on standard
// error with the reason, and the exit code then says so.
int RunHeadlessAward(const CommandLine::Options& options);

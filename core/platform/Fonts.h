#pragma once

#include <QString>
#include <array>

// The program's four font files, "Quil2.dat" to "Quil5.dat", registered for the
// length of a run.
namespace Fonts {

// The font ids of the four files; -1 for a file that is missing or unusable.
using Registration = std::array<int, 4>;

// Registers the files from the program directory and maps every face the sheet
// asks for by name, and that the system lacks, to its stand-in.
Registration RegisterProgramFonts(const QString& exeDir);

// Releases what RegisterProgramFonts registered, in the same order.
void RemoveProgramFonts(const Registration& fonts);

} // namespace Fonts

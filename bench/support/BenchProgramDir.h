#pragma once

#include <QString>

// The program directory the window benchmarks start Quillex in: a temporary
// copy of the built program's data files, where a first start has already
// written the template. Nothing lands in the build's own program directory,
// and no run measures a first start.
namespace BenchProgramDir {

// The directory with its trailing separator, as the program keeps it.
QString Path();

} // namespace BenchProgramDir

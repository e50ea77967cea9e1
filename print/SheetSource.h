#pragma once

#include "print/SheetPage.h"

class TMainForm;

// What the printed page needs of the character on the main window's sheet, with
// every row name stripped of its screen leader.
SheetPageData ReadSheetPage(const TMainForm& form);

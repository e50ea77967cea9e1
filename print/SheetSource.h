#pragma once

#include "print/SheetMarkdown.h"
#include "print/SheetPage.h"

class TMainForm;

// What the printed page needs of the character on the main window's sheet, with
// every row name stripped of its screen leader.
SheetPageData ReadSheetPage(const TMainForm& form);

// The same with what the text export adds: the freebie tally as the sheet shows
// it and the notes as plain text.
SheetText ReadSheetText(const TMainForm& form);

#pragma once

#include "export/SheetMarkdown.h"
#include "export/SheetPage.h"

class TMainForm;

// What the printed page needs of the character on the main window's sheet: the
// sheet's character and its totals, composed as an export without a window
// composes them (see export/RecordSource.h).
SheetPageData ReadSheetPage(const TMainForm& form);

// The same with what the text export adds: the freebie tally and the notes as
// the editor holds them, as plain text.
SheetText ReadSheetText(const TMainForm& form);

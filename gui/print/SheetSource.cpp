#include "print/SheetSource.h"

#include "window/SheetFields.h"
#include "export/RecordSource.h"
#include "character/CharacterTotals.h"
#include "window/MainForm.h"

#include <QTextEdit>

// The page is composed from the character the sheet holds and its totals, as an
// export without a window composes it.
SheetPageData ReadSheetPage(const TMainForm& f)
{
    const CharacterRecord record = SheetRecord(const_cast<TMainForm&>(f));
    const TotalsData data{&f.Lists};
    return PageOfRecord(record, ComputeTotals(record, data), data);
}

SheetText ReadSheetText(const TMainForm& f)
{
    const CharacterRecord record = SheetRecord(const_cast<TMainForm&>(f));
    const TotalsData data{&f.Lists};
    SheetText text = TextOfRecord(record, ComputeTotals(record, data), data);
    text.Notes = f.Notes->Document()->toPlainText();
    return text;
}

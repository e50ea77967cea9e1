#include "print/SheetSource.h"

#include "window/SheetFields.h"
#include "export/RecordSource.h"
#include "character/SettledCharacter.h"
#include "window/MainForm.h"

#include <QTextEdit>

// The page is composed from the character the sheet holds and its totals, as an
// export without a window composes it.
SheetPageData ReadSheetPage(const TMainForm& f)
{
    const TotalsData data{&f.Lists};
    const SettledCharacter c = SettleCharacter(SheetRecord(const_cast<TMainForm&>(f)), data);
    return PageOfRecord(c.Record, c.Totals, data);
}

SheetText ReadSheetText(const TMainForm& f)
{
    const TotalsData data{&f.Lists};
    const SettledCharacter c = SettleCharacter(SheetRecord(const_cast<TMainForm&>(f)), data);
    SheetText text = TextOfRecord(c.Record, c.Totals, data);
    text.Notes = f.Notepad->toPlainText();
    return text;
}

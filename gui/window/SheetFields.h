#pragma once

#include "character/CharacterRecord.h"
#include "window/MainForm.h"

// Where each field of a character file lives on the main window: the box of a
// text, the dot control of a rating, the rows of a list and their counter.

// The box that shows a text field (a header box, Path or a Rules panel box).
TNameBox* SheetBox(const TMainForm& form, TextField field);

TVampireDots* SheetDots(const TMainForm& form, Trait trait);

// The name boxes of a row list, and its dot controls (nullptr for merits and flaws).
const TMainForm::NameRow& SheetNames(const TMainForm& form, RowList list);
const TMainForm::DotsRow* SheetRatings(const TMainForm& form, RowList list);

int& SheetRowCount(TMainForm& form, RowGroup group);

// Everything a character file stores, read off the window, with these notes (the
// rich text NotesForFile gives; the undo history keeps none).
CharacterRecord SheetRecord(TMainForm& form, QByteArray notes = {});

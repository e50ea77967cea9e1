#pragma once

#include "files/CharacterTarget.h"

// Hands a character to target as a reading of its file would, call for call and
// in the same order, straight from the record: nothing is written or parsed, so
// nothing the file format drops or a reader refuses is lost on the way, and no
// message is shown. The history restores its steps this way.
void ReplayCharacter(const CharacterRecord& record, CharacterTarget& target);

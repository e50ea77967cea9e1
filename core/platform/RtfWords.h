#pragma once

#include <string_view>

// The control words the rich-text reader acts on; every other word is skipped.
namespace RtfWords {

// clang-format off
enum class Kind {
    // document header
    Ansicpg, Pc, Pca, Mac, Deff, DefaultTab,
    // character format
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Super, Sub, NoSuperSub, Font,
    FontSize, ColourFore, Highlight,
    // paragraphs
    Pard, Left, Centre, Right, Justify, LeftIndent, RightIndent, FirstIndent, SpaceBefore,
    SpaceAfter, Par,
    // characters
    Line, Tab, Unicode, UnicodeSkip, Char,
    // data and tables
    Bin, FontCharset, CodePage, Red, Green, Blue, FontTable, ColourTable,
    // a destination whose text is not part of the document
    SkipDest,
};
// clang-format on

struct Info
{
    Kind Word;
    char16_t Character = 0; // for Kind::Char
};

// The word's meaning, or nullptr for a word the reader skips.
const Info* Find(std::string_view word);

} // namespace RtfWords

/*
 * Maps control-word names to what the rich-text reader does with them. Find builds the table on
 * its first call and answers every later lookup from it. Several names share one meaning: "par",
 * "sect" and "page" all end a paragraph, "cb" and "highlight" both set the highlight, every
 * underline style is plain underline, and destination names become SkipDest. Char entries carry
 * the UTF-16 character the word stands for.
 */
#include "platform/RtfWords.h"

#include <unordered_map>

namespace RtfWords {

namespace {

using Table = std::unordered_map<std::string_view, Info>;

// Keys are views of string literals, so they stay valid for the table's lifetime. emplace leaves
// an existing key as it is, so a name that is also in the initializer list keeps its first
// meaning.
Table MakeTable()
{
    // clang-format off
    Table table = {
        {"ansicpg", {Kind::Ansicpg}}, {"pc", {Kind::Pc}}, {"pca", {Kind::Pca}},
        {"mac", {Kind::Mac}}, {"deff", {Kind::Deff}}, {"deftab", {Kind::DefaultTab}},

        {"plain", {Kind::Plain}}, {"b", {Kind::Bold}}, {"i", {Kind::Italic}},
        {"ul", {Kind::Underline}}, {"ulnone", {Kind::UnderlineNone}},
        {"strike", {Kind::Strike}}, {"super", {Kind::Super}}, {"sub", {Kind::Sub}},
        {"nosupersub", {Kind::NoSuperSub}}, {"f", {Kind::Font}}, {"fs", {Kind::FontSize}},
        {"cf", {Kind::ColourFore}}, {"highlight", {Kind::Highlight}}, {"cb", {Kind::Highlight}},

        {"pard", {Kind::Pard}}, {"ql", {Kind::Left}}, {"qc", {Kind::Centre}},
        {"qr", {Kind::Right}}, {"qj", {Kind::Justify}},
        {"li", {Kind::LeftIndent}}, {"ri", {Kind::RightIndent}}, {"fi", {Kind::FirstIndent}},
        {"sb", {Kind::SpaceBefore}}, {"sa", {Kind::SpaceAfter}},
        {"par", {Kind::Par}}, {"sect", {Kind::Par}}, {"page", {Kind::Par}},

        {"line", {Kind::Line}}, {"tab", {Kind::Tab}}, {"u", {Kind::Unicode}},
        {"uc", {Kind::UnicodeSkip}},
        {"emdash", {Kind::Char, 0x2014}}, {"endash", {Kind::Char, 0x2013}},
        {"bullet", {Kind::Char, 0x2022}}, {"lquote", {Kind::Char, 0x2018}},
        {"rquote", {Kind::Char, 0x2019}}, {"ldblquote", {Kind::Char, 0x201C}},
        {"rdblquote", {Kind::Char, 0x201D}}, {"emspace", {Kind::Char, 0x2003}},
        {"enspace", {Kind::Char, 0x2002}}, {"qmspace", {Kind::Char, 0x2005}},

        {"bin", {Kind::Bin}}, {"fcharset", {Kind::FontCharset}}, {"cpg", {Kind::CodePage}},
        {"red", {Kind::Red}}, {"green", {Kind::Green}}, {"blue", {Kind::Blue}},
        {"fonttbl", {Kind::FontTable}}, {"colortbl", {Kind::ColourTable}},
    };
    // Every underline style reads as plain underline.
    for (std::string_view u : {"uld", "uldb", "ulw", "uldash", "uldashd", "uldashdd", "ulth",
                               "ulwave", "ulhwave", "ululdbwave", "ulthd", "ulthdash"})
        table.emplace(u, Info{Kind::Underline});
    // Destinations without document text that may come without the \* marker.
    for (std::string_view d : {
             "stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr",
             "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
             "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl",
             "themedata", "colorschememapping", "latentstyles", "datastore", "filetbl", "pn",
             "author", "operator", "title", "subject", "comment", "doccomm", "company",
             "nonshppict", "shp", "bkmkstart", "bkmkend", "generator", "mmathPr"})
        table.emplace(d, Info{Kind::SkipDest});
    // clang-format on
    return table;
}

} // namespace

const Info* Find(std::string_view word)
{
    // Built once, on the first call; C++ makes this first initialisation safe when several threads
    // call at the same moment.
    static const Table table = MakeTable();
    // The match is exact and case-sensitive: "B" is not found, while "b" is.
    const auto found = table.find(word);
    // The table is never changed after it is built, so the returned pointer stays valid until the
    // program ends.
    return found == table.end() ? nullptr : &found->second;
}

} // namespace RtfWords

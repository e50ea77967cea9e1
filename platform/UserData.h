#pragma once

#include <QString>

// Where the user's own files for Quillex live, apart from the characters.
namespace UserData {

// $XDG_DATA_HOME/Quillex (by default ~/.local/share/Quillex), without a
// trailing separator. It need not exist.
QString Folder();

// The house books: Folder() + "/books".
QString BooksFolder();

} // namespace UserData

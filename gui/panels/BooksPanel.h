#pragma once

#include "data/BookPresets.h"
#include "data/SortedStringList.h"
#include "panels/Page.h"

#include <QImage>
#include <QStringList>
#include <vector>

class TClickLabel;
class TImage;
class QLabel;

// The Sourcebooks page: which books feed the pick lists. One row per installed
// book (house books marked), the books the character names that are not
// installed, the presets down the right, and the buttons to read the house
// books again and to open their folder. The page shows the selection it is
// given and sends the user's changes out; it keeps no book data of its own.
class TBooksPanel : public TPage
{
    Q_OBJECT
public:
    static constexpr int BookListWidth = 450; // the scrolling column of book rows

    explicit TBooksPanel(QWidget* parent);
    ~TBooksPanel() override;

    // The installed books, those of them the house books bring, and the Vampire
    // preset's books; rows follow when the page is built.
    void SetShelf(const SortedStringList& titles, const SortedStringList& houseTitles,
                  const SortedStringList& vampirePreset);
    // The character's selection: the ticks and the rows of books it names that
    // are not installed (these rows are rebuilt only when that list changes).
    void ShowSelection(const SortedStringList& selected);
    // The presets that describe the selection light up.
    void ShowPresets(const SortedStringList& selected);

    QList<QWidget*> TabChain() const override;

Q_SIGNALS:
    // The user changed the selection. filterNow: the pick lists are to follow at
    // once (the Vampire preset); otherwise they follow when the page is left.
    void SelectionChanged(const SortedStringList& selected, bool filterNow);
    // "Reload books" and "House books" were pressed.
    void ReloadRequested();
    void FolderRequested();

protected:
    void Build() override;

private:
    void BuildBookRows();
    void BuildBookFolderNote();
    void MarkHouseBook(TClickLabel* label);
    bool IsHouseBook(const QString& title) const { return Shelf.HouseTitles.Contains(title); }
    void ShowTicks();
    // Rebuilds the missing books' rows from the selection when they changed.
    void ShowMissingBooks();
    void BindSwitchKeys(TClickLabel* caption, const TImage* picture);
    void SetCheck(int book, bool checked);
    // The titles of every checked book, and the checked missing ones, become the selection.
    void SelectionFromFlags();
    // The missing titles still ticked: the presets and the book switches keep them.
    QStringList KeptMissingBooks() const;
    void Changed(bool filterNow = false);

    void BookCheckBoxMouseDown(int book);
    void MissingBookMouseDown(int index);
    // The presets of the right-hand column.
    void PressPreset(BookPresets::Preset preset);

    BookPresets::Shelf Shelf;
    SortedStringList Selected;
    QImage CheckedPicture, UnCheckedPicture;

    QWidget* BookList = nullptr; // holds the rows of books
    std::vector<TClickLabel*> BookLabels;
    std::vector<TImage*> BookCheckBoxes;
    std::vector<bool> BookSelected;
    TClickLabel *NoneButtonLabel = nullptr, *ClassicButtonLabel = nullptr,
                *VampireButtonLabel = nullptr, *AllButtonLabel = nullptr,
                *AllClanBookButtonLabel = nullptr, *NoClanBookButtonLabel = nullptr,
                *ReloadBooksButtonLabel = nullptr, *BookFolderButtonLabel = nullptr;
    // Titles the character selects that no installed book has, with their rows.
    QStringList MissingBooks;
    std::vector<bool> MissingBookSelected;
    std::vector<TClickLabel*> MissingBookLabels;
    std::vector<TImage*> MissingBookCheckBoxes;
    QLabel* MissingBooksHeading = nullptr;
};

// The Books panel: which source books feed the pick lists.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "platform/Resources.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QLabel>
#include <QScrollArea>

namespace {

// The two titles that make up the Classic preset; ShowBookPresets compares against them as well.
const QString CoreBook = QStringLiteral("Vampire - The Masquerade");
const QString PlayersGuide = QStringLiteral("Vampire Players Guide");

} // namespace

void TMainForm::BuildBooksPanel()
{
    auto* heading = new QLabel(QStringLiteral("Sourcebooks"), Books);
    heading->setFont(SheetFonts::Make(SheetFonts::Blackletter, 19));
    heading->setGeometry(0, 4, 420, 24);
    heading->setAlignment(Qt::AlignCenter);
    QPalette hp = heading->palette();
    hp.setColor(QPalette::WindowText, Skin::DarkRed);
    heading->setPalette(hp);

    // The rows scroll when the house books make them more than the panel holds.
    auto* scroll = new QScrollArea(Books);
    scroll->setObjectName(QStringLiteral("BookScroll"));
    // The scroll area fills the panel's height but only the book column's width, leaving the
    // presets to its right outside it.
    scroll->setGeometry(0, 0, BookListWidth, Books->height());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the titles, which it scrolls into view
    // With the viewport not filling itself, BookList paints the panel's palette behind the rows.
    scroll->viewport()->setAutoFillBackground(false);
    BookList = new QWidget;
    BookList->setPalette(Books->palette());
    BookList->setAutoFillBackground(true);
    scroll->setWidget(BookList);
    // Reparented after setWidget, the heading scrolls with the rows instead of staying fixed on
    // the panel.
    heading->setParent(BookList);

    BuildBookRows();

    // The six presets down the right side of the panel.
    const QImage face = Skin::PresetButton();
    const QFont presetFont = SheetFonts::Make(SheetFonts::Serif, 13);
    auto preset = [&](int row, const QString& caption, TImage*& image, TClickLabel*& label,
                      void (TMainForm::*handler)()) {
        // Rows are 34 apart from y 40; row 7 sits at y 278.
        const QPoint at(460, 40 + row * 34);
        image = new TImage(Books);
        image->SetPicture(face);
        image->move(at);
        label = new TClickLabel(caption, Books);
        label->setFont(presetFont);
        label->setAlignment(Qt::AlignCenter);
        // The caption takes the face's logical size at the same point, so text and picture
        // coincide and either one runs the handler through the member pointer.
        label->setGeometry(QRect(at, face.deviceIndependentSize().toSize()));
        label->SetColor(Qt::black);
        image->OnMouseDown = [this, handler](Qt::MouseButton) { (this->*handler)(); };
        label->OnMouseDown = image->OnMouseDown;
    };
    preset(0, QStringLiteral("None"), NoneButton, NoneButtonLabel, &TMainForm::NoneButtonMouseDown);
    preset(1, QStringLiteral("Classic"), ClassicButton, ClassicButtonLabel,
           &TMainForm::ClassicButtonMouseDown);
    preset(2, QStringLiteral("Vampire"), VampireButton, VampireButtonLabel,
           &TMainForm::VampireButtonMouseDown);
    preset(3, QStringLiteral("All"), AllButton, AllButtonLabel, &TMainForm::AllButtonMouseDown);
    preset(4, QStringLiteral("All clanbooks"), AllClanBookButton, AllClanBookButtonLabel,
           &TMainForm::AllClanBookButtonMouseDown);
    preset(5, QStringLiteral("No clanbooks"), NoClanBookButton, NoClanBookButtonLabel,
           &TMainForm::NoClanBookButtonMouseDown);
    preset(6, QStringLiteral("Reload books"), ReloadBooksButton, ReloadBooksButtonLabel,
           &TMainForm::ReloadBooksButtonMouseDown);
    preset(7, QStringLiteral("House books"), BookFolderButton, BookFolderButtonLabel,
           &TMainForm::BookFolderButtonMouseDown);
    BuildBookFolderNote();
}

// One row per installed book: its check box and its title.
void TMainForm::BuildBookRows()
{
    // The rows of any earlier build are deleted first, so this can run again after the shelf
    // changes.
    for (QWidget* w : BookLabels)
        delete w;
    for (QWidget* w : BookCheckBoxes)
        delete w;
    // Labels with this object name are removed here too, so they don't pile up across rebuilds.
    for (QLabel* remark : BookList->findChildren<QLabel*>(QStringLiteral("HouseBookRemark")))
        delete remark;
    const QFont titleFont = SheetFonts::Make(SheetFonts::Serif, 13);
    const int count = BookTitles.Count();
    BookLabels.resize(count);
    BookCheckBoxes.resize(count);
    // Every installed book starts out checked.
    BookSelected.assign(count, true);
    for (int i = 0; i < count; ++i) {
        auto* label = new TClickLabel(BookTitles[i], BookList);
        label->setFont(titleFont);
        label->SetColor(Skin::Ink);
        label->setAutoFillBackground(true);
        // Rows are 15 apart from y 30, title at x 25 and its box at x 10; row 2 sits at y 60.
        label->move(25, 15 * i + 30);
        label->adjustSize();
        label->SetTag(i);
        label->OnMouseDown = [this, i](Qt::MouseButton) { BookCheckBoxMouseDown(i); };
        BookLabels[i] = label;

        auto* box = new TImage(BookList);
        box->SetPicture(CheckedPicture);
        box->move(10, 15 * i + 30);
        box->SetTag(i);
        box->OnMouseDown = [this, i](Qt::MouseButton) { BookCheckBoxMouseDown(i); };
        BookCheckBoxes[i] = box;
        if (IsHouseBook(BookTitles[i]))
            MarkHouseBook(label);
    }
    // The list is 40 taller than the rows it holds; ten books make it 190 high, and the scroll
    // area scrolls once that exceeds the panel.
    BookList->resize(BookListWidth, 15 * count + 40);
    for (int i = 0; i < count; ++i) {
        // Widgets added to an already visible parent stay hidden until shown, so every row is
        // shown once all are built.
        BookLabels[i]->show();
        BookCheckBoxes[i]->show();
    }
}

void TMainForm::ApplyBookFilter()
{
    // The pick lists are refiltered first; the ticks then follow the selection, with a book that
    // has no entry in the returned flags coming out unchecked.
    Lists.ApplyBookFilter(DataLines, SelectedBooks, ElderRules);
    const QList<bool> selected = PickLists::BookSelected(BookTitles, SelectedBooks);
    for (int i = 0; i < static_cast<int>(BookCheckBoxes.size()); ++i) {
        BookSelected[i] = selected.value(i);
        BookCheckBoxes[i]->SetPicture(BookSelected[i] ? CheckedPicture : UnCheckedPicture);
    }
    ShowMissingBooks();
    // Only once the discipline dots exist are the power lists marked.
    if (DisciplineDots[0])
        MarkPowerLists();
}

namespace {

void SetCheck(TMainForm& form, int book, bool checked, const QImage& picture)
{
    // Keeps a book's flag and its picture in step.
    form.BookSelected[book] = checked;
    form.BookCheckBoxes[book]->SetPicture(picture);
}

} // namespace

// The titles of every checked book become the selection.
static void SelectionFromFlags(TMainForm& form)
{
    // The selection is rebuilt from nothing, so unticking a book drops its title.
    form.SelectedBooks.Clear();
    for (int i = 0; i < static_cast<int>(form.BookSelected.size()); ++i) {
        if (form.BookSelected[i])
            form.SelectedBooks.Add(form.BookTitles[i]);
    }
    form.KeepMissingBooks();
}

void TMainForm::BookCheckBoxMouseDown(int book)
{
    // A click toggles the book; the pick lists are not refiltered here, only BooksChanged is
    // raised.
    const bool checked = !BookSelected[book];
    SetCheck(*this, book, checked, checked ? CheckedPicture : UnCheckedPicture);
    SelectionFromFlags(*this);
    BooksChanged = true;
}

void TMainForm::NoneButtonMouseDown()
{
    for (int i = 0; i < BookTitles.Count(); ++i)
        SetCheck(*this, i, false, UnCheckedPicture);
    SelectedBooks.Clear();
    KeepMissingBooks();
    BooksChanged = true;
}

void TMainForm::AllButtonMouseDown()
{
    for (int i = 0; i < BookTitles.Count(); ++i) {
        SetCheck(*this, i, true, CheckedPicture);
        SelectedBooks.Add(BookTitles[i]);
    }
    BooksChanged = true;
}

void TMainForm::ClassicButtonMouseDown()
{
    SelectedBooks.Clear();
    for (int i = 0; i < BookTitles.Count(); ++i) {
        // Only the two core titles end up checked; all others are unchecked.
        const bool core = BookTitles[i] == CoreBook || BookTitles[i] == PlayersGuide;
        SetCheck(*this, i, core, core ? CheckedPicture : UnCheckedPicture);
        if (core)
            SelectedBooks.Add(BookTitles[i]);
    }
    KeepMissingBooks();
    BooksChanged = true;
}

void TMainForm::AllClanBookButtonMouseDown()
{
    for (int i = 0; i < BookTitles.Count(); ++i) {
        // Only non-house titles containing "Clanbook:" are ticked; every other book keeps its
        // state before the selection is rebuilt from the flags.
        if (BookTitles[i].contains(u"Clanbook:") && !IsHouseBook(BookTitles[i]))
            SetCheck(*this, i, true, CheckedPicture);
    }
    SelectionFromFlags(*this);
    BooksChanged = true;
}

void TMainForm::NoClanBookButtonMouseDown()
{
    for (int i = 0; i < BookTitles.Count(); ++i) {
        if (BookTitles[i].contains(u"Clanbook:") && !IsHouseBook(BookTitles[i]))
            SetCheck(*this, i, false, UnCheckedPicture);
    }
    SelectionFromFlags(*this);
    BooksChanged = true;
}

void TMainForm::VampireButtonMouseDown()
{
    SelectedBooks.Clear();
    for (const QString& title : VampirePresetBooks)
        SelectedBooks.Add(title);
    KeepMissingBooks();
    // Unlike the other presets, this one sets the selection directly and refilters at once, which
    // also redraws every tick from the selection.
    ApplyBookFilter();
    BooksChanged = true;
}

void TMainForm::ShowBookPresets()
{
    // A preset's caption turns the active colour when the installed selection matches it exactly.
    const QColor red = Skin::Active;
    const QColor black = Qt::black;
    // The presets speak of the installed books: a missing book the character
    // names does not change what they show.
    SortedStringList installed;
    for (const QString& title : SelectedBooks) {
        if (BookTitles.Contains(title))
            installed.Add(title);
    }
    const int chosen = installed.Count();
    const bool every = std::all_of(BookTitles.begin(), BookTitles.end(),
                                   [&](const QString& t) { return installed.Contains(t); });
    // Classic lights only when exactly two installed books are chosen and both are the core
    // titles.
    NoneButtonLabel->SetColor(chosen == 0 ? red : black);
    AllButtonLabel->SetColor(every ? red : black);
    // The lists are compared element by element, so order and count must both match.
    VampireButtonLabel->SetColor(installed.List() == VampirePresetBooks.List() ? red : black);
    ClassicButtonLabel->SetColor(
        chosen == 2 && installed.Contains(CoreBook) && installed.Contains(PlayersGuide) ? red
                                                                                        : black);
    // With no clanbooks installed, anyClanbook stays false and everyClanbook stays true.
    bool anyClanbook = false;
    bool everyClanbook = true;
    for (const QString& title : BookTitles) {
        if (!title.contains(u"Clanbook: ") || IsHouseBook(title))
            continue;
        const bool selected = installed.Contains(title);
        anyClanbook = anyClanbook || selected;
        everyClanbook = everyClanbook && selected;
    }
    // The clanbook captions take the caption colour when pressing them would change nothing: no
    // clanbook chosen, or all of them chosen.
    NoClanBookButtonLabel->SetColor(anyClanbook ? black : Skin::Caption);
    AllClanBookButtonLabel->SetColor(everyClanbook ? Skin::Caption : black);
}

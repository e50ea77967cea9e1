// House books on the Books panel: reading them at start-up, the rows of books a
// character names that are not installed, and the button to their folder.

#include "controls/ClickLabel.h"
#include "dialogs/MessageBox.h"
#include "platform/Paths.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QTimer>
#include <QUrl>

// Keeps copies of DataLines and BookTitles before the folder is merged in. These copies hold only
// shipped data as long as both are set back from them before every later call, as the reload does.
// Each house title goes into BookTitles and also into HouseBookTitles, which therefore lists only
// the titles that came from the folder.
void TMainForm::ReadHouseBooks()
{
    HouseBookFolder = Paths::HouseBooksDir();
    ShippedDataLines = DataLines;
    ShippedBookTitles = BookTitles;
    HouseBooks::Reading reading = HouseBooks::ReadFolder(HouseBookFolder, DataLines);
    DataLines = HouseBooks::Merge(DataLines, reading.Books);
    Lists.SetDescriptions(HouseBooks::AllDescriptions(reading.Books));
    for (const HouseBooks::Book& book : std::as_const(reading.Books)) {
        for (const QString& title : book.Titles) {
            BookTitles.Add(title);
            HouseBookTitles.Add(title);
        }
    }
    // The skipped files wait here until ReportSkippedHouseBooks names them; nothing else in this
    // code reads reading.Skipped after the move.
    SkippedHouseBooks = std::move(reading.Skipped);
    // The watched paths are renewed on every read, so a book file added since the last read is
    // watched too.
    WatchBookFolder();
}

// Starts again from the shipped data and reads the folder anew. Example: before holds {A, B} and
// the folder now has {B, C}. C is new, so it is added to SelectedBooks. A is not taken out of
// SelectedBooks, so it appears among the books that are not installed.
void TMainForm::ReloadBooksButtonMouseDown()
{
    // Copied before HouseBookTitles is cleared, because it is the only record of which titles the
    // folder had before this reload.
    const SortedStringList before = HouseBookTitles;
    DataLines = ShippedDataLines;
    BookTitles = ShippedBookTitles;
    // Without this, titles from deleted book files would stay marked as house books, since
    // ReadHouseBooks only adds titles.
    HouseBookTitles.Clear();
    ReadHouseBooks();
    // A book new to the folder is offered at once; the character's own
    // selection stays, and a title that went away shows as not installed.
    for (const QString& title : HouseBookTitles) {
        if (!before.Contains(title))
            SelectedBooks.Add(title);
    }
    // When the book list has not been made yet, only the data is renewed.
    if (BookList) {
        // The rebuilt rows are new widgets, so their switch keys and Tab order are bound again,
        // each label chained to the one before it.
        BuildBookRows();
        QWidget* previous = nullptr;
        for (std::size_t i = 0; i < BookLabels.size(); ++i) {
            BindSwitchKeys(BookLabels[i], BookCheckBoxes[i]);
            if (previous)
                QWidget::setTabOrder(previous, BookLabels[i]);
            previous = BookLabels[i];
        }
        // With no heading, the next ShowMissingBooks cannot return early on an unchanged list. It
        // rebuilds the rows at a height worked out from the new count of titles.
        delete MissingBooksHeading; // the rows below the books move
        MissingBooksHeading = nullptr;
    }
    ApplyBookFilter();
    BooksChanged = true;
    ReportSkippedHouseBooks();
}

// Saving a book in the folder reads the books again, once the writing is done.
void TMainForm::WatchBookFolder()
{
    // The watcher and timer are made once; every later call only renews the watched paths.
    if (!BookWatcher) {
        BookWatcher = new QFileSystemWatcher(this);
        BookReloadTimer = new QTimer(this);
        BookReloadTimer->setSingleShot(true);
        // Each change restarts the single-shot timer. A burst of notices, such as one save that
        // touches the file several times, therefore leads to one reload 500 ms after the last
        // notice.
        BookReloadTimer->setInterval(500);
        connect(BookReloadTimer, &QTimer::timeout, this, [this] {
            // No reload runs before the book list exists.
            if (BookList)
                ReloadBooksButtonMouseDown();
        });
        const auto later = [this] { BookReloadTimer->start(); };
        connect(BookWatcher, &QFileSystemWatcher::directoryChanged, this, later);
        connect(BookWatcher, &QFileSystemWatcher::fileChanged, this, later);
    }
    // All old paths are removed, so a deleted file or a former folder is not watched any more; the
    // call is skipped on an empty list.
    if (const QStringList watched = BookWatcher->files() + BookWatcher->directories();
        !watched.isEmpty())
        BookWatcher->removePaths(watched);
    // If the folder does not exist, nothing is watched, and a folder made later goes unnoticed
    // until the next read.
    if (!QFileInfo(HouseBookFolder).isDir())
        return;
    BookWatcher->addPath(HouseBookFolder);
    const QDir dir(HouseBookFolder);
    // Only .toml and .txt files get a watch of their own; the folder's watch reports files being
    // added or removed.
    for (const QString& name :
         dir.entryList({QStringLiteral("*.toml"), QStringLiteral("*.txt")}, QDir::Files))
        BookWatcher->addPath(dir.filePath(name));
}

void TMainForm::ReportSkippedHouseBooks()
{
    // When SkippedMessage returns an empty text, no box is shown.
    const QString text =
        HouseBooks::SkippedMessage(SkippedHouseBooks, QDir::toNativeSeparators(HouseBookFolder));
    if (!text.isEmpty())
        MessageBox::Show(this, QStringLiteral("House books"), text);
}

namespace {

// A remark in the book list: italic, in the headings' dark red.
QLabel* MakeRemark(const QString& text, int pixelSize, QWidget* parent, QPoint at)
{
    auto* remark = new QLabel(text, parent);
    QFont font = SheetFonts::Make(SheetFonts::Serif, pixelSize);
    font.setItalic(true);
    remark->setFont(font);
    QPalette p = remark->palette();
    p.setColor(QPalette::WindowText, Skin::DarkRed);
    remark->setPalette(p);
    // Sized to its text before it is placed, because the label sits in no layout.
    remark->adjustSize();
    remark->move(at);
    return remark;
}

} // namespace

// The remark is a sibling of the label, 6 px to its right and 2 px lower. For a label at x 25 with
// width 140, it starts at x 171. It is kept in no list, so it lives until its parent deletes it.
void TMainForm::MarkHouseBook(TClickLabel* label)
{
    MakeRemark(QStringLiteral("house book"), 11, label->parentWidget(),
               {label->x() + label->width() + 6, label->y() + 2})
        ->setObjectName(QStringLiteral("HouseBookRemark"));
}

// BookFolderButton must already exist, because the note goes under it: at the button's left, 6 px
// below its bottom edge, in a 124×64 box that wraps the text.
void TMainForm::BuildBookFolderNote()
{
    BookFolderNote = new QLabel(QStringLiteral("Opens the folder of your own books. "
                                               "Saved changes are read at once."),
                                Books);
    BookFolderNote->setFont(SheetFonts::Make(SheetFonts::Serif, 12));
    BookFolderNote->setWordWrap(true);
    QPalette p = BookFolderNote->palette();
    p.setColor(QPalette::WindowText, Skin::Ink);
    BookFolderNote->setPalette(p);
    const QRect button = BookFolderButton->geometry();
    BookFolderNote->setGeometry(button.left(), button.bottom() + 6, 124, 64);
    BookFolderNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TMainForm::BookFolderButtonMouseDown()
{
    // The folder is created first, so the opener always has a folder to show even before any house
    // book exists.
    QDir().mkpath(HouseBookFolder);
    // A hook set in OnOpenFolder takes the place of the desktop's own folder opener.
    if (OnOpenFolder)
        OnOpenFolder(HouseBookFolder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(HouseBookFolder));
}

// Puts the missing titles that are still ticked back into SelectedBooks. MissingBookSelected runs
// parallel to MissingBooks, and ShowMissingBooks sets both together; an unticked title stays out.
void TMainForm::KeepMissingBooks()
{
    for (qsizetype i = 0; i < MissingBooks.size(); ++i) {
        if (MissingBookSelected[static_cast<std::size_t>(i)])
            SelectedBooks.Add(MissingBooks[i]);
    }
}

void TMainForm::MissingBookMouseDown(int index)
{
    // The index comes from the row's handler and is shared by the label and the check box of one
    // row, so it indexes all three parallel lists.
    const auto i = static_cast<std::size_t>(index);
    MissingBookSelected[i] = !MissingBookSelected[i];
    MissingBookCheckBoxes[i]->SetPicture(MissingBookSelected[i] ? CheckedPicture
                                                                : UnCheckedPicture);
    const QString& title = MissingBooks[index];
    if (MissingBookSelected[i])
        SelectedBooks.Add(title);
    else
        SelectedBooks.Remove(title);
    BooksChanged = true;
}

void TMainForm::ShowMissingBooks()
{
    // Missing titles are the selected ones that no installed book has, in SelectedBooks' order.
    QStringList missing;
    for (const QString& title : SelectedBooks) {
        if (!BookTitles.Contains(title))
            missing.append(title);
    }
    // Returns early when the list is unchanged and the rows were already built; a missing heading
    // means the rows must be made again.
    if (!BookList || (missing == MissingBooks && MissingBooksHeading))
        return;
    for (QWidget* w : MissingBookLabels)
        w->deleteLater();
    for (QWidget* w : MissingBookCheckBoxes)
        w->deleteLater();
    delete MissingBooksHeading;
    MissingBooksHeading = nullptr;
    MissingBookLabels.clear();
    MissingBookCheckBoxes.clear();
    MissingBooks = missing;
    // Every row starts ticked, matching the CheckedPicture set on each box. A character therefore
    // keeps its missing books unless one is unticked.
    MissingBookSelected.assign(static_cast<std::size_t>(missing.size()), true);

    // Each installed title takes 15 px. With 20 titles the heading sits at 340, the first row at
    // 358 and the third at 388.
    const int top = 15 * BookTitles.Count() + 40;
    MissingBooksHeading = MakeRemark(QStringLiteral("Named by this character, not installed:"), 13,
                                     BookList, {10, top});
    // The heading is made even when nothing is missing, only hidden. The early return above can
    // then also skip an unchanged empty list.
    MissingBooksHeading->setVisible(!missing.isEmpty());

    const QFont titleFont = SheetFonts::Make(SheetFonts::Serif, 13);
    for (int i = 0; i < missing.size(); ++i) {
        const int y = top + 18 + 15 * i;
        auto* label = new TClickLabel(missing[i], BookList);
        label->setFont(titleFont);
        label->SetColor(QColor(120, 100, 90));
        label->move(25, y);
        label->adjustSize();
        label->SetTag(i);
        // The index is captured by value. The check box reuses this same handler, so clicking
        // either one toggles the row.
        label->OnMouseDown = [this, i](Qt::MouseButton) { MissingBookMouseDown(i); };
        label->show();
        MissingBookLabels.push_back(label);

        auto* box = new TImage(BookList);
        box->SetPicture(CheckedPicture);
        box->move(10, y);
        box->SetTag(i);
        box->OnMouseDown = label->OnMouseDown;
        box->show();
        MissingBookCheckBoxes.push_back(box);

        // Tab reaches the row after the installed books.
        BindSwitchKeys(label, box);
        // The first missing row follows the last installed title's label; each later row follows
        // the one before it.
        QWidget* previous = i > 0                ? MissingBookLabels[i - 1]
                            : BookLabels.empty() ? nullptr
                                                 : BookLabels.back();
        if (previous)
            QWidget::setTabOrder(previous, label);
    }
    const int rows = static_cast<int>(missing.size());
    // With no missing rows the list ends at top. With three rows it is top + 18 + 45 + 10, that is
    // top + 73.
    BookList->resize(BookListWidth, top + (rows > 0 ? 18 + 15 * rows + 10 : 0));
}

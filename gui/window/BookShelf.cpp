// The window's books: the pick lists follow the character's selection of
// books, and the house books are read at start-up, read again when their
// folder changes, and their folder opened. The Sourcebooks page shows the
// selection and sends the user's changes here.

#include "controls/VampireDots.h"
#include "dialogs/MessageBox.h"
#include "panels/BooksPanel.h"
#include "platform/Paths.h"
#include "window/MainForm.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QUrl>

void TMainForm::ApplyBookFilter()
{
    Lists.ApplyBookFilter(DataLines, SelectedBooks, ElderRules);
    Books->ShowSelection(SelectedBooks);
    if (DisciplineDots[0])
        MarkPowerLists();
}

void TMainForm::BuildBooksPanel()
{
    // The page builds its rows when first shown; it starts from the books read.
    Books->SetShelf(BookTitles, HouseBookTitles, VampirePresetBooks);
    connect(Books, &TBooksPanel::SelectionChanged, this,
            [this](const SortedStringList& selected, bool filterNow) {
                SelectedBooks = selected;
                if (filterNow)
                    ApplyBookFilter();
                BooksChanged = true;
            });
    connect(Books, &TBooksPanel::ReloadRequested, this, &TMainForm::ReloadBooksButtonMouseDown);
    connect(Books, &TBooksPanel::FolderRequested, this, &TMainForm::BookFolderButtonMouseDown);
}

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
    SkippedHouseBooks = std::move(reading.Skipped);
    WatchBookFolder();
}

void TMainForm::ReloadBooksButtonMouseDown()
{
    const SortedStringList before = HouseBookTitles;
    DataLines = ShippedDataLines;
    BookTitles = ShippedBookTitles;
    HouseBookTitles.Clear();
    ReadHouseBooks();
    // A book new to the folder is offered at once; the character's own
    // selection stays, and a title that went away shows as not installed.
    for (const QString& title : HouseBookTitles) {
        if (!before.Contains(title))
            SelectedBooks.Add(title);
    }
    Books->SetShelf(BookTitles, HouseBookTitles, VampirePresetBooks);
    ApplyBookFilter();
    BooksChanged = true;
    ReportSkippedHouseBooks();
}

// Saving a book in the folder reads the books again, once the writing is done.
void TMainForm::WatchBookFolder()
{
    if (!BookWatcher) {
        BookWatcher = new QFileSystemWatcher(this);
        BookReloadTimer = new QTimer(this);
        BookReloadTimer->setSingleShot(true);
        BookReloadTimer->setInterval(500);
        connect(BookReloadTimer, &QTimer::timeout, this, [this] {
            if (Books)
                ReloadBooksButtonMouseDown();
        });
        const auto later = [this] { BookReloadTimer->start(); };
        connect(BookWatcher, &QFileSystemWatcher::directoryChanged, this, later);
        connect(BookWatcher, &QFileSystemWatcher::fileChanged, this, later);
    }
    if (const QStringList watched = BookWatcher->files() + BookWatcher->directories();
        !watched.isEmpty())
        BookWatcher->removePaths(watched);
    if (!QFileInfo(HouseBookFolder).isDir())
        return;
    BookWatcher->addPath(HouseBookFolder);
    const QDir dir(HouseBookFolder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.toml"), QStringLiteral("*.txt")}, QDir::Files))
        BookWatcher->addPath(dir.filePath(name));
}

void TMainForm::ReportSkippedHouseBooks()
{
    const QString text =
        HouseBooks::SkippedMessage(SkippedHouseBooks, QDir::toNativeSeparators(HouseBookFolder));
    if (!text.isEmpty())
        MessageBox::Show(this, QStringLiteral("House books"), text);
}

void TMainForm::BookFolderButtonMouseDown()
{
    QDir().mkpath(HouseBookFolder);
    if (OnOpenFolder)
        OnOpenFolder(HouseBookFolder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(HouseBookFolder));
}

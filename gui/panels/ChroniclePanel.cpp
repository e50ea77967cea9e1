// The Chronicle tab: a table of the folder's characters, the filter, the group
// award and the roster.

#include "panels/ChroniclePanel.h"

#include "chronicle/ChronicleWatch.h"
#include "chronicle/Roster.h"
#include "chronicle/RulesBroken.h"
#include "controls/KeyboardCurrent.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "platform/WholeFile.h"
#include "export/PdfExport.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"
#include "skin/SkinButton.h"

#include "platform/Paths.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <QSettings>
#include <QSpinBox>
#include <QTableView>

namespace {

// The settings key under which OpenFolder stores the folder and OpenRememberedFolder reads it back
// on the next run.
const QString FolderKey = QStringLiteral("Chronicle/Folder");

using Paths::ProgramSettings;

void Colour(QWidget* widget, const QColor& colour)
{
    // Both roles are set, so the colour holds whichever role a widget paints its text with, labels
    // and check boxes alike.
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    widget->setPalette(p);
}

// Enter on the table opens the character, as a double click does.
class ChronicleTable : public QTableView
{
public:
    using QTableView::QTableView;
    // When it is empty, Enter falls through to the table's own key handling.
    std::function<void()> OnEnter;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnEnter) {
            OnEnter();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

// A message whose first line says what happened and whose other lines name
// files: a long list scrolls in a box that fits the screen, never runs off it.
void ShowFileList(QWidget* parent, const QString& caption, const QString& text)
{
    // The text before the first newline becomes the lead and the rest the list. A plain message
    // box is used when MessageBox::CurrentAnswerer() gives one, when there is no newline, or at 12
    // newlines or fewer, that is 13 lines. Fourteen lines go to the scrolling box.
    const qsizetype lineEnd = text.indexOf(u'\n');
    constexpr int FewLines = 12;
    if (MessageBox::CurrentAnswerer() || lineEnd < 0 || text.count(u'\n') <= FewLines) {
        MessageBox::Show(parent, caption, text);
        return;
    }
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* lead = new QLabel(text.left(lineEnd), &dialog);
    lead->setWordWrap(true);
    layout->addWidget(lead);
    auto* list = new QPlainTextEdit(text.mid(lineEnd + 1), &dialog);
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setAccessibleName(lead->text());
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The box is at most 560×480, and never more than 90% of the free screen width and 75% of its
    // height. On a free height of 600 it is 450 px tall.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    dialog.resize(std::min(560, room.width() * 9 / 10), std::min(480, room.height() * 3 / 4));
    // Focus starts on OK, so Enter closes the box instead of going to the list.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    dialog.exec();
}

} // namespace

TChroniclePanel::TChroniclePanel(QWidget* parent,
                                 std::function<std::shared_ptr<const GameDataSet>()> data)
    : QWidget(parent), Data(std::move(data))
{
    // Positions are fixed pixels inside the parent's size at the time of construction, and the
    // parent must not be null.
    setGeometry(0, 0, parent->width(), parent->height());
    const QFont font = SheetFonts::Make(SheetFonts::Serif, 13);
    auto* heading = new QLabel(QStringLiteral("Chronicle"), this);
    heading->setFont(SheetFonts::Make(SheetFonts::Blackletter, 19));
    heading->setGeometry(0, 4, width(), 24);
    heading->setAlignment(Qt::AlignCenter);
    Colour(heading, Skin::DarkRed);

    // Each button runs the given member function when clicked.
    auto button = [&](const QString& caption, QRect at, void (TChroniclePanel::*handler)()) {
        auto* b = new TSkinButton(caption, this);
        b->setGeometry(at);
        b->setFont(font);
        QObject::connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    OpenFolderButton = button(QStringLiteral("Open folder\u2026"), {14, 34, 110, 24},
                              &TChroniclePanel::ChooseFolder);
    FilterBox = new QLineEdit(this);
    FilterBox->setPlaceholderText(QStringLiteral("Filter: name, player or clan"));
    FilterBox->setAccessibleName(QStringLiteral("Filter by name, player or clan"));
    FilterBox->setClearButtonEnabled(true);
    FilterBox->setGeometry(132, 35, 200, 22);
    OnlyBrokenBox = new QCheckBox(QStringLiteral("Only characters with a rule broken"), this);
    OnlyBrokenBox->setFont(font);
    OnlyBrokenBox->setGeometry(342, 35, 240, 22);
    Colour(OnlyBrokenBox, Skin::Ink);

    // The table shows the filter, not the model. Every table row is a proxy row and must be mapped
    // to a source row before it indexes Model.Rows().
    Filter.setSourceModel(&Model);
    auto* table = new ChronicleTable(this);
    Table = table;
    Table->setModel(&Filter);
    // Leaves 64 px above the table for the heading and filter and 64 px below it for the progress
    // line and buttons.
    Table->setGeometry(14, 64, width() - 28, height() - 64 - 64);
    Table->setSortingEnabled(true);
    Table->sortByColumn(ChronicleModel::NameColumn, Qt::AscendingOrder);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab passes the table as one stop, to the buttons below; the arrows move
    // inside it.
    Table->setTabKeyNavigation(false);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* header = Table->horizontalHeader();
    header->setDefaultSectionSize(64);
    // Widths are in pixels; any column not listed keeps the default of 64.
    const std::pair<int, int> widths[] = {
        {ChronicleModel::NameColumn, 120},        {ChronicleModel::PlayerColumn, 70},
        {ChronicleModel::ClanColumn, 70},         {ChronicleModel::GenerationColumn, 38},
        {ChronicleModel::NatureColumn, 70},       {ChronicleModel::ExperienceColumn, 56},
        {ChronicleModel::PathColumn, 90},         {ChronicleModel::WillpowerColumn, 36},
        {ChronicleModel::BloodColumn, 56},        {ChronicleModel::HealthColumn, 70},
        {ChronicleModel::FreebiesColumn, 64},     {ChronicleModel::FileDateColumn, 110},
        {ChronicleModel::WillpowerNowColumn, 60}, {ChronicleModel::RulesBrokenColumn, 260}};
    for (const auto& [column, width] : widths)
        header->resizeSection(column, width);
    Table->setAccessibleName(QStringLiteral("Characters of the chronicle"));
    QPalette p = Table->palette();
    p.setColor(QPalette::Base, Skin::Parchment);
    p.setColor(QPalette::AlternateBase, Skin::Parchment.darker(106));
    p.setColor(QPalette::Text, Skin::Ink);
    Table->setPalette(p);
    Table->setAlternatingRowColors(true);
    // Enter and a double click both open the current row.
    table->OnEnter = [this] { OpenCurrent(); };
    KeepCurrentWithKeyboard(table); // a reader's focus is the keyboard's
    QObject::connect(Table, &QTableView::doubleClicked, this, [this] { OpenCurrent(); });

    ProgressLine = new QLabel(this);
    ProgressLine->setFont(font);
    ProgressLine->setGeometry(14, height() - 58, width() - 28, 20);
    Colour(ProgressLine, Skin::Ink);

    const int y = height() - 34;
    AwardButton = button(QStringLiteral("Award experience\u2026"), {14, y, 150, 26},
                         &TChroniclePanel::AskAward);
    UndoAwardButton =
        button(QStringLiteral("Undo award"), {172, y, 100, 26}, &TChroniclePanel::UndoLastAward);
    // Disabled until an award has written at least one file.
    UndoAwardButton->setEnabled(false);
    RosterButton = button(QStringLiteral("Save roster\u2026"), {width() - 14 - 120, y, 120, 26},
                          &TChroniclePanel::AskRoster);

    // A file that cannot be shown has its reason across the columns of figures.
    QObject::connect(&Filter, &QAbstractItemModel::layoutChanged, this, [this] { SpanReasons(); });
    // Spans are set by proxy row. Every change to the shown rows or their order must redo them, or
    // a span would stay on a row that now holds a readable file.
    QObject::connect(&Filter, &QAbstractItemModel::modelReset, this, [this] { SpanReasons(); });
    QObject::connect(&Filter, &QAbstractItemModel::rowsInserted, this, [this] { SpanReasons(); });
    QObject::connect(&Filter, &QAbstractItemModel::rowsRemoved, this, [this] { SpanReasons(); });
    QObject::connect(&Filter, &QAbstractItemModel::dataChanged, this, [this] { SpanReasons(); });

    QObject::connect(FilterBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        Filter.SetText(text);
        ShowCount();
    });
    QObject::connect(OnlyBrokenBox, &QCheckBox::toggled, this, [this](bool on) {
        Filter.SetOnlyBroken(on);
        ShowCount();
    });
    // Rows leaving the model change the total in the count line.
    QObject::connect(&Model, &QAbstractItemModel::rowsRemoved, this, [this] { ShowCount(); });
}

TChroniclePanel::~TChroniclePanel() = default;

QString TChroniclePanel::Folder() const
{
    // Empty until a folder has been opened.
    return Watch ? Watch->Folder() : QString();
}

void TChroniclePanel::OpenRememberedFolder()
{
    // Runs only once per panel. OpenFolder also sets Remembered, so a folder opened before the tab
    // first shows is not replaced, and a remembered path that is no longer a directory is ignored.
    if (Remembered)
        return;
    Remembered = true;
    const QString folder = ProgramSettings().value(FolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && Folder().isEmpty())
        OpenFolder(folder);
}

void TChroniclePanel::OpenFolder(const QString& folder)
{
    Remembered = true;
    // The watch is made on the first open with the game data Data() gives at that moment. Later
    // opens reuse the same watch and its data.
    if (!Watch) {
        Watch = new ChronicleWatch(Data(), this);
        QObject::connect(Watch, &ChronicleWatch::RowRead, this,
                         [this](const ChronicleRow& row) { Model.SetRow(row); });
        QObject::connect(Watch, &ChronicleWatch::RowGone, this,
                         [this](const QString& path) { Model.RemovePath(path); });
        QObject::connect(Watch, &ChronicleWatch::Progress, this,
                         [this](int done, int total) { ShowProgress(done, total); });
        QObject::connect(Watch, &ChronicleWatch::FolderGone, this, [this] { ShowFolderGone(); });
    }
    Model.Clear();
    Counting = false;
    // The last award is forgotten, so Undo cannot reach the files of the folder that was shown
    // before.
    LastAward.clear();
    UndoAwardButton->setEnabled(false);
    ProgressLine->setText(
        QStringLiteral("%1: no character files").arg(QDir::toNativeSeparators(folder)));
    ProgramSettings().setValue(FolderKey, folder);
    Watch->Open(folder);
}

void TChroniclePanel::SpanReasons()
{
    Table->clearSpans();
    for (int i = 0; i < Filter.rowCount(); ++i) {
        // An unreadable row spans from the player column up to, but not including, the file date
        // column. The file date and the columns after it stay separate.
        if (!Model.Rows()[Filter.mapToSource(Filter.index(i, 0)).row()].Readable())
            Table->setSpan(i, ChronicleModel::PlayerColumn, 1,
                           ChronicleModel::FileDateColumn - ChronicleModel::PlayerColumn);
    }
}

void TChroniclePanel::ShowProgress(int done, int total)
{
    // Counting starts once done reaches total, so 0 of 0 shows the count at once.
    Counting = done >= total;
    if (Counting) {
        ShowCount();
        return;
    }
    // Shows the file being read, one past those done: with 3 of 10 done it says "reading file 4 of
    // 10".
    ProgressLine->setText(QStringLiteral("%1: reading file %2 of %3\u2026")
                              .arg(QDir::toNativeSeparators(Folder()))
                              .arg(done + 1)
                              .arg(total));
}

void TChroniclePanel::ShowCount()
{
    // While a folder is being read or has gone, filter changes leave the progress line alone.
    if (!Counting)
        return;
    ProgressLine->setText(QDir::toNativeSeparators(Folder()) + QStringLiteral(": ") +
                          ShownCount(Filter.rowCount(), Model.rowCount()));
}

void TChroniclePanel::ShowFolderGone()
{
    // Counting is turned off, so later filter changes do not cover this message with a count.
    Counting = false;
    Model.Clear();
    ProgressLine->setText(
        QStringLiteral("%1: the folder is gone (moved or deleted); its characters are no longer "
                       "shown")
            .arg(QDir::toNativeSeparators(Folder())));
}

void TChroniclePanel::ChooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Open the folder of a chronicle"), Folder());
    // A cancelled dialog gives an empty path and nothing is opened.
    if (!folder.isEmpty())
        OpenFolder(folder);
}

void TChroniclePanel::OpenCurrent()
{
    const QModelIndex current = Table->currentIndex();
    if (!current.isValid())
        return;
    // The table's current index is a proxy index and is mapped to the source row first.
    const ChronicleRow& row = Model.Rows()[Filter.mapToSource(current).row()];
    if (!row.Readable()) {
        MessageBox::Show(
            this, QStringLiteral("Chronicle"),
            QStringLiteral("\"%1\" cannot be opened: %2.").arg(row.FileName, row.Reason));
        return;
    }
    if (OnOpenCharacter)
        OnOpenCharacter(row.Path);
}

// Collects the selected rows through the proxy. Readable ones go to GiveAward with path and
// digest; unreadable ones are only reported. LastAward is replaced by this award's written files,
// so Undo covers only the latest award. The watch is asked to look again right away, since files
// were just written.
void TChroniclePanel::AwardSelected(const ExperienceAward& award)
{
    // Refused as a whole: written, the character would be a "?" in every file.
    if (const QString lacking = CharactersAFileCannotHold(award.Note); !lacking.isEmpty()) {
        MessageBox::Show(this, QStringLiteral("Award experience"),
                         QStringLiteral("A character file cannot hold \"%1\" in a note. Nothing "
                                        "was written.")
                             .arg(lacking));
        return;
    }
    QList<AwardFile> files;
    QList<SkippedFile> unreadable;
    for (const QModelIndex& index : Table->selectionModel()->selectedRows()) {
        const ChronicleRow& row = Model.Rows()[Filter.mapToSource(index).row()];
        if (row.Readable())
            files.append({row.Path, row.Digest});
        else
            unreadable.append({row.Path, row.Reason});
    }
    // With no row selected, nothing is written and nothing is said.
    if (files.isEmpty() && unreadable.isEmpty())
        return;
    AwardReport report = GiveAward(files, award);
    // Unreadable files are named ahead of the files GiveAward skipped.
    report.Skipped = unreadable + report.Skipped;
    LastAward = report.Written;
    UndoAwardButton->setEnabled(!LastAward.isEmpty());
    if (Watch)
        Watch->LookNow();
    QStringList said;
    if (!report.Skipped.isEmpty())
        said.append(QStringLiteral("The award went to %1 of %2 characters. These files "
                                   "were left as they were:\n%3")
                        .arg(report.Written.size())
                        .arg(report.Written.size() + report.Skipped.size() + report.Noted.size())
                        .arg(SkippedMessage(report.Skipped)));
    if (!report.Noted.isEmpty())
        said.append(QStringLiteral("Nothing to write:\n%1").arg(SkippedMessage(report.Noted)));
    if (!said.isEmpty())
        ShowFileList(this, QStringLiteral("Award experience"), said.join(u"\n\n"));
}

// LastAward is cleared whatever the result, so a second Undo does nothing. A message appears only
// when some file was noted or skipped; otherwise the undo is silent.
void TChroniclePanel::UndoLastAward()
{
    if (LastAward.isEmpty())
        return;
    const AwardReport report = UndoAward(LastAward);
    LastAward.clear();
    UndoAwardButton->setEnabled(false);
    if (Watch)
        Watch->LookNow();
    // Said as it is: which files changed since (a window saved one) and what
    // became of the award in each.
    QStringList said;
    if (!report.Noted.isEmpty())
        said.append(SkippedMessage(report.Noted));
    if (!report.Skipped.isEmpty())
        said.append(QStringLiteral("These files were left as they are:\n%1")
                        .arg(SkippedMessage(report.Skipped)));
    if (!said.isEmpty())
        ShowFileList(this, QStringLiteral("Undo award"),
                     QStringLiteral("The award was taken back out of %1 of %2 files.\n\n%3")
                         .arg(report.Written.size())
                         .arg(report.Written.size() + report.Skipped.size())
                         .arg(said.join(u"\n\n")));
}

void TChroniclePanel::AskAward()
{
    // An award with no rows selected is refused before the dialog opens.
    if (!Table->selectionModel()->hasSelection()) {
        MessageBox::Show(this, QStringLiteral("Award experience"),
                         QStringLiteral("Select the characters of the award first."));
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Award experience"));
    auto* form = new QFormLayout(&dialog);
    auto* date = new QDateEdit(QDate::currentDate(), &dialog);
    date->setDisplayFormat(LedgerDateFormat);
    auto* amount = new QSpinBox(&dialog);
    // The amount may be negative, to take experience away; a zero amount is treated like Cancel
    // and writes nothing.
    amount->setRange(-999, 999);
    amount->setValue(1);
    auto* note = new QLineEdit(&dialog);
    form->addRow(QStringLiteral("Date"), date);
    form->addRow(QStringLiteral("Amount"), amount);
    form->addRow(QStringLiteral("Note"), note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted || amount->value() == 0)
        return;
    AwardSelected({date->date(), amount->value(), note->text()});
}

std::vector<ChronicleRow> TChroniclePanel::ShownRows() const
{
    std::vector<ChronicleRow> rows;
    // Rows are copied in on-screen order, filtered and sorted, by mapping each proxy row to its
    // source.
    for (int i = 0; i < Filter.rowCount(); ++i)
        rows.push_back(Model.Rows()[Filter.mapToSource(Filter.index(i, 0)).row()]);
    return rows;
}

bool TChroniclePanel::SaveRoster(const QString& path)
{
    const std::vector<ChronicleRow> rows = ShownRows();
    // The roster's title is the last part of the folder's path.
    const QString title = QFileInfo(Folder()).fileName();
    QString error;
    const std::optional<QByteArray> bytes =
        RosterBytes(rows, title, RosterFormatOf(path), PaperForLocale(PaperLocale()), &error);
    // Either step can fail. Each failure shows its error and returns false, and nothing is saved
    // when building the bytes fails.
    if (!bytes) {
        MessageBox::Show(this, QStringLiteral("Error"), error);
        return false;
    }
    if (!SaveWholeFile(path, *bytes, &error)) {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("The roster could not be saved as \"%1\".\n%2")
                             .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    return true;
}

void TChroniclePanel::AskRoster()
{
    // The dialog proposes the folder's name as the file name, CSV as the default type, and the
    // folder itself as the place to save; a cancel gives an empty path and saves nothing.
    const QString path = FileDialog::Choose(
        this, {FileDialog::Kind::Save,
               QFileInfo(Folder()).fileName(),
               {QStringLiteral("Spreadsheet (CSV) (*.csv)"), QStringLiteral("Markdown (*.md)"),
                QStringLiteral("PDF (*.pdf)")},
               QStringLiteral("csv"),
               Folder()});
    if (!path.isEmpty())
        SaveRoster(path);
}

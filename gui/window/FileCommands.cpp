// The file commands New, Load and Save, the unsaved-changes question, the close
// query and the choice of the first character at start-up.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "dialogs/ConfirmForm.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "files/CharacterFile.h"
#include "files/RecentFiles.h"
#include "files/RecordTarget.h"
#include "files/SameCharacter.h"
#include "platform/WholeFile.h"
#include "interop/FoundryImport.h"
#include "platform/Paths.h"
#include "window/MainForm.h"
#include "panels/PlayPanel.h"
#include "skin/Skin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <QTextEdit>
#include <stdexcept>

namespace {

const QString TemplateName = QStringLiteral("Template.qvx");

// The answers of "Save changes?", as the callers count them.
enum SaveChangesAnswer
{
    NothingChanged = 0,
    AnswerYes = 6,
    AnswerNo = 7,
    AnswerCancel = 2,
};

const QStringList FileFilters = {QStringLiteral("Quillex files (*.qvx)"),
                                 QStringLiteral("All files (*)")};
// Load also takes a character exported from Foundry VTT.
const QStringList LoadFilters = {QStringLiteral("Quillex files (*.qvx)"),
                                 QStringLiteral("Foundry VTT actors (*.json)"),
                                 QStringLiteral("All files (*)")};

// A command's caption is red while the command runs.
class RunningCaption
{
public:
    explicit RunningCaption(TClickLabel* label) : Label(label)
    {
        Label->SetColor(Skin::ActiveCaption);
        Label->repaint();
    }
    ~RunningCaption() { Label->SetColor(Skin::Caption); }
    RunningCaption(const RunningCaption&) = delete;
    RunningCaption& operator=(const RunningCaption&) = delete;

private:
    TClickLabel* Label;
};

// The bytes of a file that Load opens: a character file, or a Foundry VTT
// actor, which may be larger. Nothing with the reason in *error.
std::optional<QByteArray> ReadLoadable(const QString& path, QString* error)
{
    std::optional<QByteArray> bytes = ReadWholeFile(path, FoundryActorCap, error);
    if (bytes && bytes->size() > CharacterFileCap && !Foundry::LooksLikeJson(*bytes)) {
        *error = TooLargeReason(CharacterFileCap);
        return std::nullopt;
    }
    return bytes;
}

// The character file's lines; a character whose letters were read as UTF-8 is
// said to be so, once (a file that is no character gets its own message).
QStringList CharacterLines(QWidget* parent, const QByteArray& bytes, const QString& path)
{
    CharacterText text = DecodeCharacterFile(bytes);
    if (text.ReadAsUtf8 && CheckBanner(text.Lines, FileTitle(path)).Accepted) {
        const FileMessage warning = Utf8FileMessage(path);
        MessageBox::Show(parent, warning.Caption, warning.Text);
    }
    return std::move(text.Lines);
}

QString CannotOpenText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open file \"%1\".\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

int TMainForm::CheckUnsavedChanges()
{
    if (!QFileInfo::exists(CurrentFileName))
        CurrentFileName.clear();
    bool changed = true;
    if (!CurrentFileName.isEmpty()) {
        // Only the window's own edits count: what another program wrote into
        // the file since (an award) is on the disk already, and Save keeps it.
        QString error;
        std::optional<QByteArray> known = FileAsKnown;
        if (known->isEmpty())
            known = ReadWholeFile(CurrentFileName, CharacterFileCap, &error);
        if (known) {
            WriteCharacter();
            // Compared as the file would hold them: a character the code page lacks
            // is saved as '?', and the comparison must see what the save would give.
            changed = !SameCharacter(SplitCharacterFile(*known),
                                     SplitCharacterFile(CharacterFileBytes(FileLines)));
        }
    }
    if (!changed)
        return NothingChanged;
    const int answer = AskSaveChanges();
    // A save that was cancelled or failed leaves the changes unsaved: the
    // command that asked must not go on and discard them.
    if (answer == AnswerYes && !SaveButtonClick())
        return AnswerCancel;
    return answer;
}

int TMainForm::AskSaveChanges()
{
    if (ConfirmForm)
        return ConfirmForm->ShowModal();
    static constexpr int Results[] = {AnswerYes, AnswerNo, AnswerCancel};
    const int button = MessageBox::Ask(
        this, QStringLiteral("Save changes?"), QStringLiteral("Save changes before continuing?"),
        {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}, 2);
    return Results[std::clamp(button, 0, 2)];
}

void TMainForm::NewButtonClick()
{
    RunningCaption running(NewButtonLabel);
    if (CheckUnsavedChanges() == AnswerCancel)
        return;
    const QString templatePath = TemplateDirPath + TemplateName;
    if (!QFileInfo::exists(templatePath)) {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("Could not find Template.qvx. Please restart Quillex to "
                                        "rebuild the file."));
    } else {
        QString error;
        const std::optional<QByteArray> bytes =
            ReadWholeFile(templatePath, CharacterFileCap, &error);
        if (!bytes) {
            MessageBox::Show(this, QStringLiteral("Error"), CannotOpenText(templatePath, error));
            return;
        }
        FileLines = SplitCharacterFile(*bytes);
        CurrentFileName = templatePath;
        FileAsKnown = ReadCharacter() ? *bytes : QByteArray();
        StartFreshHistory();
        ResetAwardBoxes();
        PlayDesk->NewTurn(); // a new character starts a new turn
    }
    ScrollSheetToTop();
    SheetButtonMouseDown();
    Name->setFocus();
}

void TMainForm::LoadButtonClick()
{
    RunningCaption running(LoadButtonLabel);
    if (CheckUnsavedChanges() == AnswerCancel)
        return;
    const QString path = FileDialog::Choose(
        this, {FileDialog::Kind::Open, QString(), LoadFilters, QString(), FileDialogFolder()});
    if (path.isEmpty())
        return;
    LoadChosenFile(path);
}

void TMainForm::LoadChosenFile(const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = ReadLoadable(path, &error);
    if (!bytes) {
        FileLines.clear();
        MessageBox::Show(this, QStringLiteral("Error"), CannotOpenText(path, error));
        return;
    }
    if (Foundry::LooksLikeJson(*bytes)) {
        if (OpenFoundryActor(*bytes, path))
            RememberFile(path);
        return;
    }
    FileLines = CharacterLines(this, *bytes, path);
    CurrentFileName = path;
    // A file that could not be read is not overwritten without asking.
    FileAsKnown = ReadCharacter() ? *bytes : QByteArray();
    StartFreshHistory();
    ResetAwardBoxes();
    PlayDesk->NewTurn(); // a new character starts a new turn
    Notepad->document()->setModified(false);
    RememberFile(path);
}

bool TMainForm::SaveButtonClick()
{
    RunningCaption running(SaveButtonLabel);
    const bool fromTemplate =
        CurrentFileName.toUpper() == (TemplateDirPath + TemplateName).toUpper();
    if (fromTemplate || CurrentFileName.isEmpty() || FileAsKnown.isEmpty())
        return SaveUnderChosenName();
    return SaveInPlace();
}

bool TMainForm::SaveAsButtonClick()
{
    RunningCaption running(SaveButtonLabel);
    return SaveUnderChosenName();
}

bool TMainForm::SaveUnderChosenName()
{
    const bool fromTemplate =
        CurrentFileName.toUpper() == (TemplateDirPath + TemplateName).toUpper();
    const QString proposal = fromTemplate ? CharacterFileName(Name->text()) : CurrentFileName;
    const QString path = FileDialog::Choose(this, {FileDialog::Kind::Save, proposal, FileFilters,
                                                   QStringLiteral("qvx"), FileDialogFolder()});
    if (path.isEmpty())
        return false;
    WriteCharacter();
    return SaveFileLines(path);
}

bool TMainForm::SaveInPlace()
{
    const QString path = CurrentFileName;
    QString error;
    qsizetype kept = 0;
    const std::optional<QByteArray> onDisk = ReadWholeFile(path, CharacterFileCap, &error);
    // A file gone from the disk is written again; one that cannot be read
    // will not be written either, and the write says why.
    if (onDisk && *onDisk != FileAsKnown) {
        const OutsideChange change =
            ChangeSince(SplitCharacterFile(FileAsKnown), SplitCharacterFile(*onDisk));
        if (change.What == OutsideChange::Kind::AwardsAdded) {
            // Awards given meanwhile (a group award) join the character's own.
            Experience.Awards += change.AddedAwards;
            kept = change.AddedAwards.size();
            FileAsKnown = *onDisk;
            ShowExperienceLedger();
        } else if (change.What == OutsideChange::Kind::Other) {
            const int answer = MessageBox::Ask(
                this, QStringLiteral("Changed on disk"),
                QStringLiteral("\"%1\" was changed by another program since you opened it.\n"
                               "Reload shows the file as it is now, without your changes; "
                               "Overwrite saves your character over it.")
                    .arg(QDir::toNativeSeparators(path)),
                {QStringLiteral("Reload"), QStringLiteral("Overwrite"), QStringLiteral("Cancel")},
                2);
            if (answer == 0)
                LoadChosenFile(path);
            if (answer != 1)
                return false;
        }
    }
    WriteCharacter();
    if (!SaveFileLines(path))
        return false;
    if (kept > 0) {
        MessageBox::Show(this, QStringLiteral("Save"),
                         kept == 1 ? QStringLiteral("1 award written since you opened the file "
                                                    "was kept")
                                   : QStringLiteral("%1 awards written since you opened the file "
                                                    "were kept")
                                         .arg(kept));
    }
    return true;
}

bool TMainForm::OpenFoundryActor(const QByteArray& bytes, const QString& path)
{
    // A new character: the template's rules, the actor's traits.
    const QString templatePath = TemplateDirPath + TemplateName;
    const RowLeaders leaders{PlaceholderRowName, PlaceholderRowName};
    CharacterRecord base = DefaultCharacter(leaders.Merit);
    QString error;
    if (const std::optional<QByteArray> lines =
            ReadWholeFile(templatePath, CharacterFileCap, &error)) {
        CharacterRecord read = base;
        if (ReadCharacterInto(read, SplitCharacterFile(*lines), templatePath, leaders)
                .Outcome.Status == ReadStatus::Read)
            base = read;
    }
    const Foundry::ImportResult actor = Foundry::ImportActor(bytes, base, Lists, leaders);
    if (!actor.Ok) {
        MessageBox::Show(this, QStringLiteral("Error"), CannotOpenText(path, actor.Error));
        return false;
    }
    FileLines = ::WriteCharacter(actor.Record);
    CurrentFileName = templatePath; // unsaved: Save asks for a name
    FileAsKnown.clear();
    ReadCharacter();
    StartFreshHistory();
    ResetAwardBoxes();
    PlayDesk->NewTurn(); // a new character starts a new turn
    Notepad->document()->setModified(false);
    if (const qsizetype count = actor.Unplaced.size()) {
        MessageBox::Show(this, QStringLiteral("Foundry VTT"),
                         QStringLiteral("%1 of the actor had no place on the sheet and %2 "
                                        "listed in the notes under \"%3\".")
                             .arg(count == 1 ? QStringLiteral("One entry")
                                             : QString::number(count) + QStringLiteral(" entries"),
                                  count == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                                  Foundry::UnplacedHeading));
    }
    return true;
}

QString TMainForm::FileDialogFolder() const
{
    return RecentFiles::StartFolder(CurrentFileName, TemplateDirPath + TemplateName,
                                    RecentFiles::FileSettings::LastFolder(), Paths::DocumentsDir());
}

void TMainForm::RememberFile(const QString& path)
{
    const QFileInfo file(path);
    RecentFiles::FileSettings::SetLastFolder(file.absolutePath());
    RecentFiles::FileSettings::SetRecent(
        RecentFiles::Add(RecentFiles::FileSettings::Recent(), file.absoluteFilePath()));
}

void TMainForm::ShowRecentFiles()
{
    RecentShown = RecentFiles::FileSettings::Recent();
    if (RecentShown.isEmpty()) {
        MessageBox::Show(this, QStringLiteral("Load"),
                         QStringLiteral("No character has been loaded or saved yet."));
        return;
    }
    if (!ShowList)
        return;
    // The popup writes the chosen entry into the target; the same entry twice
    // in a row must still be a change.
    RecentTarget->SetTextQuietly(QString());
    ShowList(RecentTarget, RecentFiles::Labels(RecentShown), 0);
}

void TMainForm::OpenRecentFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        QStringList recent = RecentFiles::FileSettings::Recent();
        recent.removeAll(path);
        RecentFiles::FileSettings::SetRecent(recent);
        MessageBox::Show(this, QStringLiteral("Load"),
                         QStringLiteral("\"%1\" is no longer there and has been taken off the "
                                        "list of recent characters.")
                             .arg(QDir::toNativeSeparators(path)));
        return;
    }
    RunningCaption running(LoadButtonLabel);
    if (CheckUnsavedChanges() == AnswerCancel)
        return;
    LoadChosenFile(path);
}

bool TMainForm::SaveFileLines(const QString& path)
{
    QList<int> lossyLines;
    const QByteArray bytes = CharacterFileBytes(FileLines, &lossyLines);
    QString error;
    if (!SaveWholeFile(path, bytes, &error)) {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("The character could not be saved as \"%1\".\n%2\nThe file "
                                        "on the disk has not been changed.")
                             .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    FileAsKnown = bytes;
    Experience.Settled = Experience.Log.size(); // what is saved stays spent
    Notepad->document()->setModified(false);
    CurrentFileName = path;
    RememberFile(path);
    TellReader(QStringLiteral("Saved ") + QFileInfo(path).fileName());
    if (!lossyLines.isEmpty()) {
        MessageBox::Show(this, QStringLiteral("Warning"),
                         QStringLiteral("Some letters of this character cannot be stored in a "
                                        "character file and were saved as \"?\"."));
    }
    return true;
}

void TMainForm::FormCloseQuery(bool& canClose)
{
    canClose = CheckUnsavedChanges() != AnswerCancel;
}

void TMainForm::ScrollSheetToTop()
{
    SavedSheetThumbTop = 0;
    if (!Sheet->isVisible())
        return; // showing the sheet puts it where SavedSheetThumbTop says
    ScrollDragging = true;
    ThumbGrabOffset = 0;
    ScrollBarMouseMove(Qt::LeftButton, QPoint(ScrollButton->x(), Dock->y()));
    ScrollDragging = false;
}

void TMainForm::LoadFirstCharacter(const QStringList& arguments)
{
    if (!arguments.value(1).isEmpty()) {
        const QString path = Startup::CommandLinePath(arguments);
        QString error;
        const std::optional<QByteArray> bytes = ReadLoadable(path, &error);
        if (!bytes)
            throw std::runtime_error(CannotOpenText(path, error).toStdString());
        // A Foundry VTT actor opens as a new character; one that is no such
        // actor has been reported, and the template opens instead.
        if (Foundry::LooksLikeJson(*bytes)) {
            if (OpenFoundryActor(*bytes, path))
                return;
            return LoadFirstCharacter({arguments.value(0)});
        }
        FileLines = CharacterLines(this, *bytes, path);
        CurrentFileName = path;
        FileAsKnown = ReadCharacter() ? *bytes : QByteArray();
        Notepad->document()->setModified(false);
        return;
    }

    CurrentFileName = TemplateDirPath + TemplateName;
    if (QFileInfo::exists(CurrentFileName)) {
        QString error;
        const std::optional<QByteArray> bytes =
            ReadWholeFile(CurrentFileName, CharacterFileCap, &error);
        if (!bytes)
            throw std::runtime_error(CannotOpenText(CurrentFileName, error).toStdString());
        FileLines = SplitCharacterFile(*bytes);
        FileAsKnown = ReadCharacter() ? *bytes : QByteArray();
        return;
    }

    // A first start in this directory: the sheet as construction left it becomes
    // the template, and the About panel greets the user.
    Notepad->document()->setModified(true);
    WriteCharacter();
    QString error;
    // An installed program keeps the template in the user's own folder, which a
    // first start may have to make.
    const bool ownFolder = TemplateDirPath == ExeDirPath;
    if (!ownFolder && !QDir().mkpath(TemplateDirPath))
        error = QStringLiteral("The folder could not be made.");
    const QByteArray templateBytes = CharacterFileBytes(FileLines);
    if (error.isEmpty() && SaveWholeFile(CurrentFileName, templateBytes, &error)) {
        FileAsKnown = templateBytes;
        Notepad->document()->setModified(false);
    } else {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("Template.qvx could not be written in the %1 "
                                        "folder \"%2\".\n%3\nCharacters can still be made, loaded "
                                        "and saved elsewhere; New needs the template.")
                             .arg(ownFolder ? QStringLiteral("program's") : QStringLiteral("data"),
                                  QDir::toNativeSeparators(TemplateDirPath), error));
    }
    TalentsChanged = SkillsChanged = KnowledgesChanged = TraitNamesChanged = true;
    DisciplinesChanged = BackgroundsChanged = RulesChanged = BooksChanged = true;
    RelayoutSheet();
    GenerationChange();
    RelayoutSheet();
    AboutButtonClick();
}

void TMainForm::BindFileHandlers()
{
    const std::pair<TImage*, TClickLabel*> buttons[] = {
        {NewButton, NewButtonLabel}, {LoadButton, LoadButtonLabel}, {SaveButton, SaveButtonLabel}};
    const std::function<void()> commands[] = {
        [this] { NewButtonClick(); }, [this] { LoadButtonClick(); }, [this] { SaveButtonClick(); }};
    for (int i = 0; i < 3; ++i) {
        buttons[i].first->OnClick = commands[i];
        buttons[i].second->OnClick = commands[i];
    }

    // Save As, beside Save: the same command under a name the user chooses.
    SaveAsButton = new TImage(this);
    SaveAsButton->SetPicture(Skin::SaveAsButton());
    SaveAsButton->move(634, 486);
    SaveAsButton->setAccessibleName(QStringLiteral("Save As…"));
    SaveAsButton->setToolTip(QStringLiteral("Save As… (Ctrl+Shift+S): save the character under "
                                            "a name you choose"));
    SaveAsButton->setFocusPolicy(Qt::TabFocus);
    SaveAsButton->OnClick = [this] { SaveAsButtonClick(); };
    auto* saveAs = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    saveAs->setContext(Qt::WindowShortcut);
    connect(saveAs, &QShortcut::activated, this, [this] { SaveAsButtonClick(); });

    // A right click on Load offers the characters opened lately.
    const auto loadMouseDown = [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            ShowRecentFiles();
    };
    LoadButton->OnMouseDown = loadMouseDown;
    LoadButtonLabel->OnMouseDown = loadMouseDown;
    RecentTarget = new TNameBox(this);
    RecentTarget->hide();
    RecentTarget->OnChange = [this](TNameBox* box) {
        const qsizetype index = RecentFiles::Labels(RecentShown).indexOf(box->text());
        if (index >= 0)
            OpenRecentFile(RecentShown[index]);
    };
}

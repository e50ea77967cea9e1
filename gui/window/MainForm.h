#pragma once

#include "platform/Startup.h"
#include "data/GameData.h"
#include "data/HouseBooks.h"
#include "data/PickLists.h"
#include "dialogs/SelectionBox.h"
#include "character/CharacterRecord.h"
#include "rules/RowName.h"
#include "rules/Experience.h"
#include "rules/PlayState.h"
#include "panels/AboutPanel.h"
#include "panels/BooksPanel.h"
#include "panels/NotesPanel.h"
#include "window/ChangeFlag.h"
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class TChronicleTab;
class TClickLabel;
class TConfirmDlg;
class TConfirmForm;
class TImage;
class TNameBox;
class TPriorityBox;
class TRatingCaption;
class TPrintForm;
class TSelectionBox;
class TSheetHistory;
class TPlayPage;
class TExperiencePage;
class TPassTriggers;class TVampireDots;
class QFileSystemWatcher;
class QLabel;
class QTimer;
class QPushButton;
class QTextEdit;
class QListWidget;
class QKeyEvent;
class QLineEdit;
class QSpinBox;
class QDateEdit;
class QTreeWidget;

// What the program was started with: its own directory and its command line.
struct StartupOptions
{
    QString ExeDir;        // with its trailing separator
    QStringList Arguments; // argument 0 is the program's own path
    // The display the start-up checks look at; empty: the primary screen.
    std::optional<Startup::DisplayFacts> Display = std::nullopt;
    // Where the template and the scratch file go, with trailing separators;
    // empty: ExeDir, as in the portable folder.
    QString TemplateDir = {};
    QString ScratchDir = {};
};

// The main window: the borderless 800 x 572 character sheet. The character lives
// in its controls and members (the sheet model); each subsystem keeps its
// handlers in a file of its own folder and reads and writes the model here.
class TMainForm : public QWidget, public TPopupHost
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 572;
    static constexpr int RowCount = 20; // rows of every trait list
    static constexpr int RowSpacing = 15;
    static constexpr int BloodPoolSize = 50;

    explicit TMainForm(const StartupOptions& options);
    ~TMainForm() override;

    // True when a start-up check ended the program (a screen too small): the
    // window is built, but the program shows it not and ends.
    bool StartEnded() const { return EndAfterStart; }

Q_SIGNALS:
    // The sheet has settled after a change: the passes the change asked for have
    // run and the last of them changed nothing. Undo takes its step here and a
    // screen reader hears what changed.
    void SheetSettled();

public:

    // Turns the panel slide off (tests and headless tools).
    static void SetAnimationsEnabled(bool enabled);

    // ---- Sheet model: header -------------------------------------------------
    TNameBox* Name = nullptr;
    TNameBox* Player = nullptr;
    TNameBox* Chronicle = nullptr;
    TNameBox* Nature = nullptr;
    TNameBox* Demeanor = nullptr;
    TNameBox* Clan = nullptr;
    TNameBox* Generation = nullptr;
    TNameBox* Haven = nullptr;
    TNameBox* Concept = nullptr;
    std::array<TClickLabel*, 9> HeaderCaptions{};

    // ---- Attributes ---------------------------------------------------------------
    TVampireDots* Strength = nullptr;
    TVampireDots* Dexterity = nullptr;
    TVampireDots* Stamina = nullptr;
    TVampireDots* Charisma = nullptr;
    TVampireDots* Manipulation = nullptr;
    TVampireDots* Appearance = nullptr;
    TVampireDots* Perception = nullptr;
    TVampireDots* Intelligence = nullptr;
    TVampireDots* Wits = nullptr;
    QLabel* PhysLabel = nullptr;
    QLabel* SocLabel = nullptr;
    QLabel* MenLabel = nullptr;
    QWidget* AppCrossOut = nullptr;

    // ---- Trait rows -----------------------------------------------------------------
    using NameRow = std::array<TNameBox*, RowCount>;
    using DotsRow = std::array<TVampireDots*, RowCount>;
    NameRow TalentNames{}, SkillNames{}, KnowledgeNames{};
    DotsRow TalentDots{}, SkillDots{}, KnowledgeDots{};
    NameRow SecTalentNames{}, SecSkillNames{}, SecKnowledgeNames{};
    DotsRow SecTalentDots{}, SecSkillDots{}, SecKnowledgeDots{};
    NameRow DisciplineNames{}, BackgroundNames{};
    DotsRow DisciplineDots{}, BackgroundDots{};
    NameRow MeritNames{}, FlawNames{};
    QLabel* TalentTallyLabel = nullptr;
    QLabel* SkillTallyLabel = nullptr;
    QLabel* KnowledgeTallyLabel = nullptr;
    QLabel* DisciplineTallyLabel = nullptr;
    QLabel* BackgroundTallyLabel = nullptr;
    QLabel* VirtueTallyLabel = nullptr;
    TNameBox* DiscReturn = nullptr; // receives a chosen discipline power

    int AbilityRowCount = 11;
    int SecAbilityRowCount = 1;
    int DisciplineRowCount = 4;
    int BackgroundRowCount = 1;
    int MeritRowCount = 1;
    int FlawRowCount = 1;

    // ---- Advantages and touches ---------------------------------------------------
    TVampireDots* Conscience = nullptr;
    TVampireDots* SelfControl = nullptr;
    TVampireDots* Courage = nullptr;
    QLabel* Virtue1 = nullptr;
    QLabel* Virtue2 = nullptr;
    QLabel* Virtue3 = nullptr;
    TVampireDots* Humanity = nullptr;
    TNameBox* Path = nullptr;
    TVampireDots* Willpower = nullptr;
    std::array<QWidget*, BloodPoolSize> BloodPoolBoxes{};
    QLabel* BloodTurn = nullptr;
    QWidget* HealthPanel = nullptr;
    QWidget* FlawPanel = nullptr;

    // ---- Side panel --------------------------------------------------------------------
    QWidget* TechDock = nullptr;
    TImage* TechDockImage = nullptr;
    QWidget* TechPanel = nullptr;
    TPriorityBox* AttributePriorities = nullptr;
    TPriorityBox* AbilityPriorities = nullptr;
    QLabel* FreebieCaption = nullptr;
    QLabel* FreebieTally = nullptr;
    QLabel* FlawWarning = nullptr;
    QLabel* DerangementWarning = nullptr;
    QImage TechDisplay; // what the side panel shows while a pick list is open
    QImage TechTarget;  // the description it fades towards

    // ---- Frame and panels -----------------------------------------------------------
    QWidget* TitleBar = nullptr;
    TImage* CloseButton = nullptr; // hot spots over the skin's frame buttons
    TImage* MinimizeButton = nullptr;
    TImage* AboutButton = nullptr;
    TImage* SheetButton = nullptr;
    TImage* NoteButton = nullptr;
    TImage* RulesButton = nullptr;
    TImage* BookButton = nullptr;
    TClickLabel* SheetButtonLabel = nullptr;
    TClickLabel* NoteButtonLabel = nullptr;
    TClickLabel* RulesButtonLabel = nullptr;
    TClickLabel* BookButtonLabel = nullptr;
    TImage* NewButton = nullptr;
    TImage* LoadButton = nullptr;
    TImage* SaveButton = nullptr;
    TImage* PrintButton = nullptr;
    TClickLabel* NewButtonLabel = nullptr;
    TClickLabel* LoadButtonLabel = nullptr;
    TClickLabel* SaveButtonLabel = nullptr;
    TClickLabel* PrintButtonLabel = nullptr;
    QWidget* Dock = nullptr;
    QWidget* Sheet = nullptr;
    TBooksPanel* Books = nullptr;
    QWidget* Rules = nullptr;
    TNotesPanel* Notes = nullptr; // the notes: their page holds them
    TAboutPanel* About = nullptr;
    QWidget* Header = nullptr;
    QWidget* Attributes = nullptr;
    QWidget* Abilities = nullptr;
    QWidget* SecAbilities = nullptr;
    QWidget* Advantages = nullptr;
    QWidget* Touches = nullptr;
    std::array<TImage*, 4> Dividers{}; // Divide1 to Divide4
    TImage* ScrollButton = nullptr;    // never shown: its picture is the thumb

    // ---- Game data and book selection ------------------------------------------------
    QStringList DataLines;
    SortedStringList BookTitles;
    SortedStringList SelectedBooks;
    SortedStringList VampirePresetBooks;
    QStringList FileLines;
    PickLists Lists;

    // ---- Rule settings (the Rules panel shows and edits them) ------------------------
    int MaxTraitRating = 5;
    int MaxAbilityRating = 3;
    int MaxSecAbilityRating = 3;
    float SecondaryCostFactor = 0.5f;
    int VirtueDots = 7;
    int DisciplinePoints = 3;
    int BackgroundPoints = 5;
    int FreebiePoints = 15;
    int MaxHumanityRating = 999;
    int StartingGeneration = 13;
    bool GolcondaEnabled = false;
    quint8 GolcondaChoice = 2;
    bool HumanityDependent = true;
    bool WillpowerDependent = true;
    bool ElderRules = false;
    bool ElderRulesPrevious = false;
    bool ElysiumDisciplines = true;
    bool DirtySecretsDisciplines = true;

    // ---- Values the rules keep between passes ------------------------------------------
    int HumanityBought = 0;
    int WillpowerBought = 0;
    int MeritPointsTotal = 0;
    int FlawPointsTotal = 0;
    int TalentPenalty = 0;
    int SkillPenalty = 0;
    int KnowledgePenalty = 0;
    int AgeFreebieBonus = 0;
    int AgeHumanityPenalty = 0;
    std::array<int, RowCount> DisciplineLockedDots{};
    bool ClanWithoutDisciplines = false;
    bool NoAppearanceClan = false;
    bool NoAppearanceFlaw = false;
    bool ExtraHealthLevel = false;
    int MeritTextLength = 0;
    int MeritTextPrevLength = 0;

    // ---- Change flags: handlers set them, the recalculation pass clears them -----------
    // Raising one asks for a pass (window/ChangeFlag.h).
    ChangeFlag TalentsChanged{this};
    ChangeFlag SkillsChanged{this};
    ChangeFlag KnowledgesChanged{this};
    ChangeFlag TraitNamesChanged{this};
    ChangeFlag DisciplinesChanged{this};
    ChangeFlag BackgroundsChanged{this};
    ChangeFlag ClanChangedFlag{this};
    ChangeFlag MeritsFlawsChanged{this};
    ChangeFlag RulesChanged{this};
    ChangeFlag BooksChanged{this};
    ChangeFlag StartingGenerationChanged{this};

    // ---- Frame state ---------------------------------------------------------------------
    int SlideDirection = 1;
    ChangeFlag ScrollDragging{this, ChangeFlag::Kind::Hold}; // passes wait while it is held
    int ScrollThumbTop = 0;
    int ScrollOffset = 0;
    int ScrollContentHeight = 0;
    int ThumbGrabOffset = 0;
    int SavedSheetThumbTop = 0;
    bool ScrollSheetWhileHidden = false;
    int WheelRemainder = 0; // eighths of a degree not yet scrolled (fine-grained wheels)
    QImage ScrollTrack;
    QImage ScrollBuffer;

    const QString& ExeDir() const { return ExeDirPath; }
    const QString& TemplateDir() const { return TemplateDirPath; }
    const QString& TempFileName() const { return Scratch.FileName(); }
    QString CurrentFileName;

    // The pick-list popup, set once it exists (it is built after this window), and
    // the way the handlers open it: ShowList(target, items, kind).
    TSelectionBox* SelectionBox = nullptr;
    std::function<void(TNameBox* target, const QStringList& items, int kind)> ShowList;

    // The print dialog, set once it exists; the Print button opens it
    // (print/PrintForm.cpp).
    TPrintForm* PrintForm = nullptr;
    void PrintButtonClick();

    // ---- Navigation (window/Navigation.cpp) -------------------------------------------
    void ShowSheet();
    void ShowNotes();
    void ShowRules();
    void ShowBooks();
    void ShowAbout();
    void HideAllPanels();
    // Slides the shown panel out, runs show (which puts panel in its place) and
    // gives panel's focus back.
    void ShowPanel(QWidget* panel, const std::function<void()>& show);
    void Slide(int direction);
    QWidget* ShownPanel() const;
    void SheetButtonMouseDown();
    void NoteButtonMouseDon();
    void RulesButtonMouseDown();
    void BookButtonMouseDown();
    void AboutButtonClick();
    void CloseButtonClick();
    void MinimizeButtonClick();
    void BackgroundImageMouseDown(Qt::MouseButton button, QPoint pos);
    void ScrollBarMouseMove(Qt::MouseButtons buttons, QPoint pos);
    // The wheel over the sheet moves it as the strip's thumb does, a few rows a notch.
    void SheetMouseWheel(int angleDelta);
    void BackgroundImageMouseUp();
    void SheetHeightChanged();
    void FormKeyDown(); // F1
    void DrawScrollBar(bool withThumb);
    // Keeping the focus in view: the sheet scrolls to show the control that
    // Tab gives the focus, and Page Up and Page Down scroll it while the focus
    // is on no text box (installed once, with the keyboard).
    void FollowFocus();
    void ShowInSheet(QWidget* control);
    // Scrolls the sheet to offset pixels from its top, as the strip would.
    void ScrollSheetTo(int offset);

    // ---- Trait rows (window/TraitRows.cpp) ------------------------------------------------
    QString PadWithDots(const QString& text, int width, const QFont& font) const;
    void RowNameChange(TNameBox* box);
    void RelayoutSheet();
    void TalentMouseDown(TNameBox* box, Qt::MouseButton button);
    void SkillMouseDown(TNameBox* box, Qt::MouseButton button);
    void KnowledgeMouseDown(TNameBox* box, Qt::MouseButton button);
    void SecTalentMouseDown(TNameBox* box, Qt::MouseButton button);
    void SecSkillMouseDown(TNameBox* box, Qt::MouseButton button);
    void SecKnowledgeMouseDown(TNameBox* box, Qt::MouseButton button);
    void BackgroundNameMouseDown(TNameBox* box, Qt::MouseButton button);
    void DisciplineNameMouseDown(TNameBox* box, Qt::MouseButton button);
    void MeritsMouseDown(TNameBox* box, Qt::MouseButton button);
    void FlawsMouseDown(TNameBox* box, Qt::MouseButton button);
    void DisciplineNameChange(TNameBox* box);
    void TalentDotsChange() { TalentsChanged = true; }
    void SkillDotsChange() { SkillsChanged = true; }
    void KnowledgeDotsChange() { KnowledgesChanged = true; }
    void DisciplineDotsChange() { DisciplinesChanged = true; }
    void BackgroundDotsChange() { BackgroundsChanged = true; }
    void DiscDotMouseDown(TVampireDots* dots, Qt::MouseButton button);
    void DiscReturnChange();
    void EditBoxResizeToFit(TNameBox* box);
    // Shows the discipline rows' ankh over the dots that have a power list.
    void MarkPowerLists();
    // Opens the pick-list popup on target; the popup keeps a copy of items.
    void OpenPickList(TNameBox* target, const QStringList& items, int kind);

    // ---- Header and clan (window/HeaderFields.cpp) ---------------------------------------
    void NatureMouseDown(Qt::MouseButton button);
    void DemeanorMouseDown(Qt::MouseButton button);
    void ClanMouseDown(Qt::MouseButton button);
    void GenerationMouseDown(Qt::MouseButton button);
    void PathMouseDown(Qt::MouseButton button);
    void ClanChanged(TNameBox* box);
    void PathChange();
    void MakeClanRows(bool clanRows);
    void BindHeaderHandlers();

    // Opens the user guide in its viewer (the About page's button and F1).
    void OpenUserGuide();
    std::function<void()> OnOpenUserGuide; // set by whoever owns the viewer

    // ---- Keyboard and screen readers (window/KeyboardAccess.cpp) ------------------------------
    // The focusable captions of the fixed traits (Strength ... Wits, Willpower);
    // the virtues' captions are Virtue1 ... Virtue3, Humanity's is the Path box.
    std::array<TRatingCaption*, 9> AttributeCaptions{};
    TRatingCaption* WillpowerCaption = nullptr;
    // Links every box and caption to its dots, names them for screen readers,
    // lets the keyboard into the fixed rows, choosers, switches and buttons of
    // every panel, the side panel and the frame, and installs the window's keys
    // (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+N/O/S/P).
    void BindKeyboard();
    // Tab's order: each panel in reading order, then the side panel and the frame.
    // After BindKeyboard, since Qt leaves controls without a focus policy out.
    void SetTabOrder();
    // A switch's caption takes the focus and says whether its picture is ticked.
    void BindSwitchKeys(TClickLabel* caption, const TImage* picture);
    // Ctrl+Tab (step 1) and Ctrl+Shift+Tab (step -1): the next or previous of
    // the five tabs, pressed as the mouse presses it.
    void SwitchPanel(int step);
    // Tells a screen reader what a command did ("Saved mara.qvx", "Undid:
    // Occult 2 → 3"), from the control with the focus, once the command is done.
    void TellReader(const QString& words);
    // The control that had the focus on each panel when it was last left; the
    // window itself holds the focus while the panels change, and a panel shown
    // again gives it back to that control.
    QHash<const QWidget*, QPointer<QWidget>> PanelFocus;
    void ParkPanelFocus();
    void RestorePanelFocus(QWidget* panel);

    // ---- Generation and backgrounds (window/GenerationChange.cpp) --------------------------
    void GenerationChange();
    void BackgroundNameChange(TNameBox* box);

    // ---- Merits and flaws (window/MeritFlawChange.cpp) ----------------------------------------
    void MeritFlawChange(TNameBox* box);

    // ---- The questions the sheet asks ---------------------------------------------------------
    // Set by whoever creates the dialogs; without them the questions go through
    // MessageBox (which a test answers).
    TConfirmForm* ConfirmForm = nullptr;
    TConfirmDlg* ConfirmDlg = nullptr;
    // A two-button question; 1 for the first button, 2 for the second or Escape.
    int AskQuestion(const QString& message, const QString& first, const QString& second);

    // ---- Rules panel (window/RulesPanel.cpp) -------------------------------------------------
    TNameBox *AttPriEdit = nullptr, *AttSecEdit = nullptr, *AttTerEdit = nullptr;
    TNameBox *AbPriEdit = nullptr, *AbSecEdit = nullptr, *AbTerEdit = nullptr;
    TNameBox *DisciplineEdit = nullptr, *BackgroundEdit = nullptr, *VirtueEdit = nullptr;
    TNameBox* StartingGenerationEdit = nullptr;
    TNameBox* VirtueNamesEdit = nullptr;
    TNameBox *MaxPrimaryEdit = nullptr, *MaxSecondaryEdit = nullptr, *MaxHumanityEdit = nullptr;
    TNameBox* FreebiesEdit = nullptr;
    // The switches: a 12 x 13 picture and its caption, both reacting to a press.
    // (The two dependency pictures carry "CheckBox" in their names because their
    // bare names are the settings themselves.)
    TImage *HalfCostCheckBox = nullptr, *NormalCostCheckBox = nullptr;
    TClickLabel *HalfCost = nullptr, *NormalCost = nullptr;
    TImage* GolcondaCheckBox = nullptr;
    TClickLabel* GolcondaLabel = nullptr;
    QWidget* GolcondaPanel = nullptr;
    std::array<TImage*, 3> GolcondaChoices{}; // GolcondaChoice0 ... 2
    std::array<TClickLabel*, 3> GolcondaChoiceLabels{};
    TImage *HumanityDependentCheckBox = nullptr, *WillpowerDependentCheckBox = nullptr;
    TClickLabel *HumanityDependentLabel = nullptr, *WillpowerDependentLabel = nullptr;
    TImage* ElderCheckBox = nullptr;
    TClickLabel* ElderLabel = nullptr;
    QWidget* ElderDiscPanel = nullptr;
    TImage *ElysiumDiscCheckBox = nullptr, *DirtySecretsDiscCheckBox = nullptr;
    TClickLabel *ElysiumDiscLabel = nullptr, *DirtySecretsDiscLabel = nullptr;
    TImage *CamarillaButton = nullptr, *SabbatButton = nullptr, *ElderButton = nullptr;
    TClickLabel *CamarillaButtonLabel = nullptr, *SabbatButtonLabel = nullptr,
                *ElderButtonLabel = nullptr;

    void PrioritiesChanged() { RulesChanged = true; }
    // The starting generation's box (the flag of the same name is what it sets).
    void StartingGenerationChange();
    void HalfCostMouseDown();
    void NormalCostMouseDown();
    void GolcondaDown();
    void GolcondaChoice0MouseDown() { GolcondaChoiceMouseDown(0); }
    void GolcondaChoice1MouseDown() { GolcondaChoiceMouseDown(1); }
    void GolcondaChoice2MouseDown() { GolcondaChoiceMouseDown(2); }
    void GolcondaChoiceMouseDown(int choice);
    void HumanityDependentMouseDown();
    void WillpowerDependentMouseDown();
    void ElderDown();
    void ElysiumDiscCheckBoxMouseDown();
    void DirtySecretsDiscCheckBoxMouseDown();
    void CamarillaButtonMouseDown();
    void SabbatButtonMouseDown();
    void ElderButtonMouseDown();
    void MaxHumanityEditMouseDown(Qt::MouseButton button);
    void VirtueNamesEditMouseDown(Qt::MouseButton button);

    // ---- The recalculation pass (window/RecalculateSheet.cpp) -------------------------------
    // Runs once after a change (a raised flag, a rating or a name changed), queued,
    // and again while a pass changes something of its own; tests and benchmarks
    // call it to run one pass at once.
    void RecalculateSheet();
    // Whether a pass is under way (a question asked by one of its steps is open).
    bool Recalculating() const { return InRecalculation; }
    void HumanityChanged();
    void WillpowerChanged();
    void AbilityPrioritiesClick();
    // ---- Character files (window/SheetFile.cpp, window/FileCommands.cpp) ----------------------
    // Fills FileLines with the sheet in the current file format.
    void WriteCharacter();
    // Puts the file lines in FileLines onto the sheet; CurrentFileName names the
    // file for the messages.
    // Whether the file was read as a whole.
    bool ReadCharacter();
    // 0 when saving now would give the current file's lines; otherwise the answer
    // to "Save changes?" (6 Yes, after the character was saved; 7 No; 2 Cancel,
    // also when the save that Yes began was cancelled or failed).
    int CheckUnsavedChanges();
    void NewButtonClick();
    void LoadButtonClick();
    // Whether the character was saved (not when the dialog was cancelled or
    // the file could not be written). A character read from its own file is
    // written back there; a new one asks for a name, as Save As does.
    bool SaveButtonClick();
    // Asks for a name and saves the character under it (Ctrl+Shift+S).
    bool SaveAsButtonClick();
    TImage* SaveAsButton = nullptr;
    // A right click on Load: the characters opened lately, in the pick-list popup;
    // choosing one loads it (window/FileCommands.cpp).
    void ShowRecentFiles();
    void OpenRecentFile(const QString& path);
    // The folder Load and Save open in.
    QString FileDialogFolder() const;
    // The pick-list popup's target for the recent files: never shown.
    TNameBox* RecentTarget = nullptr;
    QStringList RecentShown; // the paths behind the popup's entries
    void FormCloseQuery(bool& canClose);
    // A file's notes into the editor; they are written back as they came until
    // the editor's document is modified.
    void LoadNotes(const QByteArray& rtf);
    // The notes as the file gets them.
    QByteArray NotesForFile();

    // ---- Undo and redo (window/UndoRedo.cpp) --------------------------------------------
    // The history of the character's changes, and its two buttons beside New, Load
    // and Save. Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, anywhere in the window
    // but the notes editor.
    TSheetHistory* History = nullptr;
    TImage* UndoButton = nullptr;
    TImage* RedoButton = nullptr;
    void UndoButtonClick();
    void RedoButtonClick();
    // New and Load: the character now on the sheet begins a fresh history.
    void StartFreshHistory();
    // Builds the buttons and starts recording; after the recalculation pass is installed.
    void InstallHistory();

    // ---- Books (window/BookShelf.cpp) ----------------------------------------------------
    // The pick lists follow SelectedBooks; the Books page shows it again.
    void ApplyBookFilter();
    // House books: read after the shipped data and merged in, read again when
    // their folder changes or "Reload books" is pressed, their folder opened.
    SortedStringList HouseBookTitles; // the titles the house books bring
    QString HouseBookFolder;          // where they were read from
    QList<HouseBooks::Skipped> SkippedHouseBooks;
    // Opens a folder in the file manager; empty: the desktop's own way. Tests
    // set it to see what would be opened.
    std::function<void(const QString& folder)> OnOpenFolder;
    bool IsHouseBook(const QString& title) const { return HouseBookTitles.Contains(title); }
    // Reads the house books after the shipped data and merges them in.
    void ReadHouseBooks();
    // Reads the books folder again: the book rows, lists and descriptions
    // follow; the character keeps its entries and its selection.
    void ReloadBooksButtonMouseDown();
    void WatchBookFolder();
    QStringList ShippedDataLines;       // the game data before the house books
    SortedStringList ShippedBookTitles; // its titles
    QFileSystemWatcher* BookWatcher = nullptr;
    QTimer* BookReloadTimer = nullptr;
    // The one message about house books that could not be read, if any.
    void ReportSkippedHouseBooks();
    void BookFolderButtonMouseDown();
    // ---- Play (panels/PlayPage.cpp; window/PageBindings.cpp) ------------------------------
    // Blood, Willpower and damage at the table, and the dice.
    PlayState Play;
    TImage* PlayButton = nullptr;
    TClickLabel* PlayButtonLabel = nullptr;
    void PlayButtonMouseDown();
    // Paints the page and the sheet's health marks after Play changed from outside.
    void ShowPlayState();
    // ---- Chronicle (panels/ChronicleTab.cpp; window/PageBindings.cpp) ----------------------
    TImage* ChronicleButton = nullptr;
    TClickLabel* ChronicleButtonLabel = nullptr;
    void ChronicleButtonMouseDown();
    // ---- Experience (panels/ExperiencePage.cpp; window/ExperienceStep.cpp) ---------------
    // The ledger: the awards, and after creation the changes of the ratings, which
    // the history records once a step of the user's is complete.
    ExperienceLedger Experience;
    bool ExperienceDotsShown = false;             // some control may show experience dots
    QHash<const TVampireDots*, int> CreationDots; // controls whose creation rating differs
    TImage* ExperienceButton = nullptr;
    TClickLabel* ExperienceButtonLabel = nullptr;
    void ExperienceButtonMouseDown();
    // The pass's experience step: works out the creation ratings the budgets are
    // computed from, and which dots were bought since.
    void ExperienceStep();
    // Records in the ledger what one step of the user's changed (before and after
    // are the whole character at its two ends); whether the ledger changed.
    bool RecordExperience(const CharacterRecord& before, const CharacterRecord& after);
    // The rating the budgets see: the creation rating in experience mode.
    int CreationFilled(const TVampireDots* dots) const;
    // The price context of the character as the sheet shows it.
    ExperiencePrices CurrentPrices() const;
    // Every rated trait of the sheet by its key, with its rating and control
    // (none for the generation), in sheet order.
    struct KeyedRating
    {
        QString Key;
        int Rating = 0;
        TVampireDots* Dots = nullptr;
    };
    std::vector<KeyedRating> KeyedRatings() const;
    std::vector<KeyedRating> KeyedRatings(const CharacterRecord& record) const;
    // Paints the ledger on the Experience page and the side panel's line.
    void ShowExperienceLedger();

    // ---- The pick-list popup's host (window/MainForm.cpp) -----------------------------------
    QWidget* PopupWindow() override { return this; }
    const PickLists& PopupLists() const override { return Lists; }
    int SidePanelLeft() const override;
    QImage& DescriptionDisplay() override { return TechDisplay; }
    QImage& DescriptionTarget() override { return TechTarget; }
    void ShowDescription(const QImage& picture) override;
    void HideDescription() override;

private:
    TExperiencePage* ExperiencePage = nullptr;
    // The page's side line and its changes, which the window makes named steps.
    void BuildExperiencePage();
    TPlayPage* PlayPage = nullptr;
    // The page's marks on the sheet and the Rules page, what it reads and its changes.
    void BuildPlayPage();
    TChronicleTab* ChronicleTab = nullptr;
    // The game data it reads its folder with, and opening one of its characters.
    void BuildChronicleTab();
    // Puts the stops of the pages made so far in their places in Tab's order.
    void ChainPages();
    QWidget* PagesFollow = nullptr; // the stop the Experience and Play pages' stops follow

protected:
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Construction (window/Construction.cpp).
    void CheckScreen(const std::optional<Startup::DisplayFacts>& display);
    void PlaceWindow();
    void PrepareSkin();
    void BuildFrame();
    void BuildPanels();
    void BuildHeader();
    void BuildAttributes();
    void BuildAbilityRows();
    void BuildAdvantages();
    void BuildTouches();
    void BuildSidePanel();
    void BuildBooksPanel();
    void BuildRulesPanel();
    void BindRulesHandlers();
    void InstallRecalculation();

    // Steps of the recalculation pass (window/*.cpp).
    void ApplyRulesPanel();
    void ElderSwitch();
    void ShowSwitchPictures();
    void AppearanceCrossOut();
    void ShowScrollStrip();
    void FollowVirtues();
    void GenerationStep();
    void CorrectMeritsFlaws();
    // The tallies, every freebie dot and the freebie tally, painted from the
    // character's totals: worked out again when a flag was up at the start of the
    // pass or the character changed since they were last shown.
    void ShowTotals(bool flagged);
    std::optional<CharacterRecord> TotalsShownFor;
    void DerangementStep();
    void HoldWindowSize();
    void ShowNotesThumb();
    // Sets a dot control's freebies unless it already shows this rating, maximum
    // and freebies: the control repaints on every set while it is off screen.
    void ShowFreebies(TVampireDots* dots, int freebies);
    // Growth and compaction of the row lists, one row at most per call.
    void UpkeepDisciplineRows();
    void UpkeepBackgroundRows();
    void UpkeepAbilityRows();
    // Merit and flaw lists: formatting a box and closing up a list.
    void FormatMeritFlawBox(TNameBox* box);
    void CloseUpMeritFlawRows(NameRow& rows, int& count);
    void MeritFlawTotals();
    void LoadGameData();
    void BindRowHandlers();
    void BindFileHandlers();
    void LoadFirstCharacter(const QStringList& arguments);
    int AskSaveChanges();
    // Writes FileLines to path; once written, path is the character's file.
    bool SaveFileLines(const QString& path);
    // Save's steps: asking for a name, and writing back to the file read.
    bool SaveUnderChosenName();
    bool SaveInPlace();
    // The file's bytes as this window last read or wrote them, when it is the
    // character's own file; empty for a new character or a file that could not
    // be read. What changed on the disk since is told from them.
    QByteArray FileAsKnown;
    void LoadChosenFile(const QString& path);
    // A Foundry VTT actor file (JSON) as a new, unsaved character; false, with
    // the sheet unchanged, when it is no such actor (the user has been told).
    bool OpenFoundryActor(const QByteArray& bytes, const QString& path);
    void RememberFile(const QString& path);
    void ScrollSheetToTop();

    void TitleBarMouseDown(QPoint pos);
    void TitleBarMouseMove(QPoint globalPos);
    void ColourTabs(TClickLabel* active);
    void ScrollDock(int dy);

    QString ExeDirPath;
    QString TemplateDirPath;
    QString ScratchDirPath;
    bool EndAfterStart = false;
    Startup::ScratchFile Scratch;
    QImage BackgroundPicture;
    QImage ThumbPicture;
    QImage CheckedPicture;
    QImage UnCheckedPicture;
    QPoint TitleGrab;
    bool InRecalculation = false;
    // Scheduling the pass (window/RecalculateSheet.cpp): a change asks for one,
    // which is posted once however many changes come before it runs.
    friend class ChangeFlag;
    friend class TPassTriggers;
    friend class TSheetHistory;
    void RequestRecalculation();
    void PostRecalculation();
    void RunRequestedPass();
    // No pass is wanted and no flag is up: the sheet shows what its changes lead to.
    bool SheetAtRest() const;
    bool PassesInstalled = false; // passes wait until the window is built
    bool PassPosted = false;      // a RunRequestedPass is in the queue
    bool PassWanted = false;      // something changed since the last pass began
    bool SettleOwed = false;      // passes ran since the last SheetSettled
    int PassChain = 0;            // passes in a row that each changed something
    TPassTriggers* PassTriggers = nullptr;
    qint64 ShownScrollBuffer = 0; // the strip picture on screen, by its cache key
    // Rating, maximum and freebies each dot control of the every-pass steps was
    // last given.
    std::vector<std::pair<const TVampireDots*, std::array<int, 3>>> ShownDots;
};

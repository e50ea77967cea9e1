// The window's side of the Play and Chronicle pages: what they read of the
// character, what their changes do to it, and showing them from their tabs.

#include "character/CharacterTotals.h"
#include "rules/RowName.h"
#include "controls/ClickLabel.h"
#include "controls/VampireDots.h"
#include "data/GameData.h"
#include "data/GameDataSet.h"
#include "dialogs/ConfirmForm.h"
#include "panels/ChronicleTab.h"
#include "panels/PlayPage.h"
#include "play/RollPools.h"
#include "window/MainForm.h"
#include "window/SheetFields.h"
#include "window/UndoRedo.h"

// ---- Play ---------------------------------------------------------------------------------

void TMainForm::BuildPlayPage()
{
    TPlayPage& page = *PlayPage;
    page.PlaceTensSwitch(Rules);
    page.PlaceSheetMarks(Touches, BloodPoolBoxes);
    // Each call reads a fresh record from the sheet and works out its totals, so the page always
    // sees the character as it stands now.
    page.CharacterNow = [this] {
        TPlayPage::Character c{SheetRecord(*this), {}};
        c.Totals = ComputeTotals(c.Record, {&Lists});
        return c;
    };
    page.OnPlayChange = [this](const PlayState& next, const QString& stepName) {
        // What the user changed before this is a step of its own.
        if (History)
            History->RecordStep();
        // Play is replaced between the two RecordStep calls, so the page's change becomes one undo
        // step under stepName. With no History the change still applies, but nothing is recorded.
        Play = next;
        ShowPlayState();
        if (History)
            History->RecordStep(stepName);
    };
    page.PickTargetsOf = [this] {
        const CharacterRecord record = SheetRecord(*this);
        QHash<const QWidget*, QString> names;
        // This walks the Trait values from Strength to Willpower by number, so it needs those
        // traits to be contiguous in the enum. Each rating's dots widget maps to its pool name.
        for (int t = int(Trait::Strength); t <= int(Trait::Willpower); ++t)
            names.insert(SheetDots(*this, Trait(t)), PoolTraitName(record, Trait(t)));
        for (RowList list :
             {RowList::Talent, RowList::Skill, RowList::Knowledge, RowList::SecTalent,
              RowList::SecSkill, RowList::SecKnowledge, RowList::Discipline, RowList::Background}) {
            const DotsRow& dots = *SheetRatings(*this, list);
            // Every slot up to RowCapacity gets an entry, unused rows included, keyed by its dots
            // widget. The name has its dots stripped and is trimmed.
            for (int row = 0; row < RowCapacity; ++row)
                names.insert(dots[row], StripDots(NamesOf(record, list)[row]).trimmed());
        }
        return names;
    };
    page.OnPicking = [this](bool picking) {
        // While picking, the sheet is shown so a rating can be clicked; when picking ends, the
        // Play page returns.
        picking ? SheetButtonMouseDown() : PlayButtonMouseDown();
    };
    page.OnBuilt = [this] { ChainPages(); };
}

void TMainForm::PlayButtonMouseDown()
{
    // Clicking the tab already showing does nothing, so tabs are not recoloured and ShowPanel is
    // not run again.
    if (ShownPanel() == PlayPage)
        return;
    ColourTabs(PlayButtonLabel);
    ShowPanel(PlayPage, [this] {
        PlayPage->move(0, PlayPage->y());
        HideAllPanels();
        PlayPage->show();
        // show() makes the widget visible, and Show() then refreshes what the page displays.
        PlayPage->Show();
    });
}

void TMainForm::ShowPlayState()
{
    if (PlayPage)
        PlayPage->Show();
}

// ---- Chronicle ----------------------------------------------------------------------------

void TMainForm::BuildChronicleTab()
{
    ChronicleTab->DataOf = [this] {
        // The game data as this window has it, house books included.
        auto data = std::make_shared<GameDataSet>();
        data->DataLines = DataLines;
        data->BookTitles = BookTitles;
        // DefaultBooks come from the shipped data alone, while DataLines and BookTitles carry the
        // house books too.
        data->DefaultBooks = GameData::CollectBooks(ShippedDataLines).SelectedBooks;
        return std::shared_ptr<const GameDataSet>(std::move(data));
    };
    // A character of the chronicle opens on the sheet as Load opens a file.
    ChronicleTab->OnOpenCharacter = [this](const QString& path) {
        // On Cancel the current character stays as it is. Otherwise the file loads and the sheet
        // comes forward.
        if (CheckUnsavedChanges() == TConfirmForm::Cancel)
            return;
        LoadChosenFile(path);
        SheetButtonMouseDown();
    };
    ChronicleTab->OnBuilt = [this] { ChainPages(); };
    // The tab starts hidden and only appears through ChronicleButtonMouseDown.
    ChronicleTab->hide();
}

void TMainForm::ChronicleButtonMouseDown()
{
    if (ShownPanel() == ChronicleTab)
        return;
    ColourTabs(ChronicleButtonLabel);
    ShowPanel(ChronicleTab, [this] {
        ChronicleTab->move(0, ChronicleTab->y());
        HideAllPanels();
        ChronicleTab->show();
    });
}

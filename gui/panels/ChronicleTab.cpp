// The Chronicle tab in the window: its panel, its button, and opening one of
// its characters on the sheet.

#include "controls/ClickLabel.h"
#include "data/GameData.h"
#include "data/GameDataSet.h"
#include "dialogs/ConfirmForm.h"
#include "panels/ChroniclePanel.h"
#include "window/MainForm.h"

void TMainForm::BuildChroniclePanel()
{
    ChronicleView = new TChroniclePanel(ChronicleTab, [this] {
        // The game data as this window has it, house books included.
        auto data = std::make_shared<GameDataSet>();
        data->DataLines = DataLines;
        data->BookTitles = BookTitles;
        data->DefaultBooks = GameData::CollectBooks(ShippedDataLines).SelectedBooks;
        return std::shared_ptr<const GameDataSet>(std::move(data));
    });
    ChronicleView->OnOpenCharacter = [this](const QString& path) { OpenChronicleCharacter(path); };
    ChronicleTab->hide();
}

void TMainForm::ShowChronicle()
{
    ShowPanel(ChronicleTab, [this] {
        ChronicleTab->move(0, ChronicleTab->y());
        HideAllPanels();
        ChronicleTab->show();
        ChronicleView->OpenRememberedFolder();
    });
}

void TMainForm::ChronicleButtonMouseDown()
{
    if (ShownPanel() == ChronicleTab)
        return;
    ColourTabs(ChronicleButtonLabel);
    ShowChronicle();
}

void TMainForm::OpenChronicleCharacter(const QString& path)
{
    if (CheckUnsavedChanges() == TConfirmForm::Cancel)
        return;
    LoadChosenFile(path);
    SheetButtonMouseDown();
}

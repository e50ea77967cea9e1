#include "window/SheetTarget.h"

#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/VampireDots.h"
#include "dialogs/MessageBox.h"
#include "window/SheetFields.h"
#include "window/MainForm.h"

#include <QTextEdit>
#include <algorithm>

namespace {

// The width of the dot leader that fills an emptied row's box.
constexpr int RowLeaderWidth = 80;
constexpr int MeritLeaderWidth = 200;

// A name box that names nothing: its text is a dot leader or empty. Such a box
// already shows what clearing it would give (the leader's length is the box's
// own affair), so the reading leaves it alone rather than measure a new leader.
bool NamesNothing(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.'; });
}

} // namespace

TSheetTarget::TSheetTarget(TMainForm& form) : Form(form) {}

void TSheetTarget::ShowMessage(const FileMessage& message)
{
    MessageBox::Show(&Form, message.Caption, message.Text);
}

void TSheetTarget::BeginFields()
{
    HumanityReaction = std::exchange(Form.Humanity->OnChange, nullptr);
    WillpowerReaction = std::exchange(Form.Willpower->OnChange, nullptr);
    GenerationReaction = std::exchange(Form.Generation->OnChange, nullptr);
    Detached = true;
    Form.AgeHumanityPenalty = 0;

    // Generation 3 lets every dot control take the highest rating a file can hold
    // until the file's own generation is applied.
    GenerationBefore = Form.Generation->text();
    Form.Generation->setText(QStringLiteral("3"));
    Form.GenerationChange();
}

void TSheetTarget::SetText(TextField field, const QString& text)
{
    if (field == TextField::Generation)
        GenerationRead = true;
    SheetBox(Form, field)->setText(text);
}

void TSheetTarget::SetRating(Trait trait, int filled)
{
    SheetDots(Form, trait)->SetFilled(filled);
}

void TSheetTarget::SetNumber(NumberField field, int value)
{
    switch (field) {
    case NumberField::HumanityBought:
        Form.HumanityBought = value;
        break;
    case NumberField::WillpowerBought:
        Form.WillpowerBought = value;
        break;
    case NumberField::GolcondaChoice:
        Form.GolcondaChoice = static_cast<quint8>(value);
        break;
    case NumberField::StartingGeneration:
        Form.StartingGeneration = value;
        break;
    }
}

void TSheetTarget::SetFlag(FlagField field, bool value)
{
    switch (field) {
    case FlagField::GolcondaEnabled:
        Form.GolcondaEnabled = value;
        break;
    case FlagField::HumanityDependent:
        Form.HumanityDependent = value;
        break;
    case FlagField::WillpowerDependent:
        Form.WillpowerDependent = value;
        break;
    case FlagField::ElysiumDisciplines:
        Form.ElysiumDisciplines = value;
        break;
    case FlagField::DirtySecretsDisciplines:
        Form.DirtySecretsDisciplines = value;
        break;
    case FlagField::ElderRules:
        Form.ElderRules = value;
        break;
    }
}

void TSheetTarget::SetSecondaryCostFactor(float factor)
{
    Form.SecondaryCostFactor = factor;
}

void TSheetTarget::SetRowCount(RowGroup group, int count)
{
    SheetRowCount(Form, group) = count;
}

void TSheetTarget::SetMeritFlawText(TNameBox* box, const QString& text)
{
    auto own = std::exchange(box->OnChange, [this](TNameBox* b) { Form.RowNameChange(b); });
    box->setText(text);
    box->OnChange = std::move(own);
}

void TSheetTarget::SetRowName(RowList list, int row, const QString& text)
{
    TNameBox* box = SheetNames(Form, list)[row];
    const bool unchanged = NamesNothing(text) && NamesNothing(box->text());
    if (list == RowList::Merit || list == RowList::Flaw) {
        if (!unchanged)
            SetMeritFlawText(box, text);
        box->show();
    } else if (!unchanged) {
        box->setText(text);
    }
}

void TSheetTarget::SetRowRating(RowList list, int row, int filled)
{
    (*SheetRatings(Form, list))[row]->SetFilled(filled);
}

void TSheetTarget::FinishRows(RowGroup group, int count)
{
    const bool meritsOrFlaws = group == RowGroup::Merits || group == RowGroup::Flaws;
    // Abilities stay where their panel's height cuts them off; the other lists
    // show exactly their rows.
    const bool showRows = group != RowGroup::Abilities && group != RowGroup::SecAbilities;
    for (RowList list : ListsOf(group)) {
        const TMainForm::NameRow& names = SheetNames(Form, list);
        const TMainForm::DotsRow* ratings = SheetRatings(Form, list);
        for (int row = 0; row < TMainForm::RowCount; ++row) {
            TNameBox* box = names[row];
            TVampireDots* dots = ratings ? (*ratings)[row] : nullptr;
            const bool shown = row < count;
            if (shown) {
                if (showRows) {
                    box->show();
                    if (dots)
                        dots->show();
                }
                continue;
            }
            const bool empty = NamesNothing(box->text());
            if (meritsOrFlaws) {
                box->hide();
                if (!empty)
                    SetMeritFlawText(box,
                                     Form.PadWithDots(QString(), MeritLeaderWidth, box->font()));
                continue;
            }
            if (!empty)
                box->setText(Form.PadWithDots(QString(), RowLeaderWidth, box->font()));
            dots->SetFilled(0);
            if (showRows) {
                box->hide();
                dots->hide();
            }
        }
    }
}

void TSheetTarget::SetNotes(const QByteArray& rtf)
{
    Form.LoadNotes(rtf);
}

void TSheetTarget::SetPriorities(const ChooserPriorities& attributes,
                                 const ChooserPriorities& abilities)
{
    // A value setter carries the category holding the old value along, and a
    // category setter stores what it is given: values first, categories last,
    // and each chooser ends holding exactly the file's six numbers.
    for (auto [chooser, p] : {std::pair{Form.AttributePriorities, attributes},
                              std::pair{Form.AbilityPriorities, abilities}}) {
        chooser->SetValueFirst(p.ValueFirst);
        chooser->SetValueSecond(p.ValueSecond);
        chooser->SetValueThird(p.ValueThird);
        chooser->SetCategoryOne(p.CategoryOne);
        chooser->SetCategoryTwo(p.CategoryTwo);
        chooser->SetCategoryThree(p.CategoryThree);
    }
    Form.AttPriEdit->setText(QString::number(Form.AttributePriorities->ValueFirst()));
    Form.AttSecEdit->setText(QString::number(Form.AttributePriorities->ValueSecond()));
    Form.AttTerEdit->setText(QString::number(Form.AttributePriorities->ValueThird()));
    Form.AbPriEdit->setText(QString::number(Form.AbilityPriorities->ValueFirst()));
    Form.AbSecEdit->setText(QString::number(Form.AbilityPriorities->ValueSecond()));
    Form.AbTerEdit->setText(QString::number(Form.AbilityPriorities->ValueThird()));
}

void TSheetTarget::SetSelectedBooks(const QStringList& titles)
{
    Form.SelectedBooks.Clear();
    for (const QString& title : titles)
        Form.SelectedBooks.Add(title);
}

void TSheetTarget::SetExperience(const ExperienceLedger& ledger)
{
    Form.Experience = ledger;
    Form.ShowExperienceLedger();
}

void TSheetTarget::SetPlay(const PlayState& play)
{
    Form.Play = play;
    Form.ShowPlayState();
}

void TSheetTarget::Finish()
{
    Form.TalentsChanged = Form.SkillsChanged = Form.KnowledgesChanged = true;
    Form.TraitNamesChanged = Form.DisciplinesChanged = Form.BackgroundsChanged = true;
    Form.RulesChanged = Form.BooksChanged = true;
    Form.RelayoutSheet();
    Form.GenerationChange();
    Form.MeritFlawChange(Form.MeritNames[1]);
    QTextCursor caret = Form.Notepad->textCursor();
    caret.movePosition(QTextCursor::Start);
    Form.Notepad->setTextCursor(caret);
    Form.ApplyBookFilter();
}

void TSheetTarget::End(ReadStatus status)
{
    // The starting generation the file holds arrived through its box, whose
    // reaction takes it for the player's own change and would put the
    // generation back to the starting one at the next pass. A file's generation
    // above its starting one (chosen from the list) must stay as saved.
    Form.StartingGenerationChanged = false;
    if (status == ReadStatus::Corrupt && !GenerationRead)
        Form.Generation->setText(GenerationBefore); // its reaction is still detached
    if (Detached) {
        Form.Humanity->OnChange = std::move(HumanityReaction);
        Form.Willpower->OnChange = std::move(WillpowerReaction);
        Form.Generation->OnChange = std::move(GenerationReaction);
        Detached = false;
    }
    if (status == ReadStatus::Corrupt)
        Form.GenerationChange();
    ClanAfterReading();
}

void TSheetTarget::ClanAfterReading()
{
    Form.ClanChanged(Form.Clan);
}

// The recalculation pass: whenever the application is about to wait for input,
// the sheet's red dots, tallies and derived values are brought in line with what
// the handlers changed. Handlers only set change flags; the pass reads them here,
// in a fixed order, and runs the expensive steps only behind their flags.
//
// Two rules keep the pass honest. It is quiescent: a pass with nothing to do
// changes no control, so it posts no paint and the idle loop really idles. And it
// never runs inside itself: a question asked by one of its steps runs its own
// event loop, whose idle moments must not start another pass.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/VampireDots.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SelectionBox.h"
#include "rules/Budgets.h"
#include "rules/Freebies.h"
#include "rules/Generation.h"
#include "rules/MeritsFlaws.h"
#include "sheet/MainForm.h"
#include "sheet/SheetFonts.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QTextEdit>
#include <algorithm>

namespace {

// Ratings of the first count controls of a row list, as the budgets see them
// (the creation ratings once creation is finished).
std::array<int, MaxRows> Ratings(const TMainForm& form, const TMainForm::DotsRow& row, int count)
{
    std::array<int, MaxRows> ratings{};
    for (int i = 0; i < count; ++i)
        ratings[i] = form.CreationFilled(row[i]);
    return ratings;
}

std::span<const int> First(const std::array<int, MaxRows>& ratings, int count)
{
    return std::span<const int>(ratings).first(static_cast<size_t>(count));
}

void SetFreebies(const TMainForm::DotsRow& row, int count, const std::array<int, MaxRows>& freebies)
{
    for (int i = 0; i < count; ++i)
        row[i]->SetFreebies(freebies[i]);
}

int SumFreebies(const TMainForm::DotsRow& row, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += row[i]->Freebies();
    return sum;
}

} // namespace

// ---- The pass -------------------------------------------------------------------------------

void TMainForm::InstallRecalculation()
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TMainForm::RecalculateSheet);
    // The first pass works out the whole sheet and replaces the built-in captions.
    RulesChanged = true;
    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
    TraitNamesChanged = DisciplinesChanged = BackgroundsChanged = true;
    ClanChangedFlag = MeritsFlawsChanged = BooksChanged = true;
}

void TMainForm::RecalculateSheet()
{
    if (InRecalculation)
        return;
    if ((SelectionBox && SelectionBox->isVisible()) || ScrollDragging)
        return;
    InRecalculation = true;
    struct Leave
    {
        bool& Flag;
        ~Leave() { Flag = false; }
    } leave{InRecalculation};

    if (RulesChanged)
        ApplyRulesPanel();
    AppearanceCrossOut();
    ShowScrollStrip();
    ExperienceStep();
    AttributeAndVirtueBudgets();
    FollowVirtues();
    if (DisciplinesChanged)
        DisciplineBudget();
    if (DisciplinesChanged || TraitNamesChanged) {
        DisciplinesChanged = false;
        UpkeepDisciplineRows();
    }
    if (BackgroundsChanged)
        BackgroundBudget();
    if (BackgroundsChanged || TraitNamesChanged) {
        BackgroundsChanged = false;
        UpkeepBackgroundRows();
        GenerationStep();
    }
    AbilityBudgets();
    if (TalentsChanged || SkillsChanged || KnowledgesChanged || TraitNamesChanged) {
        TalentsChanged = SkillsChanged = KnowledgesChanged = TraitNamesChanged = false;
        UpkeepAbilityRows();
    }
    if (ClanChangedFlag || MeritsFlawsChanged) {
        ClanChangedFlag = MeritsFlawsChanged = false;
        CorrectMeritsFlaws();
    }
    FreebieStep();
    DerangementStep();
    if (BooksChanged) {
        ShowBookPresets();
        BooksChanged = false;
    }
    if (Notes->isVisible()) {
        ShowNotesThumb();
        ShowNotesToolbar();
    }
    HoldWindowSize();
}

// ---- Steps that run in every pass -------------------------------------------------------------

void TMainForm::ShowFreebies(TVampireDots* dots, int freebies)
{
    const std::array<int, 3> state = {dots->Filled(), dots->MaxDots(), freebies};
    auto shown = std::find_if(ShownDots.begin(), ShownDots.end(),
                              [dots](const auto& entry) { return entry.first == dots; });
    if (shown != ShownDots.end() && shown->second == state && dots->Freebies() == freebies)
        return;
    dots->SetFreebies(freebies);
    if (shown == ShownDots.end())
        ShownDots.emplace_back(dots, state);
    else
        shown->second = state;
}

void TMainForm::ShowScrollStrip()
{
    // The strip is painted with the window; it needs a repaint only when its
    // picture changed since it was last shown.
    if (ScrollBuffer.cacheKey() == ShownScrollBuffer)
        return;
    ShownScrollBuffer = ScrollBuffer.cacheKey();
    update(QRect(ScrollButton->x(), Dock->y(),
                 ScrollBuffer.deviceIndependentSize().toSize().width(), Dock->height()));
}

void TMainForm::AttributeAndVirtueBudgets()
{
    struct Group
    {
        std::array<TVampireDots*, 3> Traits;
        int Budget;
        QLabel* Tally;
    };
    const std::array<Group, 4> groups = {{
        {{Strength, Dexterity, Stamina}, AttributePriorities->CategoryOne(), PhysLabel},
        {{Charisma, Manipulation, Appearance}, AttributePriorities->CategoryTwo(), SocLabel},
        {{Perception, Intelligence, Wits}, AttributePriorities->CategoryThree(), MenLabel},
        {{Conscience, SelfControl, Courage}, VirtueDots, VirtueTallyLabel},
    }};
    for (const Group& group : groups) {
        const TripleBudget budget = ComputeTripleBudget(
            {CreationFilled(group.Traits[0]), CreationFilled(group.Traits[1]),
             CreationFilled(group.Traits[2])},
            group.Budget);
        for (int k = 0; k < 3; ++k)
            ShowFreebies(group.Traits[k], budget.Freebies[k]);
        group.Tally->setText(budget.Tally());
    }
}

void TMainForm::FollowVirtues()
{
    // After creation Humanity and Willpower are raised on their own, with experience.
    if (Experience.Enabled)
        return;
    VirtueFollowInput in;
    in.Conscience = Conscience->Filled();
    in.SelfControl = SelfControl->Filled();
    in.Courage = Courage->Filled();
    in.Humanity = Humanity->Filled();
    in.Willpower = Willpower->Filled();
    in.HumanityBought = HumanityBought;
    in.WillpowerBought = WillpowerBought;
    in.AgeHumanityPenalty = AgeHumanityPenalty;
    in.MaxHumanityRating = MaxHumanityRating;
    in.Path = Path->text();
    in.HumanityDependent = HumanityDependent;
    in.WillpowerDependent = WillpowerDependent;
    const VirtueFollow follow = ComputeVirtueFollow(in);
    Humanity->SetFilled(follow.Humanity);
    ShowFreebies(Humanity, follow.HumanityFreebies);
    Willpower->SetFilled(follow.Willpower);
    ShowFreebies(Willpower, follow.WillpowerFreebies);
}

void TMainForm::FreebieStep()
{
    FreebieInput in;
    for (TVampireDots* dots : {Strength, Dexterity, Stamina, Charisma, Manipulation, Appearance,
                               Perception, Intelligence, Wits})
        in.AttributeFreebies += dots->Freebies();
    for (const DotsRow* column : {&TalentDots, &SkillDots, &KnowledgeDots})
        in.AbilityFreebies += SumFreebies(*column, AbilityRowCount);
    for (const DotsRow* column : {&SecTalentDots, &SecSkillDots, &SecKnowledgeDots})
        in.SecAbilityFreebies += SumFreebies(*column, SecAbilityRowCount);
    in.DisciplineFreebies = SumFreebies(DisciplineDots, DisciplineRowCount);
    // Backgrounds are priced by name; only the rows with freebie dots cost
    // anything, so only their names are read.
    std::array<BackgroundRow, MaxRows> bought;
    size_t boughtCount = 0;
    for (int i = 0; i < BackgroundRowCount; ++i) {
        if (const int freebies = BackgroundDots[i]->Freebies(); freebies > 0)
            bought[boughtCount++] = {StripDots(BackgroundNames[i]->text()),
                                     CreationFilled(BackgroundDots[i]), freebies};
    }
    in.Backgrounds = std::span<const BackgroundRow>(bought).first(boughtCount);
    in.VirtueFreebies = Conscience->Freebies() + SelfControl->Freebies() + Courage->Freebies();
    in.WillpowerFreebies = Willpower->Freebies();
    in.Conscience = CreationFilled(Conscience);
    in.SelfControl = CreationFilled(SelfControl);
    in.AgeHumanityPenalty = AgeHumanityPenalty;
    in.HumanityBought = HumanityBought;
    in.MeritPointsTotal = MeritPointsTotal;
    in.FlawPointsTotal = FlawPointsTotal;
    in.AgeFreebieBonus = AgeFreebieBonus;
    in.FreebiePoints = FreebiePoints;
    in.ElderRules = ElderRules;
    in.SecondaryCostFactor = SecondaryCostFactor;
    const FreebieTotals totals = ComputeFreebieTally(in);
    HumanityBought = totals.HumanityBought;
    FreebieTally->setText(totals.Caption());
}

void TMainForm::ShowNotesThumb()
{
    // The thumb stands where the caret stands in the text.
    const int length = Notepad->document()->characterCount() - 1;
    int top = 0;
    if (length > 0)
        top = static_cast<int>(double(Notepad->textCursor().position()) / length *
                               (Dock->height() - ScrollButton->height()));
    if (top == ScrollThumbTop)
        return;
    ScrollThumbTop = top;
    DrawScrollBar(true);
}

void TMainForm::HoldWindowSize()
{
    // A maximised or resized window is put back; a minimised one stays down.
    const Qt::WindowStates state = windowState();
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (size() != QSize(ClientWidth, ClientHeight))
        resize(ClientWidth, ClientHeight);
}

// ---- Steps behind their flags -------------------------------------------------------------------

void TMainForm::DisciplineBudget()
{
    const auto ratings = Ratings(*this, DisciplineDots, DisciplineRowCount);
    const auto visible = First(ratings, DisciplineRowCount);
    RowBudget budget;
    if (ElderRules) {
        const ::ElderDisciplineBudget elder = ComputeElderDisciplineBudget(
            visible, DisciplinePoints, ElysiumDisciplines, DirtySecretsDisciplines);
        budget = elder.Budget;
        DisciplineLockedDots = elder.DisciplineLockedDots;
    } else {
        budget = ComputeDisciplineBudget(visible, DisciplinePoints);
    }
    SetFreebies(DisciplineDots, DisciplineRowCount, budget.Freebies);
    DisciplineTallyLabel->setText(budget.Tally());
}

void TMainForm::BackgroundBudget()
{
    const auto ratings = Ratings(*this, BackgroundDots, BackgroundRowCount);
    const RowBudget budget =
        ComputeBackgroundBudget(First(ratings, BackgroundRowCount), BackgroundPoints);
    SetFreebies(BackgroundDots, BackgroundRowCount, budget.Freebies);
    BackgroundTallyLabel->setText(budget.Tally());
}

void TMainForm::AbilityBudgets()
{
    struct Column
    {
        bool Changed;
        const DotsRow& Primary;
        const DotsRow& Secondary;
        int Points;
        int Penalty;
        QLabel* Tally;
    };
    const std::array<Column, 3> columns = {{
        {TalentsChanged, TalentDots, SecTalentDots, AbilityPriorities->CategoryOne(), TalentPenalty,
         TalentTallyLabel},
        {SkillsChanged, SkillDots, SecSkillDots, AbilityPriorities->CategoryTwo(), SkillPenalty,
         SkillTallyLabel},
        {KnowledgesChanged, KnowledgeDots, SecKnowledgeDots, AbilityPriorities->CategoryThree(),
         KnowledgePenalty, KnowledgeTallyLabel},
    }};
    for (const Column& column : columns) {
        if (!column.Changed)
            continue;
        AbilityRules rules;
        rules.Points = column.Points;
        rules.Penalty = column.Penalty;
        rules.MaxAbilityRating = MaxAbilityRating;
        rules.MaxSecAbilityRating = MaxSecAbilityRating;
        rules.SecondaryCostFactor = SecondaryCostFactor;
        const auto primary = Ratings(*this, column.Primary, AbilityRowCount);
        const auto secondary = Ratings(*this, column.Secondary, SecAbilityRowCount);
        const AbilityBudget budget = ComputeAbilityBudget(
            First(primary, AbilityRowCount), First(secondary, SecAbilityRowCount), rules);
        SetFreebies(column.Primary, AbilityRowCount, budget.Freebies);
        SetFreebies(column.Secondary, SecAbilityRowCount, budget.SecFreebies);
        column.Tally->setText(budget.Tally());
    }
}

// ---- Humanity and Willpower ---------------------------------------------------------------------

void TMainForm::HumanityChanged()
{
    if (Experience.Enabled)
        return; // the ledger records the change; the virtues no longer decide
    const int rating = Humanity->Filled();
    const RatingChange change =
        HumanityRatingChange(rating, Conscience->Filled(), SelfControl->Filled(),
                             AgeHumanityPenalty, HumanityDependent, MaxHumanityRating);
    HumanityBought = change.Bought;
    if (!change.AskDetach)
        return;
    if (AskQuestion(QStringLiteral("Detach Humanity or Path from Virtues?"), QStringLiteral("Yes"),
                    QStringLiteral("No")) != 1)
        return;
    HumanityDependent = false;
    RulesChanged = true;
    // Passes ran while the question was open and may have moved the rating back.
    Humanity->SetFilled(rating);
}

void TMainForm::WillpowerChanged()
{
    if (Experience.Enabled)
        return;
    const int rating = Willpower->Filled();
    const RatingChange change =
        WillpowerRatingChange(rating, Courage->Filled(), WillpowerDependent);
    WillpowerBought = change.Bought;
    if (!change.AskDetach)
        return;
    if (AskQuestion(QStringLiteral("Detach Willpower from Virtues?"), QStringLiteral("Yes"),
                    QStringLiteral("No")) != 1)
        return;
    WillpowerDependent = false;
    RulesChanged = true;
    Willpower->SetFilled(rating);
}

void TMainForm::AbilityPrioritiesClick()
{
    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
}

int TMainForm::AskQuestion(const QString& message, const QString& first, const QString& second)
{
    if (ConfirmDlg)
        return ConfirmDlg->Ask(message, first, second);
    return MessageBox::Ask(this, QString(), message, {first, second}, 1) == 0 ? 1 : 2;
}

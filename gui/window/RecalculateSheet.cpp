// The recalculation pass: after a change, the sheet's red dots, tallies and
// derived values are brought in line with what the handlers changed. Handlers only
// set change flags; the pass reads them here, in a fixed order, and runs the
// expensive steps only behind their flags.
//
// A pass runs because something changed, never because the event loop went idle:
// a raised flag, a rating or a name that changed, a caret that moved in the notes,
// a window that was resized ask for one, and the request is posted once however
// many changes come before it runs. A pass that changes something of its own asks
// for the next, until a pass changes nothing: the sheet has settled, and the
// window says so (SheetSettled). An idle window runs nothing.
//
// The pass never runs inside itself: a question asked by one of its steps runs its
// own event loop, and a request made there waits for the asking pass to end. Nor
// does it run while the pick-list popup is open or the scroll thumb is held; the
// pass that waited runs when they end.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/VampireDots.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SelectionBox.h"
#include "window/SheetFields.h"
#include "rules/Budgets.h"
#include "character/CharacterTotals.h"
#include "window/MainForm.h"
#include "panels/PlayPage.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace {

// A settling that is still changing after this many passes in a row is taken as
// it is (rows move one per pass; no real change needs nearly so many).
constexpr int MaxPassesInARow = 100;

} // namespace

// What asks for a pass without going through a flag, a rating or a name: the
// window's size and state (held at 800 x 572), the Notes page coming into view
// (its toolbar follows the caret), and the popup closing on a pass that waited.
class TPassTriggers : public QObject
{
public:
    explicit TPassTriggers(TMainForm& form) : QObject(&form), Form(form)
    {
        Form.installEventFilter(this);
        Form.Notes->installEventFilter(this);
    }

    // The popup's closing runs the pass that waited for it.
    void WatchPopup(QWidget* popup)
    {
        if (popup != Popup) {
            if (Popup)
                Popup->removeEventFilter(this);
            Popup = popup;
            Popup->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (watched == &Form)
                Form.RequestRecalculation();
            break;
        case QEvent::Show:
            if (watched == Form.Notes)
                Form.RequestRecalculation();
            break;
        case QEvent::Hide:
            if (watched == Popup && Form.PassWanted)
                Form.PostRecalculation();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TMainForm& Form;
    QPointer<QWidget> Popup;
};

ChangeFlag& ChangeFlag::operator=(bool up)
{
    const bool lowered = Up && !up;
    Up = up;
    if (!Form)
        return *this;
    if (What == Kind::Change && up)
        Form->RequestRecalculation();
    else if (What == Kind::Hold && lowered && Form->PassWanted)
        Form->PostRecalculation();
    return *this;
}

// ---- Scheduling -------------------------------------------------------------------------------

void TMainForm::InstallRecalculation()
{
    // Every rating and every name of the window asks for a pass when it changes,
    // whether or not its own handler is attached at the time.
    for (TVampireDots* dots : findChildren<TVampireDots*>())
        connect(dots, &TVampireDots::RatingChanged, this, &TMainForm::RequestRecalculation);
    for (TNameBox* box : findChildren<TNameBox*>())
        connect(box, &QLineEdit::textChanged, this, &TMainForm::RequestRecalculation);
    // The notes toolbar and thumb follow the caret and the text; the editor is
    // made when the Notes page first shows, the text is there from the start.
    connect(Notes, &TNotesPanel::EditorChanged, this, &TMainForm::RequestRecalculation);
    connect(Notes->Document(), &QTextDocument::contentsChanged, this,
            &TMainForm::RequestRecalculation);
    PassTriggers = new TPassTriggers(*this);
    PassesInstalled = true;
    // The first pass works out the whole sheet and replaces the built-in captions.
    RulesChanged = true;
    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
    TraitNamesChanged = DisciplinesChanged = BackgroundsChanged = true;
    ClanChangedFlag = MeritsFlawsChanged = BooksChanged = true;
}

void TMainForm::RequestRecalculation()
{
    PassWanted = true;
    SettleOwed = true;
    PostRecalculation();
}

void TMainForm::PostRecalculation()
{
    // Before the window is built (a message box while the first character loads
    // runs an event loop) nothing is posted; InstallRecalculation asks at its end.
    if (PassPosted || !PassesInstalled)
        return;
    PassPosted = true;
    QMetaObject::invokeMethod(this, &TMainForm::RunRequestedPass, Qt::QueuedConnection);
}

void TMainForm::RunRequestedPass()
{
    PassPosted = false;
    // A pass under way posts the next at its end.
    if (InRecalculation)
        return;
    if (SelectionBox && SelectionBox->isVisible()) {
        PassTriggers->WatchPopup(SelectionBox);
        return;
    }
    if (ScrollDragging)
        return;
    if (PassWanted) {
        RecalculateSheet();
        if (PassWanted)
            return; // the pass changed something: the next is posted
    }
    if (SettleOwed) {
        SettleOwed = false;
        Q_EMIT SheetSettled();
    }
}

bool TMainForm::SheetAtRest() const
{
    return !PassWanted && !RulesChanged && !TalentsChanged && !SkillsChanged &&
           !KnowledgesChanged && !TraitNamesChanged && !DisciplinesChanged && !BackgroundsChanged &&
           !ClanChangedFlag && !MeritsFlawsChanged && !BooksChanged && !StartingGenerationChanged;
}

// ---- The pass -------------------------------------------------------------------------------

void TMainForm::RecalculateSheet()
{
    if (InRecalculation)
        return;
    if ((SelectionBox && SelectionBox->isVisible()) || ScrollDragging)
        return;
    // What changes from here on, the pass's own steps included, asks for the next.
    PassWanted = false;
    {
        InRecalculation = true;
        struct Leave
        {
            bool& Flag;
            ~Leave() { Flag = false; }
        } leave{InRecalculation};

        const bool flagged = RulesChanged || TalentsChanged || SkillsChanged || KnowledgesChanged ||
                             TraitNamesChanged || DisciplinesChanged || BackgroundsChanged ||
                             ClanChangedFlag || MeritsFlawsChanged || BooksChanged;
        if (RulesChanged)
            ApplyRulesPanel();
        AppearanceCrossOut();
        ShowScrollStrip();
        ExperienceStep();
        FollowVirtues();
        if (DisciplinesChanged || TraitNamesChanged) {
            DisciplinesChanged = false;
            UpkeepDisciplineRows();
        }
        if (BackgroundsChanged || TraitNamesChanged) {
            BackgroundsChanged = false;
            UpkeepBackgroundRows();
            GenerationStep();
        }
        if (TalentsChanged || SkillsChanged || KnowledgesChanged || TraitNamesChanged) {
            TalentsChanged = SkillsChanged = KnowledgesChanged = TraitNamesChanged = false;
            UpkeepAbilityRows();
        }
        if (ClanChangedFlag || MeritsFlawsChanged) {
            ClanChangedFlag = MeritsFlawsChanged = false;
            CorrectMeritsFlaws();
        }
        ShowTotals(flagged);
        DerangementStep();
        if (BooksChanged) {
            Books->ShowPresets(SelectedBooks);
            BooksChanged = false;
        }
        if (Notes->isVisible()) {
            ShowNotesThumb();
            Notes->ShowToolbar();
        }
        HoldWindowSize();
    }
    // A flag left up, or anything the pass changed, is work for the next pass.
    if (!SheetAtRest()) {
        PassWanted = true;
        if (++PassChain < MaxPassesInARow) {
            SettleOwed = true;
            PostRecalculation();
            return;
        }
        PassWanted = false; // a settling that never ends is taken as it is
    }
    PassChain = 0;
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
    Willpower->SetFilled(follow.Willpower);
}

void TMainForm::ShowTotals(bool flagged)
{
    // Every figure comes from the character's totals, as exports and the chronicle
    // work them out; only what changed is painted again.
    CharacterRecord record = SheetRecord(*this);
    if (!flagged && TotalsShownFor && *TotalsShownFor == record)
        return;
    const CharacterTotals t = ComputeTotals(record, {&Lists});
    if (PlayPage)
        PlayPage->Show(record, t);
    TotalsShownFor = std::move(record);
    const std::pair<QLabel*, const Tally*> tallies[] = {
        {PhysLabel, &t.Physical},
        {SocLabel, &t.Social},
        {MenLabel, &t.Mental},
        {VirtueTallyLabel, &t.Virtues},
        {TalentTallyLabel, &t.Talents},
        {SkillTallyLabel, &t.Skills},
        {KnowledgeTallyLabel, &t.Knowledges},
        {DisciplineTallyLabel, &t.Disciplines},
        {BackgroundTallyLabel, &t.Backgrounds},
    };
    for (const auto& [label, tally] : tallies) {
        if (label->text() != tally->Text)
            label->setText(tally->Text);
    }

    TVampireDots* const attributes[9] = {Strength,   Dexterity,    Stamina,
                                         Charisma,   Manipulation, Appearance,
                                         Perception, Intelligence, Wits};
    for (int k = 0; k < 9; ++k)
        ShowFreebies(attributes[k], t.AttributeFreebies[k]);
    TVampireDots* const virtues[3] = {Conscience, SelfControl, Courage};
    for (int k = 0; k < 3; ++k)
        ShowFreebies(virtues[k], t.VirtueFreebies[k]);
    ShowFreebies(Humanity, t.HumanityFreebies);
    ShowFreebies(Willpower, t.WillpowerFreebies);
    for (int list = int(RowList::Talent); list <= int(RowList::Background); ++list) {
        const DotsRow& row = *SheetRatings(*this, RowList(list));
        const int count = SheetRowCount(*this, GroupOf(RowList(list)));
        for (int i = 0; i < count && i < RowCount; ++i) {
            if (row[i]->Freebies() != t.RowFreebies[list][i])
                row[i]->SetFreebies(t.RowFreebies[list][i]);
        }
    }
    DisciplineLockedDots = t.DisciplineLockedDots;
    HumanityBought = t.HumanityBought;
    if (const QString caption = t.FreebieCaption(); FreebieTally->text() != caption)
        FreebieTally->setText(caption);
    // Freebies spent above the budget show in red, the tool tip saying by how much.
    if (const QString over = t.FreebiesOverspentNote(); FreebieTally->toolTip() != over) {
        FreebieTally->setToolTip(over);
        QPalette palette = FreebieTally->palette();
        palette.setColor(QPalette::WindowText, over.isEmpty() ? Skin::Caption : Skin::Active);
        FreebieTally->setPalette(palette);
    }

    // After creation each rated trait's dots tell the next dot's price.
    const ExperiencePrices prices = PricesOf(*TotalsShownFor, {&Lists});
    for (const KeyedRating& k : KeyedRatings(*TotalsShownFor)) {
        if (k.Dots)
            k.Dots->SetPriceNote(t.ExperienceMode
                                     ? PriceNote(k.Key, k.Rating, k.Dots->MaxDots(), prices)
                                     : QString());
    }
}

void TMainForm::ShowNotesThumb()
{
    // The thumb stands where the caret stands in the text.
    const int top =
        static_cast<int>(Notes->CaretShare() * (Dock->height() - ScrollButton->height()));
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

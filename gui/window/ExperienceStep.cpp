// The experience ledger on the sheet. The history records a step's changes in
// the ledger once the step is complete (RecordExperience); every pass then shows
// the creation ratings the ledger implies: the budgets count those, and the dots
// bought since are drawn in their own colour (ExperienceStep). The Experience
// page paints the ledger and gives back the user's changes, each a named step.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "window/SheetFields.h"
#include "character/CharacterTotals.h"
#include "character/ExperienceRecording.h"
#include "panels/ExperiencePage.h"
#include "window/MainForm.h"
#include "window/UndoRedo.h"

#include <QDate>

std::vector<TMainForm::KeyedRating> TMainForm::KeyedRatings() const
{
    return KeyedRatings(SheetRecord(const_cast<TMainForm&>(*this)));
}

std::vector<TMainForm::KeyedRating> TMainForm::KeyedRatings(const CharacterRecord& record) const
{
    std::vector<KeyedRating> out;
    out.reserve(120);
    for (LedgerTrait& t : LedgerTraits(record)) {
        TVampireDots* dots = nullptr;
        if (t.What == LedgerTrait::Kind::Fixed)
            dots = SheetDots(*this, Trait(t.Field));
        else if (t.What == LedgerTrait::Kind::Row)
            if (const DotsRow* row = SheetRatings(*this, RowList(t.Field)))
                dots = (*row)[t.Row];
        out.push_back({std::move(t.Key), t.Rating, dots});
    }
    return out;
}

ExperiencePrices TMainForm::CurrentPrices() const
{
    CharacterRecord r;
    r.Clan = Clan->text();
    r.SecondaryCostFactor = SecondaryCostFactor;
    r.DisciplineRowCount = DisciplineRowCount;
    for (int row = 0; row < std::min(DisciplineRowCount, RowCapacity); ++row)
        r.DisciplineNames[row] = DisciplineNames[row]->text();
    return PricesOf(r, TotalsData{&Lists});
}

int TMainForm::CreationFilled(const TVampireDots* dots) const
{
    return CreationDots.value(dots, dots->Filled());
}

bool TMainForm::RecordExperience(const CharacterRecord& before, const CharacterRecord& after)
{
    if (!Experience.Enabled || !before.Experience.Enabled || !after.Experience.Enabled)
        return false;
    if (!RecordCharacterChange(Experience, before, after, CurrentPrices(), QDate::currentDate()))
        return false;
    // The creation ratings moved: the budgets see other ratings now.
    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
    DisciplinesChanged = BackgroundsChanged = true;
    ShowExperienceLedger();
    return true;
}

void TMainForm::ExperienceStep()
{
    if (!Experience.Enabled) {
        if (!CreationDots.isEmpty() || ExperienceDotsShown) {
            for (const KeyedRating& k : KeyedRatings()) {
                if (k.Dots)
                    k.Dots->SetExperienceDots(0);
            }
            CreationDots.clear();
            ExperienceDotsShown = false;
        }
        return;
    }
    // The creation ratings: each trait's first entry's "from"; a trait the log
    // never touched is as it was created.
    QHash<QString, int> creation;
    for (const ExperienceEntry& e : Experience.Log) {
        if (!creation.contains(e.Key))
            creation.insert(e.Key, e.From);
    }
    CreationDots.clear();
    for (const KeyedRating& k : KeyedRatings()) {
        if (!k.Dots)
            continue;
        const auto it = creation.constFind(k.Key);
        const int atCreation = it == creation.cend() ? k.Rating : *it;
        if (atCreation != k.Rating)
            CreationDots.insert(k.Dots, atCreation);
        k.Dots->SetExperienceDots(k.Rating - atCreation);
    }
    ExperienceDotsShown = true;
}

// ---- The Experience page ------------------------------------------------------------------

void TMainForm::BuildExperiencePage()
{
    TExperiencePage& page = *ExperiencePage;
    page.PlaceSideLine(TechPanel);
    page.NextDotsOf = [this] {
        TExperiencePage::NextDots next{CurrentPrices(), {}};
        for (const KeyedRating& k : KeyedRatings()) {
            if (k.Dots)
                next.Traits.push_back({k.Key, k.Rating, k.Dots->MaxDots()});
        }
        return next;
    };
    // What the user changed before is a step of its own; the page's change is
    // the next, by its name.
    const auto change = [this](const char* step, const std::function<void()>& edit) {
        if (History)
            History->RecordStep();
        edit();
        ShowExperienceLedger();
        if (History)
            History->RecordStep(QString::fromUtf8(step));
    };
    page.OnCreationFinished = [this, change] {
        if (Experience.Enabled && !Experience.Log.isEmpty() &&
            AskQuestion(QStringLiteral("Creation is no longer finished: the ratings as they are "
                                       "now become the creation ratings and the log of what was "
                                       "spent is emptied. Go on?"),
                        QStringLiteral("Yes"), QStringLiteral("No")) != 1)
            return;
        change("Creation finished", [this] {
            // Finished: the ratings of this moment become the creation ratings.
            Experience.Enabled = !Experience.Enabled;
            if (!Experience.Enabled)
                Experience.Log.clear();
            // The budgets see other ratings now.
            TalentsChanged = SkillsChanged = KnowledgesChanged = true;
            DisciplinesChanged = BackgroundsChanged = true;
        });
    };
    page.OnAwardAdded = [this, change](const ExperienceAward& award) {
        change("Award added", [&] { Experience.Awards.append(award); });
    };
    page.OnAwardChanged = [this, change](int k, const ExperienceAward& award) {
        change("Award changed", [&] { Experience.Awards[k] = award; });
    };
    page.OnAwardRemoved = [this, change](int k) {
        change("Award removed", [&] { Experience.Awards.removeAt(k); });
    };
    page.OnPurchaseDated = [this, change](int k, const QDate& date) {
        change("Purchase dated", [&] { Experience.Log[k].Date = date; });
    };
    page.OnBuilt = [this] { ChainPages(); };
    page.hide(); // the sheet is the page a start shows
    ShowExperienceLedger();
}

void TMainForm::ShowExperienceLedger()
{
    if (ExperiencePage)
        ExperiencePage->ShowLedger(Experience);
}

void TMainForm::ExperienceButtonMouseDown()
{
    if (ShownPanel() == ExperiencePage)
        return;
    ColourTabs(ExperienceButtonLabel);
    ShowPanel(ExperiencePage, [this] {
        ExperiencePage->move(0, ExperiencePage->y());
        HideAllPanels();
        ExperiencePage->show();
        ShowExperienceLedger(); // the prices follow the sheet, which was just shown
    });
}

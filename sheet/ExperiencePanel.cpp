// The Experience panel: the switch that finishes creation, the awards and the
// log of what was spent. The ledger itself is kept by the pass and the history
// (rules/ExperienceStep.cpp).

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "files/SheetFields.h"
#include "rules/Generation.h"
#include "sheet/MainForm.h"
#include "sheet/SheetFonts.h"
#include "sheet/Skin.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Sets only the text colour, and skips setPalette when the colour already matches, so repeated
// calls from ShowExperienceLedger leave an unchanged label alone.
void Colour(QLabel* label, const QColor& colour)
{
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

// ---- The panel ----------------------------------------------------------------------------

void TMainForm::BuildExperiencePanel()
{
    const QFont font = SheetFonts::Make(SheetFonts::Serif, 13);
    auto* heading = new QLabel(QStringLiteral("Experience"), ExperiencePanel);
    heading->setFont(SheetFonts::Make(SheetFonts::Blackletter, 19));
    heading->setGeometry(0, 4, 594, 24);
    heading->setAlignment(Qt::AlignCenter);
    Colour(heading, Skin::DarkRed);

    // Its picture follows Experience.Enabled and is set by ShowExperienceLedger. A press on the
    // picture or on the caption below runs the same toggle.
    CreationFinishedCheckBox = new TImage(ExperiencePanel);
    CreationFinishedCheckBox->SetPicture(Skin::UnChecked());
    CreationFinishedCheckBox->move(14, 40);
    CreationFinishedCheckBox->OnMouseDown = [this](Qt::MouseButton) {
        CreationFinishedMouseDown();
    };
    CreationFinishedLabel = new TClickLabel(QStringLiteral("Creation finished"), ExperiencePanel);
    CreationFinishedLabel->setFont(font);
    CreationFinishedLabel->SetColor(Skin::Ink);
    CreationFinishedLabel->move(30, 37);
    CreationFinishedLabel->adjustSize();
    CreationFinishedLabel->OnMouseDown = [this](Qt::MouseButton) { CreationFinishedMouseDown(); };

    ExperienceTotals = new QLabel(ExperiencePanel);
    ExperienceTotals->setFont(font);
    ExperienceTotals->setGeometry(250, 37, 330, 20);
    ExperienceTotals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Colour(ExperienceTotals, Skin::Ink);

    auto* awardsHeading = new QLabel(QStringLiteral("Awards"), ExperiencePanel);
    awardsHeading->setFont(SheetFonts::Make(SheetFonts::Blackletter, 16));
    awardsHeading->setGeometry(14, 66, 200, 20);
    Colour(awardsHeading, Skin::DarkRed);

    // Starts at today. Both lists show dates in the same LedgerDateFormat.
    AwardDate = new QDateEdit(QDate::currentDate(), ExperiencePanel);
    AwardDate->setDisplayFormat(LedgerDateFormat);
    AwardDate->setGeometry(14, 90, 100, 22);
    AwardAmount = new QSpinBox(ExperiencePanel);
    // Negative amounts are allowed, so an award can take experience back. AddAward does not reset
    // the editors, so the last values stay for the next entry.
    AwardAmount->setRange(-999, 999);
    AwardAmount->setValue(1);
    AwardAmount->setGeometry(120, 90, 60, 22);
    AwardNote = new QLineEdit(ExperiencePanel);
    AwardNote->setPlaceholderText(QStringLiteral("Note"));
    AwardNote->setGeometry(186, 90, 190, 22);
    auto button = [&](const QString& caption, int x, void (TMainForm::*handler)()) {
        auto* b = new QPushButton(caption, ExperiencePanel);
        b->setGeometry(x, 89, 64, 24);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    AwardAddButton = button(QStringLiteral("Add"), 382, &TMainForm::AddAward);
    AwardChangeButton = button(QStringLiteral("Change"), 450, &TMainForm::ChangeAward);
    AwardRemoveButton = button(QStringLiteral("Remove"), 518, &TMainForm::RemoveAward);

    AwardList = new QTreeWidget(ExperiencePanel);
    AwardList->setGeometry(14, 118, 568, 120);
    AwardList->setHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Note")});
    AwardList->setRootIsDecorated(false);
    AwardList->header()->resizeSection(0, 100);
    AwardList->header()->resizeSection(1, 70);
    // Selecting a row loads that award into the editors, so Change starts from its values. The
    // award index is read from the row's data and checked against the list because rows are
    // rebuilt.
    connect(AwardList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const int k = item->data(0, Qt::UserRole).toInt();
        if (k < 0 || k >= Experience.Awards.size())
            return;
        const ExperienceAward& a = Experience.Awards[k];
        AwardDate->setDate(a.Date);
        AwardAmount->setValue(a.Amount);
        AwardNote->setText(a.Note);
    });

    auto* logHeading = new QLabel(QStringLiteral("Spent"), ExperiencePanel);
    logHeading->setFont(SheetFonts::Make(SheetFonts::Blackletter, 16));
    logHeading->setGeometry(14, 246, 200, 20);
    Colour(logHeading, Skin::DarkRed);
    ExperienceLogList = new QTreeWidget(ExperiencePanel);
    ExperienceLogList->setGeometry(14, 270, 568, 222);
    ExperienceLogList->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Trait"),
                                        QStringLiteral("From \u2192 To"), QStringLiteral("Cost")});
    ExperienceLogList->setRootIsDecorated(false);
    ExperienceLogList->header()->resizeSection(0, 100);
    ExperienceLogList->header()->resizeSection(1, 260);
    ExperienceLogList->header()->resizeSection(2, 100);

    // The side panel's line, under the freebies.
    ExperienceTally = new QLabel(TechPanel);
    // Placed on the side panel rather than this one, so it can be seen while other pages are up;
    // it is shown only while creation is finished.
    ExperienceTally->setFont(SheetFonts::Make(SheetFonts::Handwriting, 12));
    ExperienceTally->setGeometry(0, 322, 153, 18);
    ExperienceTally->setAlignment(Qt::AlignCenter);
    ExperienceTally->hide();
    ExperiencePanel->hide(); // the sheet is the page a start shows
    // Runs while the panel is hidden, so only the picture, totals and tally are set, and the lists
    // are marked stale.
    ShowExperienceLedger();
}

void TMainForm::ShowExperience()
{
    // The lambda puts the panel at x 0, hides the other panels and shows this one. It rebuilds the
    // lists only when something changed while the panel was hidden.
    ShowPanel(ExperiencePanel, [this] {
        ExperiencePanel->move(0, ExperiencePanel->y());
        HideAllPanels();
        ExperiencePanel->show();
        if (ExperienceListsStale)
            ShowExperienceLedger();
    });
}

void TMainForm::ExperienceButtonMouseDown()
{
    // Pressing the tab of the page already shown does nothing.
    if (ShownPanel() == ExperiencePanel)
        return;
    ColourTabs(ExperienceButtonLabel);
    ShowExperience();
}

void TMainForm::CreationFinishedMouseDown()
{
    if (!Experience.Enabled) {
        // The ratings of this moment become the creation ratings.
        Experience.Enabled = true;
    } else {
        // The question is asked only when there is spending to discard. Any answer other than 1
        // returns with both the flag and the log unchanged.
        if (!Experience.Log.isEmpty() &&
            AskQuestion(QStringLiteral("Creation is no longer finished: the ratings as they are "
                                       "now become the creation ratings and the log of what was "
                                       "spent is emptied. Go on?"),
                        QStringLiteral("Yes"), QStringLiteral("No")) != 1)
            return;
        Experience.Enabled = false;
        Experience.Log.clear();
    }
    // The budgets see other ratings now.
    TalentsChanged = SkillsChanged = KnowledgesChanged = true;
    // All five budgets are flagged, because turning creation on or off changes which ratings they
    // count against.
    DisciplinesChanged = BackgroundsChanged = true;
    ShowExperienceLedger();
}

void TMainForm::AddAward()
{
    // Rows follow award order, so the new award's row is last.
    Experience.Awards.append({AwardDate->date(), AwardAmount->value(), AwardNote->text()});
    ShowExperienceLedger();
    // Selects the row just added, which also loads its values back into the editors.
    AwardList->setCurrentItem(AwardList->topLevelItem(AwardList->topLevelItemCount() - 1));
}

// The award chosen in the list, or -1.
static int ChosenAward(const QTreeWidget* list, const ExperienceLedger& ledger)
{
    const QTreeWidgetItem* item = list->currentItem();
    // The index comes from the row's data, not its position: with three awards and the second row
    // chosen, k is 1.
    const int k = item ? item->data(0, Qt::UserRole).toInt() : -1;
    // An index past the end, from a row older than the last refill, gives -1.
    return k < ledger.Awards.size() ? k : -1;
}

void TMainForm::ChangeAward()
{
    const int k = ChosenAward(AwardList, Experience);
    if (k < 0)
        return;
    // Replaced in place, so the award keeps its index and the refill selects the same row again.
    Experience.Awards[k] = {AwardDate->date(), AwardAmount->value(), AwardNote->text()};
    ShowExperienceLedger();
}

void TMainForm::RemoveAward()
{
    const int k = ChosenAward(AwardList, Experience);
    if (k < 0)
        return;
    // Later awards move down one index. The refill selects the old index again, which now holds
    // the next award, or nothing if the last award was removed.
    Experience.Awards.removeAt(k);
    ShowExperienceLedger();
}

void TMainForm::ShowExperienceLedger()
{
    // Returns while the Experience panel does not yet exist.
    if (!ExperiencePanel)
        return;
    CreationFinishedCheckBox->SetPicture(Experience.Enabled ? Skin::Checked() : Skin::UnChecked());
    const int earned = Experience.Earned();
    const int spent = Experience.Spent();
    // Left can go below zero: 10 earned and 12 spent shows "Left: -2" and colours the tally with
    // Skin::Active.
    const int left = earned - spent;
    ExperienceTotals->setText(
        QStringLiteral("Earned: %1   Spent: %2   Left: %3").arg(earned).arg(spent).arg(left));
    ExperienceTally->setText(QStringLiteral("Experience: %1/%2").arg(left).arg(earned));
    Colour(ExperienceTally, left < 0 ? Skin::Active : QColor(220, 200, 160));
    ExperienceTally->setVisible(Experience.Enabled);

    // The lists are filled when they can be seen: the sheet records its changes
    // while the panel is hidden, and a long log is not rebuilt on every click.
    ExperienceListsStale = !ExperiencePanel->isVisible();
    if (ExperienceListsStale)
        return;

    // Keeps the chosen award's index so the same index is selected again after the clear.
    const int current =
        AwardList->currentItem() ? AwardList->currentItem()->data(0, Qt::UserRole).toInt() : -1;
    AwardList->clear();
    for (int k = 0; k < Experience.Awards.size(); ++k) {
        const ExperienceAward& a = Experience.Awards[k];
        auto* item = new QTreeWidgetItem(
            AwardList, {a.Date.toString(LedgerDateFormat), QString::number(a.Amount), a.Note});
        item->setData(0, Qt::UserRole, k);
        if (k == current)
            AwardList->setCurrentItem(item);
    }
    ExperienceLogList->clear();
    // Goes backwards through the log, so its last entry becomes the top row.
    for (qsizetype k = Experience.Log.size() - 1; k >= 0; --k) {
        const ExperienceEntry& e = Experience.Log[k];
        // Unlike award rows, log rows store no index, since nothing here selects them for editing.
        new QTreeWidgetItem(ExperienceLogList,
                            {e.Date.toString(LedgerDateFormat), e.Key,
                             QStringLiteral("%1 \u2192 %2").arg(e.From).arg(e.To),
                             QString::number(e.Cost)});
    }
}

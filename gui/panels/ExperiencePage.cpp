// The Experience page: the switch that finishes creation, the awards and the
// log of what was spent. The ledger itself is the character's; the window
// records it (window/ExperienceStep.cpp) and gives it to the page to paint.

#include "panels/ExperiencePage.h"

#include "character/CharacterTotals.h"
#include "controls/ClickLabel.h"
#include "controls/KeyboardCurrent.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"
#include "skin/SkinButton.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>

namespace {

void Colour(QLabel* label, const QColor& colour)
{
    // Returns early when the label already has this colour, so repainting the ledger with
    // unchanged totals sets no new palette.
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Marks item as the award chosen in list. The row is selected; it becomes the
// list's current row only while the list has the keyboard, since a reader hears
// a current cell as the focus: a row chosen by a button leaves the reader's
// focus on the button, where the keyboard is.
void ChooseAward(QTreeWidget* list, QTreeWidgetItem* item)
{
    if (!item)
        return;
    // With the keyboard in the list, making the row current also selects it, and the reader
    // follows it; otherwise only the selection moves and the current row stays as it was.
    if (list->hasFocus()) {
        list->setCurrentItem(item);
        return;
    }
    list->selectionModel()->select(list->indexFromItem(item),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The award chosen in the list (its selected row, else its current one), or -1.
int ChosenAward(const QTreeWidget* list, const ExperienceLedger& ledger)
{
    // The selection is preferred because ChooseAward may select a row without making it current,
    // so the current row can lag behind what the user sees chosen.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    const QTreeWidgetItem* item = selected.isEmpty() ? list->currentItem() : selected.first();
    // Each row carries in column 0's user data its index in the ledger's Awards, not its place in
    // the sorted list, so the result can be used on the ledger directly.
    const int k = item ? item->data(0, Qt::UserRole).toInt() : -1;
    // An index past the end of the painted ledger gives -1, as does a list with no row at all.
    return k < ledger.Awards.size() ? k : -1;
}

} // namespace

// The page is empty until it is first shown; Build makes its controls then.
TExperiencePage::TExperiencePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExperiencePage"));
}

TExperiencePage::~TExperiencePage() = default;

// Tally lives on the side panel, not on the page, so it can show before the page is ever built;
// ShowLedger sets its text, colour, tool tip and visibility.
void TExperiencePage::PlaceSideLine(QWidget* sidePanel)
{
    Tally = new QLabel(sidePanel);
    Tally->setObjectName(QStringLiteral("ExperienceTally"));
    Tally->setFont(SheetFonts::Make(SheetFonts::Handwriting, 12));
    Tally->setGeometry(0, 322, 153, 18);
    Tally->setAlignment(Qt::AlignCenter);
    Tally->hide();
}

// Builds before the base call, so the controls exist by the time the page is shown; after the
// first build, Built keeps later calls from building again.
void TExperiencePage::setVisible(bool visible)
{
    if (visible && !Built)
        Build();
    QWidget::setVisible(visible);
}

void TExperiencePage::Build()
{
    // Set first because ResetAwardBoxes, called further down, does nothing while Built is false.
    Built = true;
    using namespace SheetFonts;
    // The same fonts and captions as the Rules and Notes pages.
    const QFont captionFont = Make(Serif, 13);
    const QFont headingFont = Make(Blackletter, 13);
    const QFont boxFont = Make(Handwriting, 11);
    Skin::Label(this, QStringLiteral("Experience"), Make(Blackletter, 19), QRect(0, 6, 594, 26),
                Skin::DarkRed)
        ->setAlignment(Qt::AlignCenter);
    const auto heading = [&](const QString& text, const QRect& box) {
        return Skin::Label(this, text, headingFont, box, Skin::Ink);
    };
    // Gives a control a name to find it by, and a spoken name only when one is passed; the
    // switch's parts pass none.
    const auto named = [](QWidget* control, const char* objectName, const char* spoken) {
        control->setObjectName(QString::fromUtf8(objectName));
        if (spoken)
            control->setAccessibleName(QString::fromUtf8(spoken));
    };

    // Stock boxes and lists, made to look like the rest of the page: no
    // frames or fills of their own, the boxes underlined as the Rules boxes are.
    setStyleSheet(QStringLiteral(
        "QDateEdit, QSpinBox, QLineEdit { background: transparent; border: none;"
        " border-bottom: 1px solid rgb(40, 26, 20); color: rgb(40, 26, 20); padding: 0 2px; }"
        "QTreeWidget { background: transparent; border: 1px solid rgb(150, 120, 90);"
        " color: rgb(40, 26, 20); }"
        "QTreeWidget::item:selected { background: rgb(214, 196, 160); color: rgb(110, 10, 16); }"
        "QHeaderView::section { background: transparent; border: none;"
        " border-bottom: 1px solid rgb(150, 120, 90); color: rgb(40, 26, 20); padding: 1px 4px; "
        "}"));

    // The picture here and the label below send the same click to OnCreationFinished; the page
    // does not turn the switch itself but waits for the ledger to come back through ShowLedger.
    CreationFinishedCheckBox = new TImage(this);
    named(CreationFinishedCheckBox, "CreationFinishedCheckBox", nullptr);
    CreationFinishedCheckBox->SetPicture(Skin::UnChecked());
    CreationFinishedCheckBox->move(14, 44);
    CreationFinishedCheckBox->OnMouseDown = [this](Qt::MouseButton) {
        if (OnCreationFinished)
            OnCreationFinished();
    };
    CreationFinishedLabel = new TClickLabel(QStringLiteral("Creation finished"), this);
    named(CreationFinishedLabel, "CreationFinishedLabel", nullptr);
    CreationFinishedLabel->setFont(captionFont);
    CreationFinishedLabel->SetColor(Skin::Ink);
    CreationFinishedLabel->move(30, 41);
    CreationFinishedLabel->adjustSize();
    CreationFinishedLabel->OnMouseDown = CreationFinishedCheckBox->OnMouseDown;
    // A switch for the keyboard: Space turns it, a reader hears whether it is on.
    CreationFinishedLabel->setFocusPolicy(Qt::TabFocus);
    // The label answers from the ledger as last painted, so a reader hears the switch as it stood
    // at the last ShowLedger.
    CreationFinishedLabel->IsOn = [this] { return Ledger.Enabled; };

    Totals = new QLabel(this);
    named(Totals, "ExperienceTotals", nullptr);
    Totals->setFont(captionFont);
    Totals->setGeometry(250, 41, 330, 20);
    Totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Colour(Totals, Skin::Ink);

    heading(QStringLiteral("Awards"), QRect(14, 70, 200, 18));
    AwardDate = new QDateEdit(this);
    named(AwardDate, "AwardDate", "Award date");
    AwardDate->setDisplayFormat(LedgerDateFormat);
    AwardDate->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AwardDate->setGeometry(14, 94, 96, 22);
    AwardAmount = new QSpinBox(this);
    named(AwardAmount, "AwardAmount", "Award amount");
    // Three digits each way keeps an amount within the narrow box.
    AwardAmount->setRange(-999, 999); // below 0: a cost the chart does not know
    AwardAmount->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AwardAmount->setGeometry(118, 94, 52, 22);
    AwardNote = new QLineEdit(this);
    named(AwardNote, "AwardNote", "Award note");
    AwardNote->setPlaceholderText(QStringLiteral("Note"));
    AwardNote->setGeometry(178, 94, 196, 22);
    for (QWidget* box : std::initializer_list<QWidget*>{AwardDate, AwardAmount, AwardNote})
        box->setFont(boxFont);
    // Fills the boxes with today's date, an amount of 1 and no note.
    ResetAwardBoxes();
    // Each button sends its clicks to a member handler of this page.
    const auto button = [&](const QString& caption, const QRect& box,
                            void (TExperiencePage::*handler)()) {
        auto* b = new TSkinButton(caption, this);
        b->setGeometry(box);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    AwardAddButton =
        button(QStringLiteral("Add"), QRect(382, 90, 64, 28), &TExperiencePage::AddAward);
    named(AwardAddButton, "AwardAddButton", "Add award");
    AwardChangeButton =
        button(QStringLiteral("Change"), QRect(450, 90, 64, 28), &TExperiencePage::ChangeAward);
    named(AwardChangeButton, "AwardChangeButton", "Change award");
    AwardRemoveButton =
        button(QStringLiteral("Remove"), QRect(518, 90, 64, 28), &TExperiencePage::RemoveAward);
    named(AwardRemoveButton, "AwardRemoveButton", "Remove award");

    // Makes a flat list with the given column captions; widths name the columns from the left, and
    // the last column, given no width, takes what is left.
    const auto list = [&](const QRect& box, const QStringList& columns,
                          std::initializer_list<int> widths) {
        auto* tree = new QTreeWidget(this);
        tree->setGeometry(box);
        tree->setFont(captionFont);
        tree->header()->setFont(headingFont);
        tree->setHeaderLabels(columns);
        tree->setRootIsDecorated(false);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the last column fits
        tree->setTextElideMode(Qt::ElideNone);
        int column = 0;
        for (int width : widths)
            tree->header()->resizeSection(column++, width);
        KeepCurrentWithKeyboard(tree); // a reader's focus is the keyboard's, even behind a page
        return tree;
    };
    AwardList =
        list(QRect(14, 124, 568, 112),
             {QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Note")}, {96, 80});
    named(AwardList, "AwardList", "Awards");
    // Choosing an award with the keyboard or mouse copies it into the boxes, so Change starts from
    // its values; an unreadable award, or an index outside the painted ledger, leaves the boxes as
    // they are.
    connect(AwardList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const int k = item->data(0, Qt::UserRole).toInt();
        if (k < 0 || k >= Ledger.Awards.size() || !Ledger.Awards[k].Unread.isEmpty())
            return;
        const ExperienceAward& a = Ledger.Awards[k];
        AwardDate->setDate(a.Date);
        AwardAmount->setValue(a.Amount);
        AwardNote->setText(a.Note);
    });

    heading(QStringLiteral("Spent"), QRect(14, 246, 200, 18));
    PurchaseDate = new QDateEdit(QDate::currentDate(), this);
    named(PurchaseDate, "PurchaseDate", "Purchase date");
    PurchaseDate->setDisplayFormat(LedgerDateFormat);
    PurchaseDate->setButtonSymbols(QAbstractSpinBox::NoButtons);
    PurchaseDate->setFont(boxFont);
    PurchaseDate->setGeometry(190, 244, 96, 22);
    PurchaseDateButton = button(QStringLiteral("Set date"), QRect(292, 240, 84, 28),
                                &TExperiencePage::SetPurchaseDate);
    named(PurchaseDateButton, "PurchaseDateButton", "Set purchase date");
    LogList = list(QRect(14, 272, 370, 220),
                   {QStringLiteral("Date"), QStringLiteral("Trait"), QStringLiteral("Change"),
                    QStringLiteral("Cost")},
                   {76, 150, 98});
    named(LogList, "ExperienceLogList", "Experience spent");
    // A long trait or change is cut short with "…" and shown whole in its tool tip.
    LogList->setTextElideMode(Qt::ElideRight);
    // Choosing an entry in the log puts its date in the purchase box, when the entry has a valid
    // date.
    connect(LogList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int k = item ? item->data(0, Qt::UserRole).toInt() : -1;
        if (k >= 0 && k < Ledger.Log.size() && Ledger.Log[k].Date.isValid())
            PurchaseDate->setDate(Ledger.Log[k].Date);
    });
    heading(QStringLiteral("Next dot"), QRect(392, 246, 190, 18));
    NextDotList =
        list(QRect(392, 272, 190, 220), {QStringLiteral("Trait"), QStringLiteral("Cost")}, {120});
    named(NextDotList, "NextDotList", "Next dot prices");

    // A ledger painted before the build has already been stored, so the switch starts in the state
    // it holds.
    CreationFinishedCheckBox->SetPicture(Ledger.Enabled ? Skin::Checked() : Skin::UnChecked());
    // Runs last, so whoever handles it finds every control made.
    if (OnBuilt)
        OnBuilt();
}

QList<QWidget*> TExperiencePage::TabChain() const
{
    // Before the build these pointers are null, so no stops are given.
    if (!Built)
        return {};
    return {CreationFinishedLabel, AwardDate,          AwardAmount,       AwardNote,
            AwardAddButton,        AwardChangeButton,  AwardRemoveButton, AwardList,
            PurchaseDate,          PurchaseDateButton, LogList,           NextDotList};
}

// Called by Build as well as from outside; from outside it is harmless before the page is made.
void TExperiencePage::ResetAwardBoxes()
{
    if (!Built)
        return; // the boxes are made as a new character finds them
    AwardDate->setDate(QDate::currentDate());
    AwardAmount->setValue(1);
    AwardNote->clear();
}

void TExperiencePage::AddAward()
{
    if (OnAwardAdded)
        OnAwardAdded({AwardDate->date(), AwardAmount->value(), AwardNote->text()});
    // The handler is expected to give the ledger back through ShowLedger before this line, so the
    // list has been refilled; the list's last row is then chosen, and an empty list gives no row
    // and nothing is chosen.
    ChooseAward(AwardList, AwardList->topLevelItem(AwardList->topLevelItemCount() - 1));
}

void TExperiencePage::ChangeAward()
{
    // A change or removal goes to the handler as the ledger index of the chosen row; with no row
    // chosen, nothing is sent.
    const int k = ChosenAward(AwardList, Ledger);
    if (k >= 0 && OnAwardChanged)
        OnAwardChanged(k, {AwardDate->date(), AwardAmount->value(), AwardNote->text()});
}

void TExperiencePage::RemoveAward()
{
    const int k = ChosenAward(AwardList, Ledger);
    if (k >= 0 && OnAwardRemoved)
        OnAwardRemoved(k);
}

void TExperiencePage::SetPurchaseDate()
{
    // Uses the current row only; the row's user data is its index in Log, so the reversed order of
    // the list does not matter.
    const QTreeWidgetItem* item = LogList->currentItem();
    const int k = item ? item->data(0, Qt::UserRole).toInt() : -1;
    // An unreadable entry keeps its date as the file holds it, so it is never dated here.
    if (k < 0 || k >= Ledger.Log.size() || !Ledger.Log[k].Unread.isEmpty())
        return;
    if (OnPurchaseDated)
        OnPurchaseDated(k, PurchaseDate->date());
}

void TExperiencePage::ShowLedger(const ExperienceLedger& ledger)
{
    // Kept so the lists, the switch and every handler map rows back to indexes in the ledger as
    // painted; the handlers read indexes from this copy, not from the character's.
    Ledger = ledger;
    const int earned = Ledger.Earned();
    const int spent = Ledger.Spent();
    // Left can go below zero: earned 10 and spent 12 give -2, shown as "Experience: -2/10" and
    // coloured as overspent.
    const int left = earned - spent;
    // Tally is null until PlaceSideLine runs; the side line shows only while creation is finished.
    if (Tally) {
        Tally->setText(QStringLiteral("Experience: %1/%2").arg(left).arg(earned));
        Colour(Tally, left < 0 ? Skin::Active : QColor(220, 200, 160));
        Tally->setToolTip(CharacterTotals::ExperienceOverspentNote(earned, left));
        Tally->setVisible(Ledger.Enabled);
    }
    // Before the build only the side line can be painted; the stored ledger is what Build shows
    // later.
    if (!Built)
        return;
    CreationFinishedCheckBox->SetPicture(Ledger.Enabled ? Skin::Checked() : Skin::UnChecked());
    Totals->setText(
        QStringLiteral("Earned: %1   Spent: %2   Left: %3").arg(earned).arg(spent).arg(left));
    Colour(Totals, left < 0 ? Skin::Active : Skin::Ink);
    // The lists are filled when they can be seen: the sheet records its changes
    // while the page is hidden, and a long log is not rebuilt on every click.
    if (isVisible())
        FillLists();
}

void TExperiencePage::FillLists()
{
    // The same sum as ShowLedger, worked out again because FillLists reads only the stored ledger.
    const int left = Ledger.Earned() - Ledger.Spent();
    // What a file held and could not be read is listed, marked, as it stands.
    const auto markUnread = [](QTreeWidgetItem* item, const QStringList& lines) {
        item->setForeground(1, Skin::Active);
        item->setToolTip(1, QStringLiteral("This entry cannot be read and counts for nothing; "
                                           "the file keeps it as it stands:\n") +
                                lines.join(u'\n'));
    };
    // Awards in date order (those that cannot be read last); a negative award
    // is a cost.
    const int current = ChosenAward(AwardList, Ledger);
    AwardList->clear();
    QList<int> order(Ledger.Awards.size());
    std::iota(order.begin(), order.end(), 0);
    // A readable award comes before any unreadable one and before a readable one with a later
    // date; with one award on an earlier date, one on a later date and one unreadable, the order
    // is earlier, later, unreadable. The stable sort keeps awards with equal dates, and unreadable
    // awards among themselves, in ledger order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const ExperienceAward &x = Ledger.Awards[a], &y = Ledger.Awards[b];
        return x.Unread.isEmpty() && (!y.Unread.isEmpty() || x.Date < y.Date);
    });
    for (int k : order) {
        const ExperienceAward& a = Ledger.Awards[k];
        QTreeWidgetItem* item;
        if (!a.Unread.isEmpty()) {
            item = new QTreeWidgetItem(AwardList,
                                       {QString(), QString(), QStringLiteral("(cannot be read)")});
            markUnread(item, a.Unread);
        } else {
            item = new QTreeWidgetItem(AwardList,
                                       {a.Date.toString(LedgerDateFormat),
                                        a.Amount < 0 ? QStringLiteral("cost %1").arg(-a.Amount)
                                                     : QString::number(a.Amount),
                                        a.Note});
            if (a.Amount < 0)
                item->setForeground(1, Skin::DarkRed);
        }
        // Stores the ledger index, not the row number, since the sort has reordered the rows.
        item->setData(0, Qt::UserRole, k);
        if (k == current)
            ChooseAward(AwardList, item);
    }
    LogList->clear();
    // The newest entry, the last in the ledger, is listed first; each row still stores its ledger
    // index.
    for (qsizetype k = Ledger.Log.size() - 1; k >= 0; --k) {
        const ExperienceEntry& e = Ledger.Log[k];
        QTreeWidgetItem* item;
        if (!e.Unread.isEmpty()) {
            item = new QTreeWidgetItem(LogList, {QString(), QStringLiteral("(cannot be read)")});
            markUnread(item, e.Unread);
        } else {
            item = new QTreeWidgetItem(LogList, {e.Date.toString(LedgerDateFormat),
                                                 LedgerTraitCaption(e.Key), LedgerChangeText(e),
                                                 QString::number(e.Cost)});
            // Only the trait and change columns elide, so only they get the whole text as a tool
            // tip.
            for (int column = 1; column <= 2; ++column)
                item->setToolTip(column, item->text(column));
        }
        item->setData(0, Qt::UserRole, int(k));
    }
    NextDotList->clear();
    // Prices are shown only once creation is finished, and only when something answers NextDotsOf.
    if (!Ledger.Enabled || !NextDotsOf)
        return;
    const NextDots next = NextDotsOf();
    for (const NextDotTrait& k : next.Traits) {
        // A trait for which NextDotCost gives no price is left out of the list.
        const std::optional<int> cost = NextDotCost(k.Key, k.Rating, k.MaxDots, next.Prices);
        if (!cost)
            continue;
        // The trait's name alone; its kind is in the tool tip.
        const QString name = k.Key.contains(u':')      ? k.Key.mid(k.Key.indexOf(u':') + 1)
                             : k.Key == u"SelfControl" ? QStringLiteral("Self-Control")
                                                       : k.Key;
        auto* item = new QTreeWidgetItem(NextDotList, {name, QString::number(*cost)});
        item->setToolTip(0, LedgerTraitCaption(k.Key) + u": " +
                                PriceNote(k.Key, k.Rating, k.MaxDots, next.Prices));
        // Compared with what is left, not with what was earned: with 5 left, a dot costing 6 shows
        // in dark red, and one costing 5 does not.
        if (*cost > left)
            item->setForeground(1, Skin::DarkRed); // more than is left
    }
}

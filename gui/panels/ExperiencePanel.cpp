// The Experience panel: the switch that finishes creation, the awards and the
// log of what was spent. The ledger itself is kept by the pass and the history
// (rules/ExperienceStep.cpp).

#include "controls/KeyboardCurrent.h"
#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "window/SheetFields.h"
#include "character/CharacterTotals.h"
#include "rules/Generation.h"
#include "window/MainForm.h"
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
    using namespace SheetFonts;
    // The same fonts and captions as the Rules and Notes pages.
    const QFont captionFont = Make(Serif, 13);
    const QFont headingFont = Make(Blackletter, 13);
    const QFont boxFont = Make(Handwriting, 11);
    Skin::Label(ExperiencePanel, QStringLiteral("Experience"), Make(Blackletter, 19),
                QRect(0, 6, 594, 26), Skin::DarkRed)
        ->setAlignment(Qt::AlignCenter);
    const auto heading = [&](const QString& text, const QRect& box) {
        return Skin::Label(ExperiencePanel, text, headingFont, box, Skin::Ink);
    };

    // Stock boxes and lists, made to look like the rest of the page: no
    // frames or fills of their own, the boxes underlined as the Rules boxes are.
    ExperiencePanel->setStyleSheet(QStringLiteral(
        "QDateEdit, QSpinBox, QLineEdit { background: transparent; border: none;"
        " border-bottom: 1px solid rgb(40, 26, 20); color: rgb(40, 26, 20); padding: 0 2px; }"
        "QTreeWidget { background: transparent; border: 1px solid rgb(150, 120, 90);"
        " color: rgb(40, 26, 20); }"
        "QTreeWidget::item:selected { background: rgb(214, 196, 160); color: rgb(110, 10, 16); }"
        "QHeaderView::section { background: transparent; border: none;"
        " border-bottom: 1px solid rgb(150, 120, 90); color: rgb(40, 26, 20); padding: 1px 4px; "
        "}"));

    CreationFinishedCheckBox = new TImage(ExperiencePanel);
    CreationFinishedCheckBox->SetPicture(Skin::UnChecked());
    CreationFinishedCheckBox->move(14, 44);
    CreationFinishedCheckBox->OnMouseDown = [this](Qt::MouseButton) {
        CreationFinishedMouseDown();
    };
    CreationFinishedLabel = new TClickLabel(QStringLiteral("Creation finished"), ExperiencePanel);
    CreationFinishedLabel->setFont(captionFont);
    CreationFinishedLabel->SetColor(Skin::Ink);
    CreationFinishedLabel->move(30, 41);
    CreationFinishedLabel->adjustSize();
    CreationFinishedLabel->OnMouseDown = [this](Qt::MouseButton) { CreationFinishedMouseDown(); };

    ExperienceTotals = new QLabel(ExperiencePanel);
    ExperienceTotals->setFont(captionFont);
    ExperienceTotals->setGeometry(250, 41, 330, 20);
    ExperienceTotals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Colour(ExperienceTotals, Skin::Ink);

    heading(QStringLiteral("Awards"), QRect(14, 70, 200, 18));
    AwardDate = new QDateEdit(ExperiencePanel);
    AwardDate->setDisplayFormat(LedgerDateFormat);
    AwardDate->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AwardDate->setGeometry(14, 94, 96, 22);
    AwardAmount = new QSpinBox(ExperiencePanel);
    AwardAmount->setRange(-999, 999); // below 0: a cost the chart does not know
    AwardAmount->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AwardAmount->setGeometry(118, 94, 52, 22);
    AwardNote = new QLineEdit(ExperiencePanel);
    AwardNote->setPlaceholderText(QStringLiteral("Note"));
    AwardNote->setGeometry(178, 94, 196, 22);
    for (QWidget* box : std::initializer_list<QWidget*>{AwardDate, AwardAmount, AwardNote})
        box->setFont(boxFont);
    ResetAwardBoxes();
    auto button = [&](const QString& caption, const QRect& box, void (TMainForm::*handler)()) {
        auto* b = new TSkinButton(caption, ExperiencePanel);
        b->setGeometry(box);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    AwardAddButton = button(QStringLiteral("Add"), QRect(382, 90, 64, 28), &TMainForm::AddAward);
    AwardChangeButton =
        button(QStringLiteral("Change"), QRect(450, 90, 64, 28), &TMainForm::ChangeAward);
    AwardRemoveButton =
        button(QStringLiteral("Remove"), QRect(518, 90, 64, 28), &TMainForm::RemoveAward);

    const auto list = [&](const QRect& box, const QStringList& columns,
                          std::initializer_list<int> widths) {
        auto* tree = new QTreeWidget(ExperiencePanel);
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
    connect(AwardList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const int k = item->data(0, Qt::UserRole).toInt();
        if (k < 0 || k >= Experience.Awards.size() || !Experience.Awards[k].Unread.isEmpty())
            return;
        const ExperienceAward& a = Experience.Awards[k];
        AwardDate->setDate(a.Date);
        AwardAmount->setValue(a.Amount);
        AwardNote->setText(a.Note);
    });

    heading(QStringLiteral("Spent"), QRect(14, 246, 200, 18));
    PurchaseDate = new QDateEdit(QDate::currentDate(), ExperiencePanel);
    PurchaseDate->setDisplayFormat(LedgerDateFormat);
    PurchaseDate->setButtonSymbols(QAbstractSpinBox::NoButtons);
    PurchaseDate->setFont(boxFont);
    PurchaseDate->setGeometry(190, 244, 96, 22);
    PurchaseDateButton =
        button(QStringLiteral("Set date"), QRect(292, 240, 84, 28), &TMainForm::SetPurchaseDate);
    ExperienceLogList = list(QRect(14, 272, 370, 220),
                             {QStringLiteral("Date"), QStringLiteral("Trait"),
                              QStringLiteral("Change"), QStringLiteral("Cost")},
                             {76, 150, 98});
    // A long trait or change is cut short with "…" and shown whole in its tool tip.
    ExperienceLogList->setTextElideMode(Qt::ElideRight);
    connect(ExperienceLogList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) {
                const int k = item ? item->data(0, Qt::UserRole).toInt() : -1;
                if (k >= 0 && k < Experience.Log.size() && Experience.Log[k].Date.isValid())
                    PurchaseDate->setDate(Experience.Log[k].Date);
            });
    heading(QStringLiteral("Next dot"), QRect(392, 246, 190, 18));
    NextDotList =
        list(QRect(392, 272, 190, 220), {QStringLiteral("Trait"), QStringLiteral("Cost")}, {120});

    // The side panel's line, under the freebies.
    ExperienceTally = new QLabel(TechPanel);
    ExperienceTally->setFont(SheetFonts::Make(SheetFonts::Handwriting, 12));
    ExperienceTally->setGeometry(0, 322, 153, 18);
    ExperienceTally->setAlignment(Qt::AlignCenter);
    ExperienceTally->hide();
    ExperiencePanel->hide(); // the sheet is the page a start shows
    ShowExperienceLedger();
}

void TMainForm::ResetAwardBoxes()
{
    AwardDate->setDate(QDate::currentDate());
    AwardAmount->setValue(1);
    AwardNote->clear();
}

void TMainForm::ShowExperience()
{
    ShowPanel(ExperiencePanel, [this] {
        ExperiencePanel->move(0, ExperiencePanel->y());
        HideAllPanels();
        ExperiencePanel->show();
        ShowExperienceLedger(); // the prices follow the sheet, which was just shown
    });
}

void TMainForm::ExperienceButtonMouseDown()
{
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
    DisciplinesChanged = BackgroundsChanged = true;
    ShowExperienceLedger();
}

// Marks item as the award chosen in list. The row is selected; it becomes the
// list's current row only while the list has the keyboard, since a reader hears
// a current cell as the focus: a row chosen by a button leaves the reader's
// focus on the button, where the keyboard is.
static void ChooseAward(QTreeWidget* list, QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (list->hasFocus()) {
        list->setCurrentItem(item);
        return;
    }
    list->selectionModel()->select(list->indexFromItem(item),
                                   QItemSelectionModel::ClearAndSelect |
                                       QItemSelectionModel::Rows);
}

// The award chosen in the list (its selected row, else its current one), or -1.
static int ChosenAward(const QTreeWidget* list, const ExperienceLedger& ledger)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    const QTreeWidgetItem* item = selected.isEmpty() ? list->currentItem() : selected.first();
    const int k = item ? item->data(0, Qt::UserRole).toInt() : -1;
    return k < ledger.Awards.size() ? k : -1;
}

void TMainForm::AddAward()
{
    Experience.Awards.append({AwardDate->date(), AwardAmount->value(), AwardNote->text()});
    ShowExperienceLedger();
    ChooseAward(AwardList, AwardList->topLevelItem(AwardList->topLevelItemCount() - 1));
}

void TMainForm::ChangeAward()
{
    const int k = ChosenAward(AwardList, Experience);
    if (k < 0)
        return;
    Experience.Awards[k] = {AwardDate->date(), AwardAmount->value(), AwardNote->text()};
    ShowExperienceLedger();
}

void TMainForm::RemoveAward()
{
    const int k = ChosenAward(AwardList, Experience);
    if (k < 0)
        return;
    Experience.Awards.removeAt(k);
    ShowExperienceLedger();
}

void TMainForm::SetPurchaseDate()
{
    const QTreeWidgetItem* item = ExperienceLogList->currentItem();
    const int k = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (k < 0 || k >= Experience.Log.size() || !Experience.Log[k].Unread.isEmpty())
        return;
    Experience.Log[k].Date = PurchaseDate->date();
    ShowExperienceLedger();
}

void TMainForm::ShowExperienceLedger()
{
    if (!ExperiencePanel)
        return;
    CreationFinishedCheckBox->SetPicture(Experience.Enabled ? Skin::Checked() : Skin::UnChecked());
    const int earned = Experience.Earned();
    const int spent = Experience.Spent();
    const int left = earned - spent;
    ExperienceTotals->setText(
        QStringLiteral("Earned: %1   Spent: %2   Left: %3").arg(earned).arg(spent).arg(left));
    Colour(ExperienceTotals, left < 0 ? Skin::Active : Skin::Ink);
    ExperienceTally->setText(QStringLiteral("Experience: %1/%2").arg(left).arg(earned));
    Colour(ExperienceTally, left < 0 ? Skin::Active : QColor(220, 200, 160));
    ExperienceTally->setToolTip(CharacterTotals::ExperienceOverspentNote(earned, left));
    ExperienceTally->setVisible(Experience.Enabled);

    // The lists are filled when they can be seen: the sheet records its changes
    // while the panel is hidden, and a long log is not rebuilt on every click.
    ExperienceListsStale = !ExperiencePanel->isVisible();
    if (ExperienceListsStale)
        return;

    // What a file held and could not be read is listed, marked, as it stands.
    const auto markUnread = [](QTreeWidgetItem* item, const QStringList& lines) {
        item->setForeground(1, Skin::Active);
        item->setToolTip(1, QStringLiteral("This entry cannot be read and counts for nothing; "
                                           "the file keeps it as it stands:\n") +
                                lines.join(u'\n'));
    };
    // Awards in date order (those that cannot be read last); a negative award
    // is a cost.
    const int current = ChosenAward(AwardList, Experience);
    AwardList->clear();
    QList<int> order(Experience.Awards.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const ExperienceAward &x = Experience.Awards[a], &y = Experience.Awards[b];
        return x.Unread.isEmpty() && (!y.Unread.isEmpty() || x.Date < y.Date);
    });
    for (int k : order) {
        const ExperienceAward& a = Experience.Awards[k];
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
        item->setData(0, Qt::UserRole, k);
        if (k == current)
            ChooseAward(AwardList, item);
    }
    ExperienceLogList->clear();
    for (qsizetype k = Experience.Log.size() - 1; k >= 0; --k) {
        const ExperienceEntry& e = Experience.Log[k];
        QTreeWidgetItem* item;
        if (!e.Unread.isEmpty()) {
            item = new QTreeWidgetItem(ExperienceLogList,
                                       {QString(), QStringLiteral("(cannot be read)")});
            markUnread(item, e.Unread);
        } else {
            item = new QTreeWidgetItem(
                ExperienceLogList, {e.Date.toString(LedgerDateFormat), LedgerTraitCaption(e.Key),
                                    LedgerChangeText(e), QString::number(e.Cost)});
            for (int column = 1; column <= 2; ++column)
                item->setToolTip(column, item->text(column));
        }
        item->setData(0, Qt::UserRole, int(k));
    }
    NextDotList->clear();
    if (!Experience.Enabled)
        return;
    const ExperiencePrices prices = CurrentPrices();
    for (const KeyedRating& k : KeyedRatings()) {
        if (!k.Dots)
            continue;
        const std::optional<int> cost = NextDotCost(k.Key, k.Rating, k.Dots->MaxDots(), prices);
        if (!cost)
            continue;
        // The trait's name alone; its kind is in the tool tip.
        const QString name = k.Key.contains(u':')      ? k.Key.mid(k.Key.indexOf(u':') + 1)
                             : k.Key == u"SelfControl" ? QStringLiteral("Self-Control")
                                                       : k.Key;
        auto* item = new QTreeWidgetItem(NextDotList, {name, QString::number(*cost)});
        item->setToolTip(0, LedgerTraitCaption(k.Key) + u": " +
                                PriceNote(k.Key, k.Rating, k.Dots->MaxDots(), prices));
        if (*cost > left)
            item->setForeground(1, Skin::DarkRed); // more than is left
    }
}

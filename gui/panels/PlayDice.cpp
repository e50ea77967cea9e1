// The Play page's dice: the pool from two traits and a number, difficulty,
// specialty and Willpower, the quick rolls, picking traits from the sheet, and
// the log of rolls. The rules are in play/Dice.* and play/RollPools.*.

#include "panels/PlayPage.h"
#include "panels/PlayPageParts.h"

#include "controls/KeyboardCurrent.h"
#include "controls/ReaderEvents.h"
#include "export/SheetFonts.h"
#include "play/PlayWords.h"
#include "skin/SkinButton.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

using namespace PlayParts;

// Lays out the dice area from y 242 down at fixed positions: two trait boxes and a number of dice,
// then difficulty, specialty, Willpower and the two buttons, then the four quick rolls, the result
// line and the log.
void TPlayPage::BuildRoller()
{
    const QFont font = SheetFonts::Make(SheetFonts::Serif, 13);
    Text(this, QStringLiteral("Dice"), SheetFonts::Make(SheetFonts::Blackletter, 16),
         QRect(14, 242, 44, 20), Skin::DarkRed);
    // Two trait slots, the second 196 pixels to the right of the first; k indexes PoolTraits and
    // PoolTraitLabels alike.
    for (int k = 0; k < 2; ++k) {
        const QString name =
            k == 0 ? QStringLiteral("First trait") : QStringLiteral("Second trait");
        PoolTraits[k] = new QComboBox(this);
        PoolTraits[k]->setGeometry(14 + 196 * k, 266, 172, 24);
        PoolTraits[k]->setAccessibleName(name);
        PoolTraits[k]->setMaxVisibleItems(20);
        // A reader names a list box by its label (on its own it would say the
        // chosen entry), and its popup after it.
        PoolTraitLabels[k] = Text(this, name + u':', font, QRect(k == 0 ? 64 : 210, 247, 120, 16));
        PoolTraitLabels[k]->setBuddy(PoolTraits[k]);
        // Both the popup's view and the window that holds it get the name, so a reader names the
        // popup whichever of the two it reports.
        PoolTraits[k]->view()->setAccessibleName(name + QStringLiteral(" choices"));
        PoolTraits[k]->view()->window()->setAccessibleName(name + QStringLiteral(" choices"));
        Text(this, QStringLiteral("+"), font, QRect(192 + 196 * k, 268, 12, 18));
    }
    // 0 to 99 dice: Roll adds this number to the chosen traits, or rolls it as the whole pool when
    // no trait is chosen.
    PoolDice = new QSpinBox(this);
    PoolDice->setRange(0, 99);
    PoolDice->setGeometry(406, 266, 48, 24);
    PoolDice->setAccessibleName(QStringLiteral("Dice"));
    PoolDice->setToolTip(QStringLiteral("Dice added to the traits, or the whole pool"));
    Text(this, QStringLiteral("dice"), font, QRect(458, 268, 40, 18));

    Text(this, QStringLiteral("Difficulty"), font, QRect(14, 298, 70, 18));
    Difficulty = new QSpinBox(this);
    Difficulty->setRange(LowestDifficulty, HighestDifficulty);
    Difficulty->setValue(DefaultDifficulty);
    Difficulty->setGeometry(84, 296, 48, 24);
    Difficulty->setAccessibleName(QStringLiteral("Difficulty"));
    Specialty = new QCheckBox(QStringLiteral("Specialty"), this);
    Specialty->setGeometry(146, 296, 90, 24);
    WillpowerBox = new QCheckBox(QStringLiteral("Spend Willpower"), this);
    WillpowerBox->setGeometry(240, 296, 140, 24);
    RollButton = new TSkinButton(QStringLiteral("Roll"), this);
    RollButton->setGeometry(406, 296, 80, 24);
    connect(RollButton, &QPushButton::clicked, this, [this] { Roll(); });
    PickButton = new TSkinButton(QStringLiteral("From sheet"), this);
    PickButton->setGeometry(494, 296, 88, 24);
    // While the button is checked the page is picking traits from the sheet; PickFromSheet keeps
    // the check in step without toggling again.
    PickButton->setCheckable(true);
    PickButton->setToolTip(
        QStringLiteral("Click up to two traits' dots on the sheet for the pool"));
    connect(PickButton, &QPushButton::toggled, this, [this](bool on) { PickFromSheet(on); });

    // Each quick roll's button stores its roll in the "QuickRoll" property, so Roll(QuickRoll) can
    // find the button to report next to.
    const std::array<QuickRoll, 4> quick = {QuickRoll::Frenzy, QuickRoll::Rotschreck,
                                            QuickRoll::Conscience, QuickRoll::Morality};
    for (int k = 0; k < 4; ++k) {
        QuickButtons[k] = new TSkinButton(QuickRollName(quick[k]), this);
        QuickButtons[k]->setProperty("QuickRoll", int(quick[k]));
        QuickButtons[k]->setGeometry(14 + 120 * k, 326, 114, 24);
        connect(QuickButtons[k], &QPushButton::clicked, this,
                [this, roll = quick[k]] { Roll(roll); });
    }
    RollResultLabel = Text(this, QString(), font, QRect(14, 354, 566, 18));
    RollResultLabel->setAccessibleName(QStringLiteral("Roll result"));

    LogList = new QTreeWidget(this);
    // The log takes the page down to its foot; compact rows without a sideways
    // scroll bar show as many rolls as fit.
    LogList->setGeometry(14, 376, 568, std::max(118, height() - 376 - 8));
    LogList->setUniformRowHeights(true);
    LogList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LogList->setTextElideMode(Qt::ElideMiddle);
    LogList->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Pool"),
                              QStringLiteral("Diff."), QStringLiteral("Dice"),
                              QStringLiteral("Result"), QString()});
    LogList->setRootIsDecorated(false);
    LogList->setAccessibleName(QStringLiteral("Roll log"));
    KeepCurrentWithKeyboard(LogList); // a reader's focus is the keyboard's
    LogList->header()->setStretchLastSection(false);
    // The six widths add up to 540 inside the 568-wide log. The last column holds each row's Copy
    // button, and turning stretching off keeps that column at 52.
    const int widths[] = {44, 200, 36, 118, 90, 52};
    for (int column = 0; column < 6; ++column)
        LogList->header()->resizeSection(column, widths[column]);
    // Ctrl+C copies the chosen roll as the row's button does.
    auto* copy = new QShortcut(QKeySequence::Copy, LogList);
    // WidgetShortcut makes Ctrl+C copy a roll only while the log itself has the focus.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] {
        // The row's index is used as the entry's index in Log.Entries(), so the rows and the log's
        // entries must stay in the same order.
        if (QTreeWidgetItem* item = LogList->currentItem())
            CopyRoll(LogList->indexOfTopLevelItem(item));
    });
}

// Rebuilds both boxes only when the rollable traits have changed. Each box keeps its choice by
// trait name; a name that is no longer there finds -1, which falls back to entry 0, "(none)".
void TPlayPage::FillPoolTraits(const CharacterRecord& record, const CharacterTotals& totals)
{
    std::vector<PoolTrait> traits = RollableTraits(record, totals);
    if (traits == Traits)
        return;
    Traits = std::move(traits);
    for (QComboBox* box : PoolTraits) {
        // Entry 0 is "(none)" with empty data, so a box's index minus one is the index into
        // Traits.
        const QString chosen = box->currentIndex() > 0 ? box->currentData().toString() : QString();
        box->clear();
        box->addItem(QStringLiteral("(none)"), QString());
        for (const PoolTrait& t : Traits)
            box->addItem(QStringLiteral("%1 (%2)").arg(t.Name).arg(t.Rating), t.Name);
        box->setCurrentIndex(std::max(0, box->findData(chosen)));
    }
}

// ---- The dice -----------------------------------------------------------------------------

void TPlayPage::Roll()
{
    // Rolling works even before the page is first shown: the controls it reads are built first.
    if (!Built)
        Build();
    QStringList words;
    int pool = 0;
    for (QComboBox* box : PoolTraits) {
        // Index 0, "(none)", gives -1 and adds nothing to the pool.
        const int k = box->currentIndex() - 1;
        if (k >= 0 && k < int(Traits.size())) {
            words.append(Traits[k].Name);
            pool += Traits[k].Rating;
        }
    }
    const int extra = PoolDice->value();
    pool += extra;
    // The words are the chosen trait names joined by " + ", then the extra dice as a bare number.
    // Traits rated 3 and 2 with 1 extra die give a pool of 6 and words such as "Strength + Brawl +
    // 1".
    if (words.isEmpty())
        words.append(DiceRolledText(extra, 0)); // "1 die", "4 dice"
    else if (extra > 0)
        words.append(QString::number(extra));
    RollPool(words.join(QStringLiteral(" + ")), pool, RollButton);
}

void TPlayPage::Roll(QuickRoll roll)
{
    if (!Built)
        Build();
    const Context c = Current();
    const PoolTrait trait = QuickRollTrait(roll, c.Record, c.Totals);
    // Finds the button whose stored roll matches; messages are shown by that button, or by the
    // Roll button when none matches.
    const auto quick = std::find_if(QuickButtons.begin(), QuickButtons.end(), [&](QPushButton* b) {
        return b->property("QuickRoll").toInt() == int(roll);
    });
    RollPool(QuickRollName(roll) + QStringLiteral(": ") + trait.Name, trait.Rating,
             quick != QuickButtons.end() ? *quick : RollButton);
}

// The wound penalty is checked first and the Willpower second; if either check fails, nothing is
// rolled or logged. The Willpower is applied to the character only after the roll has been logged
// and shown.
void TPlayPage::RollPool(const QString& words, int pool, QWidget* cause)
{
    if (!Built)
        Build();
    const Context c = Current();
    // No value means the character is incapacitated.
    const std::optional<int> penalty = WoundPenalty(c.Now, c.Limits.HealthLevels);
    if (!penalty) {
        Say(QStringLiteral("Incapacitated: the character cannot act."), cause);
        return;
    }
    const bool willpower = WillpowerBox->isChecked();
    std::optional<PlayState> spent;
    if (willpower) {
        // The free function at global scope gives the state after spending one Willpower, or
        // nothing when none is left.
        spent = ::SpendWillpower(c.Now);
        if (!spent) {
            Say(QStringLiteral("No Willpower left to spend."), cause);
            return;
        }
    }
    RollRequest request;
    request.Pool = pool;
    request.Difficulty = Difficulty->value();
    request.Specialty = Specialty->isChecked();
    request.Willpower = willpower;
    request.WoundPenalty = *penalty;
    request.Tens = TensRule();
    const RollLogEntry entry{QDateTime::currentDateTime(), words, Roller->Roll(request)};
    Log.Add(entry);
    AddLogRow(entry, pool, *penalty);
    // The visible line uses the dice text; the accessible name gives the same roll in words.
    RollResultLabel->setText(words + QStringLiteral(": ") + DiceText(entry.Result) +
                             QStringLiteral(" \u2014 ") + ResultText(entry.Result));
    RollResultLabel->setAccessibleName(RollInWords(words, entry.Result));
    // The result is news where the keyboard is; the focus stays there.
    if (ReaderEvents::Heard()) {
        QAccessibleEvent alert(RollResultLabel, QAccessible::Alert);
        ReaderEvents::Send(alert);
    }
    // Sends an empty message when the penalty is 0, and names the penalty when it is negative.
    Say(*penalty < 0 ? QStringLiteral("Wound penalty %1 applied.").arg(*penalty) : QString(),
        cause);
    NoticePenalty = *penalty;
    if (spent) {
        // The box is unchecked so that the next roll spends no Willpower unless it is ticked
        // again.
        WillpowerBox->setChecked(false);
        Apply(*spent, QStringLiteral("Willpower spent on a roll"), cause);
    }
}

// Rows are removed from the bottom until fewer than RollLog::Capacity remain, and the new row goes
// on top, so the log never holds more than Capacity rows.
void TPlayPage::AddLogRow(const RollLogEntry& entry, int pool, int woundPenalty)
{
    while (LogList->topLevelItemCount() >= RollLog::Capacity)
        delete LogList->takeTopLevelItem(LogList->topLevelItemCount() - 1);
    // The pool and the dice it rolled, unless its words say that already.
    const QString rolled = DiceRolledText(pool, woundPenalty);
    auto* item = new QTreeWidgetItem(
        {entry.Time.toString(QStringLiteral("HH:mm")),
         entry.Pool == rolled ? rolled : entry.Pool + QStringLiteral(" (") + rolled + u')',
         QString::number(entry.Result.Difficulty), DiceText(entry.Result),
         ResultText(entry.Result)});
    item->setToolTip(3, DiceText(entry.Result));
    if (entry.Result.Botch) {
        // A botch stands out: bold, in the page's red, with a mark a reader speaks.
        QFont bold = LogList->font();
        bold.setBold(true);
        item->setFont(4, bold);
        item->setForeground(4, Skin::DarkRed);
        item->setText(4, QStringLiteral("\u2716 Botch"));
        item->setData(4, Qt::AccessibleTextRole, QStringLiteral("Botch"));
        item->setToolTip(4, QStringLiteral("A botch: no success, and a 1 among the dice"));
    }
    LogList->insertTopLevelItem(0, item);
    // The button has no parent here; setItemWidget places it in the row's last column.
    auto* copy = new QPushButton(QStringLiteral("Copy"));
    copy->setAccessibleName(QStringLiteral("Copy roll"));
    copy->setFixedHeight(LogList->fontMetrics().height() + 4);
    connect(copy, &QPushButton::clicked, this,
            [this, item] { CopyRoll(LogList->indexOfTopLevelItem(item)); });
    LogList->setItemWidget(item, 5, copy);
    LogList->scrollToTop();
}

// Returns when nothing changes. The signal blocker keeps setChecked from coming back in through
// toggled. Turning picking on fetches the pick targets, resets both boxes to "(none)" and filters
// events for the whole application; turning it off undoes each of these.
void TPlayPage::PickFromSheet(bool on)
{
    if (on == Picking())
        return;
    if (!Built)
        Build();
    const QSignalBlocker quiet(PickButton);
    PickButton->setChecked(on);
    if (!on) {
        PickSlot = -1;
        PickNames.clear();
        qApp->removeEventFilter(this);
        Say({}, PickButton);
        if (OnPicking)
            OnPicking(false);
        return;
    }
    // Maps sheet widgets to trait names; a widget mapped to an empty name has its clicks swallowed
    // but picks nothing.
    PickNames = PickTargetsOf ? PickTargetsOf() : QHash<const QWidget*, QString>();
    PickSlot = 0;
    for (QComboBox* box : PoolTraits)
        box->setCurrentIndex(0);
    qApp->installEventFilter(this);
    if (OnPicking)
        OnPicking(true);
}

// Does two jobs: it keeps the damage letters for the page over controls that take letters, and
// while picking it turns clicks on the sheet's dots into trait choices.
bool TPlayPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The damage keys are the page's only while no list or box has the
    // keyboard; otherwise the letter goes to the control, as typed.
    if (type == QEvent::ShortcutOverride && TakesLetters(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int letter = key->key();
        // B, L or A with no modifier other than Shift.
        const bool damageKey =
            (letter == Qt::Key_B || letter == Qt::Key_L || letter == Qt::Key_A) &&
            (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        const auto* widget = static_cast<const QWidget*>(watched);
        // Accepting ShortcutOverride keeps the key from acting as a shortcut while the focused
        // control is inside this page.
        if (damageKey && isAncestorOf(widget)) {
            event->accept();
            return true;
        }
    }
    // Only mouse presses, releases and double clicks are handled while picking; every other event
    // passes on.
    if (!Picking() || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                       type != QEvent::MouseButtonDblClick))
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const auto found = widget ? PickNames.constFind(widget) : PickNames.cend();
    if (found == PickNames.cend())
        return false;
    // The dots of a trait: taken for the pool, never rated while picking.
    if (type == QEvent::MouseButtonPress && !found->isEmpty()) {
        const Context c = Current();
        FillPoolTraits(c.Record, c.Totals);
        QComboBox* box = PoolTraits[PickSlot];
        box->setCurrentIndex(std::max(0, box->findData(*found)));
        if (++PickSlot >= int(PoolTraits.size()))
            QTimer::singleShot(0, this, [this] { PickFromSheet(false); });
    }
    // Every mouse event on a pick target is swallowed, including releases, double clicks and
    // targets with empty names, so the sheet's dots never change while picking.
    return true;
}

void TPlayPage::CopyRoll(int entry)
{
    // An index out of range, such as -1 for a row that is gone, copies nothing.
    if (entry < 0 || entry >= int(Log.Entries().size()))
        return;
    QApplication::clipboard()->setText(RollLine(Log.Entries()[entry]));
}

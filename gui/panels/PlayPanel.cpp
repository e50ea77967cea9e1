// The Play panel and the sheet's health marks: damage, blood and Willpower at
// the table, and the dice. The rules themselves are in rules/Play.* and
// rules/Dice.*; this file is the window's side of them.

#include "controls/KeyboardCurrent.h"
#include "panels/PlayPanel.h"

#include "platform/Paths.h"

#include "controls/ClickLabel.h"
#include "controls/HealthTrack.h"
#include "controls/ReaderEvents.h"
#include "controls/VampireDots.h"
#include "rules/RowName.h"
#include "window/SheetFields.h"
#include "play/PlayWords.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"
#include "skin/SkinButton.h"
#include "window/UndoRedo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The house rule for specialty tens is kept in the program's settings under this key. SetTensRule
// writes "twice" or "reroll", and TensRule reads any other value, a missing one included, as
// re-roll.
const QString TensKey = QStringLiteral("Play/SpecialtyTens");

// The page's captions are in ink unless they say otherwise.
QLabel* Text(QWidget* parent, const QString& text, const QFont& font, const QRect& at,
             const QColor& colour = Skin::Ink)
{
    return Skin::Label(parent, text, font, at, colour);
}

// The order here fixes each row of damage controls. Index k picks the k-th damage and heal
// buttons, their shortcut letters and their caption. KindIndex maps a kind back to that row, so
// Bashing is row 0, Lethal row 1 and Aggravated row 2.
const std::array<DamageKind, 3> Kinds = {DamageKind::Bashing, DamageKind::Lethal,
                                         DamageKind::Aggravated};

QString KindName(DamageKind kind)
{
    // Aggravated breaks out of the switch to the shared return. Any value other than Bashing or
    // Lethal is therefore named "Aggravated". Each name's first letter becomes the kind's key, B,
    // L or A, and the letter in its tool tips.
    switch (kind) {
    case DamageKind::Bashing:
        return QStringLiteral("Bashing");
    case DamageKind::Lethal:
        return QStringLiteral("Lethal");
    case DamageKind::Aggravated:
        break;
    }
    return QStringLiteral("Aggravated");
}

// Both Willpower square styles draw the same border, so filling or emptying a square changes only
// its background.
const QString WillpowerBoxFilled =
    QStringLiteral("background: rgb(20, 16, 14); border: 1px solid rgb(60, 30, 24);");
const QString WillpowerBoxEmpty =
    QStringLiteral("background: rgb(250, 244, 228); border: 1px solid rgb(60, 30, 24);");

// A name that a reader hears again only when it changes.
void Named(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

// Gives the kind's position in Kinds, so Lethal gives 1. Damage and Heal use it to find which
// button row caused the action.
int KindIndex(DamageKind kind)
{
    return int(std::find(Kinds.begin(), Kinds.end(), kind) - Kinds.begin());
}

// Controls that take letters for themselves: typing "Bra" finds Brawl in a
// trait list, and a number box or a text box wants its keys too.
bool TakesLetters(const QObject* widget)
{
    // qobject_cast yields null for any other type, so this is true only for these control families
    // and their subclasses. A QTreeWidget counts as an item view, and a QSpinBox as a spin box.
    return qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

} // namespace

// The desk's QObject parent is the panel, so it is deleted with the panel. Roller is owned through
// a unique_ptr and goes with the desk.
TPlayDesk::TPlayDesk(TMainForm& form, QWidget* panel)
    : QObject(panel), Form(form), Panel(panel), Roller(std::make_unique<DiceRoller>())
{
    auto* heading =
        Text(Panel, QStringLiteral("Play"), SheetFonts::Make(SheetFonts::Blackletter, 19),
             QRect(0, 4, 594, 24), Skin::DarkRed);
    heading->setAlignment(Qt::AlignCenter);
    BuildTrackers();
    BuildRoller();
    BuildHouseRule();
    // This runs after the three Build methods so the trait lists, number boxes and roll log
    // already exist and get the filter. The tens captions live on Form.Rules and the sheet marks
    // live on Form.Touches. Neither is a child of Panel, so neither is filtered.
    for (QWidget* control : Panel->findChildren<QWidget*>()) {
        if (TakesLetters(control))
            control->installEventFilter(this);
    }

    // The sheet's own health boxes, beside its level names; placed by Show.
    SheetTrack = new THealthTrack(Form.Touches);
    SheetTrack->move(566, 0);
    SheetTrack->setToolTip(QStringLiteral("Click a box: none, bashing, lethal, aggravated"));
    SheetTrack->setAccessibleName(QStringLiteral("Health"));
    // Both health tracks route here. ClickHealthBox always names the Play page's Track as the
    // cause, even for a click on the sheet.
    SheetTrack->OnClick = [this](int box) { ClickHealthBox(box); };
    SheetTrack->raise();

    // The sheet's Willpower points left, under its dots, as the printed sheet has them.
    for (int i = 0; i < int(SheetWillpowerBoxes.size()); ++i) {
        auto* box = new QWidget(Form.Touches);
        box->setGeometry(248 + 10 * i, 68, 8, 6);
        box->setStyleSheet(WillpowerBoxEmpty);
        box->setVisible(false);
        SheetWillpowerBoxes[i] = box;
    }
}

TPlayDesk::~TPlayDesk() = default;

void TPlayDesk::BuildTrackers()
{
    const QFont font = SheetFonts::Make(SheetFonts::Serif, 13);
    const QFont sub = SheetFonts::Make(SheetFonts::Blackletter, 16);
    Text(Panel, QStringLiteral("Health"), sub, QRect(14, 32, 200, 20), Skin::DarkRed);
    // There are eight level captions, 18 px apart, matching the 18-px box tops Show gives Track.
    // Show fills one per health level and hides the rest, so the level count must stay at or below
    // eight.
    for (int i = 0; i < 8; ++i)
        LevelLabels[i] = Text(Panel, QString(), font, QRect(14, 56 + 18 * i, 120, 16));
    Track = new THealthTrack(Panel);
    Track->move(140, 56);
    Track->setAccessibleName(QStringLiteral("Health track"));
    Track->setToolTip(QStringLiteral("Click a box: none, bashing, lethal, aggravated"));
    Track->OnClick = [this](int box) { ClickHealthBox(box); };

    // Each kind takes a row 26 px below the last: Bashing at y 56, Lethal at 82, Aggravated at
    // 108.
    for (int k = 0; k < 3; ++k) {
        const QString kind = KindName(Kinds[k]);
        Text(Panel, kind, font, QRect(176, 58 + 26 * k, 80, 18));
        DamageButtons[k] = new TSkinButton(QStringLiteral("+"), Panel);
        DamageButtons[k]->setGeometry(252, 56 + 26 * k, 26, 22);
        DamageButtons[k]->setAccessibleName(kind + QStringLiteral(" damage"));
        // For Lethal this gives "Lethal damage (L)". The letter is the key set up below.
        DamageButtons[k]->setToolTip(kind + QStringLiteral(" damage (") + kind.left(1) + u')');
        connect(DamageButtons[k], &QPushButton::clicked, this, [this, k] { Damage(Kinds[k]); });
        // The caption is U+2212, the minus sign, not a hyphen.
        HealButtons[k] = new TSkinButton(QStringLiteral("\u2212"), Panel);
        HealButtons[k]->setGeometry(280, 56 + 26 * k, 26, 22);
        HealButtons[k]->setAccessibleName(QStringLiteral("Heal ") + kind.toLower());
        HealButtons[k]->setToolTip(QStringLiteral("Heal a ") + kind.toLower() +
                                   QStringLiteral(" level (Shift+") + kind.left(1) + u')');
        connect(HealButtons[k], &QPushButton::clicked, this, [this, k] { Heal(Kinds[k]); });
        // B, L and A add a level of their kind; with Shift they heal one.
        const QKeySequence key(kind.left(1));
        auto* add = new QShortcut(key, Panel);
        add->setContext(Qt::WidgetWithChildrenShortcut);
        connect(add, &QShortcut::activated, this, [this, k] { Damage(Kinds[k]); });
        auto* heal = new QShortcut(QKeySequence(QStringLiteral("Shift+") + kind.left(1)), Panel);
        heal->setContext(Qt::WidgetWithChildrenShortcut);
        connect(heal, &QShortcut::activated, this, [this, k] { Heal(Kinds[k]); });
    }
    // PenaltyLabel gives the wound penalty or "Cannot act". HealthWords holds the longer summary
    // of the track, wrapped in a 60-px box.
    PenaltyLabel = Text(Panel, QString(), font, QRect(176, 138, 130, 18));
    HealthWords = Text(Panel, QString(), font, QRect(176, 158, 130, 60));
    HealthWords->setWordWrap(true);
    HealthWords->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Builds a skin button at the given place and wires its click to handler with the desk as
    // context. The connection therefore ends when the desk is deleted.
    auto button = [this](const QString& caption, QRect at, auto handler) {
        auto* b = new TSkinButton(caption, Panel);
        b->setGeometry(at);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    Text(Panel, QStringLiteral("Blood Pool"), sub, QRect(330, 32, 200, 20), Skin::DarkRed);
    BloodLabel = Text(Panel, QString(), font, QRect(330, 56, 250, 18));
    BloodAmount = new QSpinBox(Panel);
    // The amount starts at 1 and never goes below 1. Spend and Feed therefore never pass zero or
    // negative points from this box.
    BloodAmount->setRange(1, 50);
    BloodAmount->setValue(1);
    BloodAmount->setGeometry(330, 80, 48, 24);
    BloodAmount->setAccessibleName(QStringLiteral("Blood points"));
    SpendBloodButton = button(QStringLiteral("Spend"), QRect(384, 80, 64, 24),
                              [this] { SpendBlood(BloodAmount->value()); });
    FeedButton = button(QStringLiteral("Feed"), QRect(452, 80, 64, 24),
                        [this] { Feed(BloodAmount->value()); });
    // Blood healing takes its cost from the damage, as the tool tip says, not from BloodAmount.
    BloodHealButton =
        button(QStringLiteral("Heal"), QRect(330, 108, 64, 24), [this] { HealWithBlood(); });
    BloodHealButton->setToolTip(
        QStringLiteral("One point heals a bashing or lethal level; five heal an aggravated one"));
    NewTurnButton =
        button(QStringLiteral("New turn"), QRect(398, 108, 80, 24), [this] { NewTurn(); });

    Text(Panel, QStringLiteral("Willpower"), sub, QRect(330, 142, 200, 20), Skin::DarkRed);
    WillpowerLabel = Text(Panel, QString(), font, QRect(330, 164, 250, 18));
    SpendWillpowerButton =
        button(QStringLiteral("Spend"), QRect(330, 186, 64, 24), [this] { SpendWillpower(); });
    SpendWillpowerButton->setAccessibleName(QStringLiteral("Spend Willpower"));
    RegainWillpowerButton =
        button(QStringLiteral("Regain"), QRect(398, 186, 64, 24), [this] { RegainWillpower(); });
    RegainWillpowerButton->setAccessibleName(QStringLiteral("Regain Willpower"));
    CopyStatusButton =
        button(QStringLiteral("Copy status"), QRect(482, 186, 98, 24), [this] { CopyStatus(); });

    // Say writes refusals and the roll's wound-penalty note here. Apply's Tell is skipped while
    // this is not empty.
    NoticeLabel = Text(Panel, QString(), font, QRect(14, 222, 566, 18), Skin::DarkRed);
    NoticeLabel->setAccessibleName(QStringLiteral("Play notice"));
}

void TPlayDesk::BuildRoller()
{
    const QFont font = SheetFonts::Make(SheetFonts::Serif, 13);
    Text(Panel, QStringLiteral("Dice"), SheetFonts::Make(SheetFonts::Blackletter, 16),
         QRect(14, 242, 44, 20), Skin::DarkRed);
    // There are two trait lists, at x 14 and 210. Their captions sit above them at x 64, beside
    // the "Dice" heading, and at x 210.
    for (int k = 0; k < 2; ++k) {
        const QString name =
            k == 0 ? QStringLiteral("First trait") : QStringLiteral("Second trait");
        PoolTraits[k] = new QComboBox(Panel);
        PoolTraits[k]->setGeometry(14 + 196 * k, 266, 172, 24);
        PoolTraits[k]->setAccessibleName(name);
        PoolTraits[k]->setMaxVisibleItems(20);
        // A reader names a list box by its label (on its own it would say the
        // chosen entry), and its popup after it.
        PoolTraitLabels[k] = Text(Panel, name + u':', font, QRect(k == 0 ? 64 : 210, 247, 120, 16));
        PoolTraitLabels[k]->setBuddy(PoolTraits[k]);
        // The drop-down view and the popup window around it are both named. That way a reader
        // names the choices whichever of the two takes the focus.
        PoolTraits[k]->view()->setAccessibleName(name + QStringLiteral(" choices"));
        PoolTraits[k]->view()->window()->setAccessibleName(name + QStringLiteral(" choices"));
        // A "+" sits after each list, at x 192 and 388. The second one stands before the dice box.
        Text(Panel, QStringLiteral("+"), font, QRect(192 + 196 * k, 268, 12, 18));
    }
    PoolDice = new QSpinBox(Panel);
    // Zero extra dice is allowed, so a pool can be the traits alone. With no trait chosen, this
    // box is the whole pool.
    PoolDice->setRange(0, 99);
    PoolDice->setGeometry(406, 266, 48, 24);
    PoolDice->setAccessibleName(QStringLiteral("Dice"));
    PoolDice->setToolTip(QStringLiteral("Dice added to the traits, or the whole pool"));
    Text(Panel, QStringLiteral("dice"), font, QRect(458, 268, 40, 18));

    Text(Panel, QStringLiteral("Difficulty"), font, QRect(14, 298, 70, 18));
    Difficulty = new QSpinBox(Panel);
    // Difficulty is limited to the rules' own bounds and starts at their default.
    Difficulty->setRange(LowestDifficulty, HighestDifficulty);
    Difficulty->setValue(DefaultDifficulty);
    Difficulty->setGeometry(84, 296, 48, 24);
    Difficulty->setAccessibleName(QStringLiteral("Difficulty"));
    Specialty = new QCheckBox(QStringLiteral("Specialty"), Panel);
    Specialty->setGeometry(146, 296, 90, 24);
    WillpowerBox = new QCheckBox(QStringLiteral("Spend Willpower"), Panel);
    WillpowerBox->setGeometry(240, 296, 140, 24);
    RollButton = new TSkinButton(QStringLiteral("Roll"), Panel);
    RollButton->setGeometry(406, 296, 80, 24);
    connect(RollButton, &QPushButton::clicked, this, [this] { Roll(); });
    PickButton = new TSkinButton(QStringLiteral("From sheet"), Panel);
    PickButton->setGeometry(494, 296, 88, 24);
    // A checkable button: toggling it starts or ends picking. PickFromSheet sets its check state
    // itself under a signal blocker, so that toggle does not call back in.
    PickButton->setCheckable(true);
    PickButton->setToolTip(
        QStringLiteral("Click up to two traits' dots on the sheet for the pool"));
    connect(PickButton, &QPushButton::toggled, this, [this](bool on) { PickFromSheet(on); });

    // The order matters. Show renames QuickButtons[2] and [3] as the Conscience and Morality
    // rolls, which sit at those positions here.
    const std::array<QuickRoll, 4> quick = {QuickRoll::Frenzy, QuickRoll::Rotschreck,
                                            QuickRoll::Conscience, QuickRoll::Morality};
    for (int k = 0; k < 4; ++k) {
        QuickButtons[k] = new TSkinButton(QuickRollName(quick[k]), Panel);
        // The roll kind is stored on its button as an int, so Roll(QuickRoll) can find the button
        // that caused it.
        QuickButtons[k]->setProperty("QuickRoll", int(quick[k]));
        QuickButtons[k]->setGeometry(14 + 120 * k, 326, 114, 24);
        connect(QuickButtons[k], &QPushButton::clicked, this,
                [this, roll = quick[k]] { Roll(roll); });
    }
    RollResultLabel = Text(Panel, QString(), font, QRect(14, 354, 566, 18));
    RollResultLabel->setAccessibleName(QStringLiteral("Roll result"));

    LogList = new QTreeWidget(Panel);
    // The log takes the page down to its foot; compact rows without a sideways
    // scroll bar show as many rolls as fit.
    LogList->setGeometry(14, 376, 568, std::max(118, Panel->height() - 376 - 8));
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
    // The widths add up to 540 px inside the 568-px log. The sixth, unnamed column holds each
    // row's Copy button. Stretching of the last section is turned off so these widths hold.
    const int widths[] = {44, 200, 36, 118, 90, 52};
    for (int column = 0; column < 6; ++column)
        LogList->header()->resizeSection(column, widths[column]);
    // Ctrl+C copies the chosen roll as the row's button does.
    auto* copy = new QShortcut(QKeySequence::Copy, LogList);
    // With WidgetShortcut, Ctrl+C copies a roll only while the log itself has the focus. Elsewhere
    // it keeps its usual meaning.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] {
        // With no current row nothing is copied. CopyRoll also ignores an index outside the log.
        if (QTreeWidgetItem* item = LogList->currentItem())
            CopyRoll(LogList->indexOfTopLevelItem(item));
    });
}

// The house rule lives on the Rules page (Form.Rules), not on Panel. Each choice is a check
// picture plus a clickable caption, at x 217 and 347, and both run the same choice.
void TPlayDesk::BuildHouseRule()
{
    const QFont captionFont = SheetFonts::Make(SheetFonts::Serif, 13);
    Text(Form.Rules, QStringLiteral("Specialty 10s"), SheetFonts::Make(SheetFonts::Blackletter, 13),
         QRect(217, 446, 200, 16));
    const std::array<const char16_t*, 2> captions = {u"Re-roll each 10", u"Count each 10 twice"};
    for (int k = 0; k < 2; ++k) {
        const QPoint at(217 + 130 * k, 466);
        TensCheckBoxes[k] = new TImage(Form.Rules);
        TensCheckBoxes[k]->move(at);
        TensLabels[k] = new TClickLabel(QString::fromUtf16(captions[k]), Form.Rules);
        TensLabels[k]->setFont(captionFont);
        TensLabels[k]->SetColor(Qt::black);
        TensLabels[k]->move(at.x() + 16, at.y() - 1);
        TensLabels[k]->adjustSize();
        const SpecialtyTens rule = k == 0 ? SpecialtyTens::Reroll : SpecialtyTens::CountTwice;
        // The mouse button is ignored. The choice is written to the settings first, and then both
        // pictures are redrawn from what was stored.
        auto choose = [this, rule](Qt::MouseButton) {
            SetTensRule(rule);
            ShowTensRule();
        };
        TensCheckBoxes[k]->OnMouseDown = choose;
        TensLabels[k]->OnMouseDown = choose;
        // Space on the focused caption chooses it; a reader hears which is on.
        TensLabels[k]->setFocusPolicy(Qt::TabFocus);
        // IsOn reads the settings each time it is asked, so a caption reports correctly whichever
        // one changed the rule.
        TensLabels[k]->IsOn = [rule] { return TensRule() == rule; };
    }
    // The pictures start from the stored rule, re-roll when nothing is stored.
    ShowTensRule();
}

void TPlayDesk::ShowTensRule()
{
    const SpecialtyTens rule = TensRule();
    // TensRule returns one of two values, so exactly one of the two pictures is checked.
    TensCheckBoxes[0]->SetPicture(rule == SpecialtyTens::Reroll ? Skin::Checked()
                                                                : Skin::UnChecked());
    TensCheckBoxes[1]->SetPicture(rule == SpecialtyTens::CountTwice ? Skin::Checked()
                                                                    : Skin::UnChecked());
}

// The settings are read on every call. RollPool asks at each roll, so a change on the Rules page
// applies from the next roll.
SpecialtyTens TPlayDesk::TensRule()
{
    const QSettings settings = Paths::ProgramSettings();
    return settings.value(TensKey).toString() == u"twice" ? SpecialtyTens::CountTwice
                                                          : SpecialtyTens::Reroll;
}

void TPlayDesk::SetTensRule(SpecialtyTens rule)
{
    QSettings settings = Paths::ProgramSettings();
    settings.setValue(TensKey, rule == SpecialtyTens::CountTwice ? QStringLiteral("twice")
                                                                 : QStringLiteral("reroll"));
}

// The damage and heal buttons interleave by kind: Bashing +, Bashing −, Lethal +, Lethal −,
// Aggravated +, Aggravated −. Then come the blood and Willpower controls, the roller, the quick
// rolls and the log.
QList<QWidget*> TPlayDesk::TabOrder() const
{
    QList<QWidget*> order;
    for (int k = 0; k < 3; ++k)
        order << DamageButtons[k] << HealButtons[k];
    order << BloodAmount << SpendBloodButton << FeedButton << BloodHealButton << NewTurnButton
          << SpendWillpowerButton << RegainWillpowerButton << CopyStatusButton << PoolTraits[0]
          << PoolTraits[1] << PoolDice << Difficulty << Specialty << WillpowerBox << RollButton
          << PickButton;
    for (QPushButton* b : QuickButtons)
        order << b;
    order << LogList;
    return order;
}

// ---- Showing ------------------------------------------------------------------------------

TPlayDesk::Context TPlayDesk::Current() const
{
    // Each action takes a fresh snapshot of the sheet's current values. Limits come from the
    // totals, and the play state comes from the record and totals together.
    Context c;
    c.Record = SheetRecord(Form);
    c.Totals = ComputeTotals(c.Record, {&Form.Lists});
    c.Limits = PlayLimitsOf(c.Totals);
    c.Now = CurrentPlay(c.Record, c.Totals);
    return c;
}

void TPlayDesk::Show()
{
    const Context c = Current();
    Show(c.Record, c.Totals);
}

void TPlayDesk::Show(const CharacterRecord& record, const CharacterTotals& totals)
{
    const PlayLimits limits = PlayLimitsOf(totals);
    const PlayState now = CurrentPlay(record, totals);
    const int levels = limits.HealthLevels;

    // The sheet's boxes stand beside its level names, which slide down a row for
    // the extra level.
    std::vector<int> sheetTops = {19};
    // The sheet's boxes start at y 19. With the extra level, a second box goes at 34 and the rest
    // start below 48 instead of 32. So without it the boxes run 19, 34, 49, 64…, and with it 19,
    // 34, 50, 65…. That is BaseHealthLevels boxes, or one more.
    if (levels > BaseHealthLevels)
        sheetTops.push_back(34);
    const int panelTop = levels > BaseHealthLevels ? 48 : 32;
    for (int k = 0; k < BaseHealthLevels - 1; ++k)
        sheetTops.push_back(panelTop + 15 * k + 2);
    // The sheet's boxes are 11 px, smaller than the 14-px boxes on the Play page's track.
    SheetTrack->SetBoxes(sheetTops, 11);
    SheetTrack->SetState(now);
    // The sheet's blood squares: the points in the pool filled.
    if (now.BloodNow != BloodShown) {
        BloodShown = now.BloodNow;
        // The squares before the count are filled: with 3 blood, squares 0, 1 and 2.
        for (int i = 0; i < int(Form.BloodPoolBoxes.size()); ++i)
            Form.BloodPoolBoxes[i]->setStyleSheet(
                i < now.BloodNow
                    ? QStringLiteral(
                          "background: rgb(140, 16, 24); border: 1px solid rgb(60, 30, 24);")
                    : QStringLiteral(
                          "background: rgb(250, 244, 228); border: 1px solid rgb(60, 30, 24);"));
    }

    std::vector<int> tops;
    for (int i = 0; i < levels; ++i) {
        // Box tops step by 18 px, the same spacing as the level captions built in BuildTrackers.
        tops.push_back(18 * i);
        const int penalty = HealthLevelPenalty(i, levels);
        QString caption = HealthLevelName(i, levels);
        // A penalty of −2 adds " (−2)" to the level's name. Levels without a penalty show the name
        // alone.
        if (penalty < 0)
            caption += u" (\u2212" + QString::number(-penalty) + u')';
        LevelLabels[i]->setText(caption);
        LevelLabels[i]->show();
    }
    for (int i = levels; i < 8; ++i)
        LevelLabels[i]->hide();
    Track->SetBoxes(tops, 14);
    Track->SetState(now);
    // The description is set only when it changes, so a reader is not told the same health again
    // on every Show.
    if (Track->accessibleDescription() != HealthInWords(now, levels))
        Track->setAccessibleDescription(HealthInWords(now, levels));

    // An empty penalty means the character cannot act. RollPool refuses to roll in that state.
    const std::optional<int> penalty = WoundPenalty(now, levels);
    PenaltyLabel->setText(penalty ? QStringLiteral("Wound penalty: %1").arg(*penalty)
                                  : QStringLiteral("Cannot act"));
    Named(PenaltyLabel, HealthInWords(now, levels));
    // The note of a roll's wound penalty goes once the track says otherwise
    // (healed, undone, or hurt further).
    if (NoticePenalty != 0 && penalty != NoticePenalty)
        Say({}, nullptr);
    HealthWords->setText(HealthStateOf(now, levels) == HealthState::Incapacitated
                             ? IncapacitatedText()
                             : HealthSummary(now, levels));

    // This reads, for example, "7 of 10   (spent this turn: 1 of 1)". The turn's count is the
    // desk's own, not part of the sheet.
    BloodLabel->setText(QStringLiteral("%1 of %2   (spent this turn: %3 of %4)")
                            .arg(now.BloodNow)
                            .arg(limits.BloodPool)
                            .arg(SpentThisTurn)
                            .arg(limits.BloodPerTurn));
    Named(BloodLabel, BloodInWords(now, limits, SpentThisTurn));
    WillpowerLabel->setText(QStringLiteral("%1 of %2").arg(now.WillpowerNow).arg(limits.Willpower));
    Named(WillpowerLabel, WillpowerInWords(now, limits));
    // The sheet's Willpower squares: as the printed sheet, filled once played.
    const int willpowerNow = now.Present ? now.WillpowerNow : 0;
    for (int i = 0; i < int(SheetWillpowerBoxes.size()); ++i) {
        QWidget* box = SheetWillpowerBoxes[i];
        // Squares past the Willpower rating are hidden. isVisibleTo compares the square's own
        // flag, so this works while the sheet is off screen.
        const bool shown = i < limits.Willpower;
        if (box->isVisibleTo(Form.Touches) != shown)
            box->setVisible(shown);
        // The "Filled" property remembers the last style set. It starts invalid, so the first pass
        // always styles each square, and later passes restyle only on change.
        const QVariant filled = i < willpowerNow;
        if (box->property("Filled") != filled) {
            box->setProperty("Filled", filled);
            box->setStyleSheet(filled.toBool() ? WillpowerBoxFilled : WillpowerBoxEmpty);
        }
        const QString tip =
            QStringLiteral("Willpower now: %1 of %2").arg(willpowerNow).arg(limits.Willpower);
        if (box->toolTip() != tip)
            box->setToolTip(tip);
    }
    FillPoolTraits(record, totals);
    // The last two quick rolls go by the names the character's virtue set and path give.
    QuickButtons[2]->setText(QuickRollTrait(QuickRoll::Conscience, record, totals).Name);
    QuickButtons[3]->setText(QuickRollTrait(QuickRoll::Morality, record, totals).Name);
}

void TPlayDesk::FillPoolTraits(const CharacterRecord& record, const CharacterTotals& totals)
{
    // When the rollable traits are unchanged the lists are left alone, which keeps the user's
    // choices and the open popups.
    std::vector<PoolTrait> traits = RollableTraits(record, totals);
    if (traits == Traits)
        return;
    Traits = std::move(traits);
    for (QComboBox* box : PoolTraits) {
        // The choice is kept by trait name, since the item data is the name and the rating may
        // have changed. A name that is gone makes findData return −1, and max turns that into
        // index 0, "(none)". List index i + 1 is Traits[i].
        const QString chosen = box->currentIndex() > 0 ? box->currentData().toString() : QString();
        box->clear();
        box->addItem(QStringLiteral("(none)"), QString());
        for (const PoolTrait& t : Traits)
            box->addItem(QStringLiteral("%1 (%2)").arg(t.Name).arg(t.Rating), t.Name);
        box->setCurrentIndex(std::max(0, box->findData(chosen)));
    }
}

QString TPlayDesk::Notice() const
{
    return NoticeLabel->text();
}

void TPlayDesk::Say(const QString& text, QWidget* cause)
{
    // Every call clears NoticePenalty. RollPool sets it again after its own Say, so only its note
    // is marked as a penalty note.
    NoticePenalty = 0;
    NoticeLabel->setText(text);
    // An empty notice gives the label back its fixed name and tells no control. Apply then speaks
    // the change itself.
    if (text.isEmpty()) {
        Named(NoticeLabel, QStringLiteral("Play notice"));
        return;
    }
    NoticeLabel->setAccessibleName(text); // told again when the same refusal comes again
    // Every notice is news, the same refusal a second time too.
    Tell(cause, text);
    // The alert goes out only when ReaderEvents::Heard() is true, so that without it the notice is
    // just set on the label.
    if (ReaderEvents::Heard()) {
        QAccessibleEvent alert(NoticeLabel, QAccessible::Alert);
        ReaderEvents::Send(alert);
    }
}

// Only one control carries spoken words at a time. The last one told loses its description before
// another gets one, and a null cause just clears the last one.
void TPlayDesk::Tell(QWidget* cause, const QString& words)
{
    if (Telling && Telling != cause)
        Telling->setAccessibleDescription(QString()); // its tool tip again
    Telling = cause;
    if (!cause)
        return;
    cause->setAccessibleDescription(words);
    QAccessibleEvent described(cause, QAccessible::DescriptionChanged);
    ReaderEvents::Echo(described); // the description's setter tells the reader
}

// ---- The trackers -------------------------------------------------------------------------

void TPlayDesk::Apply(const PlayState& next, const QString& stepName, QWidget* cause)
{
    // The snapshot is taken before Form.Play changes, so the spoken words compare the old state
    // with the new.
    const Context before = Current();
    // What the user changed before this is a step of its own.
    if (Form.History)
        Form.History->RecordStep();
    Form.Play = next;
    Show();
    if (Form.History)
        Form.History->RecordStep(stepName);
    // When a notice is already showing, Say has told the reader, so the change is not spoken over
    // it.
    if (NoticeLabel->text().isEmpty())
        Tell(cause, PlayChangeInWords(before.Now, next, before.Limits, SpentThisTurn));
}

void TPlayDesk::Damage(DamageKind kind)
{
    const Context c = Current();
    // Say runs with the outcome's words even when they are empty, which clears any old notice. A
    // step is recorded only when the state actually changed, so a refused hit leaves nothing to
    // undo.
    const DamageOutcome out = TakeDamage(c.Now, kind, c.Limits.HealthLevels);
    QWidget* cause = DamageButtons[KindIndex(kind)];
    Say(DamageEventText(out.Event), cause);
    if (out.State != c.Now)
        Apply(out.State, KindName(kind) + QStringLiteral(" damage"), cause);
}

void TPlayDesk::Heal(DamageKind kind)
{
    const Context c = Current();
    QWidget* cause = HealButtons[KindIndex(kind)];
    if (const std::optional<PlayState> next = HealLevel(c.Now, kind)) {
        Say({}, cause);
        Apply(*next, KindName(kind) + QStringLiteral(" healed"), cause);
    } else {
        Say(QStringLiteral("No ") + KindName(kind).toLower() + QStringLiteral(" damage to heal."),
            cause);
    }
}

void TPlayDesk::ClickHealthBox(int index)
{
    const Context c = Current();
    // The step's name is made from the state before the click, as the next state no longer shows
    // what the box held.
    const PlayState next = CycleHealthBox(c.Now, index, c.Limits.HealthLevels);
    Say({}, Track);
    if (next != c.Now)
        Apply(next, CycleHealthBoxName(c.Now, index), Track);
}

void TPlayDesk::SpendBlood(int points)
{
    const Context c = Current();
    // This calls the global rules function, not this member. It returns nothing when the points
    // cannot be spent.
    const std::optional<BloodSpend> spend = ::SpendBlood(c.Now, SpentThisTurn, points, c.Limits);
    if (!spend) {
        // The refusal names the cause. More points than the pool holds is "Not enough blood".
        // Otherwise the turn's limit was reached: with 1 per turn and 1 spent, asking 1 more gives
        // "At most 1 blood per turn: 1 spent already."
        Say(points > c.Now.BloodNow
                ? QStringLiteral("Not enough blood in the pool.")
                : QStringLiteral("At most %1 blood per turn: %2 spent already. \"New turn\" "
                                 "starts the count again.")
                      .arg(c.Limits.BloodPerTurn)
                      .arg(SpentThisTurn),
            SpendBloodButton);
        return;
    }
    Say({}, SpendBloodButton);
    // The turn's count is updated before Apply, so Apply's words include this spending.
    SpentThisTurn = spend->SpentThisTurn;
    Apply(spend->State, QStringLiteral("Blood spent %1").arg(points), SpendBloodButton);
}

void TPlayDesk::Feed(int points)
{
    const Context c = Current();
    if (const std::optional<PlayState> next = ::Feed(c.Now, points, c.Limits)) {
        Say({}, FeedButton);
        // The step is named by the change in the pool, not by the points asked, so it records what
        // feeding really added.
        Apply(*next, QStringLiteral("Fed %1").arg(next->BloodNow - c.Now.BloodNow), FeedButton);
    } else {
        Say(QStringLiteral("The blood pool is full."), FeedButton);
    }
}

void TPlayDesk::HealWithBlood()
{
    const Context c = Current();
    const std::optional<BloodHeal> heal = ::HealWithBlood(c.Now, SpentThisTurn, c.Limits);
    if (!heal) {
        // There are three refusals. With no damage at all it says so. When only aggravated damage
        // is left, it gives the blood cost of one aggravated level. Otherwise it reports that no
        // blood is left to spend this turn.
        Say(DamageTaken(c.Now) == 0 ? QStringLiteral("No damage to heal.")
            : c.Now.Bashing + c.Now.Lethal == 0
                ? QStringLiteral("An aggravated level takes %1 blood.").arg(AggravatedHealCost)
                : QStringLiteral("No blood left to spend this turn."),
            BloodHealButton);
        return;
    }
    Say({}, BloodHealButton);
    SpentThisTurn = heal->Spend.SpentThisTurn;
    Apply(heal->Spend.State,
          KindName(heal->Healed) + QStringLiteral(" healed with blood %1").arg(heal->Cost),
          BloodHealButton);
}

void TPlayDesk::NewTurn()
{
    // The turn's count is desk state, not part of Form.Play, so a new turn records no undo step.
    // Show then redraws the blood label with the count at zero.
    SpentThisTurn = 0;
    Say({}, NewTurnButton);
    Show();
    const Context c = Current();
    Tell(NewTurnButton, BloodInWords(c.Now, c.Limits, SpentThisTurn));
}

void TPlayDesk::SpendWillpower()
{
    const Context c = Current();
    if (const std::optional<PlayState> next = ::SpendWillpower(c.Now)) {
        Say({}, SpendWillpowerButton);
        Apply(*next, QStringLiteral("Willpower spent"), SpendWillpowerButton);
    } else {
        Say(QStringLiteral("No Willpower left to spend."), SpendWillpowerButton);
    }
}

void TPlayDesk::RegainWillpower()
{
    const Context c = Current();
    if (const std::optional<PlayState> next = ::RegainWillpower(c.Now, c.Limits)) {
        Say({}, RegainWillpowerButton);
        Apply(*next, QStringLiteral("Willpower regained"), RegainWillpowerButton);
    } else {
        Say(QStringLiteral("Willpower is full."), RegainWillpowerButton);
    }
}

void TPlayDesk::CopyStatus()
{
    const Context c = Current();
    // The clipboard gets one line of the current play status, built from a fresh snapshot of the
    // sheet.
    QApplication::clipboard()->setText(PlayStatusLine(c.Now, c.Limits));
}

// ---- The dice -----------------------------------------------------------------------------

void TPlayDesk::Roll()
{
    QStringList words;
    int pool = 0;
    // Index 0 of each list is "(none)", so index − 1 picks the trait, and "(none)" gives −1 and
    // adds nothing. Dexterity (3), Brawl (2) and 1 extra make "Dexterity + Brawl + 1", a pool of
    // 6.
    for (QComboBox* box : PoolTraits) {
        const int k = box->currentIndex() - 1;
        if (k >= 0 && k < int(Traits.size())) {
            words.append(Traits[k].Name);
            pool += Traits[k].Rating;
        }
    }
    const int extra = PoolDice->value();
    pool += extra;
    if (words.isEmpty())
        words.append(DiceRolledText(extra, 0)); // "1 die", "4 dice"
    else if (extra > 0)
        words.append(QString::number(extra));
    RollPool(words.join(QStringLiteral(" + ")), pool, RollButton);
}

void TPlayDesk::Roll(QuickRoll roll)
{
    const Context c = Current();
    const PoolTrait trait = QuickRollTrait(roll, c.Record, c.Totals);
    // The quick roll's own button, found by its stored kind, becomes the cause that the result is
    // told on. If none matches, the Roll button is used.
    const auto quick = std::find_if(QuickButtons.begin(), QuickButtons.end(), [&](QPushButton* b) {
        return b->property("QuickRoll").toInt() == int(roll);
    });
    RollPool(QuickRollName(roll) + QStringLiteral(": ") + trait.Name, trait.Rating,
             quick != QuickButtons.end() ? *quick : RollButton);
}

void TPlayDesk::RollPool(const QString& words, int pool, QWidget* cause)
{
    const Context c = Current();
    const std::optional<int> penalty = WoundPenalty(c.Now, c.Limits.HealthLevels);
    // The incapacity and Willpower checks both come before the roll, so a refusal rolls nothing
    // and spends nothing.
    if (!penalty) {
        Say(QStringLiteral("Incapacitated: the character cannot act."), cause);
        return;
    }
    const bool willpower = WillpowerBox->isChecked();
    std::optional<PlayState> spent;
    if (willpower) {
        spent = ::SpendWillpower(c.Now);
        if (!spent) {
            Say(QStringLiteral("No Willpower left to spend."), cause);
            return;
        }
    }
    // The request takes the number boxes, the check boxes, the wound penalty and the tens rule as
    // they stand at this moment.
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
    RollResultLabel->setText(words + QStringLiteral(": ") + DiceText(entry.Result) +
                             QStringLiteral(" \u2014 ") + ResultText(entry.Result));
    RollResultLabel->setAccessibleName(RollInWords(words, entry.Result));
    // The result is news where the keyboard is; the focus stays there.
    if (ReaderEvents::Heard()) {
        QAccessibleEvent alert(RollResultLabel, QAccessible::Alert);
        ReaderEvents::Send(alert);
    }
    // A penalty note is shown only when the penalty is below zero. Otherwise the empty Say clears
    // any old notice.
    Say(*penalty < 0 ? QStringLiteral("Wound penalty %1 applied.").arg(*penalty) : QString(),
        cause);
    // This is set after Say because Say zeroes it. Show clears the note once the penalty changes.
    NoticePenalty = *penalty;
    // The Willpower point is taken only after a roll has happened, as its own undo step.
    // Unchecking the box keeps the next roll from spending another.
    if (spent) {
        WillpowerBox->setChecked(false);
        Apply(*spent, QStringLiteral("Willpower spent on a roll"), cause);
    }
}

void TPlayDesk::AddLogRow(const RollLogEntry& entry, int pool, int woundPenalty)
{
    // The oldest rows are at the bottom and go first, so with the new row the log holds at most
    // RollLog::Capacity rows.
    while (LogList->topLevelItemCount() >= RollLog::Capacity)
        delete LogList->takeTopLevelItem(LogList->topLevelItemCount() - 1);
    // The pool and the dice it rolled, unless its words say that already.
    const QString rolled = DiceRolledText(pool, woundPenalty);
    // When the pool's words already equal the dice rolled (no traits and no penalty), they show
    // once. Otherwise the dice follow in brackets, as in "Dexterity + Brawl (…)".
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
    // The Copy button finds its row's position when clicked, because newer rows push the row down.
    auto* copy = new QPushButton(QStringLiteral("Copy"));
    copy->setAccessibleName(QStringLiteral("Copy roll"));
    copy->setFixedHeight(LogList->fontMetrics().height() + 4);
    connect(copy, &QPushButton::clicked, this,
            [this, item] { CopyRoll(LogList->indexOfTopLevelItem(item)); });
    LogList->setItemWidget(item, 5, copy);
    LogList->scrollToTop();
}

void TPlayDesk::PickFromSheet(bool on)
{
    // Asking for the state already in force does nothing, so the button's own toggle and the call
    // made after the second pick do not repeat the work.
    if (on == Picking())
        return;
    // Setting the check state here would emit toggled and call back in. The blocker stops that
    // while it is in scope.
    const QSignalBlocker quiet(PickButton);
    PickButton->setChecked(on);
    if (!on) {
        PickSlot = -1;
        PickNames.clear();
        // The app-wide filter comes off, the notice clears, and the Play page is shown again.
        qApp->removeEventFilter(this);
        Say({}, PickButton);
        Form.PlayButtonMouseDown();
        return;
    }
    const CharacterRecord record = SheetRecord(Form);
    PickNames.clear();
    // Each attribute, from Strength to Willpower in enum order, maps the sheet's dots widget to
    // the name the pool lists use.
    for (int t = int(Trait::Strength); t <= int(Trait::Willpower); ++t)
        PickNames.insert(SheetDots(Form, Trait(t)), PoolTraitName(record, Trait(t)));
    for (RowList list :
         {RowList::Talent, RowList::Skill, RowList::Knowledge, RowList::SecTalent,
          RowList::SecSkill, RowList::SecKnowledge, RowList::Discipline, RowList::Background}) {
        const TMainForm::DotsRow& dots = *SheetRatings(Form, list);
        for (int row = 0; row < RowCapacity; ++row)
            PickNames.insert(dots[row], StripDots(NamesOf(record, list)[row]).trimmed());
    }
    // Picking fills the first list first. Both lists start at "(none)", so an earlier choice does
    // not stay in the pool.
    PickSlot = 0;
    for (QComboBox* box : PoolTraits)
        box->setCurrentIndex(0);
    // The filter is installed on the whole application because the dots being clicked live on the
    // sheet page, outside Panel.
    qApp->installEventFilter(this);
    Form.SheetButtonMouseDown();
}

bool TPlayDesk::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The damage keys are the page's only while no list or box has the
    // keyboard; otherwise the letter goes to the control, as typed.
    if (type == QEvent::ShortcutOverride && TakesLetters(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int letter = key->key();
        // Plain B, L and A count as damage keys, and so do their Shift forms, which heal. With
        // Ctrl, Alt or any other modifier held, the key is not a damage key.
        const bool damageKey =
            (letter == Qt::Key_B || letter == Qt::Key_L || letter == Qt::Key_A) &&
            (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        const auto* widget = static_cast<const QWidget*>(watched);
        if (damageKey && Panel->isAncestorOf(widget)) {
            // Accepting the override tells Qt the control wants the key itself, so the shortcut
            // does not fire and the letter arrives as ordinary typing.
            event->accept();
            return true;
        }
    }
    // Only mouse events are handled while picking. Everything else passes on untouched.
    if (!Picking() || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                       type != QEvent::MouseButtonDblClick))
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const auto found = widget ? PickNames.constFind(widget) : PickNames.cend();
    if (found == PickNames.cend())
        return false;
    // The dots of a trait: taken for the pool, never rated while picking.
    if (type == QEvent::MouseButtonPress && !found->isEmpty()) {
        // The lists are refreshed first, so they hold the clicked trait at its current rating
        // before it is chosen.
        FillPoolTraits(SheetRecord(Form), ComputeTotals(SheetRecord(Form), {&Form.Lists}));
        QComboBox* box = PoolTraits[PickSlot];
        // A name missing from the list leaves the slot at "(none)".
        box->setCurrentIndex(std::max(0, box->findData(*found)));
        // After the second slot, picking ends on a zero-delay timer. The filter is removed and the
        // page switched only after this event has returned.
        if (++PickSlot >= int(PoolTraits.size()))
            QTimer::singleShot(0, this, [this] { PickFromSheet(false); });
    }
    // Presses, releases and double-clicks on any mapped dots widget are all consumed, so the sheet
    // never changes a rating while picking.
    return true;
}

void TPlayDesk::CopyRoll(int entry)
{
    // An index outside the log is ignored. This includes −1, which is what indexOfTopLevelItem
    // gives for a row no longer in the list.
    if (entry < 0 || entry >= int(Log.Entries().size()))
        return;
    QApplication::clipboard()->setText(RollLine(Log.Entries()[entry]));
}

// ---- The window's side --------------------------------------------------------------------

void TMainForm::BuildPlayPanel()
{
    // The desk takes PlayPanel as its QObject parent, so it is deleted with the panel.
    PlayDesk = new TPlayDesk(*this, PlayPanel);
}

void TMainForm::ShowPlay()
{
    // ShowPanel is given the steps that reveal the page. The panel is moved back to x 0 with its
    // height kept, and it is redrawn from the sheet once visible.
    ShowPanel(PlayPanel, [this] {
        PlayPanel->move(0, PlayPanel->y());
        HideAllPanels();
        PlayPanel->show();
        PlayDesk->Show();
    });
}

void TMainForm::PlayButtonMouseDown()
{
    // Returns when Play is already the shown page, so a repeated click neither recolours the tabs
    // nor redraws the page.
    if (ShownPanel() == PlayPanel)
        return;
    ColourTabs(PlayButtonLabel);
    ShowPlay();
}

void TMainForm::ShowPlayState()
{
    // Before BuildPlayPanel there is no desk, and nothing is drawn.
    if (PlayDesk)
        PlayDesk->Show();
}

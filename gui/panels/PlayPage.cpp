// The Play page: damage, blood and Willpower at the table. The rules themselves
// are in play/Play.*; the dice are in PlayDice.cpp, the marks the page keeps
// on the sheet and the Rules page in PlaySheetMarks.cpp.

#include "panels/PlayPage.h"
#include "panels/PlayPageParts.h"

#include "controls/HealthTrack.h"
#include "controls/ReaderEvents.h"
#include "export/SheetFonts.h"
#include "play/PlayWords.h"
#include "skin/SkinButton.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTreeWidget>

using namespace PlayParts;

namespace {

// Gives the position of kind in Kinds. The damage and heal button arrays are built in that same
// order, so the result indexes them directly. A kind not found in Kinds gives Kinds' size.
int KindIndex(DamageKind kind)
{
    return int(std::find(Kinds.begin(), Kinds.end(), kind) - Kinds.begin());
}

} // namespace

// A default DiceRoller is made here, and SetRoller can replace it. The page's controls are not
// made here: setVisible builds them on the first show.
TPlayPage::TPlayPage(QWidget* parent) : QWidget(parent), Roller(std::make_unique<DiceRoller>())
{
    setObjectName(QStringLiteral("PlayPage"));
}

TPlayPage::~TPlayPage() = default;

// Build runs before QWidget::setVisible, so the new children exist when the page becomes visible
// and are shown along with it. Later calls find Built set and only show or hide.
void TPlayPage::setVisible(bool visible)
{
    if (visible && !Built)
        Build();
    QWidget::setVisible(visible);
}

void TPlayPage::Build()
{
    // Built is set first because Show at the end of Build paints the page's own controls only when
    // Built is true. It also keeps a second setVisible from building again.
    Built = true;
    auto* heading =
        Text(this, QStringLiteral("Play"), SheetFonts::Make(SheetFonts::Blackletter, 19),
             QRect(0, 4, 594, 24), Skin::DarkRed);
    heading->setAlignment(Qt::AlignCenter);
    BuildTrackers();
    BuildRoller();
    // Every child that TakesLetters accepts gets this page as its event filter, so eventFilter
    // sees that control's events before the control does.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (TakesLetters(control))
            control->installEventFilter(this);
    }
    // Named for the window's keyboard and for tests.
    const std::pair<QWidget*, const char*> named[] = {
        {Track, "HealthTrack"},
        {PenaltyLabel, "PenaltyLabel"},
        {HealthWords, "HealthWords"},
        {BloodLabel, "BloodLabel"},
        {BloodAmount, "BloodAmount"},
        {SpendBloodButton, "SpendBloodButton"},
        {FeedButton, "FeedButton"},
        {BloodHealButton, "BloodHealButton"},
        {NewTurnButton, "NewTurnButton"},
        {WillpowerLabel, "WillpowerLabel"},
        {SpendWillpowerButton, "SpendWillpowerButton"},
        {RegainWillpowerButton, "RegainWillpowerButton"},
        {CopyStatusButton, "CopyStatusButton"},
        {NoticeLabel, "NoticeLabel"},
        {PoolDice, "PoolDice"},
        {Difficulty, "Difficulty"},
        {Specialty, "Specialty"},
        {WillpowerBox, "WillpowerBox"},
        {RollButton, "RollButton"},
        {PickButton, "PickButton"},
        {RollResultLabel, "RollResultLabel"},
        {LogList, "LogList"},
    };
    // This runs after BuildTrackers and BuildRoller, since every pointer in the table is null
    // until those have made its widget.
    for (const auto& [widget, name] : named)
        widget->setObjectName(QString::fromUtf8(name));
    // Gives each widget of an array its name plus its position, e.g. HealButtons become
    // HealButton0, HealButton1 and HealButton2.
    const auto numbered = [](const auto& widgets, const QString& name) {
        for (int k = 0; k < int(widgets.size()); ++k)
            widgets[k]->setObjectName(name + QString::number(k));
    };
    numbered(LevelLabels, QStringLiteral("LevelLabel"));
    numbered(DamageButtons, QStringLiteral("DamageButton"));
    numbered(HealButtons, QStringLiteral("HealButton"));
    numbered(PoolTraits, QStringLiteral("PoolTrait"));
    numbered(PoolTraitLabels, QStringLiteral("PoolTraitLabel"));
    numbered(QuickButtons, QStringLiteral("QuickButton"));
    if (!NoticeText.isEmpty()) // a refusal given before the page was made
        NoticeLabel->setText(NoticeText);
    // The first paint reads the character through CharacterNow. OnBuilt runs only after every
    // control is named and painted.
    Show();
    if (OnBuilt)
        OnBuilt();
}

void TPlayPage::BuildTrackers()
{
    const QFont font = SheetFonts::Make(SheetFonts::Serif, 13);
    const QFont sub = SheetFonts::Make(SheetFonts::Blackletter, 16);
    Text(this, QStringLiteral("Health"), sub, QRect(14, 32, 200, 20), Skin::DarkRed);
    // There are eight label slots, 18 px apart from y 56. ShowPage fills the first HealthLevels of
    // them and hides the rest. The track sits at y 56 with box tops at 18 * i, so each box lines
    // up with its label.
    for (int i = 0; i < 8; ++i)
        LevelLabels[i] = Text(this, QString(), font, QRect(14, 56 + 18 * i, 120, 16));
    Track = new THealthTrack(this);
    Track->move(140, 56);
    Track->setAccessibleName(QStringLiteral("Health track"));
    Track->setToolTip(QStringLiteral("Click a box: none, bashing, lethal, aggravated"));
    Track->OnClick = [this](int box) { ClickHealthBox(box); };

    // There is one row per kind, 26 px apart, each with an add and a heal button. For a kind named
    // Lethal the tips read "Lethal damage (L)" and "Heal a lethal level (Shift+L)".
    for (int k = 0; k < 3; ++k) {
        const QString kind = KindName(Kinds[k]);
        Text(this, kind, font, QRect(176, 58 + 26 * k, 80, 18));
        DamageButtons[k] = new TSkinButton(QStringLiteral("+"), this);
        DamageButtons[k]->setGeometry(252, 56 + 26 * k, 26, 22);
        DamageButtons[k]->setAccessibleName(kind + QStringLiteral(" damage"));
        DamageButtons[k]->setToolTip(kind + QStringLiteral(" damage (") + kind.left(1) + u')');
        connect(DamageButtons[k], &QPushButton::clicked, this, [this, k] { Damage(Kinds[k]); });
        HealButtons[k] = new TSkinButton(QStringLiteral("\u2212"), this);
        HealButtons[k]->setGeometry(280, 56 + 26 * k, 26, 22);
        HealButtons[k]->setAccessibleName(QStringLiteral("Heal ") + kind.toLower());
        HealButtons[k]->setToolTip(QStringLiteral("Heal a ") + kind.toLower() +
                                   QStringLiteral(" level (Shift+") + kind.left(1) + u')');
        connect(HealButtons[k], &QPushButton::clicked, this, [this, k] { Heal(Kinds[k]); });
        // B, L and A add a level of their kind; with Shift they heal one.
        const QKeySequence key(kind.left(1));
        auto* add = new QShortcut(key, this);
        // WidgetWithChildrenShortcut makes the letter keys act only while focus is on this page or
        // one of its children, not elsewhere in the window.
        add->setContext(Qt::WidgetWithChildrenShortcut);
        connect(add, &QShortcut::activated, this, [this, k] { Damage(Kinds[k]); });
        auto* heal = new QShortcut(QKeySequence(QStringLiteral("Shift+") + kind.left(1)), this);
        heal->setContext(Qt::WidgetWithChildrenShortcut);
        connect(heal, &QShortcut::activated, this, [this, k] { Heal(Kinds[k]); });
    }
    PenaltyLabel = Text(this, QString(), font, QRect(176, 138, 130, 18));
    HealthWords = Text(this, QString(), font, QRect(176, 158, 130, 60));
    HealthWords->setWordWrap(true);
    HealthWords->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Makes a skinned button at a fixed place and wires its click to handler.
    auto button = [this](const QString& caption, QRect at, auto handler) {
        auto* b = new TSkinButton(caption, this);
        b->setGeometry(at);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    Text(this, QStringLiteral("Blood Pool"), sub, QRect(330, 32, 200, 20), Skin::DarkRed);
    BloodLabel = Text(this, QString(), font, QRect(330, 56, 250, 18));
    BloodAmount = new QSpinBox(this);
    // The range keeps the amount for Spend and Feed at one point or more. Its upper end equals the
    // 50 blood squares the sheet has.
    BloodAmount->setRange(1, 50);
    BloodAmount->setValue(1);
    BloodAmount->setGeometry(330, 80, 48, 24);
    BloodAmount->setAccessibleName(QStringLiteral("Blood points"));
    SpendBloodButton = button(QStringLiteral("Spend"), QRect(384, 80, 64, 24),
                              [this] { SpendBlood(BloodAmount->value()); });
    FeedButton = button(QStringLiteral("Feed"), QRect(452, 80, 64, 24),
                        [this] { Feed(BloodAmount->value()); });
    BloodHealButton =
        button(QStringLiteral("Heal"), QRect(330, 108, 64, 24), [this] { HealWithBlood(); });
    BloodHealButton->setToolTip(
        QStringLiteral("One point heals a bashing or lethal level; five heal an aggravated one"));
    NewTurnButton =
        button(QStringLiteral("New turn"), QRect(398, 108, 80, 24), [this] { NewTurn(); });

    Text(this, QStringLiteral("Willpower"), sub, QRect(330, 142, 200, 20), Skin::DarkRed);
    WillpowerLabel = Text(this, QString(), font, QRect(330, 164, 250, 18));
    SpendWillpowerButton =
        button(QStringLiteral("Spend"), QRect(330, 186, 64, 24), [this] { SpendWillpower(); });
    SpendWillpowerButton->setAccessibleName(QStringLiteral("Spend Willpower"));
    RegainWillpowerButton =
        button(QStringLiteral("Regain"), QRect(398, 186, 64, 24), [this] { RegainWillpower(); });
    RegainWillpowerButton->setAccessibleName(QStringLiteral("Regain Willpower"));
    CopyStatusButton =
        button(QStringLiteral("Copy status"), QRect(482, 186, 98, 24), [this] { CopyStatus(); });

    NoticeLabel = Text(this, QString(), font, QRect(14, 222, 566, 18), Skin::DarkRed);
    NoticeLabel->setAccessibleName(QStringLiteral("Play notice"));
}

// Nothing is made before Build, so the chain is empty rather than full of nulls. After Build it
// runs through the trackers, then the roller, its quick buttons and the log.
QList<QWidget*> TPlayPage::TabChain() const
{
    if (!Built)
        return {};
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

TPlayPage::Context TPlayPage::Current() const
{
    // Without a CharacterNow callback, the record and totals stay default-built. Limits and the
    // current state are always derived from whatever was read.
    Context c;
    if (CharacterNow) {
        Character now = CharacterNow();
        c.Record = std::move(now.Record);
        c.Totals = std::move(now.Totals);
    }
    c.Limits = PlayLimitsOf(c.Totals);
    c.Now = CurrentPlay(c.Record, c.Totals);
    return c;
}

void TPlayPage::Show()
{
    const Context c = Current();
    Show(c.Record, c.Totals);
}

// The sheet's health and Willpower marks are painted even before the page is built, since they
// live on other pages. The pool traits and quick-roll captions wait for Build.
void TPlayPage::Show(const CharacterRecord& record, const CharacterTotals& totals)
{
    const PlayLimits limits = PlayLimitsOf(totals);
    const PlayState now = CurrentPlay(record, totals);
    ShowSheetHealth(limits, now);
    if (Built)
        ShowPage(limits, now);
    ShowSheetWillpower(limits, now);
    if (!Built)
        return;
    FillPoolTraits(record, totals);
    // The last two quick rolls go by the names the character's virtue set and path give.
    QuickButtons[2]->setText(QuickRollTrait(QuickRoll::Conscience, record, totals).Name);
    QuickButtons[3]->setText(QuickRollTrait(QuickRoll::Morality, record, totals).Name);
}

// Each shown level gets its name with any penalty appended; a penalty of -2 adds " (−2)".
void TPlayPage::ShowPage(const PlayLimits& limits, const PlayState& now)
{
    const int levels = limits.HealthLevels;
    std::vector<int> tops;
    for (int i = 0; i < levels; ++i) {
        tops.push_back(18 * i);
        const int penalty = HealthLevelPenalty(i, levels);
        QString caption = HealthLevelName(i, levels);
        if (penalty < 0)
            caption += u" (\u2212" + QString::number(-penalty) + u')';
        LevelLabels[i]->setText(caption);
        LevelLabels[i]->show();
    }
    for (int i = levels; i < 8; ++i)
        LevelLabels[i]->hide();
    Track->SetBoxes(tops, 14);
    Track->SetState(now);
    // The description's setter tells a screen reader, so it is set only when the words have
    // changed.
    if (Track->accessibleDescription() != HealthInWords(now, levels))
        Track->setAccessibleDescription(HealthInWords(now, levels));

    // With no penalty value the character cannot act. An optional without a value also compares
    // unequal to a stored NoticePenalty, so the roll note is cleared in that case too.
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

    // For example: "7 of 10   (spent this turn: 1 of 2)". The count spent this turn is the page's
    // own, not part of PlayState.
    BloodLabel->setText(QStringLiteral("%1 of %2   (spent this turn: %3 of %4)")
                            .arg(now.BloodNow)
                            .arg(limits.BloodPool)
                            .arg(SpentThisTurn)
                            .arg(limits.BloodPerTurn));
    Named(BloodLabel, BloodInWords(now, limits, SpentThisTurn));
    WillpowerLabel->setText(QStringLiteral("%1 of %2").arg(now.WillpowerNow).arg(limits.Willpower));
    Named(WillpowerLabel, WillpowerInWords(now, limits));
}

QString TPlayPage::Notice() const
{
    return NoticeText;
}

// NoticePenalty is reset on every notice, so a new notice no longer counts as a roll's penalty
// note. The text is kept even before Build so that Build can show it.
void TPlayPage::Say(const QString& text, QWidget* cause)
{
    NoticePenalty = 0;
    NoticeText = text;
    if (!Built)
        return; // the page shows it once it is made
    NoticeLabel->setText(text);
    // An empty notice puts back the label's fixed name and tells nothing, so the cause's words
    // from Tell stay as they are.
    if (text.isEmpty()) {
        Named(NoticeLabel, QStringLiteral("Play notice"));
        return;
    }
    NoticeLabel->setAccessibleName(text); // told again when the same refusal comes again
    // Every notice is news, the same refusal a second time too.
    Tell(cause, text);
    // An alert event is sent only when ReaderEvents::Heard() reports true.
    if (ReaderEvents::Heard()) {
        QAccessibleEvent alert(NoticeLabel, QAccessible::Alert);
        ReaderEvents::Send(alert);
    }
}

// Only one control describes the latest news at a time. The earlier one loses its description
// before cause takes over. Telling is a QPointer, so a control deleted in the meantime reads as
// null and is skipped.
void TPlayPage::Tell(QWidget* cause, const QString& words)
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

void TPlayPage::Apply(const PlayState& next, const QString& stepName, QWidget* cause)
{
    // The context is read before OnPlayChange runs, so the words compare the state as it stood
    // with next. They are told only when no notice is showing, so a warning set by Say is not
    // overwritten.
    const Context before = Current();
    if (OnPlayChange)
        OnPlayChange(next, stepName);
    if (NoticeText.isEmpty())
        Tell(cause, PlayChangeInWords(before.Now, next, before.Limits, SpentThisTurn));
}

// The event text is said even when the state is unchanged, so a refusal shows. An empty event text
// clears the previous notice. A step is recorded only when TakeDamage changed something.
void TPlayPage::Damage(DamageKind kind)
{
    const Context c = Current();
    const DamageOutcome out = TakeDamage(c.Now, kind, c.Limits.HealthLevels);
    QWidget* cause = DamageButtons[KindIndex(kind)];
    Say(DamageEventText(out.Event), cause);
    if (out.State != c.Now)
        Apply(out.State, KindName(kind) + QStringLiteral(" damage"), cause);
}

// HealLevel gives no value when there is no damage of that kind, and then only the refusal is
// shown.
void TPlayPage::Heal(DamageKind kind)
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

// A click on a box that leaves the state as it was records no step. The step is named from the
// state before the cycle.
void TPlayPage::ClickHealthBox(int index)
{
    const Context c = Current();
    const PlayState next = CycleHealthBox(c.Now, index, c.Limits.HealthLevels);
    Say({}, Track);
    if (next != c.Now)
        Apply(next, CycleHealthBoxName(c.Now, index), Track);
}

// The refusal is chosen by its cause. Asking for more than the pool holds reads "Not enough
// blood". Otherwise the per-turn limit blocked it: with 1 per turn and 1 spent, a second point is
// refused with both numbers.
void TPlayPage::SpendBlood(int points)
{
    const Context c = Current();
    const std::optional<BloodSpend> spend = ::SpendBlood(c.Now, SpentThisTurn, points, c.Limits);
    if (!spend) {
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
    // The count is updated before Apply, so the words Apply tells use the new total spent this
    // turn.
    SpentThisTurn = spend->SpentThisTurn;
    Apply(spend->State, QStringLiteral("Blood spent %1").arg(points), SpendBloodButton);
}

void TPlayPage::Feed(int points)
{
    const Context c = Current();
    if (const std::optional<PlayState> next = ::Feed(c.Now, points, c.Limits)) {
        Say({}, FeedButton);
        // The step is named by the actual rise in BloodNow, not by the amount asked for.
        Apply(*next, QStringLiteral("Fed %1").arg(next->BloodNow - c.Now.BloodNow), FeedButton);
    } else {
        Say(QStringLiteral("The blood pool is full."), FeedButton);
    }
}

void TPlayPage::HealWithBlood()
{
    const Context c = Current();
    const std::optional<BloodHeal> heal = ::HealWithBlood(c.Now, SpentThisTurn, c.Limits);
    if (!heal) {
        // Refusals are checked in order: no damage at all; only aggravated damage, which costs
        // AggravatedHealCost points; otherwise this turn's blood is used up.
        Say(DamageTaken(c.Now) == 0 ? QStringLiteral("No damage to heal.")
            : c.Now.Bashing + c.Now.Lethal == 0
                ? QStringLiteral("An aggravated level takes %1 blood.").arg(AggravatedHealCost)
                : QStringLiteral("No blood left to spend this turn."),
            BloodHealButton);
        return;
    }
    Say({}, BloodHealButton);
    // As with SpendBlood, the turn's count moves before Apply so the told words use it.
    SpentThisTurn = heal->Spend.SpentThisTurn;
    Apply(heal->Spend.State,
          KindName(heal->Healed) + QStringLiteral(" healed with blood %1").arg(heal->Cost),
          BloodHealButton);
}

// A new turn changes only the page's own count and records no step. Show repaints the blood line,
// and the new-turn button then reads the blood in words.
void TPlayPage::NewTurn()
{
    SpentThisTurn = 0;
    Say({}, NewTurnButton);
    Show();
    const Context c = Current();
    Tell(NewTurnButton, BloodInWords(c.Now, c.Limits, SpentThisTurn));
}

void TPlayPage::SpendWillpower()
{
    const Context c = Current();
    if (const std::optional<PlayState> next = ::SpendWillpower(c.Now)) {
        Say({}, SpendWillpowerButton);
        Apply(*next, QStringLiteral("Willpower spent"), SpendWillpowerButton);
    } else {
        Say(QStringLiteral("No Willpower left to spend."), SpendWillpowerButton);
    }
}

void TPlayPage::RegainWillpower()
{
    const Context c = Current();
    if (const std::optional<PlayState> next = ::RegainWillpower(c.Now, c.Limits)) {
        Say({}, RegainWillpowerButton);
        Apply(*next, QStringLiteral("Willpower regained"), RegainWillpowerButton);
    } else {
        Say(QStringLiteral("Willpower is full."), RegainWillpowerButton);
    }
}

// The status line goes to the clipboard with no notice and no change of state.
void TPlayPage::CopyStatus()
{
    const Context c = Current();
    QApplication::clipboard()->setText(PlayStatusLine(c.Now, c.Limits));
}

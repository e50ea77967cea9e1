// The sheet without a mouse: which box rates which dots, which keys open the
// pick lists, switch panels and run the file commands, the order Tab goes in,
// and what a screen reader hears for each control.

#include "controls/ClickLabel.h"
#include "controls/FocusMark.h"
#include "controls/KeyboardUse.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/RatingCaption.h"
#include "controls/RatingKeys.h"
#include "controls/ReaderEvents.h"
#include "controls/VampireDots.h"
#include "dialogs/SelectionBox.h"
#include "panels/ChronicleTab.h"
#include "panels/ExperiencePage.h"
#include "panels/PlayPage.h"
#include "window/MainForm.h"
#include "window/SheetRules.h"
#include "skin/Skin.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

#include <cmath>

namespace {

// Set on the window's pages, whose readers are panes.
constexpr const char* PageProperty = "QuillexPage";

void NameRows(TMainForm::NameRow& names, const TMainForm::DotsRow* dots, const QString& label)
{
    for (int k = 0; k < TMainForm::RowCount; ++k) {
        names[k]->SetSpokenLabel(label);
        if (dots)
            names[k]->SetRatingDots((*dots)[k]);
    }
}

// The first control of panel that Tab reaches.
QWidget* FirstStop(QWidget* panel)
{
    QWidget* window = panel->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(panel))
            return w;
    }
    return nullptr;
}

// A tally as the side panel or the sheet shows it, "(5/7)" or "5/15" (spent of
// budget), in words: "5 of 7 spent, 2 left". Empty when it shows no tally.
QString TallyInWords(const QString& shown, const QString& unit)
{
    QString bare = shown.trimmed();
    if (bare.startsWith(u'(') && bare.endsWith(u')'))
        bare = bare.mid(1, bare.size() - 2);
    const QStringList parts = bare.split(u'/');
    bool spentRead = false;
    bool budgetRead = false;
    const double spent = parts.size() == 2 ? parts[0].toDouble(&spentRead) : 0;
    const double budget = parts.size() == 2 ? parts[1].toDouble(&budgetRead) : 0;
    if (!spentRead || !budgetRead)
        return {};
    const auto number = [](double n) {
        return QLocale::c().toString(n, 'g', QLocale::FloatingPointShortest);
    };
    const double left = budget - spent;
    // "1 point left", "2 points left"
    const QString units = std::abs(left) == 1 ? unit.chopped(1) : unit;
    QString words = QStringLiteral("%1 of %2 spent, ").arg(number(spent), number(budget));
    if (left >= 0)
        words += QStringLiteral("%1 %2 left").arg(number(left), units);
    else
        words += QStringLiteral("%1 %2 over").arg(number(-left), units);
    return words.simplified();
}

// What a screen reader is told once the sheet has settled after a change, or
// once a command has said what it did: a warning of the side panel that appears
// is an alert; the tallies' names follow their figures; and the control just
// changed says the freebie balance and the new warnings in its description
// ("10 freebies left"). The switches that flipped are told first. Nothing is
// kept or sent while no reader listens.
class TReaderNews : public QObject
{
public:
    TReaderNews(TMainForm& form) : QObject(&form), Form(form)
    {
        setObjectName(QStringLiteral("ReaderNews"));
        connect(&form, &TMainForm::SheetSettled, this, [this] { Tell(); });
    }

    struct Tally
    {
        QLabel* Label;
        QString What;
        QString Unit;
        QString Shown = {};
    };
    std::vector<Tally> Tallies;
    std::vector<QLabel*> Warnings;

    // Words the next news begin with: what a command did ("Saved mara.qvx").
    void Lead(const QString& words)
    {
        if (words.isEmpty())
            return;
        PendingLead = words;
        // Told once the command has done the rest of its work.
        if (!TellPosted) {
            TellPosted = true;
            QMetaObject::invokeMethod(this, &TReaderNews::Tell, Qt::QueuedConnection);
        }
    }

private:
    void Tell()
    {
        TellPosted = false;
        TellSwitchChanges();
        if (!ReaderEvents::Heard()) {
            Heard = false;
            return;
        }
        // Back from a dialog the window may not be active yet: its own focus
        // control is the one that gets the keyboard back.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != &Form)
            focused = Form.focusWidget();
        if (Described != focused) {
            Described = nullptr;
            ToldLead.clear();
            ToldWarnings.clear();
            ToldBalance.clear();
            ToldGroup.clear();
            ToldExperience.clear();
        }
        bool news = false;
        if (!PendingLead.isEmpty()) {
            ToldLead = PendingLead;
            PendingLead.clear();
            news = true;
        }
        for (QLabel* warning : Warnings) {
            const QString shown =
                warning->isVisibleTo(&Form) ? warning->text().simplified() : QString();
            QString& before = WarningsShown[warning];
            if (before != shown && !before.isEmpty())
                ToldWarnings.removeAll(before);
            if (Heard && shown != before && !shown.isEmpty()) {
                QAccessibleEvent alert(warning, QAccessible::Alert);
                ReaderEvents::Send(alert);
                ToldWarnings.append(shown);
                news = true;
            }
            before = shown;
        }
        for (Tally& tally : Tallies) {
            const QString shown = tally.Label->text();
            if (shown == tally.Shown)
                continue;
            const QString words = TallyInWords(shown, tally.Unit);
            tally.Label->setAccessibleName(tally.What + QStringLiteral(", ") +
                                           (words.isEmpty() ? shown : words));
            if (Heard && !tally.Shown.isEmpty() && !words.isEmpty()) {
                if (tally.Label == Form.FreebieTally)
                    ToldBalance = words.mid(words.indexOf(QStringLiteral("spent, ")) + 7);
                else
                    ToldGroup = tally.What + u' ' + words.left(words.indexOf(u','));
                news = true;
            }
            tally.Shown = shown;
        }
        if (const QString left = ExperienceLeft(); left != ExperienceShown) {
            if (Heard && !ExperienceShown.isEmpty() && !left.isEmpty()) {
                ToldExperience = left;
                news = true;
            }
            ExperienceShown = left;
        }
        Heard = true;
        if (!news || !focused || focused->window() != &Form)
            return;
        // A change may show its warning and its balance a pass apart: the
        // control tells all of them as long as it keeps the focus.
        Described = focused;
        QStringList told;
        if (!ToldLead.isEmpty())
            told.append(ToldLead);
        if (!ToldGroup.isEmpty())
            told.append(ToldGroup);
        told += ToldWarnings;
        if (!ToldBalance.isEmpty())
            told.append(ToldBalance);
        if (!ToldExperience.isEmpty())
            told.append(ToldExperience);
        ReaderEvents::Announce(told.join(QStringLiteral(". ")), focused);
    }

    // The experience left, in words, while creation is finished: "12 experience
    // left", "1 experience over".
    QString ExperienceLeft() const
    {
        if (!Form.Experience.Enabled)
            return {};
        const int left = Form.Experience.Earned() - Form.Experience.Spent();
        return left >= 0 ? QStringLiteral("%1 experience left").arg(left)
                         : QStringLiteral("%1 experience over").arg(-left);
    }

    TMainForm& Form;
    bool TellPosted = false; // a Tell is in the queue
    bool Heard = false;      // the figures were read once: later differences are news
    QHash<QLabel*, QString> WarningsShown;
    QPointer<QWidget> Described; // the control that tells the news
    QString PendingLead;         // what a command did, not told yet
    QString ToldLead;            // what a command did, told first
    QStringList ToldWarnings;    // the warnings it tells, while they show
    QString ToldBalance;         // the freebie balance it tells
    QString ToldGroup;           // the group it changed: "Talents 9 of 13"
    QString ToldExperience;      // the experience left, once it moved
    QString ExperienceShown;     // the experience left as last seen
};

// The window is a frame to a screen reader, each page of it a named pane.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object)
{
    if (className == u"TMainForm" && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The pages are plain widgets, which the toolkit's own factory answers for: this
// one is installed once the application exists, so that it is asked first.
QAccessibleInterface* PageFactory(const QString& className, QObject* object)
{
    if (className == u"QWidget" && object && object->isWidgetType() &&
        object->property(PageProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

const bool WindowFactoryInstalled = [] {
    QAccessible::installFactory(WindowFactory);
    return true;
}();

} // namespace

void TMainForm::BindKeyboard()
{
    // Every row's rating belongs to its name box.
    NameRows(TalentNames, &TalentDots, QStringLiteral("Talent"));
    NameRows(SkillNames, &SkillDots, QStringLiteral("Skill"));
    NameRows(KnowledgeNames, &KnowledgeDots, QStringLiteral("Knowledge"));
    NameRows(SecTalentNames, &SecTalentDots, QStringLiteral("Secondary talent"));
    NameRows(SecSkillNames, &SecSkillDots, QStringLiteral("Secondary skill"));
    NameRows(SecKnowledgeNames, &SecKnowledgeDots, QStringLiteral("Secondary knowledge"));
    NameRows(DisciplineNames, &DisciplineDots, QStringLiteral("Discipline"));
    NameRows(BackgroundNames, &BackgroundDots, QStringLiteral("Background"));
    NameRows(MeritNames, nullptr, QStringLiteral("Merit"));
    NameRows(FlawNames, nullptr, QStringLiteral("Flaw"));
    // The basic abilities' boxes are read-only and take no focus; Tab reaches
    // their dots instead, which rate from the keyboard themselves.
    // Their mark goes around the whole row, where it hides none of the dots.
    const std::array<std::pair<DotsRow*, NameRow*>, 3> basic = {
        {{&TalentDots, &TalentNames},
         {&SkillDots, &SkillNames},
         {&KnowledgeDots, &KnowledgeNames}}};
    for (const auto& [column, names] : basic)
        for (int k = 0; k < 10; ++k) {
            (*column)[k]->setFocusPolicy(Qt::TabFocus);
            FocusMark::SetRow(*(*column)[k], (*names)[k]);
        }

    // The header boxes speak with their captions; Humanity's caption is the path.
    const std::array<TNameBox*, 9> header = {Name, Player,     Chronicle, Nature, Demeanor,
                                             Clan, Generation, Haven,     Concept};
    for (int i = 0; i < 9; ++i)
        header[i]->SetSpokenLabel(HeaderCaptions[i]->text().chopped(1));
    Path->SetSpokenLabel(QStringLiteral("Path"));
    Path->SetRatingDots(Humanity);

    const std::array<TVampireDots*, 9> attributes = {Strength,   Dexterity,    Stamina,
                                                     Charisma,   Manipulation, Appearance,
                                                     Perception, Intelligence, Wits};
    for (int i = 0; i < 9; ++i)
        AttributeCaptions[i]->SetRatingDots(attributes[i]);
    const std::array<std::pair<QLabel*, TVampireDots*>, 3> virtues = {
        {{Virtue1, Conscience}, {Virtue2, SelfControl}, {Virtue3, Courage}}};
    for (const auto& [caption, dots] : virtues)
        static_cast<TRatingCaption*>(caption)->SetRatingDots(dots);
    WillpowerCaption->SetRatingDots(Willpower);

    // The choosers and the side panel's buttons: Tab reaches them, the mouse
    // works as before.
    AttributePriorities->setFocusPolicy(Qt::TabFocus);
    AttributePriorities->SetSpokenTitle(QStringLiteral("Attribute priorities"));
    AttributePriorities->SetSpokenLabels(
        {QStringLiteral("Physical"), QStringLiteral("Social"), QStringLiteral("Mental")});
    AbilityPriorities->setFocusPolicy(Qt::TabFocus);
    AbilityPriorities->SetSpokenTitle(QStringLiteral("Ability priorities"));
    AbilityPriorities->SetSpokenLabels(
        {QStringLiteral("Talents"), QStringLiteral("Skills"), QStringLiteral("Knowledges")});
    for (TClickLabel* button : {NewButtonLabel, LoadButtonLabel, SaveButtonLabel, PrintButtonLabel})
        button->setFocusPolicy(Qt::TabFocus);

    // The pictures without a caption say what they do.
    const std::array<std::pair<TImage*, const char*>, 3> pictures = {{
        {AboutButton, "About"},
        {MinimizeButton, "Minimise"},
        {CloseButton, "Close"},
    }};
    for (const auto& [picture, name] : pictures) {
        picture->setFocusPolicy(Qt::TabFocus);
        picture->setAccessibleName(QString::fromUtf8(name));
    }

    // The switches and presets of the Rules panel.
    for (const auto& [caption, picture] : std::initializer_list<std::pair<TClickLabel*, TImage*>>{
             {HalfCost, HalfCostCheckBox},
             {NormalCost, NormalCostCheckBox},
             {GolcondaLabel, GolcondaCheckBox},
             {GolcondaChoiceLabels[0], GolcondaChoices[0]},
             {GolcondaChoiceLabels[1], GolcondaChoices[1]},
             {GolcondaChoiceLabels[2], GolcondaChoices[2]},
             {HumanityDependentLabel, HumanityDependentCheckBox},
             {WillpowerDependentLabel, WillpowerDependentCheckBox},
             {ElderLabel, ElderCheckBox},
             {ElysiumDiscLabel, ElysiumDiscCheckBox},
             {DirtySecretsDiscLabel, DirtySecretsDiscCheckBox},
         })
        BindSwitchKeys(caption, picture);
    for (TClickLabel* button : {CamarillaButtonLabel, SabbatButtonLabel, ElderButtonLabel})
        button->setFocusPolicy(Qt::TabFocus);

    // The tallies are read as they stand; the description says what they count.
    const std::array<std::pair<QLabel*, const char*>, 10> tallies = {{
        {PhysLabel, "Physical attributes"},
        {SocLabel, "Social attributes"},
        {MenLabel, "Mental attributes"},
        {TalentTallyLabel, "Talents"},
        {SkillTallyLabel, "Skills"},
        {KnowledgeTallyLabel, "Knowledges"},
        {DisciplineTallyLabel, "Disciplines"},
        {BackgroundTallyLabel, "Backgrounds"},
        {VirtueTallyLabel, "Virtues"},
        {FreebieTally, "Freebies"},
    }};
    auto* news = new TReaderNews(*this);
    for (const auto& [label, what] : tallies) {
        label->setAccessibleDescription(QString::fromUtf8(what));
        news->Tallies.push_back(
            {label, QString::fromUtf8(what),
             label == FreebieTally ? QStringLiteral("freebies") : QStringLiteral("points")});
    }
    news->Warnings = {FlawWarning, DerangementWarning};

    // The boxes without a caption of their own, and the notes.
    const std::array<QString, 15> ruleNames = {QStringLiteral("Attribute points, primary"),
                                               QStringLiteral("Attribute points, secondary"),
                                               QStringLiteral("Attribute points, tertiary"),
                                               QStringLiteral("Ability points, primary"),
                                               QStringLiteral("Ability points, secondary"),
                                               QStringLiteral("Ability points, tertiary"),
                                               QStringLiteral("Discipline points"),
                                               QStringLiteral("Background points"),
                                               QStringLiteral("Virtue points"),
                                               QStringLiteral("Starting generation"),
                                               QStringLiteral("Virtues"),
                                               QStringLiteral("Max ability rating"),
                                               QStringLiteral("Max secondary rating"),
                                               QStringLiteral("Max humanity"),
                                               QStringLiteral("Freebies")};
    const std::array<TNameBox*, 15> ruleBoxes = RuleBoxes(*this);
    for (std::size_t i = 0; i < ruleBoxes.size(); ++i)
        ruleBoxes[i]->SetSpokenLabel(ruleNames[i]);
    DiscReturn->SetSpokenLabel(QStringLiteral("Powers"));
    if (RecentTarget)
        RecentTarget->SetSpokenLabel(QStringLiteral("Recent characters"));

    // The panel tabs are a tab list: Tab reaches them after the frame, Space
    // or Enter shows a panel, and a reader hears which one is shown.
    auto* tabList = new TTabList(this);
    tabList->setGeometry(9, 24, 778, 31); // the seven tabs
    tabList->setAccessibleName(QStringLiteral("Panels"));
    const std::array<std::pair<TClickLabel*, QWidget*>, 7> tabs = {{
        {SheetButtonLabel, Sheet},
        {NoteButtonLabel, Notes},
        {RulesButtonLabel, Rules},
        {BookButtonLabel, Books},
        {ExperienceButtonLabel, ExperiencePage},
        {PlayButtonLabel, PlayPage},
        {ChronicleButtonLabel, ChronicleTab},
    }};
    for (const auto& [tab, panel] : tabs) {
        const QPoint at = tab->pos() - tabList->pos();
        tab->setParent(tabList);
        tab->move(at);
        tab->show();
        tab->setFocusPolicy(Qt::TabFocus);
        tab->IsCurrent = [this, panel = panel] { return ShownPanel() == panel; };
        FocusMark::SetInset(*tab, 2); // inside the gold rim of the tab's face
    }
    tabList->show();
    const std::array<std::pair<QWidget*, const char*>, 8> pages = {{
        {Sheet, "Sheet page"},
        {Notes, "Notes page"},
        {Rules, "Rules page"},
        {Books, "Books page"},
        {ExperiencePage, "Experience page"},
        {PlayPage, "Play page"},
        {ChronicleTab, "Chronicle page"},
        {About, "About page"},
    }};
    QAccessible::installFactory(PageFactory); // (once: a second install is ignored)
    for (const auto& [page, name] : pages) {
        page->setProperty(PageProperty, true);
        // Built before it was a page, its reader is made again as a pane.
        if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(page))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
        page->setAccessibleName(QString::fromUtf8(name));
    }

    // The mark's ground: the parchment of the panels, the dark frame and side
    // panel around them.
    FocusMark::SetGround(*this, QColor(40, 14, 16));
    for (QWidget* panel : std::initializer_list<QWidget*>{Sheet, Books, Rules, Notes, About,
                                                          ExperiencePage, PlayPage, ChronicleTab})
        FocusMark::SetGround(*panel, Skin::Parchment);
    FocusMark::SetGround(*TechDock, Skin::ChooserBack);

    // A list opened from the keyboard opens at its box (or Load's recent
    // characters at the button), not at the pointer.
    const auto atControl = [this](QWidget* control, const std::function<void()>& press) {
        if (SelectionBox)
            SelectionBox->AnchorNextAt(control->mapToGlobal(control->rect().center()));
        press();
        if (SelectionBox)
            SelectionBox->AnchorNextAt(std::nullopt);
    };
    for (TNameBox* box : findChildren<TNameBox*>()) {
        box->OnListKey = atControl;
        box->UpdateSpokenText();
    }
    // A page built the first time it shows gets the same, and its stops join
    // Tab's order after the side panel's choosers, where every page's stand:
    // only the shown page's are reached, between the choosers and New.
    for (TPage* page : std::initializer_list<TPage*>{Notes, Books, About}) {
        connect(page, &TPage::StopsChanged, this, [this, page, atControl] {
            for (TNameBox* box : page->findChildren<TNameBox*>()) {
                box->OnListKey = atControl;
                box->UpdateSpokenText();
            }
            QWidget* previous = AbilityPriorities;
            for (QWidget* stop : page->TabChain()) {
                QWidget::setTabOrder(previous, stop);
                previous = stop;
            }
        });
    }
    LoadButtonLabel->OnListKey = atControl;

    // The focus mark shows once the keyboard is in use, and the sheet follows
    // the focus.
    KeyboardUse::Watch();
    FollowFocus();

    // The window's keys. Ctrl+Up and the like belong to the focused box.
    auto key = [this](const QKeySequence& sequence, std::function<void()> run) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { SwitchPanel(1); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { SwitchPanel(-1); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { SwitchPanel(-1); });
    const std::array<std::pair<Qt::Key, TClickLabel*>, 4> commands = {{
        {Qt::Key_N, NewButtonLabel},
        {Qt::Key_O, LoadButtonLabel},
        {Qt::Key_S, SaveButtonLabel},
        {Qt::Key_P, PrintButtonLabel},
    }};
    for (const auto& [letter, button] : commands) {
        key(QKeySequence(Qt::CTRL | letter), [button = button] {
            if (button->OnClick && button->isEnabled())
                button->OnClick();
        });
    }
}

void TMainForm::TellReader(const QString& words)
{
    if (auto* news = findChild<QObject*>(QStringLiteral("ReaderNews"), Qt::FindDirectChildrenOnly))
        static_cast<TReaderNews*>(news)->Lead(words);
}

void TMainForm::BindSwitchKeys(TClickLabel* caption, const TImage* picture)
{
    caption->setFocusPolicy(Qt::TabFocus);
    caption->IsOn = [this, picture] {
        return picture->Picture().cacheKey() == CheckedPicture.cacheKey();
    };
}

void TMainForm::SwitchPanel(int step)
{
    const std::array<std::pair<QWidget*, TClickLabel*>, 7> tabs = {{
        {Sheet, SheetButtonLabel},
        {Notes, NoteButtonLabel},
        {Rules, RulesButtonLabel},
        {Books, BookButtonLabel},
        {ExperiencePage, ExperienceButtonLabel},
        {PlayPage, PlayButtonLabel},
        {ChronicleTab, ChronicleButtonLabel},
    }};
    const int count = static_cast<int>(tabs.size());
    int current = -1;
    for (int i = 0; i < count; ++i) {
        if (ShownPanel() == tabs[i].first)
            current = i;
    }
    // From the About panel, forward starts at the first tab, back at the last.
    const int next = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    tabs[next].second->OnMouseDown(Qt::LeftButton);
    QWidget* shown = ShownPanel();
    QWidget* focused = focusWidget();
    if (shown && !(focused && shown->isAncestorOf(focused) && focused->isVisible())) {
        if (QWidget* first = FirstStop(shown))
            first->setFocus(Qt::TabFocusReason);
    }
}

void TMainForm::ParkPanelFocus()
{
    QWidget* focused = focusWidget();
    if (!focused)
        return;
    for (QWidget* panel : std::initializer_list<QWidget*>{Sheet, Books, Notes, Rules, About,
                                                          ExperiencePage, PlayPage, ChronicleTab}) {
        if (panel->isAncestorOf(focused)) {
            PanelFocus.insert(panel, focused);
            // Hiding the focused control would hand the focus along the chain.
            setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TMainForm::RestorePanelFocus(QWidget* panel)
{
    QWidget* focused = focusWidget();
    if (focused && focused != this && panel->isAncestorOf(focused))
        return; // the panel chose for itself (the notes' editor)
    const QPointer<QWidget> before = PanelFocus.value(panel);
    if (before && before->isVisibleTo(panel) && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}

void TMainForm::SetTabOrder()
{
    // Reading order: the header, then each panel's rows column by column, then
    // the side panel's choosers and buttons. Rows that are not shown have no
    // focus (RelayoutSheet), so Tab passes them by.
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (TNameBox* box :
         {Name, Player, Chronicle, Nature, Demeanor, Clan, Generation, Haven, Concept})
        chain(box);
    for (TRatingCaption* caption : AttributeCaptions)
        chain(caption);
    const std::array<std::pair<const NameRow*, const DotsRow*>, 3> abilities = {
        {{&TalentNames, &TalentDots},
         {&SkillNames, &SkillDots},
         {&KnowledgeNames, &KnowledgeDots}}};
    for (const auto& [names, dots] : abilities)
        for (int k = 0; k < RowCount; ++k)
            chain(k < 10 ? static_cast<QWidget*>((*dots)[k]) : (*names)[k]);
    for (const NameRow* column : {&SecTalentNames, &SecSkillNames, &SecKnowledgeNames})
        for (TNameBox* box : *column)
            chain(box);
    for (const NameRow* column : {&DisciplineNames, &BackgroundNames})
        for (TNameBox* box : *column)
            chain(box);
    for (QLabel* virtue : {Virtue1, Virtue2, Virtue3})
        chain(virtue);
    for (const NameRow* column : {&MeritNames, &FlawNames})
        for (TNameBox* box : *column)
            chain(box);
    chain(Path);
    chain(WillpowerCaption);
    chain(AttributePriorities);
    chain(AbilityPriorities);
    // The other panels, each in reading order: only the shown one's are reached.
    for (QWidget* w : Notes->TabChain())
        chain(w);
    for (TClickLabel* rule :
         {HalfCost, NormalCost, GolcondaLabel, GolcondaChoiceLabels[0], GolcondaChoiceLabels[1],
          GolcondaChoiceLabels[2], HumanityDependentLabel, WillpowerDependentLabel, ElderLabel,
          ElysiumDiscLabel, DirtySecretsDiscLabel})
        chain(rule);
    for (TNameBox* box : RuleBoxes(*this))
        chain(box);
    for (TClickLabel* preset : {CamarillaButtonLabel, SabbatButtonLabel, ElderButtonLabel})
        chain(preset);
    for (QWidget* rule : PlayPage->TensChain())
        chain(rule);
    for (QWidget* w : Books->TabChain())
        chain(w);
    PagesFollow = previous; // the pages made later go after it (ChainPages)
    for (QWidget* w : ExperiencePage->TabChain())
        chain(w);
    for (QWidget* w : PlayPage->TabChain())
        chain(w);
    for (QWidget* w : About->TabChain())
        chain(w);
    for (QWidget* button : std::initializer_list<QWidget*>{
             NewButtonLabel, LoadButtonLabel, SaveButtonLabel, SaveAsButton, PrintButtonLabel})
        chain(button);
    for (QWidget* button : {AboutButton, MinimizeButton, CloseButton})
        chain(button);
    for (QWidget* tab : {SheetButtonLabel, NoteButtonLabel, RulesButtonLabel, BookButtonLabel,
                         ExperienceButtonLabel, PlayButtonLabel, ChronicleButtonLabel})
        chain(tab);
    for (QWidget* w : ChronicleTab->TabChain())
        chain(w);
}

void TMainForm::ChainPages()
{
    // A page made after the window takes its place in the window's order:
    // Experience and Play after the books, the Chronicle after the last tab.
    const auto chain = [](QWidget* previous, const QList<QWidget*>& stops) {
        for (QWidget* w : stops) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
        return previous;
    };
    chain(chain(PagesFollow, ExperiencePage->TabChain()), PlayPage->TabChain());
    chain(ChronicleButtonLabel, ChronicleTab->TabChain());
}

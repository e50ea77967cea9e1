// The sheet without a mouse: which box rates which dots, which keys open the
// pick lists, switch panels and run the file commands, and what a screen
// reader hears for each control.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/RatingCaption.h"
#include "controls/VampireDots.h"
#include "dialogs/SelectionBox.h"
#include "sheet/MainForm.h"

#include <QLabel>
#include <QShortcut>

namespace {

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
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(panel))
            return w;
    }
    return nullptr;
}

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
    for (DotsRow* column : {&TalentDots, &SkillDots, &KnowledgeDots})
        for (int k = 0; k < 10; ++k)
            (*column)[k]->setFocusPolicy(Qt::TabFocus);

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
    AttributePriorities->SetSpokenLabels(
        {QStringLiteral("Physical"), QStringLiteral("Social"), QStringLiteral("Mental")});
    AbilityPriorities->setFocusPolicy(Qt::TabFocus);
    AbilityPriorities->SetSpokenLabels(
        {QStringLiteral("Talents"), QStringLiteral("Skills"), QStringLiteral("Knowledges")});
    for (TClickLabel* button : {NewButtonLabel, LoadButtonLabel, SaveButtonLabel, PrintButtonLabel})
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
    for (const auto& [label, what] : tallies)
        label->setAccessibleDescription(QString::fromUtf8(what));

    // A list opened from the keyboard opens at its box, not at the pointer.
    for (TNameBox* box : findChildren<TNameBox*>()) {
        box->OnListKey = [this](TNameBox* b, const std::function<void()>& press) {
            if (SelectionBox)
                SelectionBox->AnchorNextAt(b->mapToGlobal(b->rect().center()));
            press();
            if (SelectionBox)
                SelectionBox->AnchorNextAt(std::nullopt);
        };
        box->UpdateSpokenText();
    }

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

void TMainForm::SwitchPanel(int step)
{
    const std::array<std::pair<QWidget*, TClickLabel*>, 4> tabs = {{
        {Sheet, SheetButtonLabel},
        {Notes, NoteButtonLabel},
        {Rules, RulesButtonLabel},
        {Books, BookButtonLabel},
    }};
    int current = -1;
    for (int i = 0; i < 4; ++i) {
        if (ShownPanel() == tabs[i].first)
            current = i;
    }
    // From the About panel, forward starts at the first tab, back at the last.
    const int next = current < 0 ? (step > 0 ? 0 : 3) : (current + step + 4) % 4;
    tabs[next].second->OnMouseDown(Qt::LeftButton);
    QWidget* shown = ShownPanel();
    QWidget* focused = focusWidget();
    if (shown && !(focused && shown->isAncestorOf(focused) && focused->isVisible())) {
        if (QWidget* first = FirstStop(shown))
            first->setFocus(Qt::TabFocusReason);
    }
}

// Undo and redo: the keys, the two buttons, when a step is complete and how a
// character from the history goes back onto the sheet.
//
// A step is taken when the sheet has settled after a change of the user's (the
// window's SheetSettled). What the user does is watched on the window's own
// widgets, for three things the changes themselves do not tell: where a gesture
// begins and ends (a slide along the dots is one step, taken when the button is
// let go; a typed name is one step, taken when the box is left), which control
// the step is named after, and the undo keys, which a name box would otherwise
// take for its own undo.

#include "window/UndoRedo.h"

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/RatingCaption.h"
#include "controls/RatingKeys.h"
#include "controls/VampireDots.h"
#include "dialogs/SelectionBox.h"
#include "files/CharacterReplay.h"
#include "window/SheetFields.h"
#include "window/SheetTarget.h"
#include "window/MainForm.h"
#include "skin/Skin.h"
#include "character/StepDescription.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// The rules answer a change within a few passes (rows move one per pass); a sheet
// that is still changing after this many is taken as it is.
constexpr int MaxSettlingPasses = 24;

enum class KeyCommand
{
    None,
    Undo,
    Redo
};

KeyCommand CommandOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Z && mods == Qt::ControlModifier)
        return KeyCommand::Undo;
    if ((key.key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (key.key() == Qt::Key_Y && mods == Qt::ControlModifier))
        return KeyCommand::Redo;
    return KeyCommand::None;
}

bool NamesNothing(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.'; });
}

// A character from the history applied as a file's reading would apply it (but
// straight from the record, see ReplayCharacter), so that every reaction of the
// sheet runs as it does for a loaded character, with these
// differences: the notes stay as they are (they are no part of the history); a
// box that already shows its text is left alone; the clan's reaction does not run
// again at the end (it keeps only the rated disciplines, and the rows were just
// read as the character has them; a changed clan had its reaction when its box
// was set); and an empty row's dot leader is the character's own.
class TRestoreTarget final : public TSheetTarget
{
public:
    TRestoreTarget(TMainForm& form, const CharacterRecord& record)
        : TSheetTarget(form), Form(form), Record(record)
    {
    }

    void SetNotes(const QByteArray&) override {}

    // Setting a box's text again would lay it out anew; most of a character is
    // unchanged by a step.
    void SetText(TextField field, const QString& text) override
    {
        if (SheetBox(Form, field)->text() != text)
            TSheetTarget::SetText(field, text);
    }

    void SetRowName(RowList list, int row, const QString& text) override
    {
        TNameBox* box = SheetNames(Form, list)[row];
        if (box->text() != text)
            TSheetTarget::SetRowName(list, row, text);
        else if (list == RowList::Merit || list == RowList::Flaw)
            box->show();
    }

    void End(ReadStatus status) override
    {
        TSheetTarget::End(status);
        if (status != ReadStatus::Read)
            return;
        for (int l = int(RowList::Talent); l <= int(RowList::Flaw); ++l) {
            const TMainForm::NameRow& boxes = SheetNames(Form, RowList(l));
            const RowTexts& names = NamesOf(Record, RowList(l));
            for (int row = 0; row < RowCapacity; ++row) {
                TNameBox* box = boxes[row];
                if (box->text() != names[row] && NamesNothing(box->text()) &&
                    NamesNothing(names[row]))
                    box->SetTextQuietly(names[row]);
            }
        }
    }

protected:
    void ClanAfterReading() override {}

private:
    TMainForm& Form;
    const CharacterRecord& Record;
};

} // namespace

// ---- The window's members ---------------------------------------------------------------------

void TMainForm::InstallHistory()
{
    auto button = [this](int top, const QString& name, std::function<void()> click) {
        auto* image = new TImage(this);
        image->move(634, top);
        image->setAccessibleName(name);
        image->OnClick = std::move(click);
        return image;
    };
    // Beside New and Load, in the gap between them and the side column's edge.
    UndoButton = button(418, QStringLiteral("Undo"), [this] { UndoButtonClick(); });
    RedoButton = button(452, QStringLiteral("Redo"), [this] { RedoButtonClick(); });
    // Tab reaches them right after the file commands' buttons.
    UndoButton->setFocusPolicy(Qt::TabFocus);
    RedoButton->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(PrintButtonLabel, UndoButton);
    QWidget::setTabOrder(UndoButton, RedoButton);
    History = new TSheetHistory(*this);
}

void TMainForm::UndoButtonClick()
{
    History->Undo();
}

void TMainForm::RedoButtonClick()
{
    History->Redo();
}

void TMainForm::StartFreshHistory()
{
    if (History)
        History->StartFresh();
}

// ---- The history's window side ----------------------------------------------------------------

TSheetHistory::TSheetHistory(TMainForm& form) : QObject(&form), Form(form)
{
    MapControls();
    connect(&Form, &TMainForm::SheetSettled, this, &TSheetHistory::AfterSettled);
    Watch(&Form);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && old == TypingBox) {
            TypingBox = nullptr;
            GestureEnded();
        }
    });
    for (TNameBox* box : Form.findChildren<TNameBox*>()) {
        if (box == Form.DiscReturn || Form.Notes->isAncestorOf(box))
            continue;
        connect(box, &QLineEdit::textEdited, this, [this, box] { Typed(box); });
    }
    ShowButtons();
}

TSheetHistory::~TSheetHistory() = default;

void TSheetHistory::Watch(QObject* object)
{
    // The window's widgets, those it makes later (the popup) included.
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType())
            Watch(child);
    }
}

void TSheetHistory::MapControls()
{
    using Kind = Control::Kind;
    for (int f = int(TextField::Name); f <= int(TextField::StartingGenerationEdit); ++f)
        Controls.insert(SheetBox(Form, TextField(f)), {Kind::Text, f, 0, {}});
    for (int t = int(Trait::Strength); t <= int(Trait::Willpower); ++t)
        Controls.insert(SheetDots(Form, Trait(t)), {Kind::Rating, t, 0, {}});
    for (int l = int(RowList::Talent); l <= int(RowList::Flaw); ++l) {
        const TMainForm::NameRow& names = SheetNames(Form, RowList(l));
        const TMainForm::DotsRow* dots = SheetRatings(Form, RowList(l));
        for (int row = 0; row < RowCapacity; ++row) {
            Controls.insert(names[row], {Kind::RowName, l, row, {}});
            if (dots)
                Controls.insert((*dots)[row], {Kind::RowRating, l, row, {}});
        }
    }
    const std::pair<std::array<const QWidget*, 2>, const char*> commands[] = {
        {{Form.CamarillaButton, Form.CamarillaButtonLabel}, "Camarilla preset"},
        {{Form.SabbatButton, Form.SabbatButtonLabel}, "Sabbat preset"},
        {{Form.ElderButton, Form.ElderButtonLabel}, "Elder preset"},
    };
    for (const auto& [widgets, name] : commands) {
        for (const QWidget* w : widgets)
            Controls.insert(w, {Kind::Command, 0, 0, QString::fromUtf8(name)});
    }
    // The Books page's presets, by their names, once the page has built them.
    const auto mapPresets = [this] {
        const std::pair<const char*, const char*> presets[] = {
            {"NoneButton", "No sourcebooks"},         {"ClassicButton", "Classic sourcebooks"},
            {"VampireButton", "Vampire sourcebooks"}, {"AllButton", "All sourcebooks"},
            {"AllClanBookButton", "All clanbooks"},   {"NoClanBookButton", "No clanbooks"},
        };
        for (const auto& [name, step] : presets) {
            const QString picture = QString::fromLatin1(name);
            for (const QString& objectName : {picture, QString(picture + QStringLiteral("Label"))}) {
                if (const QWidget* w = Form.Books->findChild<QWidget*>(objectName))
                    Controls.insert(w, {Kind::Command, 0, 0, QString::fromUtf8(step)});
            }
        }
    };
    mapPresets();
    connect(Form.Books, &TPage::StopsChanged, this, mapPresets);
}

bool TSheetHistory::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            Watch(child);
        break;
    }
    case QEvent::KeyPress: {
        const KeyCommand command = CommandOf(*static_cast<QKeyEvent*>(event));
        auto* widget = qobject_cast<QWidget*>(watched);
        if (command != KeyCommand::None && widget && widget->window() == &Form) {
            // The notes editor keeps its own undo.
            if (Form.Notes->IsEditor(widget))
                break;
            command == KeyCommand::Undo ? Undo() : Redo();
            return true;
        }
        // Only the focused control's own key: one it leaves goes on to its parents.
        if (widget && widget == QApplication::focusWidget() && widget->window() == &Form)
            KeyPressed(widget, *static_cast<QKeyEvent*>(event));
        GestureEnded();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Pressed(watched);
        Armed = true;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        GestureEnded();
        break;
    default:
        break;
    }
    return false;
}

void TSheetHistory::Pressed(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return;
    if (TypingBox && widget != TypingBox)
        EndTyping();
    if (widget->window() != &Form)
        return;
    for (QWidget* w = widget; w && w != &Form; w = w->parentWidget()) {
        if (Controls.contains(w)) {
            Touched = w;
            return;
        }
    }
}

void TSheetHistory::KeyPressed(QWidget* focused, const QKeyEvent& key)
{
    if (RatingKeys::Rates(key)) {
        TVampireDots* dots = nullptr;
        if (auto* box = qobject_cast<TNameBox*>(focused))
            dots = box->RatingDots();
        else if (auto* caption = qobject_cast<TRatingCaption*>(focused))
            dots = caption->RatingDots();
        if (dots && Controls.contains(dots)) {
            // A name typed into the row's own box is a step before its rating.
            if (TypingBox)
                EndTyping();
            Touched = dots;
            return;
        }
    }
    Pressed(focused);
}

void TSheetHistory::Typed(TNameBox* box)
{
    if (TypingBox && TypingBox != box)
        EndTyping();
    TypingBox = box;
    Touched = box;
    Armed = true;
}

void TSheetHistory::EndTyping()
{
    TypingBox = nullptr;
    RecordStep();
}

bool TSheetHistory::Typing() const
{
    return TypingBox && Form.focusWidget() == TypingBox;
}

bool TSheetHistory::PopupShown() const
{
    return Form.SelectionBox && Form.SelectionBox->isVisible();
}

bool TSheetHistory::Blocked() const
{
    // A held button is an action still going on: a slide along a row of dots is
    // one step, taken when the button is let go.
    return Restoring || Form.Recalculating() || QApplication::activeModalWidget() || PopupShown() ||
           Form.ScrollDragging || Typing() || QGuiApplication::mouseButtons() != Qt::NoButton;
}

void TSheetHistory::AfterSettled()
{
    if (Blocked() || (HaveStart && !Armed))
        return;
    Armed = false;
    RecordStep();
}

void TSheetHistory::GestureEnded()
{
    Armed = true;
    if (LookPosted)
        return;
    LookPosted = true;
    QMetaObject::invokeMethod(this, &TSheetHistory::Look, Qt::QueuedConnection);
}

void TSheetHistory::Look()
{
    LookPosted = false;
    // A change still settling is taken when it has settled.
    if (Blocked() || !Armed || !Form.SheetAtRest())
        return;
    if (!HaveStart) {
        AfterSettled();
        return;
    }
    // The gesture changed the character without asking for a pass (a command of
    // the Experience page): the pass shows the change, and its end takes the step.
    if (!(Capture() == Committed))
        Form.RequestRecalculation();
    else
        Armed = false;
}

void TSheetHistory::RecordStep()
{
    if (Restoring || Form.Recalculating() || QApplication::activeModalWidget() || Typing())
        return;
    CharacterRecord now = AtRest();
    if (HaveStart) {
        Commit(std::move(now));
        return;
    }
    // The first look after New, Load or the start: where the history begins.
    Committed = std::move(now);
    HaveStart = true;
    Touched = nullptr;
    ShowButtons();
}

CharacterRecord TSheetHistory::Capture() const
{
    return SheetRecord(Form);
}

CharacterRecord TSheetHistory::Settle()
{
    CharacterRecord now = Capture();
    if (Form.SheetAtRest())
        return now;
    for (int pass = 0; pass < MaxSettlingPasses; ++pass) {
        Form.RecalculateSheet();
        CharacterRecord next = Capture();
        const bool still = next == now && Form.SheetAtRest();
        now = std::move(next);
        if (still)
            break;
    }
    return now;
}

CharacterRecord TSheetHistory::AtRest()
{
    // While the popup is open or the thumb is held the pass does not run; the
    // sheet then is as the last pass left it.
    if (PopupShown() || Form.ScrollDragging)
        return Capture();
    return Settle();
}

void TSheetHistory::Commit(CharacterRecord now)
{
    // The ledger records the step as a whole, never a state on the way to it. The
    // ratings the budgets count follow the ledger, so the sheet settles again.
    if (!(now == Committed) && Form.RecordExperience(Committed, now))
        now = Settle();
    if (!(now == Committed)) {
        QString description = Describe(Committed, now);
        History.Record({std::move(Committed), now, std::move(description)});
        Committed = std::move(now);
        ShowButtons();
    }
    Touched = nullptr;
}

void TSheetHistory::RecordStep(const QString& name)
{
    StepName = name;
    RecordStep();
    StepName.clear();
    Armed = false;
}

QString TSheetHistory::Describe(const CharacterRecord& before, const CharacterRecord& after) const
{
    if (!StepName.isEmpty())
        return StepName;
    QString words;
    if (const auto it = Controls.constFind(Touched.data()); Touched && it != Controls.cend()) {
        const Control& c = *it;
        switch (c.What) {
        case Control::Kind::Text:
            words = DescribeText(TextField(c.Field), before, after);
            break;
        case Control::Kind::Rating:
            words = DescribeRating(Trait(c.Field), before, after);
            break;
        case Control::Kind::RowName:
            words = DescribeRowNames(RowList(c.Field), before, after);
            break;
        case Control::Kind::RowRating:
            words = DescribeRowRating(RowList(c.Field), c.Row, before, after);
            break;
        case Control::Kind::Command:
            words = c.Name;
            break;
        }
    }
    return words.isEmpty() ? DescribeChange(before, after) : words;
}

void TSheetHistory::StartFresh()
{
    History.Clear();
    HaveStart = false;
    Armed = false;
    TypingBox = nullptr;
    Touched = nullptr;
    ShowButtons();
}

void TSheetHistory::Undo()
{
    if (Restoring || Form.Recalculating() || QApplication::activeModalWidget() || PopupShown())
        return;
    TypingBox = nullptr; // a name being typed becomes a step, which this then takes back
    RecordStep();
    const QString undone = History.UndoStep() ? History.UndoStep()->Description : QString();
    if (const CharacterRecord* before = History.Undo()) {
        Restore(*before);
        Form.TellReader(QStringLiteral("Undid: ") + undone);
    }
}

void TSheetHistory::Redo()
{
    if (Restoring || Form.Recalculating() || QApplication::activeModalWidget() || PopupShown())
        return;
    TypingBox = nullptr;
    RecordStep();
    const QString redone = History.RedoStep() ? History.RedoStep()->Description : QString();
    if (const CharacterRecord* after = History.Redo()) {
        Restore(*after);
        Form.TellReader(QStringLiteral("Redid: ") + redone);
    }
}

void TSheetHistory::Restore(const CharacterRecord& record)
{
    Restoring = true;
    // The notes are not touched, and neither is where their editor stands.
    const TNotesPanel::Place notesPlace = Form.Notes->Where();

    TRestoreTarget target(Form, record);
    ReplayCharacter(record, target);

    Form.Notes->GoTo(notesPlace);

    Committed = Settle();
    Restoring = false;
    Armed = false;
    Touched = nullptr;
    ShowButtons();
}

void TSheetHistory::ShowButtons()
{
    static const QString nothing[] = {QStringLiteral("Nothing to undo"),
                                      QStringLiteral("Nothing to redo")};
    const HistoryStep* steps[] = {History.UndoStep(), History.RedoStep()};
    TImage* buttons[] = {Form.UndoButton, Form.RedoButton};
    for (int i = 0; i < 2; ++i) {
        buttons[i]->SetPicture(Skin::HistoryButton(i == 1, steps[i] != nullptr));
        buttons[i]->setToolTip(
            steps[i] ? (i == 0 ? QStringLiteral("Undo: ") : QStringLiteral("Redo: ")) +
                           steps[i]->Description
                     : nothing[i]);
    }
}

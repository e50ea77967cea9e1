// The pick-list popup from the keyboard, and what a screen reader finds in it:
// the entries as a list whose current item is the highlighted one.

#include "dialogs/SelectionBox.h"
#include "rules/RowName.h"

#include "controls/NameBox.h"
#include "controls/ReaderEvents.h"
#include "data/PickLists.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <vector>

namespace {

// Letters typed within this many milliseconds of each other make one prefix.
constexpr qint64 TypeAheadPause = 1000;

// One entry of the popup, as an item of its accessible list.
class TEntryAccessible : public QAccessibleInterface
{
public:
    TEntryAccessible(TSelectionBox* box, int index) : Box(box), Index(index) {}

    bool isValid() const override { return Box && Index < Box->Items().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Box ? Box->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return Box ? QAccessible::queryAccessibleInterface(Box.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Description)
            return Box->DescriptionText(Index);
        if (t != QAccessible::Name && t != QAccessible::Value)
            return {};
        return Box->Items().at(Index);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        // A closed list shows nothing and has no keyboard, whatever it last
        // highlighted.
        if (!isValid() || !Box->isVisible()) {
            s.invisible = true;
            return s;
        }
        if (Box->HoverIndex() == Index) {
            s.selected = true;
            s.focused = Box->hasFocus();
            s.active = true;
        }
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QPoint at = Box->ItemPosition(Index);
        return QRect(Box->mapToGlobal(at), QSize(Box->MaxItemWidth(), TSelectionBox::Cell));
    }

private:
    QPointer<TSelectionBox> Box;
    int Index;
};

// The popup as a list of its entries.
class TSelectionBoxAccessible : public QAccessibleWidget
{
public:
    explicit TSelectionBoxAccessible(TSelectionBox* box)
        : QAccessibleWidget(box, QAccessible::List, QStringLiteral("Pick list"))
    {
    }
    ~TSelectionBoxAccessible() override { Forget(); }

    int childCount() const override { return static_cast<int>(Box()->Items().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (Entries.size() != static_cast<std::size_t>(childCount()))
            Forget();
        if (Entries.empty())
            Entries.resize(static_cast<std::size_t>(childCount()), 0);
        QAccessible::Id& id = Entries[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new TEntryAccessible(Box(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < Entries.size(); ++i) {
            if (Entries[i] && QAccessible::accessibleInterface(Entries[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return Box()->isVisible() && Box()->HoverIndex() >= 0 ? child(Box()->HoverIndex())
                                                              : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Box()->SpokenName();
        return QAccessibleWidget::text(t);
    }

private:
    TSelectionBox* Box() const { return static_cast<TSelectionBox*>(widget()); }
    void Forget() const
    {
        for (QAccessible::Id id : Entries) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
        Entries.clear();
    }

    mutable std::vector<QAccessible::Id> Entries;
};

QAccessibleInterface* SelectionBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TSelectionBox") && object && object->isWidgetType())
        return new TSelectionBoxAccessible(static_cast<TSelectionBox*>(object));
    return nullptr;
}

// Installed once, before the first popup is asked about.
const bool FactoryInstalled = [] {
    QAccessible::installFactory(SelectionBoxFactory);
    return true;
}();

} // namespace

QString TSelectionBox::SpokenName() const
{
    QString label;
    if (const auto* box = qobject_cast<const TNameBox*>(TargetEdit.data()))
        label = box->SpokenLabelText();
    if (label.isEmpty())
        label = QStringLiteral("Pick list");
    const qsizetype n = Entries.size();
    return n == 1 ? label + QStringLiteral(", 1 entry")
                  : QStringLiteral("%1, %2 entries").arg(label).arg(n);
}

void TSelectionBox::AnchorNextAt(std::optional<QPoint> globalCentre)
{
    NextAnchor = globalCentre;
}

// A list opened from the keyboard starts on the box's own entry, or the first.
void TSelectionBox::HighlightCurrentEntry()
{
    if (Entries.isEmpty())
        return;
    int index = 0;
    if (TargetEdit) {
        const QString current = StripDots(TargetEdit->text());
        if (!current.isEmpty())
            index = std::max(0, static_cast<int>(Entries.indexOf(current)));
    }
    HighlightByKey(index);
}

void TSelectionBox::HighlightByKey(int index)
{
    const int n = static_cast<int>(Entries.size());
    if (n == 0)
        return;
    index = std::clamp(index, 0, n - 1);
    KeyHighlighted = true;
    if (index == Hover)
        return;
    MoveHighlight(index);
    DrawDescription(index);
    AnnounceHighlight();
}

void TSelectionBox::AnnounceHighlight()
{
    if (!ReaderEvents::Heard() || Hover < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(Hover);
    ReaderEvents::Send(focus);
}

// The index of the first entry that starts with letters, ignoring case, going
// round from the highlighted one (a longer prefix may still fit it) or from the
// one after it (a single letter moves on); -1 if none does.
int TSelectionBox::TypeAhead(const QString& letters) const
{
    const int n = static_cast<int>(Entries.size());
    const int first = letters.size() > 1 && Hover >= 0 ? 0 : 1;
    for (int step = first; step < first + n; ++step) {
        const int i = (std::max(Hover, -1) + step + n) % n;
        if (Entries[i].startsWith(letters, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

bool TSelectionBox::KeyDown(QKeyEvent* event)
{
    const int n = static_cast<int>(Entries.size());
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (!KeyboardOpened || n == 0 || (mods & ~Qt::ShiftModifier))
        return false;
    // A blank inside a typed name belongs to the name, not to the choosing.
    const bool typing =
        !TypedLetters.isEmpty() && LastLetter.isValid() && LastLetter.elapsed() <= TypeAheadPause;
    const int rows = std::max(Rows, 1);
    const int current = Hover;
    const int row = current < 0 ? -1 : current % rows;
    const int column = current < 0 ? 0 : current / rows;
    const int lastColumn = (n - 1) / rows;
    int next = current;
    bool moves = true; // an arrow, Home, End or a Page key
    switch (event->key()) {
    case Qt::Key_Down:
        next = current < 0 ? 0 : std::min(current + 1, n - 1);
        break;
    case Qt::Key_Up:
        next = current < 0 ? 0 : std::max(current - 1, 0);
        break;
    case Qt::Key_Right:
        // The same row of the next column; the last entry where that column is short.
        next = current < 0 ? 0 : column < lastColumn ? std::min(current + rows, n - 1) : current;
        break;
    case Qt::Key_Left:
        next = current < 0 ? 0 : column > 0 ? current - rows : current;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = n - 1;
        break;
    case Qt::Key_PageUp:
        // The top of the column, then the column before.
        next = current < 0 ? 0 : row > 0 ? current - row : std::max(current - rows, 0);
        break;
    case Qt::Key_PageDown:
        next = current < 0                         ? 0
               : row < rows - 1 && current + 1 < n ? std::min(column * rows + rows - 1, n - 1)
                                                   : std::min(current + rows, n - 1);
        break;
    case Qt::Key_Space:
        if (typing) {
            moves = false;
            break;
        }
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Hover >= 0) {
            Chosen = true;
            hide();
        }
        return true;
    default:
        moves = false;
        break;
    }
    if (!moves) {
        const QString typed = event->text();
        if (typed.size() != 1 || !typed[0].isPrint() || (typed[0].isSpace() && !typing))
            return false;
        if (!LastLetter.isValid() || LastLetter.elapsed() > TypeAheadPause)
            TypedLetters.clear();
        LastLetter.start();
        TypedLetters += typed;
        int found = TypeAhead(TypedLetters);
        // "b" after "b": the next entry with that letter, not a two-letter prefix.
        if (found < 0 || (TypedLetters.size() == 2 && TypedLetters[0] == TypedLetters[1])) {
            const int again = TypeAhead(typed);
            if (found < 0 || again >= 0) {
                TypedLetters = typed;
                found = again;
            }
        }
        if (found >= 0)
            HighlightByKey(found);
        return true;
    }
    TypedLetters.clear();
    HighlightByKey(next);
    return true;
}

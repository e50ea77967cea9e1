// Trait rows: dot leaders, name formatting and the sheet's re-layout.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "platform/Resources.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"

#include <QFontMetrics>
#include <QHash>

namespace {

// The smallest size a shrinking name is written in, 8 points on a screen of
// 96 dots per inch; a longer name is cut short with an ellipsis and shown
// whole in the box's tool tip (TNameBox).
constexpr int MinimumFontPixels = 11;

// RowNameChange starts a serif name at 13 pixels and any other at 11.
bool IsSerif(const QFont& font)
{
    return font.family() == SheetFonts::Serif;
}

} // namespace

// Appends dots to text until one more dot would reach width, so the result stays just under width;
// a text already at least that wide gets no dots.
QString TMainForm::PadWithDots(const QString& text, int width, const QFont& font) const
{
    // An empty name's leader depends on the font and the width only.
    static QHash<std::pair<QString, int>, QString> emptyLeaders;
    // The static cache is shared by every form and never cleared; it is only read and filled for
    // an empty text.
    const std::pair<QString, int> key{font.key(), width};
    if (text.isEmpty()) {
        if (auto known = emptyLeaders.constFind(key); known != emptyLeaders.constEnd())
            return *known;
    }
    const QFontMetrics metrics(font);
    QString padded = text;
    const int dot = metrics.horizontalAdvance(u'.');
    int current = metrics.horizontalAdvance(padded);
    // Most of the dots at once, measured as a run (a lone dot's advance is rounded),
    // and the last few one by one; a run that would reach too far is not taken.
    const qreal run = metrics.horizontalAdvance(QString(32, u'.')) / 32.0;
    // For example width 200, a current width of 40 and a run of 3.5 pixels per dot give int(160 /
    // 3.5) - 2 = 43 dots at once; the two held back leave room for rounding.
    const int bulkDots = run > 0 ? static_cast<int>((width - current) / run) - 2 : 0;
    if (bulkDots > 0) {
        QString bulk = padded + QString(bulkDots, u'.');
        const int bulkWidth = metrics.horizontalAdvance(bulk);
        // The bulk is kept only if one more dot would still fit; otherwise the loop below starts
        // again from the bare text.
        if (bulkWidth + dot < width) {
            padded = std::move(bulk);
            current = bulkWidth;
        }
    }
    // The whole string is measured again after each dot, so the total comes from the font's real
    // layout rather than a sum of rounded advances.
    while (current + dot < width) {
        padded += u'.';
        current = metrics.horizontalAdvance(padded);
    }
    if (text.isEmpty())
        emptyLeaders.insert(key, padded);
    return padded;
}

// Recomputes the name's font size and dot leader; the box's handler is taken out first because the
// setText below would call it again.
void TMainForm::RowNameChange(TNameBox* box)
{
    TraitNamesChanged = true;
    auto handler = std::move(box->OnChange);
    box->OnChange = nullptr;

    const int caret = box->cursorPosition();
    const QString name = StripDots(box->text());
    QFont font = box->font();
    // With MinimumFontPixels at 11 a sans-serif name never shrinks; a serif one steps 13, 12, 11
    // while the name plus one space is wider than the box.
    const int startSize = IsSerif(font) ? 13 : 11;
    font.setPixelSize(startSize);
    while (font.pixelSize() > MinimumFontPixels &&
           QFontMetrics(font).horizontalAdvance(name + u' ') > box->TextWidth())
        font.setPixelSize(font.pixelSize() - 1);
    if (font != box->font())
        box->setFont(font);
    // After a shrink the caret goes to the start first, so the box shows the name from its
    // beginning.
    if (font.pixelSize() != startSize)
        box->setCursorPosition(0);
    box->setText(PadWithDots(name, box->TextWidth(), font));
    // The caret is clamped to the name's length so it never lands inside the leader, e.g. a caret
    // at 9 in a four-letter name goes to 4.
    box->setCursorPosition(qMin(caret, static_cast<int>(name.size())));

    box->OnChange = std::move(handler);
}

// Each section's height is its row count times RowSpacing plus a margin; the advantages section
// keeps at least five rows and the touches section at least 175 pixels.
void TMainForm::RelayoutSheet()
{
    Abilities->resize(Abilities->width(), AbilityRowCount * RowSpacing + 17);
    // Rows past the count are hidden, not just cut off by their section: Tab
    // and a screen reader pass them by.
    const auto showRows = [](std::initializer_list<std::pair<NameRow*, DotsRow*>> columns, int from,
                             int count) {
        // Rows before from, the ten fixed ability rows, are never hidden; the other rows lose
        // focus as well as visibility once past the count.
        for (int k = from; k < RowCount; ++k) {
            const bool shown = k < count;
            for (const auto& [names, dots] : columns) {
                (*names)[k]->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
                (*names)[k]->setVisible(shown);
                (*dots)[k]->setVisible(shown);
            }
        }
    };
    showRows(
        {{&TalentNames, &TalentDots}, {&SkillNames, &SkillDots}, {&KnowledgeNames, &KnowledgeDots}},
        10, AbilityRowCount);
    showRows({{&SecTalentNames, &SecTalentDots},
              {&SecSkillNames, &SecSkillDots},
              {&SecKnowledgeNames, &SecKnowledgeDots}},
             0, SecAbilityRowCount);
    SecAbilities->resize(SecAbilities->width(), SecAbilityRowCount * RowSpacing + 17);
    Advantages->resize(Advantages->width(),
                       std::max({5, BackgroundRowCount, DisciplineRowCount}) * RowSpacing + 17);
    // The flaw panel sits directly below the merit rows, so a change to either count moves or
    // grows it.
    FlawPanel->setGeometry(FlawPanel->x(), MeritRowCount * RowSpacing + 21, FlawPanel->width(),
                           FlawRowCount * RowSpacing + 21);
    Touches->resize(Touches->width(), std::max(175, FlawPanel->y() + FlawPanel->height()));

    // Stack the sections with their dividers between them.
    int top = 0;
    // Sections are stacked top to bottom in the order called; their summed heights become the
    // sheet's height before SheetHeightChanged runs.
    auto place = [&top](QWidget* w) {
        w->move(w->x(), top);
        top += w->height();
    };
    place(Header);
    place(Dividers[0]);
    place(Attributes);
    place(Dividers[1]);
    place(Abilities);
    place(SecAbilities);
    place(Dividers[2]);
    place(Advantages);
    place(Dividers[3]);
    place(Touches);
    Sheet->resize(Sheet->width(), top);
    SheetHeightChanged();
}

// ---- Choosing names ------------------------------------------------------------------

void TMainForm::OpenPickList(TNameBox* target, const QStringList& items, int kind)
{
    // ShowList may be unset, and then a right-click opens nothing.
    if (ShowList)
        ShowList(target, items, kind);
}

namespace {

// The entries of list that no visible row of the column already names.
QStringList WithoutChosen(const QStringList& list, const TMainForm::NameRow& column, int visible)
{
    // Only the first visible rows count as chosen; names are compared case-sensitively after their
    // dot leaders are stripped.
    QStringList chosen;
    for (int k = 0; k < visible; ++k)
        chosen.append(StripDots(column[k]->text()));
    QStringList offered;
    for (const QString& entry : list) {
        if (!chosen.contains(entry, Qt::CaseSensitive))
            offered.append(entry);
    }
    return offered;
}

} // namespace

// Each handler reacts to the right button only and offers its source list minus the names already
// shown in the same column; a secondary column is checked against itself alone.
#define QUILLEX_ROW_LIST(Handler, Column, Count, Source, Kind)                                     \
    void TMainForm::Handler(TNameBox* box, Qt::MouseButton button)                                 \
    {                                                                                              \
        if (button == Qt::RightButton)                                                             \
            OpenPickList(box, WithoutChosen(Lists.Source().List(), Column, Count), Kind);          \
    }

QUILLEX_ROW_LIST(TalentMouseDown, TalentNames, AbilityRowCount, TalentList, PickAbility)
QUILLEX_ROW_LIST(SkillMouseDown, SkillNames, AbilityRowCount, SkillList, PickAbility)
QUILLEX_ROW_LIST(KnowledgeMouseDown, KnowledgeNames, AbilityRowCount, KnowledgeList, PickAbility)
QUILLEX_ROW_LIST(SecTalentMouseDown, SecTalentNames, SecAbilityRowCount, SecTalentList, PickAbility)
QUILLEX_ROW_LIST(SecSkillMouseDown, SecSkillNames, SecAbilityRowCount, SecSkillList, PickAbility)
QUILLEX_ROW_LIST(SecKnowledgeMouseDown, SecKnowledgeNames, SecAbilityRowCount, SecKnowledgeList,
                 PickAbility)
QUILLEX_ROW_LIST(BackgroundNameMouseDown, BackgroundNames, BackgroundRowCount, BackgroundList,
                 PickBackground)
QUILLEX_ROW_LIST(DisciplineNameMouseDown, DisciplineNames, DisciplineRowCount, DisciplineList,
                 PickDiscipline)
QUILLEX_ROW_LIST(MeritsMouseDown, MeritNames, MeritRowCount, MeritList, PickMeritFlaw)
QUILLEX_ROW_LIST(FlawsMouseDown, FlawNames, FlawRowCount, FlawList, PickMeritFlaw)

#undef QUILLEX_ROW_LIST

// ---- Disciplines and their powers -------------------------------------------------------

void TMainForm::MarkPowerLists()
{
    // Rows whose discipline name has a power list get the ankh cursor on their dots; only rows
    // below DisciplineRowCount are touched.
    for (int k = 0; k < DisciplineRowCount; ++k) {
        if (Lists.PowerListIndex(StripDots(DisciplineNames[k]->text())) >= 0)
            DisciplineDots[k]->setCursor(Resources::AnkhCursor());
        else
            DisciplineDots[k]->unsetCursor();
    }
}

// The cursors are set from the new name before RowNameChange reformats the box.
void TMainForm::DisciplineNameChange(TNameBox* box)
{
    MarkPowerLists();
    RowNameChange(box);
}

// DiscReturn serves as a relay: it is cleared without firing its handler and tagged with the row,
// and the pick list then writes the chosen power into it.
void TMainForm::DiscDotMouseDown(TVampireDots* dots, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    const int index = Lists.PowerListIndex(StripDots(DisciplineNames[dots->Tag()]->text()));
    if (index < 0)
        return;
    DiscReturn->SetTextQuietly(QString());
    DiscReturn->SetTag(dots->Tag());
    OpenPickList(DiscReturn, Lists.DisciplinePowers(index).List(), PickPower);
}

void TMainForm::DiscReturnChange()
{
    // A level of 0 from GameData::LeadingInteger leaves the row's dots as they were.
    const int level = GameData::LeadingInteger(DiscReturn->text());
    if (level != 0)
        DisciplineDots[DiscReturn->Tag()]->SetFilled(level);
}

// ---- Header boxes ------------------------------------------------------------------------

void TMainForm::EditBoxResizeToFit(TNameBox* box)
{
    // Shrinks the same way as RowNameChange, but always from 13 pixels, without the extra space
    // and without a dot leader.
    QFont font = box->font();
    const int startSize = 13;
    font.setPixelSize(startSize);
    while (font.pixelSize() > MinimumFontPixels &&
           QFontMetrics(font).horizontalAdvance(box->text()) > box->TextWidth())
        font.setPixelSize(font.pixelSize() - 1);
    if (font != box->font())
        box->setFont(font);
    if (font.pixelSize() != startSize) {
        // The caret goes to 0 and back, so the box shows the text from its start while the caret
        // keeps its place.
        const int caret = box->cursorPosition();
        box->setCursorPosition(0);
        box->setCursorPosition(caret);
    }
}

// ---- Bindings ------------------------------------------------------------------------------

void TMainForm::BindRowHandlers()
{
    // Fixed ability rows show the basic abilities and have no handlers.
    const QFont fixedFont = SheetFonts::Make(SheetFonts::Serif, 13);
    // The first ten rows of each column take BasicAbilities entries c * 10 + k, set quietly so no
    // change handler fires.
    const std::array<NameRow*, 3> names = {&TalentNames, &SkillNames, &KnowledgeNames};
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 10; ++k) {
            TNameBox* box = (*names[c])[k];
            box->SetTextQuietly(
                PadWithDots(Lists.BasicAbilities().value(c * 10 + k), box->TextWidth(), fixedFont));
        }
    }

    using MouseHandler = void (TMainForm::*)(TNameBox*, Qt::MouseButton);
    // Only rows from index from get mouse and change handlers, so the fixed ability rows stay
    // inert.
    auto bindNames = [this](NameRow& row, int from, MouseHandler press,
                            void (TMainForm::*change)(TNameBox*)) {
        for (int k = from; k < RowCount; ++k) {
            row[k]->OnMouseDown = [this, press](TNameBox* b, Qt::MouseButton m) {
                (this->*press)(b, m);
            };
            row[k]->OnChange = [this, change](TNameBox* b) { (this->*change)(b); };
        }
    };
    // Every dot control in a row gets the handler, including the fixed rows; primary and secondary
    // columns share one handler per category.
    auto bindDots = [](DotsRow& row, std::function<void()> change) {
        for (TVampireDots* dots : row)
            dots->OnChange = [change](TVampireDots*) { change(); };
    };
    bindNames(TalentNames, 10, &TMainForm::TalentMouseDown, &TMainForm::RowNameChange);
    bindNames(SkillNames, 10, &TMainForm::SkillMouseDown, &TMainForm::RowNameChange);
    bindNames(KnowledgeNames, 10, &TMainForm::KnowledgeMouseDown, &TMainForm::RowNameChange);
    bindNames(SecTalentNames, 0, &TMainForm::SecTalentMouseDown, &TMainForm::RowNameChange);
    bindNames(SecSkillNames, 0, &TMainForm::SecSkillMouseDown, &TMainForm::RowNameChange);
    bindNames(SecKnowledgeNames, 0, &TMainForm::SecKnowledgeMouseDown, &TMainForm::RowNameChange);
    bindNames(DisciplineNames, 0, &TMainForm::DisciplineNameMouseDown,
              &TMainForm::DisciplineNameChange);
    bindNames(BackgroundNames, 0, &TMainForm::BackgroundNameMouseDown,
              &TMainForm::BackgroundNameChange);
    bindNames(MeritNames, 0, &TMainForm::MeritsMouseDown, &TMainForm::MeritFlawChange);
    bindNames(FlawNames, 0, &TMainForm::FlawsMouseDown, &TMainForm::MeritFlawChange);

    bindDots(TalentDots, [this] { TalentDotsChange(); });
    bindDots(SecTalentDots, [this] { TalentDotsChange(); });
    bindDots(SkillDots, [this] { SkillDotsChange(); });
    bindDots(SecSkillDots, [this] { SkillDotsChange(); });
    bindDots(KnowledgeDots, [this] { KnowledgeDotsChange(); });
    bindDots(SecKnowledgeDots, [this] { KnowledgeDotsChange(); });
    bindDots(DisciplineDots, [this] { DisciplineDotsChange(); });
    bindDots(BackgroundDots, [this] { BackgroundDotsChange(); });
    // Right-clicking a discipline's dots opens that discipline's power list.
    for (TVampireDots* dots : DisciplineDots)
        dots->OnMouseDown = [this](TVampireDots* d, Qt::MouseButton b, Qt::KeyboardModifiers, int,
                                   int) { DiscDotMouseDown(d, b); };
    DiscReturn->OnChange = [this](TNameBox*) { DiscReturnChange(); };
}

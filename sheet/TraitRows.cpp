// Trait rows: dot leaders, name formatting and the sheet's re-layout.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "sheet/MainForm.h"
#include "sheet/SheetFonts.h"

#include <QFontMetrics>

namespace {

// The smallest size a shrinking name is written in; a longer text is cut off.
constexpr int MinimumFontPixels = 6;

// Decides the starting pixel size in RowNameChange: a box in the sheet's serif family starts at 13
// pixels, any other family at 11.
bool IsSerif(const QFont& font)
{
    return font.family() == SheetFonts::Serif;
}

} // namespace

// Removes every trailing dot, so a name that PadWithDots filled out comes back bare; for example
// "Brawl....." gives "Brawl". A name that itself ends in a dot loses that dot too, and a text made
// only of dots becomes empty.
QString StripDots(QString text)
{
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// Appends one dot at a time while one more dot still fits strictly under width. Each pass measures
// the whole string again rather than adding the dot's advance. For example, with text 60 wide, a
// dot 4 wide and width 100, it stops at 96, because 96 + 4 is not below 100. A text that already
// reaches width is returned unchanged.
QString TMainForm::PadWithDots(const QString& text, int width, const QFont& font) const
{
    const QFontMetrics metrics(font);
    QString padded = text;
    const int dot = metrics.horizontalAdvance(u'.');
    int current = metrics.horizontalAdvance(padded);
    while (current + dot < width) {
        padded += u'.';
        current = metrics.horizontalAdvance(padded);
    }
    return padded;
}

// Marks the names as changed, then rewrites the box with its change handler set aside. The rewrite
// runs with no OnChange set, and the handler is put back at the end.
void TMainForm::RowNameChange(TNameBox* box)
{
    TraitNamesChanged = true;
    auto handler = std::move(box->OnChange);
    box->OnChange = nullptr;

    const int caret = box->cursorPosition();
    const QString name = StripDots(box->text());
    QFont font = box->font();
    const int startSize = IsSerif(font) ? 13 : 11;
    font.setPixelSize(startSize);
    // Shrinks one pixel at a time until the name plus a space fits TextWidth, stopping at
    // MinimumFontPixels. For example, a serif name too wide at 13 and 12 but fitting at 11 ends at
    // 11.
    while (font.pixelSize() > MinimumFontPixels &&
           QFontMetrics(font).horizontalAdvance(name + u' ') > box->TextWidth())
        font.setPixelSize(font.pixelSize() - 1);
    if (font != box->font())
        box->setFont(font);
    if (font.pixelSize() != startSize)
        box->setCursorPosition(0);
    box->setText(PadWithDots(name, box->TextWidth(), font));
    // The caret goes back where it was, but is clamped to the bare name's length, so it never
    // lands among the dots.
    box->setCursorPosition(qMin(caret, static_cast<int>(name.size())));

    box->OnChange = std::move(handler);
}

// Each block's height is its row count times RowSpacing plus a fixed margin. The blocks are then
// stacked top to bottom, and the whole sheet takes their summed height.
void TMainForm::RelayoutSheet()
{
    Abilities->resize(Abilities->width(), AbilityRowCount * RowSpacing + 17);
    // Only rows from index 10 up are switched here; the first ten keep whatever focus policy they
    // already have.
    for (int k = 10; k < RowCount; ++k) {
        const Qt::FocusPolicy policy = k < AbilityRowCount ? Qt::StrongFocus : Qt::NoFocus;
        TalentNames[k]->setFocusPolicy(policy);
        SkillNames[k]->setFocusPolicy(policy);
        KnowledgeNames[k]->setFocusPolicy(policy);
    }
    for (int k = 0; k < RowCount; ++k) {
        const Qt::FocusPolicy policy = k < SecAbilityRowCount ? Qt::StrongFocus : Qt::NoFocus;
        SecTalentNames[k]->setFocusPolicy(policy);
        SecSkillNames[k]->setFocusPolicy(policy);
        SecKnowledgeNames[k]->setFocusPolicy(policy);
    }
    SecAbilities->resize(SecAbilities->width(), SecAbilityRowCount * RowSpacing + 17);
    // Advantages is never less than five rows tall, even when both of its lists are shorter.
    Advantages->resize(Advantages->width(),
                       std::max({5, BackgroundRowCount, DisciplineRowCount}) * RowSpacing + 17);
    FlawPanel->setGeometry(FlawPanel->x(), MeritRowCount * RowSpacing + 21, FlawPanel->width(),
                           FlawRowCount * RowSpacing + 21);
    // Touches is at least 175 tall, and tall enough to hold the flaw panel's bottom edge.
    Touches->resize(Touches->width(), std::max(175, FlawPanel->y() + FlawPanel->height()));

    // Stack the sections with their dividers between them.
    int top = 0;
    // Each widget is moved to the running top, which then grows by its height. The order of the
    // calls below is therefore the order on the sheet, with SecAbilities directly under Abilities
    // and no divider between them.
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
    // Called only after Sheet has its new height.
    SheetHeightChanged();
}

/*
 * Draws the character sheet, either as a one-bit image or as vector drawing onto a painter the
 * caller provides. Both constructors run LayOut, which measures the title and caption fonts on a
 * probe image and passes the data's row counts and wrapped line counts to LayOutSheet. Every
 * section printer then reads its positions from the resulting layout L. Compose calls the printers
 * top to bottom; on the image path it ends the painter and returns the page, while on the vector
 * path it returns an empty image and the destructor restores the painter state the constructor
 * saved. The current face is shared state: the fitting helpers shrink it, and RestoreSize brings
 * it back before the next drawing call.
 */
#include "export/SheetPage.h"

#include "export/PageArt.h"
#include "rules/Generation.h"
#include "export/SheetFonts.h"

#include <QFontMetrics>
#include <algorithm>

using namespace SheetPageGeometry;

namespace {

constexpr int W = Width;
constexpr int DotsOffset = HalfColumn; // a row's dots start half a column in
constexpr int DotsPerMeter = 3780;     // 96 dots per inch, the screen's usual resolution

// The faces of the page and their point sizes.
QFont FontFor(SheetPage::Face face, int* size)
{
    using F = SheetPage::Face;
    QString family;
    switch (face) {
    case F::Title:
        family = SheetFonts::Blackletter, *size = TitleSize;
        break;
    case F::Heading:
        family = QStringLiteral("Lucida BlackLetter"), *size = HeadingSize;
        break;
    case F::Caption:
        family = SheetFonts::Belwe, *size = HeadingSize;
        break;
    case F::Hand:
        family = SheetFonts::Handwriting, *size = HeadingSize;
        break;
    case F::Entry:
        family = SheetFonts::Handwriting, *size = EntrySize;
        break;
    case F::SmallPrint:
        family = SheetFonts::Belwe, *size = ExperienceLabelSize;
        break;
    }
    QFont font(family);
    font.setPointSize(*size);
    return font;
}

// A white image at the page's resolution, so that point sizes give the page's
// units. Black is colour 0: a PDF printer then keeps the page at one bit a pixel.
QImage BlankPage(int width, int height)
{
    QImage page(width, height, QImage::Format_Mono);
    page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    page.setDotsPerMeterX(DotsPerMeter);
    page.setDotsPerMeterY(DotsPerMeter);
    // Fills with index 1, which the colour table above makes white.
    page.fill(1);
    return page;
}

// The number of wrapped lines for each entry, so the layout can give a long merit or flaw more
// than one row.
std::vector<int> LinesOf(const QStringList& entries)
{
    std::vector<int> lines;
    for (const QString& entry : entries)
        lines.push_back(static_cast<int>(SheetPage::EntryLines(entry).size()));
    return lines;
}

SheetLayout LayOut(const SheetPageData& data)
{
    // Because the probe has the page's resolution, font heights come out in page units.
    const QImage probe = BlankPage(1, 1);
    int size = 0;
    SheetLayoutInput in;
    in.TitleHeight = QFontMetrics(FontFor(SheetPage::Face::Title, &size), &probe).height();
    in.LineHeight = QFontMetrics(FontFor(SheetPage::Face::Caption, &size), &probe).height();
    // Each of these counts is one more than the number of rows in the data; three merits, for
    // example, give a MeritRowCount of 4.
    in.AbilityRowCount = static_cast<int>(data.Talents.size()) + 1;
    in.SecAbilityRowCount = static_cast<int>(data.SecTalents.size()) + 1;
    in.DisciplineRowCount = data.DisciplineRowCount;
    in.BackgroundRowCount = data.BackgroundRowCount;
    in.MeritRowCount = static_cast<int>(data.Merits.size()) + 1;
    in.FlawRowCount = static_cast<int>(data.Flaws.size()) + 1;
    in.MeritLines = LinesOf(data.Merits);
    in.FlawLines = LinesOf(data.Flaws);
    in.Generation = ReadGenerationNumber(data.Generation);
    in.ExtraHealthLevel = data.ExtraHealthLevel;
    return LayOutSheet(in);
}

// The divider at its printed size, smoothed and then made black and white.
QImage PrintedDivider(const DividerPlace& place)
{
    const QImage art = PageArt::Divider();
    // The image is stretched to the full width and to the place's height, ignoring its
    // proportions, then thresholded to pure black and white.
    return art.scaled(W, place.Bottom - place.Top, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

const SheetTrait& RowOf(const std::vector<SheetTrait>& rows, int r)
{
    static const SheetTrait empty;
    // Past the end of the data this returns a shared empty trait, so a layout with more rows than
    // the data prints blank rows with their dots.
    return r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : empty;
}

// A dot of a trait row with its origin where the row's dots start.
InkStamp Dot(const SheetLayout& l, bool filled)
{
    const QRect box = l.DotBox(0, 0, 0);
    // The stamp is made once and pressed at every dot. Growing the box by the pen width on each
    // side keeps the outline's outer half from being cut off.
    return InkStamp::Draw(box.adjusted(-PenWidth, -PenWidth, PenWidth, PenWidth),
                          [&box, filled](QPainter& p) {
                              p.setPen(QPen(Qt::black, PenWidth));
                              p.setBrush(filled ? Qt::black : Qt::white);
                              p.drawEllipse(box);
                          });
}

} // namespace

SheetPage::SheetPage(const SheetPageData& data)
    : Data(data), L(LayOut(data)), Page(BlankPage(W, L.Bottom)), P(OwnPainter), Writer(Page),
      EmptyDot(Dot(L, false)), FilledDot(Dot(L, true))
{
    // The first divider is prepared once in advance; PrintDivider rebuilds it only when a place
    // needs a different height.
    if (!L.Dividers.empty())
        Divider = PrintedDivider(L.Dividers.front());
    P.begin(&Page);
    P.setPen(QPen(Qt::black, PenWidth));
    P.setBrush(Qt::white);
    SetFace(Face::Caption);
}

SheetPage::SheetPage(const SheetPageData& data, QPainter& painter, const QRectF& target)
    : Data(data), L(LayOut(data)), Page(BlankPage(1, 1)), P(painter), Vector(true), Writer(Page)
{
    if (!L.Dividers.empty())
        Divider = PrintedDivider(L.Dividers.front());
    // save() here is paired with restore() in the destructor. Scaling by target size over page
    // size maps the page's W by L.Bottom units onto the target rectangle.
    P.save();
    P.translate(target.topLeft());
    P.scale(target.width() / W, target.height() / L.Bottom);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Qt::black, PenWidth));
    P.setBrush(Qt::white);
    SetFace(Face::Caption);
}

SheetPage::~SheetPage()
{
    // Only the vector constructor saved the painter's state, so only it restores that state.
    if (Vector)
        P.restore();
}

QImage SheetPage::Compose()
{
    PrintTitle();
    PrintHeader();
    PrintAttributes();
    PrintAbilities();
    PrintAdvantages();
    PrintStatus();
    PrintHealth();
    PrintMeritsAndFlaws();
    PrintCombat();
    PrintExperience();
    // On the image path, ending the painter completes the image before it is returned.
    if (Vector)
        return QImage();
    P.end();
    return Page;
}

// ---- Drawing routines ----------------------------------------------------------------

void SheetPage::SetFace(Face face)
{
    Font = FontFor(face, &FontSize);
    SetFont(Font);
}

void SheetPage::SetFont(const QFont& font)
{
    Current = font;
    if (!Vector) {
        P.setFont(font);
        return;
    }
    // A PDF's text is read back through the letters' character codes; the
    // handwriting face's word-end swashes and the ligatures have none, so the
    // vector page draws every letter as its plain self.
    Current.setStyleStrategy(QFont::PreferNoShaping);
    // The painter turns points into its device's pixels; the page's units are
    // the image's pixels, which the painter's scaling then maps onto the device.
    QFont scaled = Current;
    // For example, a 12-point face with a page at 96 dpi and a device at 1200 dpi is set to 0.96
    // points. The painter's scaling then brings the text back to its size on the page.
    scaled.setPointSizeF(font.pointSizeF() * Page.logicalDpiY() / P.device()->logicalDpiY());
    P.setFont(scaled);
}

QFontMetrics SheetPage::Metrics() const
{
    // On the vector path, measuring against Page keeps widths in page units whatever device the
    // painter draws on.
    return Vector ? QFontMetrics(Current, &Page) : P.fontMetrics();
}

int SheetPage::TextWidth(const QString& text) const
{
    return Metrics().horizontalAdvance(text);
}

int SheetPage::TextHeight() const
{
    return Metrics().height();
}

void SheetPage::HiddenRating(int x, int y, int rating)
{
    // The leading space separates the number from the row's name when the text is read back.
    HiddenText(x, y, u' ' + QString::number(rating));
}

void SheetPage::HiddenText(int x, int y, const QString& text)
{
    const QPen pen = P.pen();
    // With a transparent pen the text sits in the output but cannot be seen. y is the top of the
    // row, so the ascent is added to reach the baseline.
    P.setPen(Qt::transparent);
    P.drawText(x, y + Metrics().ascent(), text);
    P.setPen(pen);
}

void SheetPage::DrawText(int x, int y, const QString& text)
{
    // Qt keeps letters up to 64 pixels ready-made and draws them fast and
    // hinted; larger ones go through the writer.
    const qreal pixels = Current.pointSizeF() * Page.logicalDpiY() / 72;
    if (Vector || pixels < 64)
        P.drawText(x, y + Metrics().ascent(), text);
    else
        Writer.Write(x, y, text, Current);
}

void SheetPage::DrawCentred(int centre, int y, const QString& text)
{
    DrawText(centre - TextWidth(text) / 2, y, text);
}

void SheetPage::CentreInColumn(int column, int y, const QString& text)
{
    DrawCentred(ColumnStart(column) + HalfColumn, y, text);
}

// Shrinks the current font until the text fits within limit and returns how far to lower the text.
// The smaller font stays set, so the caller has to call RestoreSize. Returns 0 without changing
// anything when the text already fits or the size is already 1.
int SheetPage::ShrinkToFit(const QString& text, qreal limit)
{
    const int h0 = TextHeight();
    const int width = TextWidth(text);
    if (width <= limit || FontSize <= 1)
        return 0;

    // The size a point at a time smaller would end at: the largest that fits,
    // or 1. Widths grow with the size, about in proportion, so the search
    // starts next to it rather than at the top.
    QFont font = Font;
    // Each probe sets the font as a side effect, which is why the chosen size is set again at the
    // end.
    auto fits = [&](int size) {
        font.setPointSize(size);
        SetFont(font);
        return TextWidth(text) <= limit;
    };
    // The starting guess scales the size by limit over width. At size 20, with a limit of 150 and
    // a width of 200, it is 15 + 1 = 16, clamped to between 1 and 19. If 16 fits, the search
    // climbs; if not, it descends until the size one below fits and takes that size.
    int size = std::clamp(static_cast<int>(FontSize * limit / width) + 1, 1, FontSize - 1);
    if (fits(size)) {
        while (size + 1 < FontSize && fits(size + 1))
            ++size;
    } else {
        while (size > 1 && !fits(size - 1))
            --size;
        size = std::max(1, size - 1);
    }
    font.setPointSize(size);
    SetFont(font);
    // Two thirds of the height lost, so smaller text sits lower, nearer the row's baseline. A
    // height of 30 shrunk to 21 gives a drop of 6.
    return 2 * (h0 - TextHeight()) / 3;
}

void SheetPage::AppendLeader(QString& text, int w)
{
    // Dots up to the width: most of them at once, the last few one by one.
    const int dot = TextWidth(QStringLiteral("."));
    // Widths are measured with a trailing space. Two dots fewer than the estimate are added at
    // once, and the loop tops up one dot at a time, so the text plus a space just reaches w. Text
    // already at w or wider gets no dots.
    const int room = w - TextWidth(text + u' ');
    if (dot > 0 && room / dot > 2)
        text += QString(room / dot - 2, u'.');
    while (TextWidth(text + u' ') < w)
        text += u'.';
}

void SheetPage::RestoreSize()
{
    SetFont(Font);
}

void SheetPage::PrintFitText(int x, int y, const QString& text, int w)
{
    // The trailing space matches what AppendLeader measures, which keeps fitted text and leader
    // text equally wide.
    const int drop = ShrinkToFit(text + u' ', w);
    DrawText(x, y + drop, text);
    RestoreSize();
}

void SheetPage::PrintLeader(int x, int y, QString text, int w)
{
    AppendLeader(text, w);
    DrawText(x, y, text);
}

void SheetPage::PrintFitLeader(int x, int y, QString text, int w)
{
    // Fitting to 95% of the width leaves room for at least a few dots of the leader.
    const int drop = ShrinkToFit(text + u' ', 0.95 * w);
    AppendLeader(text, w);
    DrawText(x, y + drop, text);
    RestoreSize();
}

void SheetPage::PrintDots(int x, int y, int count, int filled)
{
    if (!Vector) {
        // On the image path the prepared stamps are pressed DotPitch apart, starting at x.
        for (int i = 0; i < count; ++i)
            (i < filled ? FilledDot : EmptyDot).Press(Page, QPoint(x + i * DotPitch, y));
        return;
    }
    for (int i = 0; i < count; ++i) {
        P.setBrush(i < filled ? Qt::black : Qt::white);
        // On the vector path each dot is a real ellipse placed by the layout's DotBox.
        P.drawEllipse(L.DotBox(x, y, i));
    }
    P.setBrush(Qt::white);
    // Under the dots, where it follows the row's name in the text and stays out
    // of the next column even behind ten dots.
    if (filled > 0)
        HiddenRating(x, y, filled);
}

void SheetPage::PrintDivider(const DividerPlace& place)
{
    if (Divider.height() != place.Bottom - place.Top)
        Divider = PrintedDivider(place);
    P.drawImage(QPoint(0, place.Top), Divider);
}

// If the entry fits on one line at MinEntrySize, it stays one line and PrintFitText shrinks it
// when drawn. Otherwise words are wrapped at the full entry size. An entry of only spaces comes
// back unchanged as a single line.
QStringList SheetPage::EntryLines(const QString& entry)
{
    const QImage probe = BlankPage(1, 1);
    int size = 0;
    const QFont font = FontFor(Face::Entry, &size);
    QFont smallest = font;
    smallest.setPointSize(MinEntrySize);
    if (QFontMetrics(smallest, &probe).horizontalAdvance(entry + u' ') <= ColumnWidth)
        return {entry};
    const QFontMetrics full(font, &probe);
    QStringList lines;
    QString line;
    for (const QString& word : entry.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // A first word that is too long on its own still starts the line instead of pushing out an
        // empty line ahead of it.
        if (!line.isEmpty() && full.horizontalAdvance(longer + u' ') > ColumnWidth) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.isEmpty() ? QStringList{entry} : lines;
}

// ---- The sections, top to bottom -----------------------------------------------------

void SheetPage::PrintTitle()
{
    SetFace(Face::Title);
    const QString title = QStringLiteral("Vampire - The Masquerade");
    DrawText((W - TextWidth(title)) / 2, 0, title);
}

void SheetPage::PrintHeader()
{
    // Three rows of three cells. Each cell is a caption in the caption face followed by its value
    // in the hand face, fitted to the space before the next column.
    const std::array<std::array<std::pair<QString, const QString*>, 3>, 3> rows = {{
        {{{QStringLiteral("Name: "), &Data.Name},
          {QStringLiteral("Nature: "), &Data.Nature},
          {QStringLiteral("Generation: "), &Data.Generation}}},
        {{{QStringLiteral("Player: "), &Data.Player},
          {QStringLiteral("Demeanor: "), &Data.Demeanor},
          {QStringLiteral("Haven: "), &Data.Haven}}},
        {{{QStringLiteral("Chronicle: "), &Data.Chronicle},
          {QStringLiteral("Clan: "), &Data.Clan},
          {QStringLiteral("Concept: "), &Data.Concept}}},
    }};
    for (int r = 0; r < 3; ++r) {
        const int y = L.Row(L.HeaderTop, r);
        for (int c = 0; c < 3; ++c) {
            const auto& [caption, value] =
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            SetFace(Face::Caption);
            DrawText(ColumnStart(c), y, caption);
            const int x = ColumnStart(c) + TextWidth(caption);
            SetFace(Face::Hand);
            PrintFitText(x, y, *value, ColumnStart(c + 1) - x);
        }
    }
    PrintDivider(L.Dividers[0]);
}

void SheetPage::PrintAttributes()
{
    SetFace(Face::Heading);
    CentreInColumn(0, L.AttributeHeadingTop, QStringLiteral("Physical"));
    CentreInColumn(1, L.AttributeHeadingTop, QStringLiteral("Social"));
    CentreInColumn(2, L.AttributeHeadingTop, QStringLiteral("Mental"));
    static const char16_t* const names[9] = {u"Strength",  u"Charisma",     u"Perception",
                                             u"Dexterity", u"Manipulation", u"Intelligence",
                                             u"Stamina",   u"Appearance",   u"Wits"};
    SetFace(Face::Caption);
    // i % 3 picks the column and i / 3 the row, the same row-by-row order the attribute data uses.
    for (int i = 0; i < 9; ++i) {
        const int x = ColumnStart(i % 3);
        const int y = L.Row(L.AttributeTop, i / 3);
        const SheetRating& dots = Data.Attributes[static_cast<std::size_t>(i)];
        PrintLeader(x, y, QString::fromUtf16(names[i]), HalfColumn);
        PrintDots(x + DotsOffset, y, dots.MaxDots, dots.Filled);
    }
    // A line is struck through Appearance's dots in the middle column.
    if (Data.NoAppearance) {
        const int dots = Data.Attributes[7].MaxDots;
        P.drawLine(ColumnStart(1), L.AppearanceStrikeY,
                   ColumnStart(1) + DotsOffset + dots * DotPitch, L.AppearanceStrikeY);
    }
    PrintDivider(L.Dividers[1]);
}

void SheetPage::PrintAbilities()
{
    SetFace(Face::Heading);
    CentreInColumn(0, L.AbilityHeadingTop, QStringLiteral("Talents"));
    CentreInColumn(1, L.AbilityHeadingTop, QStringLiteral("Skills"));
    CentreInColumn(2, L.AbilityHeadingTop, QStringLiteral("Knowledge"));
    const std::array<const std::vector<SheetTrait>*, 3> columns = {&Data.Talents, &Data.Skills,
                                                                   &Data.Knowledges};
    for (int r = 0; r < L.AbilityRows; ++r) {
        // The first ten rows use the caption face with a plain leader. Rows after them use the
        // hand face and shrink to fit.
        const bool standard = r < 10;
        SetFace(standard ? Face::Caption : Face::Hand);
        const int y = L.Row(L.AbilityTop, r);
        for (int c = 0; c < 3; ++c) {
            const SheetTrait& row = RowOf(*columns[static_cast<std::size_t>(c)], r);
            if (standard)
                PrintLeader(ColumnStart(c), y, row.Name, HalfColumn);
            else
                PrintFitLeader(ColumnStart(c), y, row.Name, HalfColumn);
            PrintDots(ColumnStart(c) + DotsOffset, y, row.Dots.MaxDots, row.Dots.Filled);
        }
    }

    // The secondary block is drawn only when the layout gave it a heading position.
    if (L.SecondaryHeadingTop) {
        SetFace(Face::Heading);
        CentreInColumn(0, *L.SecondaryHeadingTop, QStringLiteral("Secondary Talents"));
        CentreInColumn(1, *L.SecondaryHeadingTop, QStringLiteral("Secondary Skills"));
        CentreInColumn(2, *L.SecondaryHeadingTop, QStringLiteral("Secondary Knowledge"));
        const std::array<const std::vector<SheetTrait>*, 3> secondary = {
            &Data.SecTalents, &Data.SecSkills, &Data.SecKnowledges};
        SetFace(Face::Hand);
        for (int r = 0; r < L.SecondaryRows; ++r) {
            const int y = L.Row(L.SecondaryTop, r);
            for (int c = 0; c < 3; ++c) {
                const SheetTrait& row = RowOf(*secondary[static_cast<std::size_t>(c)], r);
                PrintFitLeader(ColumnStart(c), y, row.Name, HalfColumn);
                PrintDots(ColumnStart(c) + DotsOffset, y, row.Dots.MaxDots, row.Dots.Filled);
            }
        }
    }
    PrintDivider(L.Dividers[2]);
}

void SheetPage::PrintAdvantages()
{
    SetFace(Face::Heading);
    CentreInColumn(0, L.AdvantageHeadingTop, QStringLiteral("Disciplines"));
    CentreInColumn(1, L.AdvantageHeadingTop, QStringLiteral("Backgrounds"));
    CentreInColumn(2, L.AdvantageHeadingTop, QStringLiteral("Virtues"));

    SetFace(Face::Caption);
    for (int v = 0; v < 3; ++v) {
        // Virtues take every other row, rows 0, 2 and 4, of the advantage block.
        const int y = L.Row(L.AdvantageTop, 2 * v);
        const SheetTrait& virtue = Data.Virtues[static_cast<std::size_t>(v)];
        PrintFitLeader(ColumnStart(2), y, virtue.Name, HalfColumn);
        PrintDots(ColumnStart(2) + DotsOffset, y, virtue.Dots.MaxDots, virtue.Dots.Filled);
    }
    for (int i = 0; i < L.AdvantageRows; ++i) {
        const SheetTrait& row = RowOf(Data.Disciplines, i);
        // Each discipline row takes its face from its Standard flag.
        SetFace(row.Standard ? Face::Caption : Face::Hand);
        const int y = L.Row(L.AdvantageTop, i);
        PrintFitLeader(0, y, row.Name, HalfColumn);
        PrintDots(DotsOffset, y, row.Dots.MaxDots, row.Dots.Filled);
    }
    SetFace(Face::Hand);
    for (int i = 0; i < L.AdvantageRows; ++i) {
        const SheetTrait& row = RowOf(Data.Backgrounds, i);
        const int y = L.Row(L.AdvantageTop, i);
        PrintFitLeader(ColumnStart(1), y, row.Name, HalfColumn);
        PrintDots(ColumnStart(1) + DotsOffset, y, row.Dots.MaxDots, row.Dots.Filled);
    }
    PrintDivider(L.Dividers[3]);
}

void SheetPage::PrintStatus()
{
    SetFace(Face::Heading);
    CentreInColumn(1, L.StatusHeadingTop, Data.Path);
    CentreInColumn(2, L.StatusHeadingTop, QStringLiteral("Health"));
    CentreInColumn(1, L.WillpowerHeadingTop, QStringLiteral("Willpower"));
    CentreInColumn(1, L.BloodHeadingTop, QStringLiteral("Blood Pool"));
    SetFace(Face::Caption);
    CentreInColumn(1, L.BloodTurnTop, Data.BloodTurn + QStringLiteral("/turn"));

    // Ten marks each for the path and for Willpower, filled up to the rating; Filled 7 blackens
    // marks 0 to 6.
    for (int i = 0; i < 10; ++i) {
        P.setBrush(Data.Humanity.Filled > i ? Qt::black : Qt::white);
        P.drawEllipse(L.TrackMark(i, 10, L.TrackTop));
        P.setBrush(Data.Willpower.Filled > i ? Qt::black : Qt::white);
        P.drawEllipse(L.TrackMark(i, 10, L.WillpowerTop));
    }
    P.setBrush(Qt::white);
    // In the vector output each track ends with its rating as hidden text.
    if (Vector) {
        const int end = L.TrackMark(9, 10, 0).right();
        HiddenRating(end, L.TrackTop, Data.Humanity.Filled);
        HiddenRating(end, L.WillpowerTop, Data.Willpower.Filled);
    }
    // A played character's points: Willpower left and the blood in the pool, filled.
    const int willpowerNow = Data.Played ? Data.Play.WillpowerNow : 0;
    const int bloodNow = Data.Played ? Data.Play.BloodNow : 0;
    for (int i = 0; i < 10; ++i) {
        P.setBrush(i < willpowerNow ? Qt::black : Qt::white);
        P.drawRect(L.TrackMark(i, 10, L.WillpowerPoolTop));
    }
    const std::vector<QRect> blood = L.BloodSquares();
    for (int i = 0; i < int(blood.size()); ++i) {
        P.setBrush(i < bloodNow ? Qt::black : Qt::white);
        P.drawRect(blood[i]);
    }
    P.setBrush(Qt::white);
    if (Vector && Data.Played) {
        const int end = L.TrackMark(9, 10, 0).right();
        HiddenRating(end, L.WillpowerPoolTop, willpowerNow);
        if (!blood.empty())
            HiddenRating(blood.front().left() - 3 * L.LineHeight, blood.front().top(), bloodNow);
    }
}

void SheetPage::PrintHealthMark(const QRect& box, HealthMark mark)
{
    if (mark == HealthMark::None)
        return;
    // The mark is inset by a fifth of the box on each side and drawn with a pen one eighth of the
    // box's width, at least 1. Bashing is a single diagonal, any other mark adds the second
    // diagonal, and Aggravated also adds a cross.
    const QRect in =
        box.adjusted(box.width() / 5, box.height() / 5, -box.width() / 5, -box.height() / 5);
    const QPen pen = P.pen();
    P.setPen(QPen(Qt::black, std::max(1, box.width() / 8)));
    P.drawLine(in.bottomLeft(), in.topRight());
    if (mark != HealthMark::Bashing)
        P.drawLine(in.topLeft(), in.bottomRight());
    if (mark == HealthMark::Aggravated) {
        P.drawLine(QPoint(in.center().x(), in.top()), QPoint(in.center().x(), in.bottom()));
        P.drawLine(QPoint(in.left(), in.center().y()), QPoint(in.right(), in.center().y()));
    }
    P.setPen(pen);
    // The PDF's text says which mark each box holds.
    if (Vector)
        HiddenText(box.right() + box.width() / 2, box.top(),
                   mark == HealthMark::Aggravated ? QStringLiteral("*") : HealthMarkSymbol(mark));
}

void SheetPage::PrintHealth()
{
    QStringList levels = {QStringLiteral("Bruised"),      QStringLiteral("Hurt"),
                          QStringLiteral("Injured"),      QStringLiteral("Wounded"),
                          QStringLiteral("Mauled"),       QStringLiteral("Crippled"),
                          QStringLiteral("Incapacitated")};
    // The extra level is a second "Hurt", placed directly after "Bruised".
    if (Data.ExtraHealthLevel)
        levels.insert(1, QStringLiteral("Hurt"));
    SetFace(Face::Caption);
    for (int i = 0; i < levels.size(); ++i)
        DrawText(ColumnStart(2), L.Row(L.TrackTop, i), levels[i]);
    const QStringList penalties = {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-2"),
                                   QStringLiteral("-2"), QStringLiteral("-5")};
    for (int i = 0; i < penalties.size(); ++i)
        DrawText(ColumnStart(2) + HalfColumn, L.Row(L.PenaltyTop, i), penalties[i]);
    P.setBrush(Qt::white);
    // Every box is drawn. Marks are filled in from play state only for a played character.
    for (int i = 0; i < L.HealthLevels; ++i) {
        P.drawRect(L.HealthBox(i));
        if (Data.Played)
            PrintHealthMark(L.HealthBox(i), HealthMarkAt(Data.Play, i));
    }
}

void SheetPage::PrintMeritsAndFlaws()
{
    // Skipped entirely when the layout gave no heading. The loop stops at whichever is shorter,
    // the row tops or the entries, and each wrapped line of an entry is placed EntryStep below the
    // previous one.
    auto list = [this](const std::optional<int>& heading, const QString& title,
                       const std::vector<int>& tops, const QStringList& entries) {
        if (!heading)
            return;
        SetFace(Face::Heading);
        CentreInColumn(0, *heading, title);
        SetFace(Face::Entry);
        for (std::size_t i = 0; i < tops.size() && i < static_cast<std::size_t>(entries.size());
             ++i) {
            const QStringList lines = EntryLines(entries[static_cast<qsizetype>(i)]);
            for (qsizetype k = 0; k < lines.size(); ++k)
                PrintFitText(0, tops[i] + static_cast<int>(k) * L.EntryStep, lines[k], ColumnWidth);
        }
    };
    list(L.MeritHeadingTop, QStringLiteral("Merits"), L.MeritTops, Data.Merits);
    list(L.FlawHeadingTop, QStringLiteral("Flaws"), L.FlawTops, Data.Flaws);
}

void SheetPage::PrintCombat()
{
    const int LH = L.LineHeight;
    const int top = L.CombatTop;
    SetFace(Face::Heading);
    CentreInColumn(0, L.CombatHeadingTop, QStringLiteral("Combat"));
    SetFace(Face::Caption);
    // The column boundaries are at W/9 and 2W/9, and each caption is centred half a column, W/18,
    // inside its column.
    DrawCentred(W / 18, top, QStringLiteral("Weapon"));
    DrawCentred(W / 9 + W / 18, top, QStringLiteral("Difficulty"));
    DrawCentred(2 * W / 9 + W / 18, top, QStringLiteral("Damage"));
    P.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i)
        P.drawRect(QRect(PenWidth, top + i * LH, ColumnWidth - 2 * PenWidth, LH));
    P.drawLine(W / 9, top, W / 9, top + 4 * LH);
    P.drawLine(2 * W / 9, top, 2 * W / 9, top + 4 * LH);
    P.setPen(QPen(Qt::black, 2 * PenWidth));
    // The line under the caption row is drawn twice as thick as the rest of the grid.
    P.drawLine(PenWidth, top + LH, ColumnWidth - PenWidth, top + LH);
    P.setPen(QPen(Qt::black, PenWidth));
    P.setBrush(Qt::white);
}

void SheetPage::PrintExperience()
{
    const int x2 = ColumnStart(2);
    SetFace(Face::Heading);
    CentreInColumn(2, L.ExperienceHeadingTop, QStringLiteral("Experience"));
    const int top = L.ExperienceBoxTop + PenWidth;
    const int bottom = L.ExperienceBoxBottom - PenWidth;
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRect(x2 + PenWidth, top, W - PenWidth - (x2 + PenWidth), bottom - top));
    P.drawLine(x2 + HalfColumn, top, x2 + HalfColumn, bottom);
    P.setBrush(Qt::white);
    SetFace(Face::SmallPrint);
    // The captions are drawn whether or not experience mode is on. The numbers are drawn only in
    // experience mode.
    DrawCentred(x2 + W / 12, L.ExperienceBoxTop, QStringLiteral("Current"));
    DrawCentred(x2 + W / 4, L.ExperienceBoxTop, QStringLiteral("Total"));
    const int captionBottom = L.ExperienceBoxTop + TextHeight();
    if (!Data.ExperienceMode)
        return;
    // The numbers stand between the captions and the box's bottom line: the
    // hand's letters reach further than a row, so they are made to fit.
    SetFace(Face::Hand);
    const int room = bottom - PenWidth - captionBottom;
    QFont font = Font;
    // Goes down one point at a time until the text height fits the room left below the captions,
    // or the size reaches 1.
    for (int size = FontSize; TextHeight() > room && size > 1;) {
        font.setPointSize(--size);
        SetFont(font);
    }
    const int valueTop = captionBottom + (room - TextHeight()) / 2;
    DrawCentred(x2 + W / 12, valueTop, QString::number(Data.ExperienceLeft));
    DrawCentred(x2 + W / 4, valueTop, QString::number(Data.ExperienceEarned));
    RestoreSize();
}

// ---- Printing --------------------------------------------------------------------------

QString SheetJobTitle(const QString& name)
{
    // The print job's name: a fixed prefix, then the character's name, then "(Sheet)".
    return QStringLiteral("Quillex - ") + name + QStringLiteral(" (Sheet)");
}

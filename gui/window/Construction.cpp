// Building the main window: start-up checks, the skin, the panels and the 200
// trait rows, in the order the window needs them.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/RatingCaption.h"
#include "controls/VampireDots.h"
#include "dialogs/MessageBox.h"
#include "platform/Resources.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

using namespace SheetFonts;

namespace {

// A panel of the sheet, painted in parchment.
QWidget* MakePanel(QWidget* parent, const QRect& geometry, const QColor& colour = Skin::Parchment)
{
    // Auto-fill makes the panel paint its Window colour. Base, Text and the highlight roles are
    // set too, so editable children inherit parchment fields, ink text and a red selection.
    auto* panel = new QWidget(parent);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Text, Skin::Ink);
    p.setColor(QPalette::WindowText, Skin::Ink);
    p.setColor(QPalette::Highlight, QColor(150, 30, 36));
    p.setColor(QPalette::HighlightedText, Qt::white);
    panel->setPalette(p);
    return panel;
}

// The label is moved to at and then sized to its text by adjustSize, so a caller that needs a
// fixed box calls setGeometry afterwards.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, QPoint at,
                  const QColor& colour = Skin::Ink)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->move(at);
    label->adjustSize();
    return label;
}

// The caption of a fixed trait: looks like a label, takes the focus from Tab
// and rates its dots from the keyboard.
TRatingCaption* MakeRatingCaption(QWidget* parent, const QString& text, const QFont& font,
                                  QPoint at)
{
    // Same set-up as MakeLabel, but with a TRatingCaption, whose text is set after construction.
    auto* label = new TRatingCaption(parent);
    label->setText(text);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Skin::Ink);
    label->setPalette(p);
    label->move(at);
    label->adjustSize();
    return label;
}

// Unlike MakeLabel, this caption is centred inside the given box instead of being sized to its
// text.
TClickLabel* MakeCaption(QWidget* parent, const QString& text, const QFont& font, const QRect& box,
                         const QColor& colour)
{
    auto* label = new TClickLabel(text, parent);
    label->setFont(font);
    label->SetColor(colour);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(box);
    return label;
}

// Every dot row uses an 8-pixel diameter; minDots is the lowest rating the row allows and filled
// is the rating it starts with.
TVampireDots* MakeDots(QWidget* parent, QPoint at, int maxDots, int minDots, int filled)
{
    auto* dots = new TVampireDots(parent);
    dots->SetDiameter(8);
    dots->SetMaxDots(maxDots);
    dots->SetMinDots(minDots);
    dots->SetFilled(filled);
    dots->move(at);
    return dots;
}

TNameBox* MakeBox(QWidget* parent, const QRect& geometry, const QFont& font)
{
    auto* box = new TNameBox(parent);
    box->setFont(font);
    box->setGeometry(geometry);
    return box;
}

// A transparent area of the skin that reacts to presses.
class THotArea : public QWidget
{
public:
    using QWidget::QWidget;
    // Each handler is optional; an event whose handler is unset is ignored here.
    std::function<void(QMouseEvent*)> OnPress, OnMove, OnRelease;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (OnPress)
            OnPress(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (OnMove)
            OnMove(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (OnRelease)
            OnRelease(e);
    }
};

} // namespace

// The order of steps matters. PrepareSkin must come before BuildFrame, which uses ThumbPicture and
// the tab faces. LoadGameData must come before BuildBooksPanel, which shelves the titles it read.
// The handlers are bound only after every control they touch has been made.
TMainForm::TMainForm(const StartupOptions& options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ExeDirPath(options.ExeDir),
      TemplateDirPath(options.TemplateDir.isEmpty() ? options.ExeDir : options.TemplateDir),
      ScratchDirPath(options.ScratchDir.isEmpty() ? options.ExeDir : options.ScratchDir)
{
    setWindowTitle(QStringLiteral("Quillex"));
    setContextMenuPolicy(Qt::PreventContextMenu); // the window's own menu is empty
    // The screen checks run first, so their message boxes appear before any of the window is
    // built.
    CheckScreen(options.Display);
    PlaceWindow();
    setAttribute(Qt::WA_OpaquePaintEvent);
    Scratch.Reserve(ScratchDirPath);
    PrepareSkin();
    BuildFrame();
    BuildPanels();
    LoadGameData();
    BuildBooksPanel();
    // This runs before BuildAdvantages creates the discipline rows, and ApplyBookFilter checks
    // DisciplineDots[0] before it calls MarkPowerLists.
    ApplyBookFilter();
    BuildHeader();
    BuildAttributes();
    BuildAbilityRows();
    BuildAdvantages();
    BuildTouches();
    BuildSidePanel();
    BuildExperiencePanel();
    BuildChroniclePanel();
    BuildPlaceholderPanels();
    BuildRulesPanel();
    BuildPlayPanel();
    BuildAboutPanel();
    BuildNotesPanel();
    BindRowHandlers();
    BindHeaderHandlers();
    BindRulesHandlers();
    BindFileHandlers();
    LoadFirstCharacter(options.Arguments);
    RelayoutSheet();
    setWindowState(Qt::WindowNoState);
    // Fixing the size to ClientWidth x ClientHeight keeps the frameless window from being resized.
    setFixedSize(ClientWidth, ClientHeight);
    BindKeyboard();
    SetTabOrder(); // after the focus policies: Qt leaves controls without one out
    Name->setFocus(Qt::OtherFocusReason); // where the window starts: the character's name
    DrawScrollBar(true);
    // The window-wide context makes F1 reach FormKeyDown whichever child has the focus.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this, this, [this] { FormKeyDown(); });
    help->setContext(Qt::WindowShortcut);
    GenerationChange();
    InstallRecalculation();
    InstallHistory();
    // The report is queued to run once the event loop starts, so its message box appears after
    // construction. ReadHouseBooks itself does not report.
    if (!SkippedHouseBooks.isEmpty())
        QTimer::singleShot(0, this, &TMainForm::ReportSkippedHouseBooks);
}

TMainForm::~TMainForm() = default;

void TMainForm::CheckScreen(const std::optional<Startup::DisplayFacts>& display)
{
    // Display facts passed in the options replace the primary screen's. With neither, no check
    // runs.
    Startup::DisplayFacts facts;
    if (display) {
        facts = *display;
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The size is given in device pixels, worked out from the screen's logical size and its
        // pixel ratio.
        facts = {Startup::DevicePixels(screen->size(), screen->devicePixelRatio()),
                 screen->depth()};
    } else {
        return;
    }
    // The end is a flag, not a queued quit: the next message box's own event
    // loop would take a queued quit, and the program would then run on.
    if (!Startup::ScreenLargeEnough(facts.Size)) {
        MessageBox::Show(
            this, QStringLiteral("Error"),
            QStringLiteral("This program needs a minimum resolution of 800 x 600 to run."));
        // The check does not stop the constructor, which still goes on to build the whole window.
        EndAfterStart = true;
    }
    // A depth of 8 bits or less only brings a suggestion; the program carries on.
    if (facts.Depth <= 8) {
        MessageBox::Show(this, QStringLiteral("Suggestion"),
                         QStringLiteral("I strongly suggest switching to 16bit color depth (65536 "
                                        "colors) or more before running this program.\nIt is "
                                        "functional with less, but it doesn't look pretty!"));
    }
}

void TMainForm::PlaceWindow()
{
    // Without a primary screen, the work area is a rectangle of the window's own size at the
    // origin.
    QRect workArea(0, 0, ClientWidth, ClientHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        workArea = screen->availableGeometry();
    setGeometry(Startup::CentredWindow(workArea, QSize(ClientWidth, ClientHeight)));
}

void TMainForm::PrepareSkin()
{
    // The ratio is set before any skin picture is made, because each picture keeps the ratio that
    // was current when it was drawn.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        Skin::SetPixelRatio(screen->devicePixelRatio());
    BackgroundPicture = Skin::Background();
    ThumbPicture = Skin::Thumb();
    CheckedPicture = Skin::Checked();
    UnCheckedPicture = Skin::UnChecked();

    // The scroll track: the background's strip behind the bar, with its groove.
    const QRect bar(610, 60, 20, 502);
    // The strip is cut in device pixels: at a ratio of 2, the logical rectangle (610, 60, 20 x
    // 502) becomes (1220, 120, 40 x 1004). Setting the ratio back on the copy lets the groove be
    // drawn in logical coordinates.
    ScrollTrack = BackgroundPicture.copy(
        QRect(bar.topLeft() * Skin::PixelRatio(), bar.size() * Skin::PixelRatio()));
    ScrollTrack.setDevicePixelRatio(Skin::PixelRatio());
    QPainter p(&ScrollTrack);
    p.setPen(Qt::black);
    // The groove is two one-pixel lines side by side at the strip's centre, stopping 5 pixels
    // short of each end.
    p.drawLine(QPointF(9.5, 5), QPointF(9.5, bar.height() - 5));
    p.setPen(QColor(48, 96, 96));
    p.drawLine(QPointF(10.5, 5), QPointF(10.5, bar.height() - 5));
    // ScrollBuffer starts as the bare track with its groove.
    ScrollBuffer = ScrollTrack;

    // The 153 x 345 size matches the side dock. This image has no alpha channel and is made at one
    // device pixel per pixel, without the skin's ratio.
    TechDisplay = QImage(153, 345, QImage::Format_RGB888);
    TechDisplay.fill(Qt::black);
    TechTarget = TechDisplay;
}

void TMainForm::BuildFrame()
{
    auto* title = new THotArea(this);
    // The title area spans x 2 to 798 and the 25 rows of the painted title bar.
    title->setGeometry(2, 0, 796, 25);
    // A press passes the local position and a move passes the global one; a move counts only while
    // the left button is held.
    title->OnPress = [this](QMouseEvent* e) { TitleBarMouseDown(e->position().toPoint()); };
    title->OnMove = [this](QMouseEvent* e) {
        if (e->buttons() & Qt::LeftButton)
            TitleBarMouseMove(e->globalPosition().toPoint());
    };
    TitleBar = title;

    // The frame's buttons are drawn by the skin; hot spots over them click.
    auto hot = [this](const QRect& r, std::function<void()> click) {
        // The hot spots are created after the title area, so as later siblings they lie above it.
        // Where they overlap it, as the close spot does from x 777 to 800, they take the clicks.
        auto* spot = new TImage(this);
        spot->setGeometry(r);
        spot->OnClick = std::move(click);
        return spot;
    };
    CloseButton = hot(QRect(777, 0, 24, 21), [this] { CloseButtonClick(); });
    MinimizeButton = hot(QRect(762, 7, 14, 14), [this] { MinimizeButtonClick(); });
    AboutButton = hot(QRect(747, 7, 14, 14), [this] { AboutButtonClick(); });

    // Seven page tabs share the width of the window; the commands keep the
    // full face.
    constexpr int TabWidth = 106, TabPitch = 112;
    // The tabs stand 112 pixels apart from x 9, so the seventh starts at 9 + 6 x 112 = 681 and
    // ends at 787, inside the 800-pixel window.
    const QImage buttonFace = Skin::TabButton();
    const QImage tabFace = Skin::TabButton(TabWidth);
    const QFont tabFont = Make(Serif, 13);
    auto button = [&](QPoint at, const QString& caption, TImage*& image, TClickLabel*& label,
                      std::function<void()> press, bool onRelease) {
        // Only the page tabs sit at y 24; the commands further down keep the 107-pixel face and
        // caption box.
        const bool tab = at.y() == 24;
        image = new TImage(this);
        image->SetPicture(tab ? tabFace : buttonFace);
        image->move(at);
        label = MakeCaption(this, caption, tabFont, QRect(at, QSize(tab ? TabWidth : 107, 31)),
                            Skin::Caption);
        // Commands act on release through OnClick, while the tabs act on the press itself.
        if (onRelease) {
            image->OnClick = press;
            label->OnClick = press;
        } else {
            image->OnMouseDown = [press](Qt::MouseButton) { press(); };
            label->OnMouseDown = [press](Qt::MouseButton) { press(); };
        }
    };
    button(
        {9, 24}, QStringLiteral("Character Sheet"), SheetButton, SheetButtonLabel,
        [this] { SheetButtonMouseDown(); }, false);
    button(
        {9 + TabPitch, 24}, QStringLiteral("Notes"), NoteButton, NoteButtonLabel,
        [this] { NoteButtonMouseDon(); }, false);
    button(
        {9 + 2 * TabPitch, 24}, QStringLiteral("Rules"), RulesButton, RulesButtonLabel,
        [this] { RulesButtonMouseDown(); }, false);
    button(
        {9 + 3 * TabPitch, 24}, QStringLiteral("Sourcebooks"), BookButton, BookButtonLabel,
        [this] { BookButtonMouseDown(); }, false);
    button(
        {9 + 4 * TabPitch, 24}, QStringLiteral("Experience"), ExperienceButton,
        ExperienceButtonLabel, [this] { ExperienceButtonMouseDown(); }, false);
    button(
        {9 + 5 * TabPitch, 24}, QStringLiteral("Play"), PlayButton, PlayButtonLabel,
        [this] { PlayButtonMouseDown(); }, false);
    button(
        {9 + 6 * TabPitch, 24}, QStringLiteral("Chronicle"), ChronicleButton, ChronicleButtonLabel,
        [this] { ChronicleButtonMouseDown(); }, false);
    // The character sheet is the first page shown, so its tab starts in the active caption colour.
    SheetButtonLabel->SetColor(Skin::ActiveCaption);

    // The file commands; their handlers are bound by the file subsystem.
    button(
        {661, 418}, QStringLiteral("New"), NewButton, NewButtonLabel, [] {}, true);
    // Each command stands 34 pixels below the one before, from y 418 down to 520.
    button(
        {661, 452}, QStringLiteral("Load"), LoadButton, LoadButtonLabel, [] {}, true);
    button(
        {661, 486}, QStringLiteral("Save"), SaveButton, SaveButtonLabel, [] {}, true);
    button(
        {661, 520}, QStringLiteral("Print"), PrintButton, PrintButtonLabel,
        [this] { PrintButtonClick(); }, true);

    // The thumb starts hidden at the top of the scroll track.
    ScrollButton = new TImage(this);
    ScrollButton->SetPicture(ThumbPicture);
    ScrollButton->move(610, 60);
    ScrollButton->hide();
}

void TMainForm::BuildPanels()
{
    // The dock fills the parchment area inside the recess drawn on the background. Each page is a
    // child of the dock with the same 594 x 502 rectangle, so the pages stack and showing or
    // hiding them decides which one is seen.
    Dock = new QWidget(this);
    Dock->setGeometry(9, 60, 594, 502);
    Dock->setAutoFillBackground(true);
    QPalette p = Dock->palette();
    p.setColor(QPalette::Window, Skin::Parchment);
    Dock->setPalette(p);

    Sheet = MakePanel(Dock, QRect(0, 0, 594, 502));
    Books = MakePanel(Dock, QRect(0, 0, 594, 502));
    Rules = MakePanel(Dock, QRect(0, 0, 594, 502));
    Notes = MakePanel(Dock, QRect(0, 0, 594, 502));
    ExperiencePanel = MakePanel(Dock, QRect(0, 0, 594, 502));
    PlayPanel = MakePanel(Dock, QRect(0, 0, 594, 502));
    ChronicleTab = MakePanel(Dock, QRect(0, 0, 594, 502));
    About = MakePanel(Dock, QRect(0, 0, 594, 502));
    for (QWidget* panel : {Books, Rules, Notes, About, PlayPanel, ChronicleTab})
        panel->hide();

    // Each sheet section gets its height here, and all of them start at the sheet's top edge.
    Header = MakePanel(Sheet, QRect(0, 0, 594, 88));
    Attributes = MakePanel(Sheet, QRect(0, 0, 594, 76));
    Abilities = MakePanel(Sheet, QRect(0, 0, 594, 182));
    SecAbilities = MakePanel(Sheet, QRect(0, 0, 594, 32));
    Advantages = MakePanel(Sheet, QRect(0, 0, 594, 92));
    Touches = MakePanel(Sheet, QRect(0, 0, 594, 175));
    // One divider picture is made and set on every TImage in Dividers.
    const QImage divider = Skin::Divider();
    for (TImage*& d : Dividers) {
        d = new TImage(Sheet);
        d->SetPicture(divider);
    }
}

void TMainForm::LoadGameData()
{
    // The file name is joined straight onto ExeDirPath, so that path has to end with a separator.
    DataLines = GameData::ReadGameData(ExeDirPath + QStringLiteral("Quil1.dat"));
    GameData::BookLists books = GameData::CollectBooks(DataLines);
    BookTitles = std::move(books.BookTitles);
    SelectedBooks = std::move(books.SelectedBooks);
    VampirePresetBooks = std::move(books.VampirePresetBooks);
    // House books are read last, because ReadHouseBooks saves the shipped data lines and titles
    // before it merges the house books into them.
    ReadHouseBooks();
}

void TMainForm::BuildHeader()
{
    const QFont captionFont = Make(Serif, 13);
    const QFont entryFont = Make(Handwriting, 13, true);
    // Each entry pairs the member that receives a box with the caption shown beside that box.
    const std::array<std::pair<TNameBox**, const char16_t*>, 9> boxes = {{
        {&Name, u"Name:"},
        {&Player, u"Player:"},
        {&Chronicle, u"Chronicle:"},
        {&Nature, u"Nature:"},
        {&Demeanor, u"Demeanor:"},
        {&Clan, u"Clan:"},
        {&Generation, u"Generation:"},
        {&Haven, u"Haven:"},
        {&Concept, u"Concept:"},
    }};
    MakeLabel(Header, QStringLiteral("Vampire"), Make(Blackletter, 22), {236, 0}, Skin::DarkRed)
        ->setGeometry(0, 0, 594, 26);
    for (int i = 0; i < 9; ++i) {
        // The nine boxes fill three columns of three, 196 pixels apart across and 20 apart down.
        // For example, entry 4 falls in column 1, row 1, at left 202 and top 46, and its box runs
        // from x 272 to 384.
        const int column = i / 3;
        const int row = i % 3;
        const int left = 6 + column * 196;
        const int top = 26 + row * 20;
        auto* caption = new TClickLabel(QString::fromUtf16(boxes[i].second), Header);
        caption->setFont(captionFont);
        caption->SetColor(Skin::Ink);
        caption->setGeometry(left, top + 2, 70, 16);
        HeaderCaptions[i] = caption;
        TNameBox* box = MakeBox(Header, QRect(left + 70, top, 112, 19), entryFont);
        *boxes[i].first = box;
        // A one-pixel rule lies along the bottom row of each box, at top + 18.
        auto* rule = new QWidget(Header);
        rule->setGeometry(left + 70, top + 18, 112, 1);
        rule->setStyleSheet(QStringLiteral("background: rgb(150, 120, 90);"));
    }
    Generation->SetTextQuietly(QStringLiteral("13th"));
    // The header's lines sit under the boxes; give the Header its title a caption.
    Header->findChildren<QLabel*>().first()->setAlignment(Qt::AlignCenter);
}

void TMainForm::BuildAttributes()
{
    const QFont headingFont = Make(Blackletter, 15);
    const QFont nameFont = Make(Serif, 13);
    const std::array<const char16_t*, 3> groups = {u"Physical", u"Social", u"Mental"};
    const std::array<const char16_t*, 9> names = {u"Strength",   u"Dexterity",    u"Stamina",
                                                  u"Charisma",   u"Manipulation", u"Appearance",
                                                  u"Perception", u"Intelligence", u"Wits"};
    std::array<TVampireDots**, 9> dots = {&Strength,   &Dexterity,    &Stamina,
                                          &Charisma,   &Manipulation, &Appearance,
                                          &Perception, &Intelligence, &Wits};
    std::array<QLabel**, 3> tallies = {&PhysLabel, &SocLabel, &MenLabel};
    for (int g = 0; g < 3; ++g) {
        // This uses the header's column pitch; each group's tally label sits 96 pixels right of
        // its heading and is 80 pixels wide.
        const int left = 6 + g * 196;
        MakeLabel(Attributes, QString::fromUtf16(groups[g]), headingFont, {left, 0});
        *tallies[g] =
            MakeLabel(Attributes, QString(), Make(Serif, 11), {left + 96, 3}, Skin::DarkRed);
        (*tallies[g])->setFixedWidth(80);
        for (int k = 0; k < 3; ++k) {
            const int i = g * 3 + k;
            // Each caption is padded with dots to its fixed 80 pixels. Its dots, allowing 1 to 5
            // and starting at 1, follow at x left + 80, 4 pixels lower than the caption's top.
            auto* label = MakeRatingCaption(Attributes, QString(), nameFont, {left, 15 * k + 17});
            label->setText(PadWithDots(QString::fromUtf16(names[i]), 80, nameFont));
            label->setFixedWidth(80);
            *dots[i] = MakeDots(Attributes, {left + 80, 15 * k + 21}, 5, 1, 1);
            AttributeCaptions[i] = label;
        }
    }
    // A black 2-pixel line at y 55 across the Social column's third row, Appearance, whose row
    // begins at 15 x 2 + 17 = 47; it is hidden when built.
    AppCrossOut = new QWidget(Attributes);
    AppCrossOut->setGeometry(200, 55, 133, 2);
    AppCrossOut->setStyleSheet(QStringLiteral("background: black;"));
    AppCrossOut->hide();
}

void TMainForm::BuildAbilityRows()
{
    const QFont headingFont = Make(Blackletter, 15);
    const QFont fixedFont = Make(Serif, 13);
    const QFont userFont = Make(Handwriting, 11);
    const std::array<const char16_t*, 3> headings = {u"Talents", u"Skills", u"Knowledges"};
    const std::array<NameRow*, 3> names = {&TalentNames, &SkillNames, &KnowledgeNames};
    const std::array<DotsRow*, 3> dots = {&TalentDots, &SkillDots, &KnowledgeDots};
    const std::array<QLabel**, 3> tallies = {&TalentTallyLabel, &SkillTallyLabel,
                                             &KnowledgeTallyLabel};
    for (int c = 0; c < 3; ++c) {
        const int left = 6 + c * 196;
        MakeLabel(Abilities, QString::fromUtf16(headings[c]), headingFont, {left, 0});
        *tallies[c] =
            MakeLabel(Abilities, QString(), Make(Serif, 11), {left + 96, 3}, Skin::DarkRed);
        (*tallies[c])->setFixedWidth(80);
        // Rows stand 15 pixels apart from y 17, with dots from 0 to 5. The first ten rows of each
        // column hold fixed names and are read-only and out of the focus chain. The rest take the
        // user's own names, start as an empty dot leader and show the ankh cursor.
        for (int k = 0; k < RowCount; ++k) {
            const bool fixed = k < 10;
            TNameBox* box =
                MakeBox(Abilities, QRect(left, 15 * k + 17, 80, 15), fixed ? fixedFont : userFont);
            if (fixed) {
                box->setReadOnly(true);
                box->setFocusPolicy(Qt::NoFocus);
            } else {
                box->SetTextQuietly(PadWithDots(QString(), box->TextWidth(), userFont));
                box->setCursor(Resources::AnkhCursor());
            }
            (*names[c])[k] = box;
            (*dots[c])[k] = MakeDots(Abilities, {left + 80, 15 * k + 21}, 5, 0, 0);
        }
    }

    const std::array<const char16_t*, 3> secHeadings = {u"Secondary Talents", u"Secondary Skills",
                                                        u"Secondary Knowledges"};
    const std::array<NameRow*, 3> secNames = {&SecTalentNames, &SecSkillNames, &SecKnowledgeNames};
    const std::array<DotsRow*, 3> secDots = {&SecTalentDots, &SecSkillDots, &SecKnowledgeDots};
    // The secondary headings use a smaller serif in brown ink.
    for (int c = 0; c < 3; ++c)
        MakeLabel(SecAbilities, QString::fromUtf16(secHeadings[c]), Make(Serif, 11, true),
                  {6 + c * 196, 2}, QColor(110, 80, 60));
    // All secondary rows take user names, on the same 196-pixel columns and 15-pixel rows as the
    // main abilities.
    for (int k = 0; k < RowCount; ++k) {
        for (int c = 0; c < 3; ++c) {
            const int left = 6 + c * 196;
            TNameBox* box = MakeBox(SecAbilities, QRect(left, 15 * k + 17, 80, 15), userFont);
            box->SetTextQuietly(PadWithDots(QString(), box->TextWidth(), userFont));
            box->setCursor(Resources::AnkhCursor());
            (*secNames[c])[k] = box;
            (*secDots[c])[k] = MakeDots(SecAbilities, {left + 80, 15 * k + 21}, 5, 0, 0);
        }
    }
}

void TMainForm::BuildAdvantages()
{
    const QFont headingFont = Make(Blackletter, 15);
    const QFont userFont = Make(Handwriting, 11);
    MakeLabel(Advantages, QStringLiteral("Disciplines"), headingFont, {6, 0});
    MakeLabel(Advantages, QStringLiteral("Backgrounds"), headingFont, {202, 0});
    MakeLabel(Advantages, QStringLiteral("Virtues"), headingFont, {398, 0});
    DisciplineTallyLabel =
        MakeLabel(Advantages, QString(), Make(Serif, 11), {102, 3}, Skin::DarkRed);
    BackgroundTallyLabel =
        MakeLabel(Advantages, QString(), Make(Serif, 11), {298, 3}, Skin::DarkRed);
    VirtueTallyLabel = MakeLabel(Advantages, QString(), Make(Serif, 11), {494, 3}, Skin::DarkRed);
    for (QLabel* l : {DisciplineTallyLabel, BackgroundTallyLabel, VirtueTallyLabel})
        l->setFixedWidth(80);

    // Every row of disciplines and backgrounds is built, but only the first four discipline rows
    // and the first background row start visible.
    for (int k = 0; k < RowCount; ++k) {
        TNameBox* discipline = MakeBox(Advantages, QRect(6, 15 * k + 17, 80, 15), userFont);
        discipline->SetTextQuietly(PadWithDots(QString(), discipline->TextWidth(), userFont));
        discipline->setCursor(Resources::AnkhCursor());
        DisciplineNames[k] = discipline;
        DisciplineDots[k] = MakeDots(Advantages, {86, 15 * k + 21}, 5, 0, 0);
        // The tag holds the row index k; each background box gets the same tag.
        DisciplineDots[k]->SetTag(k);
        const bool shown = k < 4;
        discipline->setVisible(shown);
        DisciplineDots[k]->setVisible(shown);

        TNameBox* background = MakeBox(Advantages, QRect(202, 15 * k + 17, 80, 15), userFont);
        background->SetTextQuietly(PadWithDots(QString(), background->TextWidth(), userFont));
        background->setCursor(Resources::AnkhCursor());
        background->SetTag(k);
        BackgroundNames[k] = background;
        BackgroundDots[k] = MakeDots(Advantages, {282, 15 * k + 21}, 5, 0, 0);
        background->setVisible(k == 0);
        BackgroundDots[k]->setVisible(k == 0);
    }
    // DiscReturn is an extra name box that stays hidden.
    DiscReturn = new TNameBox(Advantages);
    DiscReturn->hide();

    const QFont nameFont = Make(Serif, 13);
    // The virtue captions start with fixed dot leaders; ApplyRulesPanel later replaces them with
    // the rule set's virtue names padded to 80 pixels.
    const std::array<std::pair<QLabel**, const char16_t*>, 3> virtues = {
        {{&Virtue1, u"Conscience...."},
         {&Virtue2, u"Self-Control...."},
         {&Virtue3, u"Courage.........."}}};
    const std::array<TVampireDots**, 3> virtueDots = {&Conscience, &SelfControl, &Courage};
    for (int k = 0; k < 3; ++k) {
        *virtues[k].first = MakeRatingCaption(Advantages, QString::fromUtf16(virtues[k].second),
                                              nameFont, {398, 15 * k + 17});
        (*virtues[k].first)->setFixedWidth(80);
        *virtueDots[k] = MakeDots(Advantages, {478, 15 * k + 21}, 5, 1, 1);
    }
}

void TMainForm::BuildTouches()
{
    const QFont headingFont = Make(Blackletter, 15);
    const QFont userFont = Make(Handwriting, 11);
    const QFont captionFont = Make(Serif, 13);
    MakeLabel(Touches, QStringLiteral("Merits"), headingFont, {6, 0});
    // The Flaws block is a panel of its own, 36 pixels down inside Touches, holding its heading
    // and its rows.
    FlawPanel = MakePanel(Touches, QRect(0, 36, 214, 36));
    MakeLabel(FlawPanel, QStringLiteral("Flaws"), headingFont, {6, 0});
    // The leader is worked out once for the 200-pixel boxes less 5 pixels, and every Merit and
    // Flaw row shares it.
    const QString emptyLeader = PadWithDots(QString(), 200 - 5, userFont);
    for (int k = 0; k < RowCount; ++k) {
        for (auto [parent, row] :
             {std::pair{Touches, &MeritNames}, std::pair{FlawPanel, &FlawNames}}) {
            // Every row exists from the start, but only one Merit row and one Flaw row are
            // visible.
            TNameBox* box = MakeBox(parent, QRect(6, 15 * k + 17, 200, 15), userFont);
            box->SetTextQuietly(emptyLeader);
            box->setCursor(Resources::AnkhCursor());
            box->setVisible(k == 0);
            (*row)[k] = box;
        }
    }

    // The middle column: the path and its rating, Willpower and the blood pool.
    Path = MakeBox(Touches, QRect(262, 1, 70, 17), userFont);
    Path->setAlignment(Qt::AlignCenter);
    Path->SetTextQuietly(QStringLiteral("Humanity"));
    Path->setCursor(Resources::AnkhCursor());
    // Humanity's rating starts at 0, so its row has a slot for the cross. The row
    // stands 10 pixels left inside a holder 100 pixels wide that cuts that slot
    // off: the cross is never seen nor clicked, and the dots line up with
    // Willpower's below.
    auto* humanityHolder = new QWidget(Touches);
    humanityHolder->setGeometry(248, 21, 100, 8);
    // Humanity's dots run from 0 to 10 and start at 2.
    Humanity = MakeDots(humanityHolder, {-10, 0}, 10, 0, 2);
    auto centred = [&](const QString& text, int top) {
        QLabel* l = MakeLabel(Touches, text, headingFont, {0, top});
        l->setGeometry(222, top, 150, 18);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    WillpowerCaption =
        MakeRatingCaption(Touches, QStringLiteral("Willpower"), headingFont, {0, 36});
    WillpowerCaption->setGeometry(222, 36, 150, 18);
    WillpowerCaption->setAlignment(Qt::AlignCenter);
    // Willpower allows 1 to 10 dots and starts at 1.
    Willpower = MakeDots(Touches, {248, 58}, 10, 1, 1);
    // (The Willpower points left in play are a row of squares under the dots.)
    centred(QStringLiteral("Blood Pool"), 78);
    BloodTurn = MakeLabel(Touches, QStringLiteral("1"), captionFont, {250, 97});
    BloodTurn->setGeometry(232, 97, 60, 15);
    BloodTurn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(Touches, QStringLiteral("/turn"), captionFont, {293, 97});
    // The generation places the squares and decides how many show.
    for (int i = 0; i < BloodPoolSize; ++i) {
        auto* square = new QWidget(Touches);
        // The squares form rows of ten on a 12-pixel pitch. Ten 10-pixel squares span 12 x 9 + 10
        // = 118 pixels, so the offset (594 - 118) / 2 = 238 centres each row on the sheet; square
        // 13 lands at x 274, y 127. Only the first ten show at first.
        square->setGeometry(12 * (i % 10) + (594 - 118) / 2, 115 + 12 * (i / 10), 10, 10);
        square->setStyleSheet(
            QStringLiteral("background: rgb(250, 244, 228); border: 1px solid rgb(60, 30, 24);"));
        square->setVisible(i < 10);
        BloodPoolBoxes[i] = square;
    }

    // Health levels at the right; the panel slides down to uncover an extra level.
    MakeLabel(Touches, QStringLiteral("Health"), headingFont, {430, 0});
    MakeLabel(Touches, QStringLiteral("Bruised"), captionFont, {430, 17});
    MakeLabel(Touches, QStringLiteral("Hurt ........... -1"), captionFont, {430, 32});
    // The panel starts at y 32, over the fixed Hurt label, with its own Hurt as its first line.
    // Moved 15 pixels down, it uncovers the fixed label beneath, so Hurt appears twice and the
    // list grows by one level.
    HealthPanel = MakePanel(Touches, QRect(430, 32, 150, 120));
    const std::array<const char16_t*, 6> levels = {u"Hurt ........... -1", u"Injured ........ -1",
                                                   u"Wounded ...... -2",   u"Mauled ......... -2",
                                                   u"Crippled ....... -5", u"Incapacitated"};
    for (int i = 0; i < 6; ++i)
        MakeLabel(HealthPanel, QString::fromUtf16(levels[i]), captionFont, {0, 15 * i});
}

void TMainForm::BuildSidePanel()
{
    TechDock = new QWidget(this);
    TechDock->setGeometry(638, 60, 153, 345);
    // The side picture is set on a hidden TImage and also used as the panel's Window brush. The
    // picture is the panel's own size, so the brush shows once and does not repeat.
    TechDockImage = new TImage(TechDock);
    TechDockImage->SetPicture(Skin::SidePanel());
    TechDockImage->hide();

    TechPanel = new QWidget(TechDock);
    TechPanel->setGeometry(0, 0, 153, 345);
    TechPanel->setAutoFillBackground(true);
    QPalette p = TechPanel->palette();
    p.setBrush(QPalette::Window, QBrush(Skin::SidePanel()));
    TechPanel->setPalette(p);

    const QFont headingFont = Make(Blackletter, 17);
    const QFont smallFont = Make(Serif, 12);
    auto heading = [&](const QString& text, int top) {
        QLabel* l = MakeLabel(TechPanel, text, headingFont, {0, top}, QColor(220, 200, 160));
        l->setGeometry(0, top, 153, 22);
        l->setAlignment(Qt::AlignCenter);
    };
    // The three column labels are 23 pixels wide from x 41, spanning 69 of the chooser's 70
    // pixels, so each stands over a third of it.
    auto columns = [&](std::array<const char16_t*, 3> names, int top) {
        for (int i = 0; i < 3; ++i) {
            QLabel* l = MakeLabel(TechPanel, QString::fromUtf16(names[i]), smallFont, {0, top},
                                  Skin::Caption);
            l->setGeometry(41 + i * 23, top, 23, 14);
            l->setAlignment(Qt::AlignCenter);
        }
    };
    // Each chooser's three starting values double as its three categories.
    auto chooser = [&](int top, int first, int second, int third) {
        auto* box = new TPriorityBox(TechPanel);
        box->setGeometry(41, top, 70, 70);
        box->SetFont(Make(Handwriting, 13));
        box->SetColor(Skin::ChooserBack);
        box->SetFontColor(Skin::Caption);
        box->SetValueFirst(first);
        box->SetValueSecond(second);
        box->SetValueThird(third);
        box->SetCategoryOne(first);
        box->SetCategoryTwo(second);
        box->SetCategoryThree(third);
        return box;
    };
    heading(QStringLiteral("Attributes"), 6);
    columns({u"Phy", u"Soc", u"Men"}, 30);
    // The attribute chooser starts at 7, 5 and 3; the ability chooser, built the same way, starts
    // at 13, 9 and 5.
    AttributePriorities = chooser(46, 7, 5, 3);
    heading(QStringLiteral("Abilities"), 124);
    columns({u"Tal", u"Ski", u"Kno"}, 148);
    AbilityPriorities = chooser(164, 13, 9, 5);

    // The elder derangement warning stands above the freebies, the flaw warning
    // below them.
    DerangementWarning = MakeLabel(TechPanel, QString(), smallFont, {4, 238}, Skin::Active);
    DerangementWarning->setGeometry(4, 238, 145, 36);
    DerangementWarning->setWordWrap(true);
    DerangementWarning->setAlignment(Qt::AlignCenter);
    FreebieCaption = MakeLabel(TechPanel, QStringLiteral("Freebies:"), Make(Blackletter, 16),
                               {14, 278}, QColor(220, 200, 160));
    FreebieTally = MakeLabel(TechPanel, QStringLiteral("0/15"), Make(Handwriting, 13), {80, 280},
                             Skin::Caption);
    // The tally box is 58 pixels wide and right-aligned, so its text ends at x 138 whatever its
    // length.
    FreebieTally->setGeometry(80, 280, 58, 18);
    FreebieTally->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FlawWarning = MakeLabel(TechPanel, QStringLiteral("Flaws exceed 7 pts"), smallFont, {0, 306},
                            Skin::Active);
    FlawWarning->setGeometry(0, 306, 153, 16);
    FlawWarning->setAlignment(Qt::AlignCenter);
    FlawWarning->hide();
    DerangementWarning->hide();
}

void TMainForm::BuildPlaceholderPanels()
{
    const QFont titleFont = Make(Blackletter, 19);
    // The Notes page gets only a title here, centred across the page's full width.
    QLabel* l = MakeLabel(Notes, QStringLiteral("Notes"), titleFont, {0, 6}, Skin::DarkRed);
    l->setGeometry(0, 6, 594, 26);
    l->setAlignment(Qt::AlignCenter);
}

// The Books panel: which source books feed the pick lists.

#include "panels/BooksPanel.h"

#include "controls/ClickLabel.h"
#include "data/PickLists.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QLabel>
#include <QScrollArea>
#include <algorithm>
#include <functional>

TBooksPanel::TBooksPanel(QWidget* parent)
    : TPage(parent), CheckedPicture(Skin::Checked()), UnCheckedPicture(Skin::UnChecked())
{
}

TBooksPanel::~TBooksPanel() = default;

void TBooksPanel::SetShelf(const SortedStringList& titles, const SortedStringList& houseTitles,
                           const SortedStringList& vampirePreset)
{
    Shelf.Titles = titles;
    Shelf.HouseTitles = houseTitles;
    Shelf.Vampire = vampirePreset;
    if (!BookList)
        return;
    BuildBookRows();
    delete MissingBooksHeading; // the rows below the books move
    MissingBooksHeading = nullptr;
    ShowTicks();
    ShowMissingBooks();
    Q_EMIT StopsChanged();
}

void TBooksPanel::ShowSelection(const SortedStringList& selected)
{
    Selected = selected;
    if (!BookList)
        return;
    ShowTicks();
    ShowMissingBooks();
}

void TBooksPanel::Build()
{
    auto* heading = new QLabel(QStringLiteral("Sourcebooks"), this);
    heading->setFont(SheetFonts::Make(SheetFonts::Blackletter, 19));
    heading->setGeometry(0, 4, 420, 24);
    heading->setAlignment(Qt::AlignCenter);
    QPalette hp = heading->palette();
    hp.setColor(QPalette::WindowText, Skin::DarkRed);
    heading->setPalette(hp);

    // The rows scroll when the house books make them more than the panel holds.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("BookScroll"));
    scroll->setGeometry(0, 0, BookListWidth, height());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the titles, which it scrolls into view
    scroll->viewport()->setAutoFillBackground(false);
    BookList = new QWidget;
    BookList->setObjectName(QStringLiteral("BookList"));
    BookList->setPalette(palette());
    BookList->setAutoFillBackground(true);
    scroll->setWidget(BookList);
    heading->setParent(BookList);

    BuildBookRows();

    // The six presets down the right side of the panel, and the house books' two.
    const QImage face = Skin::PresetButton();
    const QFont presetFont = SheetFonts::Make(SheetFonts::Serif, 13);
    auto preset = [&](int row, const QString& caption, const char* name,
                      std::function<void()> press) {
        const QPoint at(460, 40 + row * 34);
        auto* image = new TImage(this);
        image->setObjectName(QString::fromLatin1(name));
        image->SetPicture(face);
        image->move(at);
        auto* label = new TClickLabel(caption, this);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        label->setFont(presetFont);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(QRect(at, face.deviceIndependentSize().toSize()));
        label->SetColor(Qt::black);
        label->setFocusPolicy(Qt::TabFocus);
        image->OnMouseDown = [press = std::move(press)](Qt::MouseButton) { press(); };
        label->OnMouseDown = image->OnMouseDown;
        return label;
    };
    using BookPresets::Preset;
    NoneButtonLabel =
        preset(0, QStringLiteral("None"), "NoneButton", [this] { PressPreset(Preset::None); });
    ClassicButtonLabel = preset(1, QStringLiteral("Classic"), "ClassicButton",
                                [this] { PressPreset(Preset::Classic); });
    VampireButtonLabel = preset(2, QStringLiteral("Vampire"), "VampireButton",
                                [this] { PressPreset(Preset::Vampire); });
    AllButtonLabel =
        preset(3, QStringLiteral("All"), "AllButton", [this] { PressPreset(Preset::All); });
    AllClanBookButtonLabel = preset(4, QStringLiteral("All clanbooks"), "AllClanBookButton",
                                    [this] { PressPreset(Preset::AllClanbooks); });
    NoClanBookButtonLabel = preset(5, QStringLiteral("No clanbooks"), "NoClanBookButton",
                                   [this] { PressPreset(Preset::NoClanbooks); });
    ReloadBooksButtonLabel = preset(6, QStringLiteral("Reload books"), "ReloadBooksButton",
                                    [this] { Q_EMIT ReloadRequested(); });
    BookFolderButtonLabel = preset(7, QStringLiteral("House books"), "BookFolderButton",
                                   [this] { Q_EMIT FolderRequested(); });
    BuildBookFolderNote();
    ShowTicks();
    ShowMissingBooks();
    ShowPresets(Selected);
}

// One row per installed book: its check box and its title.
void TBooksPanel::BuildBookRows()
{
    for (QWidget* w : BookLabels)
        delete w;
    for (QWidget* w : BookCheckBoxes)
        delete w;
    for (QLabel* remark : BookList->findChildren<QLabel*>(QStringLiteral("HouseBookRemark")))
        delete remark;
    const QFont titleFont = SheetFonts::Make(SheetFonts::Serif, 13);
    const int count = Shelf.Titles.Count();
    BookLabels.resize(count);
    BookCheckBoxes.resize(count);
    BookSelected.assign(count, true);
    for (int i = 0; i < count; ++i) {
        auto* label = new TClickLabel(Shelf.Titles[i], BookList);
        label->setObjectName(QStringLiteral("BookLabel"));
        label->setFont(titleFont);
        label->SetColor(Skin::Ink);
        label->setAutoFillBackground(true);
        label->move(25, 15 * i + 30);
        label->adjustSize();
        label->SetTag(i);
        label->OnMouseDown = [this, i](Qt::MouseButton) { BookCheckBoxMouseDown(i); };
        BookLabels[i] = label;

        auto* box = new TImage(BookList);
        box->setObjectName(QStringLiteral("BookCheckBox"));
        box->SetPicture(CheckedPicture);
        box->move(10, 15 * i + 30);
        box->SetTag(i);
        box->OnMouseDown = [this, i](Qt::MouseButton) { BookCheckBoxMouseDown(i); };
        BookCheckBoxes[i] = box;
        BindSwitchKeys(label, box);
        if (IsHouseBook(Shelf.Titles[i]))
            MarkHouseBook(label);
    }
    BookList->resize(BookListWidth, 15 * count + 40);
    for (int i = 0; i < count; ++i) {
        BookLabels[i]->show();
        BookCheckBoxes[i]->show();
    }
}

QList<QWidget*> TBooksPanel::TabChain() const
{
    if (!BookList)
        return {};
    QList<QWidget*> stops(BookLabels.begin(), BookLabels.end());
    stops.append(QList<QWidget*>(MissingBookLabels.begin(), MissingBookLabels.end()));
    for (QWidget* preset : {NoneButtonLabel, ClassicButtonLabel, VampireButtonLabel, AllButtonLabel,
                            AllClanBookButtonLabel, NoClanBookButtonLabel, ReloadBooksButtonLabel,
                            BookFolderButtonLabel})
        stops.append(preset);
    return stops;
}

// A switch's caption takes the focus and says whether its picture is ticked.
void TBooksPanel::BindSwitchKeys(TClickLabel* caption, const TImage* picture)
{
    caption->setFocusPolicy(Qt::TabFocus);
    caption->IsOn = [this, picture] {
        return picture->Picture().cacheKey() == CheckedPicture.cacheKey();
    };
}

void TBooksPanel::ShowTicks()
{
    const QList<bool> selected = PickLists::BookSelected(Shelf.Titles, Selected);
    for (int i = 0; i < static_cast<int>(BookCheckBoxes.size()); ++i) {
        BookSelected[i] = selected.value(i);
        BookCheckBoxes[i]->SetPicture(BookSelected[i] ? CheckedPicture : UnCheckedPicture);
    }
}

void TBooksPanel::SetCheck(int book, bool checked)
{
    BookSelected[book] = checked;
    BookCheckBoxes[book]->SetPicture(checked ? CheckedPicture : UnCheckedPicture);
}

void TBooksPanel::SelectionFromFlags()
{
    Selected.Clear();
    for (int i = 0; i < static_cast<int>(BookSelected.size()); ++i) {
        if (BookSelected[i])
            Selected.Add(Shelf.Titles[i]);
    }
    for (const QString& title : KeptMissingBooks())
        Selected.Add(title);
}

void TBooksPanel::Changed(bool filterNow)
{
    Q_EMIT SelectionChanged(Selected, filterNow);
}

void TBooksPanel::BookCheckBoxMouseDown(int book)
{
    SetCheck(book, !BookSelected[book]);
    SelectionFromFlags();
    Changed();
}

void TBooksPanel::PressPreset(BookPresets::Preset preset)
{
    Selected = BookPresets::Apply(preset, Shelf, Selected, KeptMissingBooks());
    ShowTicks();
    // The Vampire preset's lists follow at once, and with them the rows of
    // books that are not installed; the others' when the page is left.
    const bool filterNow = preset == BookPresets::Preset::Vampire;
    if (filterNow)
        ShowMissingBooks();
    Changed(filterNow);
}

void TBooksPanel::ShowPresets(const SortedStringList& selected)
{
    Selected = selected;
    if (!BookList)
        return;
    using BookPresets::Light;
    const BookPresets::Lights lights = BookPresets::LightsFor(Shelf, Selected);
    const auto colour = [](Light light) -> QColor {
        return light == Light::Chosen  ? Skin::Active
               : light == Light::Spent ? Skin::Caption
                                       : QColor(Qt::black);
    };
    NoneButtonLabel->SetColor(colour(lights.None));
    AllButtonLabel->SetColor(colour(lights.All));
    VampireButtonLabel->SetColor(colour(lights.Vampire));
    ClassicButtonLabel->SetColor(colour(lights.Classic));
    NoClanBookButtonLabel->SetColor(colour(lights.NoClanbooks));
    AllClanBookButtonLabel->SetColor(colour(lights.AllClanbooks));
}

// The Books panel: which source books feed the pick lists.

#include "panels/BooksPanel.h"

#include "controls/ClickLabel.h"
#include "data/PickLists.h"
#include "export/SheetFonts.h"
#include "window/Skin.h"

#include <QLabel>
#include <QScrollArea>
#include <algorithm>
#include <functional>

namespace {

const QString CoreBook = QStringLiteral("Vampire - The Masquerade");
const QString PlayersGuide = QStringLiteral("Vampire Players Guide");

} // namespace

TBooksPanel::TBooksPanel(QWidget* parent)
    : TPage(parent), CheckedPicture(Skin::Checked()), UnCheckedPicture(Skin::UnChecked())
{
}

TBooksPanel::~TBooksPanel() = default;

void TBooksPanel::SetShelf(const SortedStringList& titles, const SortedStringList& houseTitles,
                           const SortedStringList& vampirePreset)
{
    Titles = titles;
    HouseTitles = houseTitles;
    VampirePreset = vampirePreset;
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
    NoneButtonLabel =
        preset(0, QStringLiteral("None"), "NoneButton", [this] { NoneButtonMouseDown(); });
    ClassicButtonLabel =
        preset(1, QStringLiteral("Classic"), "ClassicButton", [this] { ClassicButtonMouseDown(); });
    VampireButtonLabel =
        preset(2, QStringLiteral("Vampire"), "VampireButton", [this] { VampireButtonMouseDown(); });
    AllButtonLabel =
        preset(3, QStringLiteral("All"), "AllButton", [this] { AllButtonMouseDown(); });
    AllClanBookButtonLabel = preset(4, QStringLiteral("All clanbooks"), "AllClanBookButton",
                                    [this] { AllClanBookButtonMouseDown(); });
    NoClanBookButtonLabel = preset(5, QStringLiteral("No clanbooks"), "NoClanBookButton",
                                   [this] { NoClanBookButtonMouseDown(); });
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
    const int count = Titles.Count();
    BookLabels.resize(count);
    BookCheckBoxes.resize(count);
    BookSelected.assign(count, true);
    for (int i = 0; i < count; ++i) {
        auto* label = new TClickLabel(Titles[i], BookList);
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
        if (IsHouseBook(Titles[i]))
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
    const QList<bool> selected = PickLists::BookSelected(Titles, Selected);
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
            Selected.Add(Titles[i]);
    }
    KeepMissingBooks();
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

void TBooksPanel::NoneButtonMouseDown()
{
    for (int i = 0; i < Titles.Count(); ++i)
        SetCheck(i, false);
    Selected.Clear();
    KeepMissingBooks();
    Changed();
}

void TBooksPanel::AllButtonMouseDown()
{
    for (int i = 0; i < Titles.Count(); ++i) {
        SetCheck(i, true);
        Selected.Add(Titles[i]);
    }
    Changed();
}

void TBooksPanel::ClassicButtonMouseDown()
{
    Selected.Clear();
    for (int i = 0; i < Titles.Count(); ++i) {
        const bool core = Titles[i] == CoreBook || Titles[i] == PlayersGuide;
        SetCheck(i, core);
        if (core)
            Selected.Add(Titles[i]);
    }
    KeepMissingBooks();
    Changed();
}

void TBooksPanel::AllClanBookButtonMouseDown()
{
    for (int i = 0; i < Titles.Count(); ++i) {
        if (Titles[i].contains(u"Clanbook:") && !IsHouseBook(Titles[i]))
            SetCheck(i, true);
    }
    SelectionFromFlags();
    Changed();
}

void TBooksPanel::NoClanBookButtonMouseDown()
{
    for (int i = 0; i < Titles.Count(); ++i) {
        if (Titles[i].contains(u"Clanbook:") && !IsHouseBook(Titles[i]))
            SetCheck(i, false);
    }
    SelectionFromFlags();
    Changed();
}

void TBooksPanel::VampireButtonMouseDown()
{
    Selected.Clear();
    for (const QString& title : VampirePreset)
        Selected.Add(title);
    KeepMissingBooks();
    ShowTicks();
    ShowMissingBooks();
    Changed(true);
}

void TBooksPanel::ShowPresets(const SortedStringList& selected)
{
    Selected = selected;
    if (!BookList)
        return;
    const QColor red = Skin::Active;
    const QColor black = Qt::black;
    // The presets speak of the installed books: a missing book the character
    // names does not change what they show.
    SortedStringList installed;
    for (const QString& title : Selected) {
        if (Titles.Contains(title))
            installed.Add(title);
    }
    const int chosen = installed.Count();
    const bool every = std::all_of(Titles.begin(), Titles.end(),
                                   [&](const QString& t) { return installed.Contains(t); });
    NoneButtonLabel->SetColor(chosen == 0 ? red : black);
    AllButtonLabel->SetColor(every ? red : black);
    VampireButtonLabel->SetColor(installed.List() == VampirePreset.List() ? red : black);
    ClassicButtonLabel->SetColor(
        chosen == 2 && installed.Contains(CoreBook) && installed.Contains(PlayersGuide) ? red
                                                                                        : black);
    bool anyClanbook = false;
    bool everyClanbook = true;
    for (const QString& title : Titles) {
        if (!title.contains(u"Clanbook: ") || IsHouseBook(title))
            continue;
        const bool selected = installed.Contains(title);
        anyClanbook = anyClanbook || selected;
        everyClanbook = everyClanbook && selected;
    }
    NoClanBookButtonLabel->SetColor(anyClanbook ? black : Skin::Caption);
    AllClanBookButtonLabel->SetColor(everyClanbook ? Skin::Caption : black);
}

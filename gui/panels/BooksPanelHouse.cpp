// House books on the Books panel: the remark beside a house book, the rows of
// books a character names that are not installed, and the note under the
// button to their folder.

#include "panels/BooksPanel.h"

#include "controls/ClickLabel.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QLabel>
#include <algorithm>

namespace {

// A remark in the book list: italic, in the headings' dark red.
QLabel* MakeRemark(const QString& text, int pixelSize, QWidget* parent, QPoint at)
{
    auto* remark = new QLabel(text, parent);
    QFont font = SheetFonts::Make(SheetFonts::Serif, pixelSize);
    font.setItalic(true);
    remark->setFont(font);
    QPalette p = remark->palette();
    p.setColor(QPalette::WindowText, Skin::DarkRed);
    remark->setPalette(p);
    remark->adjustSize();
    remark->move(at);
    return remark;
}

} // namespace

void TBooksPanel::MarkHouseBook(TClickLabel* label)
{
    MakeRemark(QStringLiteral("house book"), 11, label->parentWidget(),
               {label->x() + label->width() + 6, label->y() + 2})
        ->setObjectName(QStringLiteral("HouseBookRemark"));
}

void TBooksPanel::BuildBookFolderNote()
{
    auto* note = new QLabel(QStringLiteral("Opens the folder of your own books. "
                                           "Saved changes are read at once."),
                            this);
    note->setObjectName(QStringLiteral("BookFolderNote"));
    note->setFont(SheetFonts::Make(SheetFonts::Serif, 12));
    note->setWordWrap(true);
    QPalette p = note->palette();
    p.setColor(QPalette::WindowText, Skin::Ink);
    note->setPalette(p);
    const QRect button = BookFolderButtonLabel->geometry();
    note->setGeometry(button.left(), button.bottom() + 6, 124, 64);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QStringList TBooksPanel::KeptMissingBooks() const
{
    QStringList kept;
    for (qsizetype i = 0; i < MissingBooks.size(); ++i) {
        if (MissingBookSelected[static_cast<std::size_t>(i)])
            kept.append(MissingBooks[i]);
    }
    return kept;
}

void TBooksPanel::MissingBookMouseDown(int index)
{
    const auto i = static_cast<std::size_t>(index);
    MissingBookSelected[i] = !MissingBookSelected[i];
    MissingBookCheckBoxes[i]->SetPicture(MissingBookSelected[i] ? CheckedPicture
                                                                : UnCheckedPicture);
    const QString& title = MissingBooks[index];
    if (MissingBookSelected[i])
        Selected.Add(title);
    else
        Selected.Remove(title);
    Changed();
}

void TBooksPanel::ShowMissingBooks()
{
    QStringList missing;
    for (const QString& title : Selected) {
        if (!Shelf.Titles.Contains(title))
            missing.append(title);
    }
    if (!BookList || (missing == MissingBooks && MissingBooksHeading))
        return;
    // The old rows go once the events in hand are done; on their way out they
    // answer to no name.
    const auto retire = [](QWidget* w) {
        w->setObjectName(QString());
        w->deleteLater();
    };
    std::for_each(MissingBookLabels.begin(), MissingBookLabels.end(), retire);
    std::for_each(MissingBookCheckBoxes.begin(), MissingBookCheckBoxes.end(), retire);
    delete MissingBooksHeading;
    MissingBooksHeading = nullptr;
    MissingBookLabels.clear();
    MissingBookCheckBoxes.clear();
    MissingBooks = missing;
    MissingBookSelected.assign(static_cast<std::size_t>(missing.size()), true);

    const int top = 15 * Shelf.Titles.Count() + 40;
    MissingBooksHeading = MakeRemark(QStringLiteral("Named by this character, not installed:"), 13,
                                     BookList, {10, top});
    MissingBooksHeading->setObjectName(QStringLiteral("MissingBooksHeading"));
    MissingBooksHeading->setVisible(!missing.isEmpty());

    const QFont titleFont = SheetFonts::Make(SheetFonts::Serif, 13);
    for (int i = 0; i < missing.size(); ++i) {
        const int y = top + 18 + 15 * i;
        auto* label = new TClickLabel(missing[i], BookList);
        label->setObjectName(QStringLiteral("MissingBookLabel"));
        label->setFont(titleFont);
        label->SetColor(QColor(120, 100, 90));
        label->move(25, y);
        label->adjustSize();
        label->SetTag(i);
        label->OnMouseDown = [this, i](Qt::MouseButton) { MissingBookMouseDown(i); };
        label->show();
        MissingBookLabels.push_back(label);

        auto* box = new TImage(BookList);
        box->setObjectName(QStringLiteral("MissingBookCheckBox"));
        box->SetPicture(CheckedPicture);
        box->move(10, y);
        box->SetTag(i);
        box->OnMouseDown = label->OnMouseDown;
        box->show();
        MissingBookCheckBoxes.push_back(box);
        // Tab reaches the row after the installed books.
        BindSwitchKeys(label, box);
    }
    const int rows = static_cast<int>(missing.size());
    BookList->resize(BookListWidth, top + (rows > 0 ? 18 + 15 * rows + 10 : 0));
    Q_EMIT StopsChanged();
}

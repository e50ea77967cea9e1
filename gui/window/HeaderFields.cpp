// The header boxes and the path, and what a change of clan does to the sheet.

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "platform/Resources.h"
#include "rules/MeritsFlaws.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"

#include <QFontMetrics>

// Only the right button opens a list. Nature and Demeanor share the archetype list and its pick
// handler.
void TMainForm::NatureMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        OpenPickList(Nature, Lists.Archetypes().List(), PickArchetype);
}

void TMainForm::DemeanorMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        OpenPickList(Demeanor, Lists.Archetypes().List(), PickArchetype);
}

void TMainForm::ClanMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        OpenPickList(Clan, Lists.ClanNames().List(), PickClan);
}

void TMainForm::GenerationMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        OpenPickList(Generation, Lists.GenerationNames(), PickGeneration);
}

void TMainForm::PathMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        OpenPickList(Path, Lists.PathList().List(), PickPath);
}

// Only the first three discipline rows switch. Clan rows are read-only in the serif font with no
// mouse handler. Free rows use handwriting, the ankh cursor and the discipline pick list. Each
// row's change handler then runs so its text is formatted anew.
void TMainForm::MakeClanRows(bool clanRows)
{
    for (int k = 0; k < 3; ++k) {
        TNameBox* box = DisciplineNames[k];
        box->setReadOnly(clanRows);
        box->setFont(clanRows ? SheetFonts::Make(SheetFonts::Serif, 13)
                              : SheetFonts::Make(SheetFonts::Handwriting, 11));
        if (clanRows) {
            box->unsetCursor();
            box->OnMouseDown = nullptr;
        } else {
            box->setCursor(Resources::AnkhCursor());
            box->OnMouseDown = [this](TNameBox* b, Qt::MouseButton m) {
                DisciplineNameMouseDown(b, m);
            };
        }
        DisciplineNameChange(box);
    }
}

void TMainForm::ClanChanged(TNameBox* box)
{
    // The rows are made free and NoAppearanceClan cleared first, so a name that is not in the clan
    // list leaves free, editable rows.
    ClanChangedFlag = true;
    EditBoxResizeToFit(box);
    MakeClanRows(false);
    NoAppearanceClan = false;

    const QString clan = box->text();
    const int index = Lists.ClanNames().List().indexOf(clan);
    if (index < 0)
        return;
    NoAppearanceClan = IsNoAppearanceClan(clan);
    ClanWithoutDisciplines = IsClanWithoutDisciplines(clan);
    // A clan without disciplines keeps the free rows and their names and ratings.
    if (ClanWithoutDisciplines)
        return;
    MakeClanRows(true);

    struct Remembered
    {
        QString Name;
        int Rating;
    };
    // Names and ratings are kept before the rows are rewritten, because setText below replaces
    // them.
    QList<Remembered> remembered;
    for (int k = 0; k < DisciplineRowCount; ++k)
        remembered.append({StripDots(DisciplineNames[k]->text()), DisciplineDots[k]->Filled()});

    // The clan's three disciplines come first; value gives an empty name where a list is short.
    // Then each rated discipline that is not among them follows in row order, and unrated ones
    // drop. For clan A, B, C and a sheet with D at 2 and E at 0, the rows are A, B, C, D, and D
    // keeps 2.
    QStringList rows = {Lists.ClanDiscipline1().value(index), Lists.ClanDiscipline2().value(index),
                        Lists.ClanDiscipline3().value(index)};
    for (const Remembered& r : remembered) {
        if (r.Rating > 0 && !rows.contains(r.Name))
            rows.append(r.Name);
    }
    // Anything past RowCount is cut off.
    rows = rows.mid(0, RowCount);

    for (int r = 0; r < RowCount; ++r) {
        TNameBox* name = DisciplineNames[r];
        TVampireDots* dots = DisciplineDots[r];
        if (r < rows.size()) {
            name->setText(rows[r]); // formatted by its change handler
            name->show();
            // Rating and freebies are cleared, then only the kept rating is restored. Freebie dots
            // are not carried over.
            dots->SetFilled(0);
            dots->SetFreebies(0);
            for (const Remembered& rem : remembered) {
                if (rem.Name == rows[r])
                    dots->SetFilled(rem.Rating);
            }
            dots->show();
        } else {
            // Rows past the list are emptied and hidden.
            name->setText(QString());
            name->hide();
            dots->hide();
            dots->SetFilled(0);
        }
    }
    // The new row count is stored before RelayoutSheet lays out the rows.
    DisciplineRowCount = static_cast<int>(rows.size());
    RelayoutSheet();
}

void TMainForm::PathChange()
{
    const QFont font = SheetFonts::Make(SheetFonts::Handwriting, 11);
    // The width is the handwriting text plus two spaces, held to 70 to 220, and the box is centred
    // on the sheet 2 pixels right. For a 300-pixel text on an 800-wide sheet, width is 220 and x
    // is 292.
    const int width = std::clamp(
        QFontMetrics(font).horizontalAdvance(Path->text() + QStringLiteral("  ")), 70, 220);
    Path->setGeometry((Sheet->width() - width) / 2 + 2, Path->y(), width, Path->height());
    // Moving the caret to 0 and back makes the box work out its scroll for the new width while the
    // caret stays where it was.
    const int caret = Path->cursorPosition();
    Path->setCursorPosition(0);
    Path->setCursorPosition(caret);
}

void TMainForm::BindHeaderHandlers()
{
    for (TNameBox* box : {Name, Player, Chronicle, Haven, Concept, Nature, Demeanor})
        box->OnChange = [this](TNameBox* b) { EditBoxResizeToFit(b); };
    Clan->OnChange = [this](TNameBox* b) { ClanChanged(b); };
    // GenerationStep relies on this binding: its setText reaches GenerationChange through it.
    Generation->OnChange = [this](TNameBox*) { GenerationChange(); };
    Path->OnChange = [this](TNameBox*) { PathChange(); };

    const std::array<std::pair<TNameBox*, void (TMainForm::*)(Qt::MouseButton)>, 5> lists = {{
        {Nature, &TMainForm::NatureMouseDown},
        {Demeanor, &TMainForm::DemeanorMouseDown},
        {Clan, &TMainForm::ClanMouseDown},
        {Generation, &TMainForm::GenerationMouseDown},
        {Path, &TMainForm::PathMouseDown},
    }};
    for (const auto& [box, handler] : lists) {
        box->setCursor(Resources::AnkhCursor());
        // The member pointer is captured by value, so each box calls its own handler.
        box->OnMouseDown = [this, handler](TNameBox*, Qt::MouseButton b) { (this->*handler)(b); };
    }
    // The captions "Nature:", "Demeanor:", "Clan:" and "Generation:" open the same lists.
    const std::array<std::pair<int, void (TMainForm::*)(Qt::MouseButton)>, 4> captions = {{
        {3, &TMainForm::NatureMouseDown},
        {4, &TMainForm::DemeanorMouseDown},
        {5, &TMainForm::ClanMouseDown},
        {6, &TMainForm::GenerationMouseDown},
    }};
    for (const auto& [index, handler] : captions) {
        HeaderCaptions[index]->setCursor(Resources::AnkhCursor());
        HeaderCaptions[index]->OnMouseDown = [this, handler](Qt::MouseButton b) {
            (this->*handler)(b);
        };
    }
}

// The Play page's marks on other pages, made at the start since those pages show
// them before the Play page is ever shown: the sheet's health boxes, Willpower
// squares and blood squares, and the Specialty 10s switch on the Rules page.

#include "panels/PlayPage.h"
#include "panels/PlayPageParts.h"

#include "controls/ClickLabel.h"
#include "controls/HealthTrack.h"
#include "export/SheetFonts.h"
#include "platform/Paths.h"

#include <QSettings>

using namespace PlayParts;

namespace {

const QString TensKey = QStringLiteral("Play/SpecialtyTens");

const QString WillpowerBoxFilled =
    QStringLiteral("background: rgb(20, 16, 14); border: 1px solid rgb(60, 30, 24);");
const QString WillpowerBoxEmpty =
    QStringLiteral("background: rgb(250, 244, 228); border: 1px solid rgb(60, 30, 24);");

} // namespace

// ---- The sheet's marks --------------------------------------------------------------------

void TPlayPage::PlaceSheetMarks(QWidget* touches, const std::array<QWidget*, 50>& bloodBoxes)
{
    Touches = touches;
    BloodBoxes = bloodBoxes;
    // The sheet's own health boxes, beside its level names; placed by Show.
    SheetTrack = new THealthTrack(touches);
    SheetTrack->setObjectName(QStringLiteral("SheetHealthTrack"));
    SheetTrack->move(566, 0);
    SheetTrack->setToolTip(QStringLiteral("Click a box: none, bashing, lethal, aggravated"));
    SheetTrack->setAccessibleName(QStringLiteral("Health"));
    SheetTrack->OnClick = [this](int box) { ClickHealthBox(box); };
    SheetTrack->raise();

    // The sheet's Willpower points left, under its dots, as the printed sheet has them.
    for (int i = 0; i < int(SheetWillpowerBoxes.size()); ++i) {
        auto* box = new QWidget(touches);
        box->setObjectName(QStringLiteral("SheetWillpowerBox%1").arg(i));
        box->setGeometry(248 + 10 * i, 68, 8, 6);
        box->setStyleSheet(WillpowerBoxEmpty);
        box->setVisible(false);
        SheetWillpowerBoxes[i] = box;
    }
}

void TPlayPage::ShowSheetHealth(const PlayLimits& limits, const PlayState& now)
{
    const int levels = limits.HealthLevels;
    // The sheet's boxes stand beside its level names, which slide down a row for
    // the extra level.
    std::vector<int> sheetTops = {19};
    if (levels > BaseHealthLevels)
        sheetTops.push_back(34);
    const int panelTop = levels > BaseHealthLevels ? 48 : 32;
    for (int k = 0; k < BaseHealthLevels - 1; ++k)
        sheetTops.push_back(panelTop + 15 * k + 2);
    SheetTrack->SetBoxes(sheetTops, 11);
    SheetTrack->SetState(now);
    // The sheet's blood squares: the points in the pool filled.
    if (now.BloodNow != BloodShown) {
        BloodShown = now.BloodNow;
        for (int i = 0; i < int(BloodBoxes.size()); ++i)
            BloodBoxes[i]->setStyleSheet(
                i < now.BloodNow
                    ? QStringLiteral(
                          "background: rgb(140, 16, 24); border: 1px solid rgb(60, 30, 24);")
                    : QStringLiteral(
                          "background: rgb(250, 244, 228); border: 1px solid rgb(60, 30, 24);"));
    }
}

void TPlayPage::ShowSheetWillpower(const PlayLimits& limits, const PlayState& now)
{
    // The sheet's Willpower squares: as the printed sheet, filled once played.
    const int willpowerNow = now.Present ? now.WillpowerNow : 0;
    for (int i = 0; i < int(SheetWillpowerBoxes.size()); ++i) {
        QWidget* box = SheetWillpowerBoxes[i];
        const bool shown = i < limits.Willpower;
        if (box->isVisibleTo(Touches) != shown)
            box->setVisible(shown);
        const QVariant filled = i < willpowerNow;
        if (box->property("Filled") != filled) {
            box->setProperty("Filled", filled);
            box->setStyleSheet(filled.toBool() ? WillpowerBoxFilled : WillpowerBoxEmpty);
        }
        const QString tip =
            QStringLiteral("Willpower now: %1 of %2").arg(willpowerNow).arg(limits.Willpower);
        if (box->toolTip() != tip)
            box->setToolTip(tip);
    }
}

// ---- The house rule on the Rules page -----------------------------------------------------

void TPlayPage::PlaceTensSwitch(QWidget* rulesPage)
{
    const QFont captionFont = SheetFonts::Make(SheetFonts::Serif, 13);
    Text(rulesPage, QStringLiteral("Specialty 10s"), SheetFonts::Make(SheetFonts::Blackletter, 13),
         QRect(217, 446, 200, 16));
    const std::array<const char16_t*, 2> captions = {u"Re-roll each 10", u"Count each 10 twice"};
    for (int k = 0; k < 2; ++k) {
        const QPoint at(217 + 130 * k, 466);
        TensCheckBoxes[k] = new TImage(rulesPage);
        TensCheckBoxes[k]->setObjectName(QStringLiteral("TensCheckBox%1").arg(k));
        TensCheckBoxes[k]->move(at);
        TensLabels[k] = new TClickLabel(QString::fromUtf16(captions[k]), rulesPage);
        TensLabels[k]->setObjectName(QStringLiteral("TensLabel%1").arg(k));
        TensLabels[k]->setFont(captionFont);
        TensLabels[k]->SetColor(Qt::black);
        TensLabels[k]->move(at.x() + 16, at.y() - 1);
        TensLabels[k]->adjustSize();
        const SpecialtyTens rule = k == 0 ? SpecialtyTens::Reroll : SpecialtyTens::CountTwice;
        auto choose = [this, rule](Qt::MouseButton) {
            SetTensRule(rule);
            ShowTensRule();
        };
        TensCheckBoxes[k]->OnMouseDown = choose;
        TensLabels[k]->OnMouseDown = choose;
        // Space on the focused caption chooses it; a reader hears which is on.
        TensLabels[k]->setFocusPolicy(Qt::TabFocus);
        TensLabels[k]->IsOn = [rule] { return TensRule() == rule; };
    }
    ShowTensRule();
}

QList<QWidget*> TPlayPage::TensChain() const
{
    return {TensLabels[0], TensLabels[1]};
}

void TPlayPage::ShowTensRule()
{
    const SpecialtyTens rule = TensRule();
    TensCheckBoxes[0]->SetPicture(rule == SpecialtyTens::Reroll ? Skin::Checked()
                                                                : Skin::UnChecked());
    TensCheckBoxes[1]->SetPicture(rule == SpecialtyTens::CountTwice ? Skin::Checked()
                                                                    : Skin::UnChecked());
}

SpecialtyTens TPlayPage::TensRule()
{
    const QSettings settings = Paths::ProgramSettings();
    return settings.value(TensKey).toString() == u"twice" ? SpecialtyTens::CountTwice
                                                          : SpecialtyTens::Reroll;
}

void TPlayPage::SetTensRule(SpecialtyTens rule)
{
    QSettings settings = Paths::ProgramSettings();
    settings.setValue(TensKey, rule == SpecialtyTens::CountTwice ? QStringLiteral("twice")
                                                                 : QStringLiteral("reroll"));
}

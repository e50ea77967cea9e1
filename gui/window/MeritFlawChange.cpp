// Merits and flaws: the change handler of every merit and flaw box (formatting,
// completion, exclusive pairs, the implied "Short (1)", closing up the lists,
// totals), and the pass's corrections of what the clan makes meaningless,
// together with the Appearance cross-out.

#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "rules/MeritsFlaws.h"
#include "window/MainForm.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

constexpr int EntryFontPixels = 11;
constexpr int SmallestFontPixels = 11; // 8 points at 96 dots per inch

// The names of the visible rows of a list, dots stripped.
std::vector<QString> VisibleNames(const TMainForm::NameRow& rows, int count)
{
    std::vector<QString> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.push_back(StripDots(rows[i]->text()));
    return names;
}

// The first visible row of a list named name, or -1.
int FindRow(const TMainForm::NameRow& rows, int count, const QString& name)
{
    for (int i = 0; i < count; ++i) {
        if (StripDots(rows[i]->text()) == name)
            return i;
    }
    return -1;
}

} // namespace

// Shrinks the box's font until its name and a blank fit, and writes the name with
// its dot leader, without running the box's change handler.
void TMainForm::FormatMeritFlawBox(TNameBox* box)
{
    const QString name = StripDots(box->text());
    QFont font = box->font();
    font.setPixelSize(EntryFontPixels);
    while (font.pixelSize() > SmallestFontPixels &&
           QFontMetrics(font).horizontalAdvance(name + u' ') > box->TextWidth())
        font.setPixelSize(font.pixelSize() - 1);
    if (font != box->font())
        box->setFont(font);
    box->SetTextQuietly(PadWithDots(name, box->TextWidth(), font));
}

void TMainForm::MeritFlawChange(TNameBox* box)
{
    MeritsFlawsChanged = true;
    auto handler = std::move(box->OnChange);
    box->OnChange = nullptr;
    const int caret = box->cursorPosition();

    // Formatting: the name in a font that fits, with its dot leader.
    const QString text = StripDots(box->text());
    const int oldPixels = box->font().pixelSize();
    FormatMeritFlawBox(box);
    if (box->font().pixelSize() != oldPixels) {
        box->setCursorPosition(0);
        box->setCursorPosition(caret);
    }
    MeritTextPrevLength = MeritTextLength;
    QString entry = text;
    MeritTextLength = static_cast<int>(text.size());
    box->setCursorPosition(std::min(caret, MeritTextLength));

    // Completion, when the user typed rather than deleted: "Short" becomes
    // "Short (1)" with the caret after "Short".
    if (MeritTextLength > MeritTextPrevLength) {
        if (const auto full =
                CompleteEntry(entry, Lists.MeritList().List(), Lists.FlawList().List())) {
            box->setText(PadWithDots(*full, box->TextWidth(), box->font()));
            entry = *full;
            box->setCursorPosition(MeritTextLength);
        }
    }

    // Exclusive pairs, the entry's partners among the flaws first, then among the
    // merits. Each older entry is looked up again before it is removed, because an
    // earlier answer may have closed up its list.
    bool withdrawn = false;
    const std::vector<ExclusionConflict> conflicts = FindExclusions(
        entry, Lists.ExclusionFirst(), Lists.ExclusionSecond(),
        VisibleNames(MeritNames, MeritRowCount), VisibleNames(FlawNames, FlawRowCount));
    for (const ExclusionConflict& conflict : conflicts) {
        NameRow& rows = conflict.OtherIsFlaw ? FlawNames : MeritNames;
        const int count = conflict.OtherIsFlaw ? FlawRowCount : MeritRowCount;
        const int row = FindRow(rows, count, conflict.Other);
        if (row < 0)
            continue;
        if (AskQuestion(conflict.Message, QStringLiteral("Remove"), QStringLiteral("Cancel")) ==
            1) {
            rows[row]->setText(QStringLiteral("...")); // its own handler empties and closes up
        } else {
            // The new entry is withdrawn; nothing is left to ask about it.
            box->setText(PadWithDots(QString(), box->TextWidth(), box->font()));
            withdrawn = true;
            break;
        }
    }

    // "Child (3)" brings "Short (1)" along, right after the used flaws.
    if (!withdrawn) {
        if (const auto row = ImpliedShortRow(entry, VisibleNames(FlawNames, FlawRowCount)))
            FlawNames[*row]->setText(QStringLiteral("Short (1)"));
    }

    CloseUpMeritFlawRows(MeritNames, MeritRowCount);
    CloseUpMeritFlawRows(FlawNames, FlawRowCount);
    MeritFlawTotals();

    box->OnChange = std::move(handler);
}

void TMainForm::CloseUpMeritFlawRows(NameRow& rows, int& count)
{
    // Empty rows above the last one close up; every row moves with its formatting.
    for (int m = 0; m < count - 1;) {
        if (!StripDots(rows[m]->text()).isEmpty()) {
            ++m;
            continue;
        }
        for (int j = m; j < count - 1; ++j) {
            rows[j]->SetTextQuietly(rows[j + 1]->text());
            FormatMeritFlawBox(rows[j]);
        }
        --count;
        rows[count]->hide();
        rows[count]->SetTextQuietly(QString());
        FormatMeritFlawBox(rows[count]);
        RelayoutSheet();
    }
    // And the list ends in one empty row while it has room (a file may leave it
    // with no row at all).
    const bool endsFilled = count == 0 || !StripDots(rows[count - 1]->text()).isEmpty();
    if (endsFilled && count < RowCount) {
        rows[count]->show();
        ++count;
        RelayoutSheet();
    }
}

void TMainForm::MeritFlawTotals()
{
    const ::MeritFlawTotals totals = ComputeMeritFlawTotals(VisibleNames(MeritNames, MeritRowCount),
                                                            VisibleNames(FlawNames, FlawRowCount));
    MeritPointsTotal = totals.MeritPointsTotal;
    ExtraHealthLevel = totals.ExtraHealthLevel;
    HealthPanel->move(HealthPanel->x(), totals.HealthPanelTop());

    FlawPointsTotal = totals.FlawPointsTotal;
    NoAppearanceFlaw = totals.NoAppearanceFlaw;
    // A penalty that changed changes its column's budget.
    TalentsChanged = TalentsChanged || TalentPenalty != totals.TalentPenalty;
    SkillsChanged = SkillsChanged || SkillPenalty != totals.SkillPenalty;
    KnowledgesChanged = KnowledgesChanged || KnowledgePenalty != totals.KnowledgePenalty;
    TalentPenalty = totals.TalentPenalty;
    SkillPenalty = totals.SkillPenalty;
    KnowledgePenalty = totals.KnowledgePenalty;
    FlawWarning->setVisible(totals.FlawWarning());
}

// ---- Steps of the pass -------------------------------------------------------------------------

void TMainForm::AppearanceCrossOut()
{
    if (AppearanceCrossedOut(NoAppearanceClan, NoAppearanceFlaw)) {
        Appearance->SetFilled(1);
        ShowFreebies(Appearance, 0);
        AppCrossOut->show();
    } else {
        AppCrossOut->hide();
    }
}

void TMainForm::CorrectMeritsFlaws()
{
    const std::vector<QString> merits = VisibleNames(MeritNames, MeritRowCount);
    const std::vector<QString> flaws = VisibleNames(FlawNames, FlawRowCount);
    const std::vector<MeritFlawCorrection> corrections =
        ::CorrectMeritsFlaws(Clan->text(), NoAppearanceClan, merits, flaws);
    // From the last to the first: emptying a row closes its list up below it, so the
    // rows still to be corrected keep their places. A row that an answer to an
    // earlier correction's question changed is left alone.
    for (auto it = corrections.rbegin(); it != corrections.rend(); ++it) {
        NameRow& rows = it->Flaw ? FlawNames : MeritNames;
        const int count = it->Flaw ? FlawRowCount : MeritRowCount;
        const QString& was = it->Flaw ? flaws[it->Row] : merits[it->Row];
        if (it->Row >= count || StripDots(rows[it->Row]->text()) != was)
            continue;
        TNameBox* box = rows[it->Row];
        box->setText(it->Name.isEmpty() ? QString()
                                        : PadWithDots(it->Name, box->TextWidth(), box->font()));
    }
}

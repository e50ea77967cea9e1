// sheetdump: builds Quillex's main window offscreen on a character file, lets the
// sheet settle and prints what it shows, one "key: value" line per item.
//
//   sheetdump [--program-dir DIR] [--answer N]... [--write OUT] FILE...
//
// FILE (several arguments are joined with blanks, as the program joins its
// command line) is opened as Quillex opens the file it is started with. The
// program directory is DIR, else the tool's own. Every message box and question
// is printed as "message: CAPTION | TEXT"; a question takes the next N of the
// --answer list (1 for its first button), or its last button when the list is
// used up. With --write, the character is then saved as OUT by the Save command.

#include "platform/Fonts.h"
#include "app/Program.h"
#include "controls/NameBox.h"
#include "controls/PriorityBox.h"
#include "controls/VampireDots.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "window/SheetFields.h"
#include "play/Play.h"
#include "window/MainForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <exception>

namespace {

struct Options
{
    // Empty means the program directory falls back to the tool's own directory in main.
    QString ProgramDir;
    // Each question with more than one button takes and removes the front value, so answers are
    // used in command-line order.
    std::deque<int> Answers;
    // Empty means nothing is saved after the dump.
    QString WritePath;
    QStringList FileArguments;
};

// Walks the arguments from index 1, skipping the program path, and keeps file arguments in order.
// It fails on a non-integer --answer, on any other argument starting with "--", and when no file
// argument remains.
bool ParseOptions(const QStringList& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // A value option that is the last argument has no value. For example, with "prog --write"
        // the "--write" falls through to the "--" branch and the parse fails.
        const bool hasValue = i + 1 < args.size();
        if (a == u"--program-dir" && hasValue) {
            options.ProgramDir = args[++i];
        } else if (a == u"--answer" && hasValue) {
            bool ok = false;
            // toInt yields 0 when the text is not a number, and the parse is then rejected at
            // once. A number such as 0 or 99 is accepted here and is clamped only when it is used.
            options.Answers.push_back(args[++i].toInt(&ok));
            if (!ok)
                return false;
        } else if (a == u"--write" && hasValue) {
            options.WritePath = args[++i];
        } else if (a.startsWith(u"--")) {
            return false;
        } else {
            // Anything not starting with "--" is a file argument, including a lone "-". main
            // appends these after the program path so they reach the window as its command line.
            options.FileArguments.append(a);
        }
    }
    return !options.FileArguments.isEmpty();
}

// Newlines become a literal backslash-n so each dumped item stays on one line. The parameter is
// taken by value, so replace changes only the local copy.
QString Escaped(QString text)
{
    return text.replace(u'\n', QStringLiteral("\\n"));
}

// Prints filled, freebies and maximum, in that order, separated by blanks.
QString Dots(const TVampireDots* dots)
{
    return QStringLiteral("%1 %2 %3")
        .arg(dots->Filled())
        .arg(dots->Freebies())
        .arg(dots->MaxDots());
}

// Prints the three categories, then the three values.
QString Priorities(const TPriorityBox* p)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(p->CategoryOne())
        .arg(p->CategoryTwo())
        .arg(p->CategoryThree())
        .arg(p->ValueFirst())
        .arg(p->ValueSecond())
        .arg(p->ValueThird());
}

// isHidden reflects the widget's own hide flag, not its ancestors. The caption is added only when
// it is asked for and the widget really is a QLabel, so other widgets print just "shown".
QString Shown(const QWidget* w, bool withCaption)
{
    if (w->isHidden())
        return QStringLiteral("hidden");
    const auto* label = qobject_cast<const QLabel*>(w);
    return withCaption && label ? u"shown " + Escaped(label->text()) : QStringLiteral("shown");
}

// The ledger in file order, and what the next dot of each trait would cost.
void DumpExperience(const TMainForm& f, QTextStream& out)
{
    const ExperienceLedger& x = f.Experience;
    out << "ExperienceMode: " << int(x.Enabled) << '\n';
    // With the ledger off, only the mode line is printed.
    if (!x.Enabled)
        return;
    out << "ExperienceEarned: " << x.Earned() << '\n';
    out << "ExperienceSpent: " << x.Spent() << '\n';
    out << "ExperienceLeft: " << x.Left() << '\n';
    const QString& date = LedgerDateFormat;
    for (qsizetype k = 0; k < x.Awards.size(); ++k) {
        const ExperienceAward& a = x.Awards[k];
        // An entry that could not be read prints its raw fields joined with " | " instead of its
        // parsed values.
        if (!a.Unread.isEmpty()) {
            out << "ExperienceAward[" << k << "]: unread | " << a.Unread.join(u" | ") << '\n';
            continue;
        }
        out << "ExperienceAward[" << k << "]: " << a.Date.toString(date) << " | " << a.Amount
            << " | " << a.Note << '\n';
    }
    for (qsizetype k = 0; k < x.Log.size(); ++k) {
        const ExperienceEntry& e = x.Log[k];
        if (!e.Unread.isEmpty()) {
            out << "ExperienceLog[" << k << "]: unread | " << e.Unread.join(u" | ") << '\n';
            continue;
        }
        out << "ExperienceLog[" << k << "]: " << e.Date.toString(date) << " | " << e.Key << " | "
            << e.From << " | " << e.To << " | " << e.Cost << '\n';
    }
    // The prices are taken once and used for every trait below.
    const ExperiencePrices prices = f.CurrentPrices();
    for (const TMainForm::KeyedRating& k : f.KeyedRatings()) {
        // A rating without a dots control, or one for which NextDotCost gives no value, prints
        // "-".
        const std::optional<int> cost =
            k.Dots ? NextDotCost(k.Key, k.Rating, k.Dots->MaxDots(), prices) : std::nullopt;
        out << "NextDotCost[" << k.Key << "]: " << (cost ? QString::number(*cost) : u"-"_qs)
            << '\n';
    }
}

// The play state as the panel shows it: clamped to the sheet's maxima, full for
// a character never played.
void DumpPlay(TMainForm& f, QTextStream& out)
{
    // The record is built from the sheet, then the totals and the play state are derived from it.
    // The health-level count from the totals is used for both the wound-penalty text and the state
    // word.
    const CharacterRecord record = SheetRecord(f);
    const CharacterTotals totals = ComputeTotals(record, {&f.Lists});
    const PlayState now = CurrentPlay(record, totals);
    const int levels = PlayLimitsOf(totals).HealthLevels;
    out << "BloodNow: " << now.BloodNow << '\n';
    out << "WillpowerNow: " << now.WillpowerNow << '\n';
    out << "HealthBashing: " << now.Bashing << '\n';
    out << "HealthLethal: " << now.Lethal << '\n';
    out << "HealthAggravated: " << now.Aggravated << '\n';
    out << "WoundPenalty: " << WoundPenaltyText(now, levels) << '\n';
    out << "HealthState: " << HealthStateWord(HealthStateOf(now, levels)) << '\n';
}

// Writes a fixed-order "key: value" text. SettledDump compares whole dumps, so anything printed
// here also takes part in deciding when the sheet has settled.
QString DumpSheet(TMainForm& f)
{
    QString text;
    QTextStream out(&text);
    const std::pair<const char*, const TNameBox*> header[] = {
        {"Name", f.Name},
        {"Player", f.Player},
        {"Chronicle", f.Chronicle},
        {"Nature", f.Nature},
        {"Demeanor", f.Demeanor},
        {"Clan", f.Clan},
        {"Generation", f.Generation},
        {"Haven", f.Haven},
        {"Concept", f.Concept},
    };
    for (const auto& [key, box] : header)
        out << key << ": " << box->text() << '\n';
    // The path and virtue captions go through StripDots before printing, as the row names do
    // below.
    out << "Path: " << StripDots(f.Path->text()) << '\n';
    out << "Virtue1: " << StripDots(f.Virtue1->text()) << '\n';
    out << "Virtue2: " << StripDots(f.Virtue2->text()) << '\n';
    out << "Virtue3: " << StripDots(f.Virtue3->text()) << '\n';

    const std::pair<const char*, const TVampireDots*> dots[] = {
        {"Strength", f.Strength},
        {"Dexterity", f.Dexterity},
        {"Stamina", f.Stamina},
        {"Charisma", f.Charisma},
        {"Manipulation", f.Manipulation},
        {"Appearance", f.Appearance},
        {"Perception", f.Perception},
        {"Intelligence", f.Intelligence},
        {"Wits", f.Wits},
        {"Conscience", f.Conscience},
        {"SelfControl", f.SelfControl},
        {"Courage", f.Courage},
        {"Humanity", f.Humanity},
        {"Willpower", f.Willpower},
    };
    for (const auto& [key, d] : dots)
        out << key << ": " << Dots(d) << '\n';

    // Pairs a column of name boxes with its optional dots row. Merits and flaws have null Dots and
    // Ratings, so only their names are printed.
    struct Column
    {
        const char* Names;
        const char* Dots;
        const TMainForm::NameRow& Boxes;
        const TMainForm::DotsRow* Ratings;
        int Count; // rows shown by the counter; -1: shown as the boxes are
    };
    const Column columns[] = {
        {"TalentNames", "TalentDots", f.TalentNames, &f.TalentDots, f.AbilityRowCount},
        {"SkillNames", "SkillDots", f.SkillNames, &f.SkillDots, f.AbilityRowCount},
        {"KnowledgeNames", "KnowledgeDots", f.KnowledgeNames, &f.KnowledgeDots, f.AbilityRowCount},
        {"SecTalentNames", "SecTalentDots", f.SecTalentNames, &f.SecTalentDots,
         f.SecAbilityRowCount},
        {"SecSkillNames", "SecSkillDots", f.SecSkillNames, &f.SecSkillDots, f.SecAbilityRowCount},
        {"SecKnowledgeNames", "SecKnowledgeDots", f.SecKnowledgeNames, &f.SecKnowledgeDots,
         f.SecAbilityRowCount},
        {"DisciplineNames", "DisciplineDots", f.DisciplineNames, &f.DisciplineDots, -1},
        {"BackgroundNames", "BackgroundDots", f.BackgroundNames, &f.BackgroundDots, -1},
        {"MeritNames", nullptr, f.MeritNames, nullptr, -1},
        {"FlawNames", nullptr, f.FlawNames, nullptr, -1},
    };
    for (const Column& c : columns) {
        // RowCount bounds every column, so a counter larger than RowCount simply prints all rows.
        for (int k = 0; k < TMainForm::RowCount; ++k) {
            // For counted columns, visibility is ignored: with AbilityRowCount 3, rows 0 to 2 of
            // talents, skills and knowledges are printed. Other columns print a row only while its
            // name box is not hidden.
            const bool shown = c.Count >= 0 ? k < c.Count : !c.Boxes[k]->isHidden();
            if (!shown)
                continue;
            out << c.Names << '[' << k << "]: " << StripDots(c.Boxes[k]->text()) << '\n';
            if (c.Ratings)
                out << c.Dots << '[' << k << "]: " << Dots((*c.Ratings)[k]) << '\n';
        }
    }

    // The counters are printed even for columns whose rows were chosen by visibility.
    const std::pair<const char*, int> counters[] = {
        {"AbilityRowCount", f.AbilityRowCount},       {"SecAbilityRowCount", f.SecAbilityRowCount},
        {"DisciplineRowCount", f.DisciplineRowCount}, {"BackgroundRowCount", f.BackgroundRowCount},
        {"MeritRowCount", f.MeritRowCount},           {"FlawRowCount", f.FlawRowCount},
    };
    for (const auto& [key, value] : counters)
        out << key << ": " << value << '\n';

    const std::pair<const char*, const QLabel*> tallies[] = {
        {"PhysLabel", f.PhysLabel},
        {"SocLabel", f.SocLabel},
        {"MenLabel", f.MenLabel},
        {"TalentTallyLabel", f.TalentTallyLabel},
        {"SkillTallyLabel", f.SkillTallyLabel},
        {"KnowledgeTallyLabel", f.KnowledgeTallyLabel},
        {"DisciplineTallyLabel", f.DisciplineTallyLabel},
        {"BackgroundTallyLabel", f.BackgroundTallyLabel},
        {"VirtueTallyLabel", f.VirtueTallyLabel},
        {"FreebieTally", f.FreebieTally},
    };
    for (const auto& [key, label] : tallies)
        out << key << ": " << label->text() << '\n';
    out << "FlawWarning: " << Shown(f.FlawWarning, true) << '\n';
    out << "DerangementWarning: " << Shown(f.DerangementWarning, true) << '\n';
    out << "AppCrossOut: " << Shown(f.AppCrossOut, false) << '\n';
    out << "BloodTurn: " << f.BloodTurn->text() << '\n';
    // Counts only the blood pool squares that are not hidden.
    int squares = 0;
    for (const QWidget* square : f.BloodPoolBoxes)
        squares += square->isHidden() ? 0 : 1;
    out << "BloodPoolBoxes: " << squares << '\n';

    const std::pair<const char*, int> numbers[] = {
        {"MaxTraitRating", f.MaxTraitRating},
        {"HumanityBought", f.HumanityBought},
        {"WillpowerBought", f.WillpowerBought},
        {"MeritPointsTotal", f.MeritPointsTotal},
        {"FlawPointsTotal", f.FlawPointsTotal},
        {"AgeFreebieBonus", f.AgeFreebieBonus},
        {"AgeHumanityPenalty", f.AgeHumanityPenalty},
        {"TalentPenalty", f.TalentPenalty},
        {"SkillPenalty", f.SkillPenalty},
        {"KnowledgePenalty", f.KnowledgePenalty},
        {"NoAppearanceClan", f.NoAppearanceClan},
        {"NoAppearanceFlaw", f.NoAppearanceFlaw},
        {"ExtraHealthLevel", f.ExtraHealthLevel},
        {"ElderRules", f.ElderRules},
        {"HumanityDependent", f.HumanityDependent},
        {"WillpowerDependent", f.WillpowerDependent},
        {"StartingGeneration", f.StartingGeneration},
    };
    for (const auto& [key, value] : numbers)
        out << key << ": " << value << '\n';
    // Converted through double so QString::number prints a short form, such as 0.5 as "0.5".
    out << "SecondaryCostFactor: " << QString::number(double(f.SecondaryCostFactor)) << '\n';
    // The flags are printed as 0 or 1.
    out << "GolcondaEnabled: " << int(f.GolcondaEnabled) << '\n';
    out << "GolcondaChoice: " << int(f.GolcondaChoice) << '\n';
    out << "FreebiePoints: " << f.FreebiePoints << '\n';
    out << "MaxHumanityRating: " << f.MaxHumanityRating << '\n';
    out << "AttributePriorities: " << Priorities(f.AttributePriorities) << '\n';
    out << "AbilityPriorities: " << Priorities(f.AbilityPriorities) << '\n';
    out << "SelectedBooks: " << f.SelectedBooks.List().join(QStringLiteral("; ")) << '\n';
    out << "CurrentFileName: " << f.CurrentFileName << '\n';
    DumpExperience(f, out);
    DumpPlay(f, out);
    return text;
}

// Runs the event loop until it has nothing left to do, so that the idle pass
// runs once.
void RunIdle()
{
    // The zero timer is queued behind events that are already pending, so quit runs after they are
    // handled. Events posted during that pass may wait for the next round, which SettledDump
    // provides.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Idle passes until one changes nothing that the dump shows.
QString SettledDump(TMainForm& form)
{
    QString previous;
    // The first round never matches the empty previous dump, so at least two idle passes run. If
    // the dump still changes after 100 rounds, the last one is returned without any error.
    for (int round = 0; round < 100; ++round) {
        RunIdle();
        QString now = DumpSheet(form);
        if (now == previous)
            return now;
        previous = std::move(now);
    }
    return previous;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when QT_QPA_PLATFORM is unset or empty, so the
    // environment can override it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // All output, including the message lines, is written as UTF-8.
    out.setEncoding(QStringConverter::Utf8);

    Options options;
    if (!ParseOptions(QCoreApplication::arguments(), options)) {
        std::fputs("usage: sheetdump [--program-dir DIR] [--answer N]... [--write OUT] FILE\n",
                   stderr);
        // Exit codes: 2 for bad usage, 1 when an exception escapes, and 0 otherwise.
        return 2;
    }
    QString exeDir =
        options.ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : options.ProgramDir;
    if (!exeDir.endsWith(u'/'))
        exeDir += u'/';

    // The lambda captures out and options by reference; both outlive it because the answerer is
    // cleared near the end of main. It returns a zero-based button index. A box with one button
    // returns 0 without using an answer. With three buttons, answer 5 gives clamp(4, 0, 2) = 2,
    // answer 0 gives 0, and an empty list gives the last button.
    MessageBox::SetAnswerer(
        [&](const QString& caption, const QString& text, const QStringList& buttons) {
            out << "message: " << caption << " | " << Escaped(text) << '\n';
            const int last = static_cast<int>(buttons.size()) - 1;
            if (last <= 0)
                return 0;
            if (options.Answers.empty())
                return last;
            const int answer = options.Answers.front();
            options.Answers.pop_front();
            return std::clamp(answer - 1, 0, last);
        });

    // The fonts are registered before the window is built and removed only after it has been
    // destroyed.
    const Fonts::Registration fonts = Fonts::RegisterProgramFonts(exeDir);
    TMainForm::SetAnimationsEnabled(false);
    int result = 0;
    try {
        // Mimics the program's own command line, with the tool's path first and the file arguments
        // after it.
        QStringList arguments = {QCoreApplication::applicationFilePath()};
        arguments += options.FileArguments;
        // windows lives only inside the try block, so the form is destroyed while the answerer is
        // still set. Any message raised during teardown is therefore still printed.
        ProgramWindows windows({exeDir, arguments});
        windows.MainForm->show();
        // The dump is flushed to stdout before the save begins.
        out << SettledDump(*windows.MainForm);
        out.flush();
        if (!options.WritePath.isEmpty()) {
            // The next file dialog is given OUT as its file name, and the Save command's handler
            // then runs.
            FileDialog::SetNextFileName(options.WritePath);
            windows.MainForm->SaveAsButtonClick();
        }
    } catch (const std::exception& error) {
        // stdout is flushed first so everything already printed comes before the error on stderr.
        out.flush();
        std::fprintf(stderr, "sheetdump: %s\n", error.what());
        result = 1;
    }
    out.flush();
    // The answerer is reset to an empty function before out and options go out of scope.
    MessageBox::SetAnswerer({});
    Fonts::RemoveProgramFonts(fonts);
    return result;
}

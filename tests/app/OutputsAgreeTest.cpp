// Every output of a character shows the figures the sheet shows: for each case
// file of the file tests, the Foundry actor, the Markdown and the PDF of the
// command line, the roster's row and the window after Load give the same
// generation, Humanity (or path), Willpower, blood pool and backgrounds.
#include "app/HeadlessExport.h"
#include "character/SettledCharacter.h"
#include "chronicle/ChronicleFile.h"
#include "chronicle/Roster.h"
#include "data/GameDataSet.h"
#include "dialogs/FileDialog.h"
#include "dialogs/MessageBox.h"
#include "export/RecordSource.h"
#include "files/RecordTarget.h"
#include "commandline/CommandLine.h"
#include "print/PdfFacts.h"
#include "rules/Generation.h"
#include "sheet/SheetFixture.h"
#include "support/TestData.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The five figures as one output shows them, in one line that reads well in a
// failure. The roster has no backgrounds: its line leaves them out.
struct Figures
{
    int Generation = 0;
    int Path = 0; // Humanity or the path's rating
    int Willpower = 0;
    int BloodPool = 0;
    QStringList Backgrounds; // "Allies 3", in the sheet's order
    bool HasBackgrounds = true;

    std::string Line(bool withBackgrounds = true) const
    {
        QString text = u"generation %1, path %2, willpower %3, blood pool %4"_qs.arg(Generation)
                           .arg(Path)
                           .arg(Willpower)
                           .arg(BloodPool);
        if (withBackgrounds)
            text += u", backgrounds [%1]"_qs.arg(Backgrounds.join(u", "_qs));
        return text.toStdString();
    }
};

QString Background(const QString& name, int rating)
{
    return name.trimmed() + u' ' + QString::number(rating);
}

Figures OfWindow(const TMainForm& f)
{
    Figures figures{ReadGenerationNumber(f.Generation->text()),
                    f.Humanity->Filled(),
                    f.Willpower->Filled(),
                    0,
                    {}};
    for (QWidget* box : f.BloodPoolBoxes)
        figures.BloodPool += box->isHidden() ? 0 : 1;
    for (int row = 0; row < f.BackgroundRowCount; ++row) {
        const QString name = StripDots(f.BackgroundNames[row]->text());
        if (!name.trimmed().isEmpty())
            figures.Backgrounds << Background(name, f.BackgroundDots[row]->Filled());
    }
    return figures;
}

QJsonValue At(QJsonValue value, const QString& path)
{
    for (const QString& key : path.split(u'.'))
        value = value.toObject().value(key);
    return value;
}

Figures OfActor(const QByteArray& json)
{
    const QJsonObject actor = QJsonDocument::fromJson(json).object();
    Figures figures{At(actor, u"system.generation"_qs).toInt(),
                    At(actor, u"system.advantages.path.permanent"_qs).toInt(),
                    At(actor, u"system.advantages.willpower.permanent"_qs).toInt(),
                    At(actor, u"system.advantages.bloodpool.max"_qs).toInt(),
                    {}};
    for (const QJsonValue item : actor.value(u"items"_qs).toArray()) {
        if (At(item, u"system.type"_qs) == u"wod.types.background"_qs)
            figures.Backgrounds << Background(At(item, u"name"_qs).toString(),
                                              At(item, u"system.level"_qs).toInt());
    }
    return figures;
}

// The Markdown's header, its Backgrounds list and its Status list.
Figures OfMarkdown(const QString& text)
{
    static const QRegularExpression generation(u"^- \\*\\*Generation:\\*\\* (\\d+)"_qs);
    static const QRegularExpression rated(u"^- (.+) [●○]+ (\\d+)$"_qs);
    static const QRegularExpression blood(u"^- Blood pool (\\d+),"_qs);
    Figures figures;
    QString section;
    int statusItem = 0;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'#')) {
            section = line;
            continue;
        }
        const QRegularExpressionMatch r = rated.match(line);
        if (const auto g = generation.match(line); g.hasMatch())
            figures.Generation = g.captured(1).toInt();
        else if (section == u"### Backgrounds" && r.hasMatch())
            figures.Backgrounds << Background(r.captured(1), r.captured(2).toInt());
        else if (section == u"## Status" && line.startsWith(u"- ")) {
            if (const auto b = blood.match(line); b.hasMatch())
                figures.BloodPool = b.captured(1).toInt();
            else if (r.hasMatch() && statusItem == 0)
                figures.Path = r.captured(2).toInt();
            else if (r.hasMatch() && r.captured(1) == u"Willpower")
                figures.Willpower = r.captured(2).toInt();
            ++statusItem;
        }
    }
    return figures;
}

// The page the PDF is painted from.
Figures OfPage(const SheetPageData& page)
{
    Figures figures{ReadGenerationNumber(page.Generation),
                    page.Humanity.Filled,
                    page.Willpower.Filled,
                    page.BloodPool,
                    {}};
    for (int row = 0; row < page.BackgroundRowCount; ++row) {
        const SheetTrait& trait = page.Backgrounds[std::size_t(row)];
        if (!trait.Name.trimmed().isEmpty())
            figures.Backgrounds << Background(trait.Name, trait.Dots.Filled);
    }
    return figures;
}

// The PDF's text in the order it was drawn (each column of the sheet whole),
// as poppler's pdftotext gives it without its layout mode.
QString DrawnText(const QString& pdf)
{
    QProcess tool;
    tool.start(u"pdftotext"_qs, {pdf, u"-"_qs});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// What the written PDF says in its text: the generation and the backgrounds
// with their ratings. Humanity, Willpower and the pool are drawn, not written.
Figures OfPdfText(const QString& text)
{
    static const QRegularExpression generation(u"Generation: (\\d+)"_qs);
    static const QRegularExpression row(u"^(.*[^.])\\.+(?: (\\d+))?$"_qs);
    Figures figures;
    figures.Generation = generation.match(text).captured(1).toInt();
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = lines.indexOf(u"Backgrounds"_qs) + 1; i > 0 && i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            break;
        if (const QRegularExpressionMatch m = row.match(lines[i]); m.hasMatch())
            figures.Backgrounds << Background(m.captured(1), m.captured(2).toInt());
    }
    return figures;
}

Figures OfRosterRow(const QStringList& fields)
{
    const auto number = [&](const char* column) {
        return fields.value(RosterCsvHeader.indexOf(QString::fromLatin1(column))).toInt();
    };
    Figures figures{
        number("generation"), number("path_rating"), number("willpower"), number("blood_max"), {}};
    figures.HasBackgrounds = false;
    return figures;
}

class OutputsAgree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::SetAnswerer([](const QString&, const QString&, const QStringList& buttons) {
            return static_cast<int>(buttons.size()) - 1;
        });
        TMainForm::SetAnimationsEnabled(false);
    }
    void TearDown() override { MessageBox::SetAnswerer({}); }

    static QStringList CaseFiles()
    {
        const QDir dir(TestData::SourcePath(u"tests/files/cases"_qs));
        QStringList files;
        for (const QString& name : dir.entryList({u"*.qvx"_qs}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
        return files;
    }

    // One export as the command line runs it; the exit code, and the output in *bytes.
    int Export(const QString& option, const QString& input, QByteArray* bytes)
    {
        const QString output = Dir.File(u"out"_qs);
        QFile::remove(output);
        QStringList arguments = {u"Quillex"_qs, option, output, input};
        if (option == u"--export-pdf")
            arguments.insert(3, u"--sheet-only"_qs);
        const CommandLine::Options options = CommandLine::Parse(arguments);
        const Paths::ProgramPaths paths{false, Dir.Path(), Dir.Path(), Dir.Path()};
        const int code = RunHeadlessExport(options, paths);
        *bytes = code == CommandLine::Done ? TestData::ReadFile(output) : QByteArray();
        return code;
    }

    // The window after the user's Load of the file, brought to rest.
    Figures LoadedWindow(const QString& path)
    {
        TMainForm form(StartupOptions{Dir.Path(), {Dir.File(u"Quillex"_qs)}});
        form.show();
        FileDialog::SetNextFileName(path);
        form.LoadButtonClick();
        for (int i = 0; i < 30; ++i)
            form.RecalculateSheet();
        return OfWindow(form);
    }

    // The page the PDF export paints: the file read as the export reads it.
    SheetPageData PdfPage(const QString& path, const GameDataSet& data)
    {
        CharacterRecord record = DefaultCharacter(QString());
        record.SelectedBooks = data.DefaultBooks;
        ReadCharacterInto(record, SplitCharacterFile(TestData::ReadFile(path)), path,
                          RowLeaders{PlaceholderRowName, QString()});
        const PickLists lists = data.ListsFor(record.SelectedBooks, record.ElderRules);
        const SettledCharacter settled = SettleCharacter(record, {&lists});
        // Every output may settle what it is given again: that changes nothing.
        EXPECT_TRUE(SettledRecord(settled.Record) == settled.Record) << "settled twice";
        return PageOfRecord(settled.Record, settled.Totals, {&lists});
    }

    ProgramDir Dir;
};

} // namespace

TEST_F(OutputsAgree, EveryOutputOfEveryCaseFileShowsTheFiguresOfTheLoadedWindow)
{
    const QStringList files = CaseFiles();
    ASSERT_GE(files.size(), 40);
    const auto data = std::make_shared<GameDataSet>(
        GameDataSet::Read(Dir.File(u"Quil1.dat"_qs), Dir.File(u"no-books"_qs)));
    ChronicleReader roster(data);
    const bool pdfText = PdfFacts::ToolsAvailable();
    int compared = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        QByteArray actor, markdown, pdf;
        const int code = Export(u"--export-foundry"_qs, path, &actor);
        EXPECT_EQ(Export(u"--export-text"_qs, path, &markdown), code);
        EXPECT_EQ(Export(u"--export-pdf"_qs, path, &pdf), code);
        if (code != CommandLine::Done)
            continue; // no character to show: each export says so alike
        ++compared;

        const Figures window = LoadedWindow(path);
        EXPECT_EQ(OfActor(actor).Line(), window.Line()) << "--export-foundry";
        EXPECT_EQ(OfMarkdown(QString::fromUtf8(markdown)).Line(), window.Line()) << "--export-text";
        const SheetPageData page = PdfPage(path, *data);
        EXPECT_EQ(OfPage(page).Line(), window.Line()) << "--export-pdf's page";
        // The roster lists a file of a newer version without reading it.
        const ChronicleRow row = roster.Read(path);
        if (row.Readable())
            EXPECT_EQ(OfRosterRow(RosterFields(row)).Line(false), window.Line(false)) << "roster";
        else
            EXPECT_TRUE(row.Reason.startsWith(u"a newer version"_qs)) << row.Reason.toStdString();

        // The PDF written says the window's generation and backgrounds.
        if (pdfText) {
            const QString file = Dir.File(u"sheet.pdf"_qs);
            TestData::WriteFile(file, pdf);
            const Figures written = OfPdfText(DrawnText(file));
            EXPECT_EQ(written.Generation, window.Generation) << "--export-pdf's text";
            EXPECT_EQ(written.Backgrounds.join(u", "_qs).toStdString(),
                      window.Backgrounds.join(u", "_qs).toStdString())
                << "--export-pdf's text";
        }
    }
    EXPECT_GE(compared, 45); // 48 of the 63 files hold a character
}

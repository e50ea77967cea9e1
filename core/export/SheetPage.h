#pragma once

#include "export/PageInk.h"
#include "export/SheetLayout.h"
#include "play/Play.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>


// A rating as its dot control holds it.
struct SheetRating
{
    int MaxDots = 5;
    int Filled = 0;
};

// A trait row: its name without the screen's dot leader, and its rating.
struct SheetTrait
{
    QString Name;
    SheetRating Dots;
    bool Standard = false; // printed in the sheet's fixed-text face (clan disciplines)
};

// The character as the printed page needs it, read from the sheet.
struct SheetPageData
{
    QString Name, Player, Chronicle;
    QString Nature, Demeanor, Clan;
    QString Generation, Haven, Concept;

    // In the page's order, row by row: Strength, Charisma, Perception,
    // Dexterity, Manipulation, Intelligence, Stamina, Appearance, Wits.
    std::array<SheetRating, 9> Attributes{};
    bool NoAppearance = false; // the clan or a flaw takes Appearance away

    // The listed rows, the ten standard abilities first (without the lists' free rows).
    std::vector<SheetTrait> Talents, Skills, Knowledges;
    std::vector<SheetTrait> SecTalents, SecSkills, SecKnowledges;

    // Every row of the sheet: rows past a list's count print as empty lines.
    std::vector<SheetTrait> Disciplines, Backgrounds;
    int DisciplineRowCount = 4; // with the list's free row, as the sheet counts
    int BackgroundRowCount = 1;

    std::array<SheetTrait, 3> Virtues{}; // names from the sheet's captions

    QString Path = QStringLiteral("Humanity");
    SheetRating Humanity, Willpower;
    QString BloodTurn = QStringLiteral("1");
    bool ExtraHealthLevel = false;

    // A played character's blood, Willpower points and damage, marked in the
    // squares and health boxes; an unplayed one leaves them blank.
    bool Played = false;
    PlayState Play;
    int BloodPool = 10; // the pool's size for the generation

    QStringList Merits, Flaws; // the listed entries, without the free rows

    // After creation the Experience box shows what is left and what was earned.
    bool ExperienceMode = false;
    int ExperienceLeft = 0;
    int ExperienceEarned = 0;
};

// Composes the printed character sheet on a one-bit page image 4500 units wide,
// or, with the same layout and the same drawing routines, on any painter (a PDF
// page) as vector shapes and real text. The drawing routines are public so that
// each can be looked at alone.
class SheetPage
{
public:
    enum class Face
    {
        Title,      // the page title
        Heading,    // section headings
        Caption,    // fixed texts of the sheet
        Hand,       // what the player wrote
        Entry,      // merits and flaws, a smaller hand
        SmallPrint, // the experience box's captions
    };

    explicit SheetPage(const SheetPageData& data);
    // Draws on painter instead, the page's 4500 units stretched over target in
    // width and its height over target's height, as the printer stretches the
    // image. Text is measured as on the image, so that every line breaks,
    // shrinks and gets its leader as on the printed page.
    SheetPage(const SheetPageData& data, QPainter& painter, const QRectF& target);
    ~SheetPage();

    // Draws the whole sheet and returns the page. The page is as high as the
    // layout's bottom from the start, so a long sheet is never cut short. On a
    // painter of the caller's, returns a null image.
    QImage Compose();

    const SheetLayout& Layout() const { return L; }
    const QImage& Image() const { return Page; }

    void SetFace(Face face);
    // A text at the current face, shrunk one point at a time until it and a
    // blank fit in w; a shrunk text keeps close to the row's baseline.
    void PrintFitText(int x, int y, const QString& text, int w);
    // A text followed by dots up to the width w.
    void PrintLeader(int x, int y, QString text, int w);
    // A name shrunk to fit 95 % of w, then dotted up to w.
    void PrintFitLeader(int x, int y, QString text, int w);
    // count circles from x along the row at y, the first filled of them black.
    void PrintDots(int x, int y, int count, int filled);
    void PrintDivider(const DividerPlace& place);

    // A merit or flaw as the lines it is printed on: one, shrunk to the
    // column's width, while the shrunk text stays readable (MinEntrySize);
    // otherwise wrapped at the words into lines of the entries' full size.
    static QStringList EntryLines(const QString& entry);
    static constexpr int MinEntrySize = 42; // about 7 points on printed A4 or Letter

private:
    void SetFont(const QFont& font);
    QFontMetrics Metrics() const;
    // On a painter of the caller's: the rating as text that is not seen, so that
    // the PDF's text holds every rating as well as the dots that show it.
    void HiddenRating(int x, int y, int rating);
    // The same for a text: a health box's mark.
    void HiddenText(int x, int y, const QString& text);
    void PrintHealthMark(const QRect& box, HealthMark mark);
    int TextWidth(const QString& text) const;
    int TextHeight() const;
    void DrawText(int x, int y, const QString& text);
    void DrawCentred(int centre, int y, const QString& text);
    void CentreInColumn(int column, int y, const QString& text);
    // Shrinks the font until text fits within limit; returns the row offset
    // that keeps the shrunk text near the baseline.
    int ShrinkToFit(const QString& text, qreal limit);
    void AppendLeader(QString& text, int w);
    void RestoreSize();

    void PrintTitle();
    void PrintHeader();
    void PrintAttributes();
    void PrintAbilities();
    void PrintAdvantages();
    void PrintStatus();
    void PrintHealth();
    void PrintMeritsAndFlaws();
    void PrintCombat();
    void PrintExperience();

    const SheetPageData& Data;
    SheetLayout L;
    QImage Page; // on a painter of the caller's, one pixel that only measures text
    QPainter OwnPainter;
    QPainter& P;
    const bool Vector = false;
    QFont Font;
    QFont Current;    // the font as measured on the image, after any shrinking
    int FontSize = 0; // the current face's point size, before any shrinking
    QImage Divider;
    InkWriter Writer;
    InkStamp EmptyDot, FilledDot;
};

// "Quillex - " + name + " (Sheet)".
QString SheetJobTitle(const QString& name);


#pragma once

#include "export/SheetPage.h"
#include "rules/Experience.h"

#include <QList>
#include <QString>
#include <array>

// The character as Markdown, for pasting into a chat or a forum: it reads as
// plain text and renders as a tidy page. Ratings show as dots and a number
// ("●●●○○ 3"), grouped as on the sheet; empty rows and the sheet's dot leaders
// never appear, and the ten standard abilities of each kind only when rated.

// What the text has beyond the printed page.
struct SheetText
{
    SheetPageData Sheet;
    int FreebiesSpent = 0;
    int FreebiesTotal = 15;
    QString Notes; // the notes as plain text, paragraphs separated by line ends
    QList<ExperienceEntry> ExperienceLog; // oldest first; shown after creation
};

QString SheetMarkdown(const SheetText& text);

// An experience key in words, for a reader: "Alertness (Talent)", "Self-Control".
// The virtues and Humanity go by the names on the sheet (virtues: Conscience,
// Self-Control, Courage in that order; path: Humanity or the character's path).
QString ExperienceTraitWords(const QString& key, const std::array<QString, 3>& virtues,
                             const QString& path);

// A rating as dots: filled black ones, then white ones up to maxDots.
QString RatingDots(int filled, int maxDots);

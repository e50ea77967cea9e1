#pragma once

#include "chronicle/ChronicleFile.h"

#include <QByteArray>
#include <QIODevice>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The roster of a chronicle: one line per file, for a spreadsheet (CSV), for
// reading (Markdown) or for printing (a PDF page in the sheet's style).

inline const QStringList RosterCsvHeader = {QStringLiteral("file"),
                                            QStringLiteral("name"),
                                            QStringLiteral("player"),
                                            QStringLiteral("clan"),
                                            QStringLiteral("generation"),
                                            QStringLiteral("nature"),
                                            QStringLiteral("demeanor"),
                                            QStringLiteral("experience_earned"),
                                            QStringLiteral("experience_left"),
                                            QStringLiteral("path"),
                                            QStringLiteral("path_rating"),
                                            QStringLiteral("willpower"),
                                            QStringLiteral("blood_now"),
                                            QStringLiteral("blood_max"),
                                            QStringLiteral("health"),
                                            QStringLiteral("freebies_spent"),
                                            QStringLiteral("freebies_total"),
                                            QStringLiteral("status"),
                                            QStringLiteral("willpower_now"),
                                            QStringLiteral("rules_broken")};

// The CSV fields of a row, in the header's order; an unreadable file has its
// name and status only.
QStringList RosterFields(const ChronicleRow& row);

// UTF-8 with a byte-order mark (so that spreadsheets take it as UTF-8), CR LF
// after each record (RFC 4180), a field quoted when it holds a comma, a quote,
// a line break or leading or trailing blanks. A text field that a spreadsheet
// would take for a formula (starting with =, +, -, @, a tab or a CR) is written
// with a leading apostrophe; the numbers' columns are left as they are.
QByteArray RosterCsv(const std::vector<ChronicleRow>& rows);

// A Markdown table with the columns of the Chronicle tab, every text escaped
// as the character's own Markdown escapes it.
QByteArray RosterMarkdown(const std::vector<ChronicleRow>& rows, const QString& title);

// The roster as a PDF: landscape pages of the given paper in the sheet's
// black ink and faces. False with the reason in *error.
bool WriteRosterPdf(const std::vector<ChronicleRow>& rows, const QString& title,
                    QPageSize::PageSizeId paper, QIODevice& device, QString* error);

// The format a roster's file name asks for.
enum class RosterFormat
{
    Csv,
    Markdown,
    Pdf,
    Unknown,
};

RosterFormat RosterFormatOf(const QString& path);

// The roster in a format as the bytes of its file (an unknown format is CSV);
// nothing, with the reason in *error, when the PDF cannot be drawn.
std::optional<QByteArray> RosterBytes(const std::vector<ChronicleRow>& rows, const QString& title,
                                      RosterFormat format, QPageSize::PageSizeId paper,
                                      QString* error);

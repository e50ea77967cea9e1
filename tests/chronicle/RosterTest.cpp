// The roster of a folder: the CSV read back by a parser of the format's own
// rules, and the Markdown table kept in its columns whatever the texts hold.
#include "chronicle/Roster.h"
#include "ChronicleFixture.h"
#include "chronicle/ChronicleFolder.h"

#include <gtest/gtest.h>

namespace {

// Records of RFC 4180 text; nothing when the text breaks its rules (a quote
// inside an unquoted field, text after a closing quote, an unclosed quote,
// a record without CR LF).
std::optional<QList<QStringList>> ParseCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'"') {
            if (!field.isEmpty())
                return std::nullopt;
            ++i;
            for (;;) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < text.size() && text[i] != u',' && text[i] != u'\r')
                return std::nullopt;
            continue;
        }
        if (text[i] == u',') {
            record << field;
            field.clear();
            ++i;
        } else if (text[i] == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return std::nullopt;
            record << field;
            field.clear();
            records << record;
            record.clear();
            i += 2;
        } else if (text[i] == u'\n') {
            return std::nullopt;
        } else {
            field += text[i++];
        }
    }
    if (!field.isEmpty() || !record.isEmpty())
        return std::nullopt;
    return records;
}

TEST(Roster, CsvReadsBackAsTheRowsWereShown)
{
    ChronicleFixture f;
    CharacterRecord odd =
        NamedCharacter(u"Anna \"Red\" Kowalska, the Second"_qs, u" Zoë "_qs, u"Toreador"_qs);
    odd.Generation = u"9th"_qs;
    odd.Play = PlayState{true, 6, 2, 0, 0, 7}; // down to the last level
    f.WriteRecord(u"a, odd.qvx"_qs, odd);
    CharacterRecord greedy = NamedCharacter(u"Greedy"_qs, u"Al"_qs, u"Ventrue"_qs);
    for (const Trait t : {Trait::Strength, Trait::Charisma, Trait::Manipulation, Trait::Wits})
        RatingOf(greedy, t) = 5;
    f.WriteRecord(u"b.qvx"_qs, greedy);
    f.CopyCase(u"v1.5-future.qvx"_qs, u"c.qvx"_qs);

    ChronicleReader reader(f.Data);
    const std::vector<ChronicleRow> rows = ReadFolder(f.Folder(), reader);
    const QByteArray csv = RosterCsv(rows);
    const std::optional<QList<QStringList>> records = ParseCsv(QString::fromUtf8(csv));
    ASSERT_TRUE(records) << csv.toStdString();
    ASSERT_EQ(records->size(), 4);
    EXPECT_EQ(records->front().join(u','),
              u"file,name,player,clan,generation,nature,demeanor,experience_earned,"
              "experience_left,path,path_rating,willpower,blood_now,blood_max,health,"
              "freebies_spent,freebies_total,status"_qs);
    for (const QStringList& record : *records)
        EXPECT_EQ(record.size(), 18);
    const QStringList& a = (*records)[1];
    EXPECT_EQ(a[0], u"a, odd.qvx"_qs);
    EXPECT_EQ(a[1], u"Anna \"Red\" Kowalska, the Second"_qs);
    EXPECT_EQ(a[2], u" Zoë "_qs);
    EXPECT_EQ(a[4], u"9"_qs);
    EXPECT_EQ(a[9], u"Humanity"_qs);
    EXPECT_EQ(a[12], u"6"_qs);
    EXPECT_EQ(a[13], QString::number(rows[0].BloodMax()));
    EXPECT_EQ(a[14], u"incapacitated"_qs);
    EXPECT_EQ((*records)[2][14], u"healthy"_qs);
    EXPECT_EQ(a[15], QString::number(rows[0].FreebiesSpent()));
    EXPECT_EQ(a[17], u"ok"_qs);
    EXPECT_EQ((*records)[2][17], u"over"_qs);
    const QStringList& c = (*records)[3];
    EXPECT_EQ(c[0], u"c.qvx"_qs);
    EXPECT_EQ(c[17], u"unreadable: a newer version (1.5)"_qs);
    EXPECT_TRUE(c[1].isEmpty() && c[4].isEmpty());
}

TEST(Roster, MarkdownKeepsEveryRowInItsColumns)
{
    ChronicleFixture f;
    f.WriteRecord(u"pipe.qvx"_qs, NamedCharacter(u"Left | Right"_qs, u"A\\B"_qs, u"Brujah"_qs));
    f.WriteRecord(u"plain.qvx"_qs, NamedCharacter(u"Plain"_qs, u"Jo"_qs, u"Gangrel"_qs));
    f.Write(u"junk.qvx"_qs, "not a | character");
    ChronicleReader reader(f.Data);
    const QString text =
        QString::fromUtf8(RosterMarkdown(ReadFolder(f.Folder(), reader), u"Nights | of Ash"_qs));
    QStringList table = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(table.isEmpty());
    EXPECT_EQ(table.takeFirst(), u"# Nights \\| of Ash"_qs);
    ASSERT_EQ(table.size(), 5); // the header, its rule, three files
    // A bar that is not escaped separates cells.
    const auto cells = [](const QString& line) {
        int bars = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'\\')
                ++i;
            else if (line[i] == u'|')
                ++bars;
        }
        return bars - 1;
    };
    for (const QString& line : table)
        EXPECT_EQ(cells(line), 13) << line.toStdString();
    EXPECT_TRUE(text.contains(u"| junk.qvx |"_qs));
    EXPECT_TRUE(text.contains(u"unreadable: not a character"_qs));
    EXPECT_TRUE(text.contains(u"Left \\| Right"_qs));
}

} // namespace

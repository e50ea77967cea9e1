// The roster as PDF pages, drawn with the sheet's faces.
#include "ChronicleFixture.h"
#include "chronicle/ChronicleFolder.h"
#include "chronicle/Roster.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

TEST(Roster, PdfHasAPageForEveryThirtyOrSoRows)
{
    ChronicleFixture f;
    // Forty records named c00.qvx to c39.qvx, the index padded to two digits with zeros (arg width
    // 2, base 10).
    for (int i = 0; i < 40; ++i)
        f.WriteRecord(u"c%1.qvx"_qs.arg(i, 2, 10, QChar(u'0')),
                      NamedCharacter(u"Kindred %1"_qs.arg(i), u"P"_qs, u"Nosferatu"_qs));
    ChronicleReader reader(f.Data);
    const std::vector<ChronicleRow> rows = ReadFolder(f.Folder(), reader);
    // Returns the page objects in an in-memory A4 PDF of the first count rows, where count is at
    // most the forty read.
    const auto pages = [&](size_t count) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        const std::vector<ChronicleRow> some(rows.begin(), rows.begin() + count);
        EXPECT_TRUE(WriteRosterPdf(some, u"Chronicle"_qs, QPageSize::A4, buffer, &error));
        // Only "/Type /Page" followed by a line end is counted, so the "/Type /Pages" tree node is
        // left out.
        return QString::fromLatin1(bytes).count(QStringLiteral("/Type /Page\n")) +
               QString::fromLatin1(bytes).count(QStringLiteral("/Type /Page\r"));
    };
    EXPECT_EQ(pages(0), 1);
    EXPECT_EQ(pages(10), 1);
    EXPECT_EQ(pages(40), 2);
}

} // namespace

// A chronicle's folder read without a window: every kind of file, its figures
// from the record, and what a later look at the folder has to read again.
#include "chronicle/ChronicleFolder.h"
#include "ChronicleFixture.h"
#include "chronicle/PlayColumns.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const ChronicleRow* RowNamed(const std::vector<ChronicleRow>& rows, const QString& file)
{
    for (const ChronicleRow& row : rows) {
        if (row.FileName == file)
            return &row;
    }
    return nullptr;
}

TEST(ChronicleFolder, EachKindOfFileIsShownOrSaysWhyNot)
{
    ChronicleFixture f;
    f.CopyCase(u"current-full.qvx"_qs, u"mara.qvx"_qs);
    f.CopyCase(u"experience.qvx"_qs, u"ledger.QVX"_qs);
    f.CopyCase(u"v1.22.qvx"_qs, u"old.qvx"_qs);
    f.CopyCase(u"cut-in-books.qvx"_qs, u"cut.qvx"_qs);
    f.CopyCase(u"v1.5-future.qvx"_qs, u"future.qvx"_qs);
    // An entry that cannot be read costs only itself; a broken section frame
    // costs the ledger.
    f.CopyCase(u"experience-damaged.qvx"_qs, u"ledger-unread.qvx"_qs);
    f.Write(u"ledger-damaged.qvx"_qs,
            ChronicleFixture::CaseBytes(u"current-full.qvx"_qs) + "Experience 1\r\ntwo\r\n");
    f.CopyCase(u"nul-only.qvx"_qs, u"nul.qvx"_qs);
    f.Write(u"picture.qvx"_qs, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    f.Write(u"empty.qvx"_qs, QByteArray());
    // Newer sections than this program knows are no damage of the file.
    QByteArray laterSection = ChronicleFixture::CaseBytes(u"current-full.qvx"_qs);
    laterSection += "Experience 2\r\n0\r\n";
    f.Write(u"later-section.qvx"_qs, laterSection);
    // Not the chronicle's: other files and folders inside it.
    f.CopyCase(u"current-full.qvx"_qs, u"notes.txt"_qs);
    ASSERT_TRUE(QDir(f.Folder()).mkdir(u"sub.qvx"_qs));
    // No regular files: endless bytes and a FIFO no one writes (an open that
    // waited would never return); and a file past the cap.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, f.Folder() + u"/device.qvx"_qs));
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.Folder() + u"/fifo.qvx"_qs).constData(), 0600), 0);
    {
        QFile huge(f.Write(u"huge.qvx"_qs, ChronicleFixture::CaseBytes(u"current-full.qvx"_qs)));
        ASSERT_TRUE(huge.resize(16 * 1024 * 1024 + 1));
    }

    ChronicleReader reader(f.Data);
    const std::vector<ChronicleRow> rows = ReadFolder(f.Folder(), reader);
    const struct
    {
        const char16_t* File;
        RowStatus Status;
        const char16_t* Reason; // the start of it
    } cases[] = {
        // These three spend more freebies than they have: shown, with the rule broken.
        {u"mara.qvx", RowStatus::Over, u""},
        {u"ledger.QVX", RowStatus::Over, u""},
        {u"old.qvx", RowStatus::Over, u""},
        {u"cut.qvx", RowStatus::Unreadable, u"damaged (line "},
        {u"future.qvx", RowStatus::Unreadable, u"a newer version (1.5)"},
        {u"ledger-unread.qvx", RowStatus::Over, u""},
        {u"ledger-damaged.qvx", RowStatus::Unreadable, u"damaged (experience, line 141)"},
        {u"nul.qvx", RowStatus::Unreadable, u"not a character"},
        {u"picture.qvx", RowStatus::Unreadable, u"not a character"},
        {u"empty.qvx", RowStatus::Unreadable, u"not a character"},
        {u"later-section.qvx", RowStatus::Unreadable, u"a newer version (Experience 2)"},
        {u"device.qvx", RowStatus::Unreadable, u"not a regular file"},
        {u"fifo.qvx", RowStatus::Unreadable, u"not a regular file"},
        {u"huge.qvx", RowStatus::Unreadable, u"too large (more than 16 MB)"},
    };
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const auto& c : cases) {
        const QString file = QString::fromUtf16(c.File);
        SCOPED_TRACE(file.toStdString());
        const ChronicleRow* row = RowNamed(rows, file);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Status, c.Status);
        const QString reason = QString::fromUtf16(c.Reason);
        EXPECT_TRUE(reason.isEmpty() ? row->Reason.isEmpty() : row->Reason.startsWith(reason))
            << row->Reason.toStdString();
        EXPECT_EQ(row->Readable(), c.Status != RowStatus::Unreadable);
    }
    // Listed by name, whatever the case of the letters.
    EXPECT_EQ(rows.front().FileName, u"cut.qvx"_qs);
    EXPECT_EQ(rows.back().FileName, u"picture.qvx"_qs);
    EXPECT_TRUE(RowNamed(rows, u"old.qvx"_qs)->OlderVersion);
    EXPECT_FALSE(RowNamed(rows, u"mara.qvx"_qs)->OlderVersion);
}

// The figures come from the record and its totals, as the sheet shows them.
TEST(ChronicleFolder, ARowCarriesTheCharactersFigures)
{
    ChronicleFixture f;
    CharacterRecord mara = NamedCharacter(u"Mara Voss"_qs, u"Jo"_qs, u"Brujah"_qs);
    mara.Nature = u"Survivor"_qs;
    mara.Generation = u"10th"_qs;
    mara.Experience.Enabled = true;
    mara.Experience.Awards = {{QDate(2026, 1, 9), 7, u"docks"_qs}};
    mara.Experience.Log = {{QDate(2026, 1, 10), u"Strength"_qs, 1, 2, 4}};
    mara.Strength = 2;
    mara.Play = PlayState{true, 4, 3, 1, 2, 0}; // blood spent, three levels of damage
    CharacterRecord greedy = NamedCharacter(u"Greedy"_qs, u"Al"_qs, u"Ventrue"_qs);
    for (const Trait t : {Trait::Strength, Trait::Charisma, Trait::Manipulation, Trait::Wits})
        RatingOf(greedy, t) = 5; // far past the attribute dots and the freebies
    CharacterRecord flawed = NamedCharacter(u"Flawed"_qs, u"Al"_qs, u"Toreador"_qs);
    flawed.FlawRowCount = 2;
    flawed.FlawNames[0] = u"Dark Secret (4)"_qs;
    flawed.FlawNames[1] = u"Nightmares (4)"_qs;
    f.WriteRecord(u"mara.qvx"_qs, mara);
    f.WriteRecord(u"greedy.qvx"_qs, greedy);
    f.WriteRecord(u"flawed.qvx"_qs, flawed);

    ChronicleReader reader(f.Data);
    const std::vector<ChronicleRow> rows = ReadFolder(f.Folder(), reader);
    const ChronicleRow& m = *RowNamed(rows, u"mara.qvx"_qs);
    EXPECT_EQ(m.Name(), u"Mara Voss"_qs);
    EXPECT_EQ(m.Player(), u"Jo"_qs);
    EXPECT_EQ(m.Clan(), u"Brujah"_qs);
    EXPECT_EQ(m.Nature(), u"Survivor"_qs);
    EXPECT_EQ(m.Generation(), 10);
    EXPECT_EQ(m.BloodMax(), 13);
    EXPECT_EQ(m.ExperienceEarned(), 7);
    EXPECT_EQ(m.ExperienceLeft(), 3);
    EXPECT_EQ(m.Status, RowStatus::Ok);
    EXPECT_EQ(BloodNow(m), 4);
    EXPECT_EQ(HealthWord(m), u"wounded"_qs);
    // The generation's dots are freebies of the Generation background.
    EXPECT_EQ(m.FreebiesSpent(), m.Totals.FreebiesSpent);

    const ChronicleRow& g = *RowNamed(rows, u"greedy.qvx"_qs);
    EXPECT_GT(g.FreebiesSpent(), g.FreebiesTotal());
    EXPECT_EQ(g.Status, RowStatus::Over);
    EXPECT_EQ(StatusWord(g), u"over"_qs);
    // Never played: a full pool, unhurt.
    EXPECT_EQ(BloodNow(g), g.BloodMax());
    EXPECT_EQ(HealthWord(g), u"healthy"_qs);
    const ChronicleRow& fl = *RowNamed(rows, u"flawed.qvx"_qs);
    EXPECT_TRUE(fl.Totals.FlawWarning);
    EXPECT_EQ(fl.Status, RowStatus::Over);
}

TEST(ChronicleFolder, ALaterLookReadsOnlyWhatChanged)
{
    const QDateTime t0(QDate(2026, 3, 1), QTime(20, 0));
    const FolderListing known = {
        {u"/c/a.qvx"_qs, {t0, 100}}, {u"/c/b.qvx"_qs, {t0, 100}}, {u"/c/c.qvx"_qs, {t0, 100}}};
    const struct
    {
        const char* What;
        FolderListing Now;
        QStringList Read, Gone;
    } cases[] = {
        {"nothing changed", known, {}, {}},
        {"a file added",
         FolderListing{{u"/c/a.qvx"_qs, {t0, 100}},
                       {u"/c/B2.qvx"_qs, {t0, 5}},
                       {u"/c/b.qvx"_qs, {t0, 100}},
                       {u"/c/c.qvx"_qs, {t0, 100}}},
         {u"/c/B2.qvx"_qs},
         {}},
        {"a file rewritten at the same size",
         FolderListing{{u"/c/a.qvx"_qs, {t0, 100}},
                       {u"/c/b.qvx"_qs, {t0.addMSecs(1), 100}},
                       {u"/c/c.qvx"_qs, {t0, 100}}},
         {u"/c/b.qvx"_qs},
         {}},
        {"a file grown in the same millisecond",
         FolderListing{
             {u"/c/a.qvx"_qs, {t0, 101}}, {u"/c/b.qvx"_qs, {t0, 100}}, {u"/c/c.qvx"_qs, {t0, 100}}},
         {u"/c/a.qvx"_qs},
         {}},
        {"a file renamed",
         FolderListing{
             {u"/c/a.qvx"_qs, {t0, 100}}, {u"/c/z.qvx"_qs, {t0, 100}}, {u"/c/c.qvx"_qs, {t0, 100}}},
         {u"/c/z.qvx"_qs},
         {u"/c/b.qvx"_qs}},
        {"every file gone", {}, {}, {u"/c/a.qvx"_qs, u"/c/b.qvx"_qs, u"/c/c.qvx"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const FolderChanges changes = CompareListings(known, c.Now);
        EXPECT_EQ(changes.Read, c.Read);
        EXPECT_EQ(changes.Gone, c.Gone);
        EXPECT_EQ(changes.Empty(), c.Read.isEmpty() && c.Gone.isEmpty());
    }
}

// Versions are numbers: 1.5 comes after 1.43, and 1.36Beta before it.
TEST(ChronicleFolder, NewerVersionsByNumber)
{
    const std::pair<const char16_t*, bool> cases[] = {
        {u"1.43", false},  {u"1.5", true},       {u"1.44", true},      {u"2.0", true},
        {u"1.4", false},   {u"1.36Beta", false}, {u"0.9Alpha", false}, {u"", false},
        {u"1.430", false}, {u"10", true},
    };
    for (const auto& [version, newer] : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromUtf16(version)), newer)
            << QString::fromUtf16(version).toStdString();
}

// A file with several names in the folder is one row, under the name that is
// no link (else the first by name); the other names are said. A file whose
// name is not valid UTF-8 is a row that says so.
TEST(ChronicleFolder, AFileIsListedOnceAndAnUnspeltNameSaysWhy)
{
    ChronicleFixture f;
    const QString mara = f.CopyCase(u"current-full.qvx"_qs, u"mara.qvx"_qs);
    ASSERT_TRUE(QFile::link(u"mara.qvx"_qs, f.File(u"a-link.qvx"_qs)));
    ASSERT_TRUE(QFile::link(mara, f.File(u"z-link.qvx"_qs)));
    const QString ledger = f.CopyCase(u"experience.qvx"_qs, u"ledger.qvx"_qs);
    ASSERT_EQ(::link(QFile::encodeName(ledger).constData(),
                     QFile::encodeName(f.File(u"hard.qvx"_qs)).constData()),
              0);
    const QByteArray latin1 = QFile::encodeName(f.Folder()) + "/Ren\xe9\x65.qvx";
    const int handle = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(handle, 0);
    ::close(handle);

    QStringList sameNames;
    ChronicleReader reader(f.Data);
    const std::vector<ChronicleRow> rows = ReadFolder(f.Folder(), reader, &sameNames);
    QStringList files;
    for (const ChronicleRow& row : rows)
        files.append(row.FileName);
    EXPECT_EQ(files, (QStringList{u"hard.qvx"_qs, u"mara.qvx"_qs, u"Ren\ufffde.qvx"_qs}));
    sameNames.sort();
    EXPECT_EQ(sameNames, (QStringList{u"\"a-link.qvx\" is the same file as \"mara.qvx\""_qs,
                                      u"\"ledger.qvx\" is the same file as \"hard.qvx\""_qs,
                                      u"\"z-link.qvx\" is the same file as \"mara.qvx\""_qs}));
    const ChronicleRow* unspelt = RowNamed(rows, u"Ren\ufffde.qvx"_qs);
    ASSERT_TRUE(unspelt);
    EXPECT_FALSE(unspelt->Readable());
    EXPECT_EQ(unspelt->Reason, NameNotUtf8Reason);
}

} // namespace

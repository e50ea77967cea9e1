// Where Load and Save open, and the list of characters opened lately.
#include "files/RecentFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RecentFiles, StartFolderIsTheCharactersThenTheLastUsedThenTheDocuments)
{
    QTemporaryDir root;
    const QString r = root.path();
    for (const char16_t* d : {u"/chars", u"/last", u"/docs", u"/program"})
        QDir().mkpath(r + QString::fromUtf16(d));
    const QString templ = r + u"/program/Template.qvx"_qs;
    struct Case
    {
        const char* Name;
        QString Current, LastUsed, Expected;
    };
    // The current file's folder wins only when that folder exists and the file is not the
    // template. Otherwise the last used folder is taken if it exists, and failing that the
    // documents folder.
    const Case cases[] = {
        {"a character from a folder", r + u"/chars/Ann.qvx"_qs, r + u"/last"_qs, r + u"/chars"_qs},
        {"the template is no character", templ, r + u"/last"_qs, r + u"/last"_qs},
        {"the template, nothing used yet", templ, QString(), r + u"/docs"_qs},
        {"no current file", QString(), r + u"/last"_qs, r + u"/last"_qs},
        {"the character's folder is gone", r + u"/gone/Ann.qvx"_qs, r + u"/last"_qs,
         r + u"/last"_qs},
        {"the last used folder is gone", templ, r + u"/gone"_qs, r + u"/docs"_qs},
        {"a file named without a folder", u"Ann.qvx"_qs, QString(), r + u"/docs"_qs},
    };
    // The template and the documents folder are the same for every case; only the current file and
    // the last used folder vary.
    for (const Case& c : cases)
        EXPECT_EQ(RecentFiles::StartFolder(c.Current, templ, c.LastUsed, r + u"/docs"_qs),
                  c.Expected)
            << c.Name;
}

TEST(RecentFiles, AddPutsTheFileFirstOnceAndKeepsEight)
{
    QStringList recent;
    // Ten files are added to a list kept at MaxRecent. The newest, 10, ends up first, 1 and 2 fall
    // off, and 3 is last.
    for (int i = 1; i <= 10; ++i)
        recent = RecentFiles::Add(recent, u"/c/%1.qvx"_qs.arg(i));
    ASSERT_EQ(recent.size(), RecentFiles::MaxRecent);
    EXPECT_EQ(recent.first(), u"/c/10.qvx"_qs);
    EXPECT_EQ(recent.last(), u"/c/3.qvx"_qs);

    // Opening one of the list again moves it to the top, not in twice.
    recent = RecentFiles::Add(recent, u"/c/5.qvx"_qs);
    // 5 is already in the list, so adding it again drops nothing: the size stays the same and 3
    // stays last.
    EXPECT_EQ(recent.size(), RecentFiles::MaxRecent);
    EXPECT_EQ(recent.first(), u"/c/5.qvx"_qs);
    EXPECT_EQ(recent.count(u"/c/5.qvx"_qs), 1);
    EXPECT_EQ(recent[1], u"/c/10.qvx"_qs);
    EXPECT_EQ(recent.last(), u"/c/3.qvx"_qs);
}

TEST(RecentFiles, LabelsAreFileNamesUnlessTwoShareOne)
{
    const QStringList recent = {u"/a/Ann.qvx"_qs, u"/b/Ben.qvx"_qs, u"/c/Ann.qvx"_qs};
    // The two files named Ann.qvx show their full paths so they can be told apart; Ben.qvx, whose
    // name is unique, shows just the file name.
    EXPECT_EQ(RecentFiles::Labels(recent),
              (QStringList{u"/a/Ann.qvx"_qs, u"Ben.qvx"_qs, u"/c/Ann.qvx"_qs}));
}

} // namespace

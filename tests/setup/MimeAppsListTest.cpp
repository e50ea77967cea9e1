// Edits of the shared mimeapps.list: ours in, ours out, everything else as it was.

#include "setup/MimeAppsList.h"

#include <gtest/gtest.h>

namespace {

// Used as arguments in every case; the expected texts spell the same type and handler name out
// literally.
const QString Type = QStringLiteral("application/x-quillex");
const QString Ours = QStringLiteral("quillex-open.desktop");

std::string S(const QString& s)
{
    return s.toStdString();
}

TEST(MimeAppsList, AddingPutsOursFirstAndLeavesOtherLinesAlone)
{
    // Cases in order: an empty file gets a new section; a file without Default Applications gets
    // the section appended after a blank line; an existing section gets our line as its first
    // entry.
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", "[Default Applications]\napplication/x-quillex=quillex-open.desktop;\n"},
        {"[Added Associations]\ntext/plain=gedit.desktop;\n",
         "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
         "[Default Applications]\napplication/x-quillex=quillex-open.desktop;\n"},
        {"# mine\n[Default Applications]\ntext/plain=gedit.desktop;\n[Removed Associations]\n",
         "# mine\n[Default Applications]\napplication/x-quillex=quillex-open.desktop;\n"
         "text/plain=gedit.desktop;\n[Removed Associations]\n"},
        // Another program already opens the type: it stays behind ours.
        {"[Default Applications]\napplication/x-quillex=other.desktop;\n",
         "[Default Applications]\napplication/x-quillex=quillex-open.desktop;other.desktop;\n"},
        // Installing twice changes nothing the second time.
        {"[Default Applications]\napplication/x-quillex=quillex-open.desktop;other.desktop;\n",
         "[Default Applications]\napplication/x-quillex=quillex-open.desktop;other.desktop;\n"},
        // The same key in another section is another matter.
        {"[Added Associations]\napplication/x-quillex=other.desktop;\n[Default Applications]\n",
         "[Added Associations]\napplication/x-quillex=other.desktop;\n[Default Applications]\n"
         "application/x-quillex=quillex-open.desktop;\n"},
    };
    for (const auto& c : cases) {
        // Compared as std::string so that a mismatch prints both texts in full.
        EXPECT_EQ(S(MimeAppsList::AddDefault(QString::fromUtf8(c.Before), Type, Ours)),
                  std::string(c.After))
            << "from:\n"
            << c.Before;
    }
}

TEST(MimeAppsList, RemovingAfterAddingGivesBackTheFile)
{
    // Round trips, including the empty file, where removal must drop the section it created and
    // give back "", and an existing list where ours is removed from the front to restore
    // other.desktop;third.desktop;.
    const char* files[] = {
        "",
        "[Added Associations]\ntext/plain=gedit.desktop;\n",
        "# mine\n[Default Applications]\ntext/plain=gedit.desktop;\n\n[Removed Associations]\n",
        "[Default Applications]\napplication/x-quillex=other.desktop;third.desktop;\n",
        "[Default Applications]\n\n# kept\n[Added Associations]\nimage/png=gimp.desktop;\n",
        "[Default Applications]\r\ntext/html=firefox.desktop;\r\n",
    };
    for (const char* file : files) {
        const QString before = QString::fromUtf8(file);
        const QString added = MimeAppsList::AddDefault(before, Type, Ours);
        // Without our entry in place, the removal below would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(added.contains(Ours)) << file;
        // Line ends come back as plain line feeds.
        EXPECT_EQ(S(MimeAppsList::RemoveDefault(added, Type, Ours)),
                  S(QString(before).remove(u'\r')))
            << "file:\n"
            << file;
    }
}

TEST(MimeAppsList, RemovingTouchesNothingButOurEntry)
{
    // Ours under another section, ours as the default of another type, and a name that only begins
    // with ours must all stay exactly as they are.
    const char* unchanged[] = {
        "",
        "[Default Applications]\napplication/x-quillex=other.desktop;\n",
        "[Added Associations]\napplication/x-quillex=quillex-open.desktop;\n",
        "[Default Applications]\nimage/png=quillex-open.desktop;\n",
        "[Default Applications]\napplication/x-quillex=quillex-open.desktop.bak;\n",
    };
    for (const char* file : unchanged) {
        EXPECT_EQ(S(MimeAppsList::RemoveDefault(QString::fromUtf8(file), Type, Ours)),
                  std::string(file));
    }
    // The user chose another program first after our install: the choice stays.
    EXPECT_EQ(S(MimeAppsList::RemoveDefault(
                  QStringLiteral("[Default Applications]\napplication/x-quillex=b.desktop;"
                                 "quillex-open.desktop;\ntext/plain=a.desktop;\n"),
                  Type, Ours)),
              "[Default Applications]\napplication/x-quillex=b.desktop;\ntext/plain=a.desktop;\n");
}

} // namespace

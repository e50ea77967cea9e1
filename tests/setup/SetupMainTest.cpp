// The setup window on a recording shell: which items its buttons run, in which
// order, what it says, and how the pointer switches its halves.

#include "setup/SetupMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Folder = ShellIntegration::Folder;
using Result = ShellIntegration::Result;

// Stands in for the real integration and records each call as one line in Calls, so tests compare
// both the calls and their order as plain strings.
class RecordingShell : public ShellIntegration
{
public:
    QStringList Calls;
    QString ProgramsFolder = QStringLiteral("/menu");
    QString DesktopFolder = QStringLiteral("/desk");
    QList<Result> ShortcutResults; // taken one per shortcut; Ok when used up

    QString ProgramFileName() const override { return QStringLiteral("Quillex"); }
    QString ShortcutFileName() const override { return QStringLiteral("q.lnk"); }
    // With create set, the configured path is returned even when empty, so a cleared folder reads
    // as missing; without it an empty path becomes "/gone", so removal still gets a path.
    QString ShellFolder(Folder folder, bool create) override
    {
        const QString path = folder == Folder::Programs ? ProgramsFolder : DesktopFolder;
        return create ? path : (path.isEmpty() ? QStringLiteral("/gone") : path);
    }
    Result CreateShortcut(const QString& target, const QString& linkPath,
                          const QString& description) override
    {
        // Recorded as "make link -> target (description)", for example "make /menu/q.lnk ->
        // /opt/my games/Quillex (Quillex)".
        Calls << QStringLiteral("make %1 -> %2 (%3)").arg(linkPath, target, description);
        // Results are used up one per shortcut; once the list is empty every shortcut succeeds.
        return ShortcutResults.isEmpty() ? Result::Ok : ShortcutResults.takeFirst();
    }
    void DeleteShortcut(const QString& linkPath) override
    {
        Calls << QStringLiteral("delete ") + linkPath;
    }
    void WriteAssociation(const QString& program) override
    {
        Calls << QStringLiteral("associate ") + program;
    }
    void RemoveAssociation() override { Calls << QStringLiteral("unassociate"); }
};

class SetupWindow : public ::testing::Test
{
protected:
    RecordingShell Shell;
    // The trailing slash here still yields "/opt/my games/Quillex" in the calls, the same as the
    // windows below that are built without it.
    TForm1 Window{Shell, QStringLiteral("/opt/my games/")};
    QStringList Messages;

    void SetUp() override
    {
        Window.ShowMessage = [this](const QString& text, const QString& caption) {
            Messages << caption + QStringLiteral(": ") + text;
        };
        // Shown and exposed so that geometry and mouse moves act on a real on-screen window.
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    QList<QWidget*> LeftSide() const
    {
        // The install half's labels, boxes and button; EnabledHalf and the layout checks go
        // through every one of them.
        return {Window.Label1, Window.InstallReg,     Window.Label3, Window.InstallShortcut,
                Window.Label4, Window.InstallDesktop, Window.Label8, Window.Install};
    }
    QList<QWidget*> RightSide() const
    {
        return {Window.Label2, Window.RemoveReg,     Window.Label5, Window.RemoveShortcut,
                Window.Label6, Window.RemoveDesktop, Window.Label9, Window.UnInstall};
    }

    // "left", "right", "none" or "mixed": which half is enabled.
    std::string EnabledHalf() const
    {
        // Checks that every widget of one half has the given enabled state; any state not matching
        // one of the three named patterns is reported as "mixed".
        auto all = [](const QList<QWidget*>& side, bool enabled) {
            return std::all_of(side.begin(), side.end(),
                               [enabled](QWidget* w) { return w->isEnabled() == enabled; });
        };
        if (all(LeftSide(), true) && all(RightSide(), false))
            return "left";
        if (all(LeftSide(), false) && all(RightSide(), true))
            return "right";
        if (all(LeftSide(), false) && all(RightSide(), false))
            return "none";
        return "mixed";
    }

    // QTest moves within the window's coordinates, while CentreOf uses a control's geometry, which
    // is relative to its parent; the two agree only for controls placed directly on the window.
    void MoveTo(QPoint point) { QTest::mouseMove(&Window, point); }
    static QPoint CentreOf(QWidget* w) { return w->geometry().center(); }
};

TEST_F(SetupWindow, StartsWithBothHalvesDisabledAndEveryBoxChecked)
{
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Quillex Setup"));
    // The window has a fixed size; the layout checks below rely on its 416 px width.
    EXPECT_EQ(Window.size(), QSize(416, 313));
    EXPECT_EQ(EnabledHalf(), "none");
    // Label7 stays enabled while both halves start out disabled.
    EXPECT_TRUE(Window.Label7->isEnabled());
    for (QCheckBox* box : {Window.InstallReg, Window.InstallShortcut, Window.InstallDesktop,
                           Window.RemoveReg, Window.RemoveShortcut, Window.RemoveDesktop})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
}

TEST_F(SetupWindow, ClosingChangesNothing)
{
    Window.close();
    EXPECT_FALSE(Window.isVisible());
    EXPECT_TRUE(Shell.Calls.isEmpty()) << Shell.Calls.join(u'\n').toStdString();
}

TEST_F(SetupWindow, WindowAreaSwitchesHalvesAt205)
{
    // The gaps between the controls belong to the window itself; 204 and 205 lie
    // on the dividing line, which passes the pointer on to the window.
    const struct
    {
        int X, Y;
        std::string Half;
    } cases[] = {
        {3, 150, "left"},    {200, 150, "left"}, {204, 150, "left"}, {205, 150, "right"},
        {206, 300, "right"}, {204, 300, "left"}, {215, 60, "right"}, {410, 305, "right"},
    };
    for (const auto& c : cases) {
        // Start from the other half so that a move that does nothing shows.
        c.Half == "left" ? Window.EnableRemoveSide() : Window.EnableInstallSide();
        MoveTo(QPoint(c.X, c.Y));
        EXPECT_EQ(EnabledHalf(), c.Half) << "x " << c.X << ", y " << c.Y;
    }
}

TEST_F(SetupWindow, DisabledControlsWakeTheirOwnHalf)
{
    // Before each move the other half is enabled, so only the move over this control can wake the
    // control's own half.
    for (QWidget* control : LeftSide()) {
        Window.EnableRemoveSide();
        MoveTo(CentreOf(control));
        EXPECT_EQ(EnabledHalf(), "left") << CentreOf(control).x() << ", " << CentreOf(control).y();
    }
    for (QWidget* control : RightSide()) {
        Window.EnableInstallSide();
        MoveTo(CentreOf(control));
        EXPECT_EQ(EnabledHalf(), "right") << CentreOf(control).x() << ", " << CentreOf(control).y();
    }
}

TEST_F(SetupWindow, MovingAcrossSwapsWhichButtonCanBePressed)
{
    MoveTo(CentreOf(Window.Install));
    EXPECT_TRUE(Window.Install->isEnabled());
    EXPECT_FALSE(Window.UnInstall->isEnabled());
    MoveTo(CentreOf(Window.UnInstall));
    EXPECT_FALSE(Window.Install->isEnabled());
    EXPECT_TRUE(Window.UnInstall->isEnabled());
    // Clicking removal closes the window and removes the association, since every Remove box
    // starts checked.
    QTest::mouseClick(Window.UnInstall, Qt::LeftButton);
    EXPECT_FALSE(Window.isVisible());
    EXPECT_TRUE(Shell.Calls.contains(QStringLiteral("unassociate")));
}

TEST_F(SetupWindow, ControlsStayWithinTheirHalfAndShowTheirWholeText)
{
    // Column 203 is the install half's last pixel and 206 the remove half's first; 415 is the last
    // column of the 416 px window.
    for (QWidget* control : LeftSide())
        EXPECT_LE(control->geometry().right(), 203) << control->metaObject()->className();
    for (QWidget* control : RightSide()) {
        EXPECT_GE(control->x(), 206) << control->metaObject()->className();
        EXPECT_LE(control->geometry().right(), 415);
    }
    QList<QWidget*> all = LeftSide() + RightSide();
    all << Window.Label7;
    for (QWidget* control : all) {
        const std::string name = control->metaObject()->className();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A word-wrapped label needs the height for its current width; any other label needs
            // its size hint in both directions.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            EXPECT_LE(needed, label->height()) << label->text().toStdString();
            if (!label->wordWrap()) {
                EXPECT_LE(label->sizeHint().width(), label->width());
            }
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            const int text = button->fontMetrics().horizontalAdvance(button->text());
            // Allows 12 pixels beyond the text's advance for the button's frame and padding.
            EXPECT_LE(text + 12, button->width()) << button->text().toStdString();
        } else {
            EXPECT_LE(control->sizeHint().width(), control->width()) << name;
        }
    }
}

TEST_F(SetupWindow, TabOrderRunsThroughButtonsThenBoxes)
{
    const QList<QWidget*> expected = {
        Window.Install,   Window.UnInstall,      Window.InstallReg,     Window.InstallShortcut,
        Window.RemoveReg, Window.RemoveShortcut, Window.InstallDesktop, Window.RemoveDesktop};
    QList<QWidget*> order;
    QWidget* w = Window.Install;
    // Walks the focus chain once round from Install, keeping only the listed widgets, so labels
    // and any other widgets in the chain are ignored.
    do {
        if (expected.contains(w))
            order << w;
        w = w->nextInFocusChain();
    } while (w != Window.Install);
    EXPECT_EQ(order, expected);
}

struct ActionCase
{
    bool Reg, Shortcut, Desktop;
    QStringList Calls;
};

TEST_F(SetupWindow, InstallRunsTheCheckedItemsInOrderThenCloses)
{
    const QString menu = QStringLiteral("make /menu/q.lnk -> /opt/my games/Quillex (Quillex)");
    const QString desk = QStringLiteral("make /desk/q.lnk -> /opt/my games/Quillex (Quillex)");
    const QString assoc = QStringLiteral("associate /opt/my games/Quillex");
    // Whichever boxes are checked, the items always run menu first, then desktop, then
    // association, and the description is the program name.
    const ActionCase cases[] = {
        {true, true, true, {menu, desk, assoc}},
        {false, true, true, {menu, desk}},
        {true, false, true, {desk, assoc}},
        {true, true, false, {menu, assoc}},
        {false, false, false, {}},
    };
    for (const ActionCase& c : cases) {
        RecordingShell shell;
        TForm1 window(shell, QStringLiteral("/opt/my games"));
        window.show();
        window.EnableInstallSide();
        window.InstallReg->setChecked(c.Reg);
        window.InstallShortcut->setChecked(c.Shortcut);
        window.InstallDesktop->setChecked(c.Desktop);
        // The Remove half's boxes play no part in installing.
        window.RemoveReg->setChecked(!c.Reg);
        QTest::mouseClick(window.Install, Qt::LeftButton);
        EXPECT_EQ(shell.Calls, c.Calls);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(SetupWindow, RemoveRunsTheCheckedItemsInOrderThenCloses)
{
    const QString menu = QStringLiteral("delete /menu/q.lnk");
    const QString desk = QStringLiteral("delete /desk/q.lnk");
    const QString assoc = QStringLiteral("unassociate");
    const ActionCase cases[] = {
        {true, true, true, {menu, desk, assoc}},
        {false, true, true, {menu, desk}},
        {true, false, true, {desk, assoc}},
        {true, true, false, {menu, assoc}},
        {false, false, false, {}},
    };
    for (const ActionCase& c : cases) {
        RecordingShell shell;
        TForm1 window(shell, QStringLiteral("/opt/my games"));
        window.show();
        window.EnableRemoveSide();
        window.RemoveReg->setChecked(c.Reg);
        window.RemoveShortcut->setChecked(c.Shortcut);
        window.RemoveDesktop->setChecked(c.Desktop);
        // A box on the Install half is flipped to show it plays no part in removing.
        window.InstallReg->setChecked(!c.Reg);
        QTest::mouseClick(window.UnInstall, Qt::LeftButton);
        EXPECT_EQ(shell.Calls, c.Calls);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(SetupWindow, ShortcutFailuresAreReportedAndInstallGoesOn)
{
    const struct
    {
        Result First;
        QStringList Messages;
    } cases[] = {
        {Result::CreateInstanceFailed, {QStringLiteral("Hey!: CreateInstance failed")}},
        {Result::QueryInterfaceFailed, {QStringLiteral("Hey!: QueryInterface failed")}},
        {Result::WriteFailed, {}},
        {Result::Ok, {}},
    };
    // Only the first shortcut, the menu one, gets the result; the two creation failures show a
    // "Hey!" message, while a write failure shows none; in every case three calls follow, so one
    // failure does not stop the rest of the install.
    for (const auto& c : cases) {
        RecordingShell shell;
        shell.ShortcutResults = {c.First};
        TForm1 window(shell, QStringLiteral("/p"));
        QStringList messages;
        window.ShowMessage = [&](const QString& text, const QString& caption) {
            messages << caption + QStringLiteral(": ") + text;
        };
        window.EnableInstallSide();
        window.InstallClick();
        EXPECT_EQ(messages, c.Messages);
        EXPECT_EQ(shell.Calls.size(), 3) << "the desktop shortcut and the association follow";
    }
}

TEST_F(SetupWindow, MissingFolderSkipsItsShortcutAndSaysSo)
{
    // Empty only for creation, because ShellFolder returns "/gone" when create is false.
    Shell.DesktopFolder.clear();
    Window.EnableInstallSide();
    Window.InstallClick();
    // The desktop shortcut is skipped while the menu shortcut and the association still run.
    EXPECT_EQ(Shell.Calls,
              (QStringList{
                  QStringLiteral("make /menu/q.lnk -> /opt/my games/Quillex (Quillex)"),
                  QStringLiteral("associate /opt/my games/Quillex"),
              }));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Quillex Setup: ")))
        << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("desktop"))) << Messages[0].toStdString();
}

} // namespace

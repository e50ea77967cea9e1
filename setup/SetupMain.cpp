/*
 * Builds the fixed-size setup window and keeps one half of it live. The controls of both halves
 * start disabled. Pointer movement then enables one half and disables the other: over the bare
 * form the x position is checked against SwitchX, and over a half's control eventFilter decides by
 * which list the control belongs to. Install and Remove each run the checked items of their half
 * through the shared ShellIntegration, then close the window. Program is fixed in the constructor
 * and is the path that shortcuts and the association point at. Every message goes through the
 * replaceable ShowMessage.
 */
#include "setup/SetupMain.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// The window's own area switches halves here: the dividing line stands at 204.
constexpr int SwitchX = 205;

// Caption of the window and of the messages setup raises about folders and packages; the two
// shortcut object failures use their own caption.
const QString OwnCaption = QStringLiteral("Quillex Setup");

// Modal with no icon and one OK button: the call blocks until the box is dismissed, and the box is
// gone when it returns.
void ShowMessageBox(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

// The font is taken by value, so the caller's font is untouched. A pixelSize of 0 or less keeps
// the size it came with: Bold(font()) stays at the form's 11 px, while Bold(font(), 13) becomes 13
// px.
QFont Bold(QFont font, int pixelSize = 0)
{
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// CustomizeWindowHint drops the default decorations, so only the title, system menu and close
// button are shown, with no minimise or maximise buttons.
TForm1::TForm1(ShellIntegration& shell, const QString& programDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Shell(shell)
{
    // Gives exactly one separator before the file name: "/opt/q" and "/opt/q/" both become
    // "/opt/q/" before ProgramFileName is appended.
    QString dir = programDir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    Program = dir + Shell.ProgramFileName();

    // Default message sink. Every message below calls through ShowMessage, so replacing it after
    // construction redirects all of them.
    ShowMessage = [this](const QString& text, const QString& caption) {
        ShowMessageBox(this, text, caption);
    };

    setWindowTitle(OwnCaption);
    // Where the named family is missing, the listed families are registered in order as its
    // substitutes, so the 11-pixel layout still gets a sans-serif face.
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    // BuildControls places everything at absolute pixels inside this 416 by 313 area, so the size
    // must not change.
    setFixedSize(416, 313);
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // switch halves.
    setMouseTracking(true);

    BuildControls();

    // Both halves start disabled, so nothing can be clicked before the pointer has picked a side.
    // Each control gets tracking and this form as its filter so that hovering it reaches
    // eventFilter.
    for (QWidget* control : LeftSide() + RightSide()) {
        control->setEnabled(false);
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }

    // Centres the window on the primary screen's available area; with no primary screen, the
    // window keeps the position the system gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::BuildControls()
{
    auto label = [this](const QString& text, int left, int top, int width, int height) {
        auto* created = new QLabel(text, this);
        created->setGeometry(left, top, width, height);
        created->setWordWrap(true);
        created->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return created;
    };
    // Every check box starts checked, so a button pressed without unticking anything acts on each
    // item of its half.
    auto check = [this](const QString& text, int left, int top) {
        auto* created = new QCheckBox(text, this);
        created->setGeometry(left, top, 185, 17);
        created->setFont(Bold(font()));
        created->setChecked(true);
        return created;
    };
    auto button = [this](const QString& text, int left, int top) {
        auto* created = new QPushButton(text, this);
        created->setGeometry(left, top, 75, 25);
        return created;
    };

    Label7 = label(QStringLiteral("Quillex runs without any installation as such. However, this "
                                  "program can be used to set up shortcuts and associations. "
                                  "Neither Install nor Remove affects the actual program files in "
                                  "any way."),
                   8, 8, 401, 41);

    Label1 = label(QStringLiteral("Install"), 8, 56, 185, 16);
    Label1->setFont(Bold(font(), 13));
    InstallReg = check(QStringLiteral("Filename association"), 8, 80);
    Label3 = label(QStringLiteral("Associate .qvx files with Quillex. This will let you open .qvx "
                                  "files by double-clicking them."),
                   27, 96, 169, 41);
    InstallShortcut = check(QStringLiteral("Shortcut in Start menu"), 8, 144);
    Label4 =
        label(QStringLiteral("Create a shortcut for Quillex in the Start menu."), 27, 160, 169, 41);
    InstallDesktop = check(QStringLiteral("Shortcut on desktop"), 8, 208);
    Label8 =
        label(QStringLiteral("Create a shortcut for Quillex on the desktop."), 27, 224, 169, 41);
    Install = button(QStringLiteral("Install"), 67, 272);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // The line covers x 204 and 205. With SwitchX at 205, a pointer on its left pixel enables
    // Install and one on its right pixel enables Remove.
    Bevel1->setGeometry(204, 56, 2, 241);
    // The line is no control: the pointer over it is over the window, which
    // switches halves exactly there.
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label2 = label(QStringLiteral("Remove"), 224, 56, 185, 16);
    Label2->setFont(Bold(font(), 13));
    RemoveReg = check(QStringLiteral("Filename association"), 224, 80);
    Label5 = label(QStringLiteral("Remove the association between .qvx files and Quillex."), 243,
                   96, 169, 41);
    RemoveShortcut = check(QStringLiteral("Shortcut in Start menu"), 224, 144);
    Label6 = label(QStringLiteral("Remove the shortcut from the Start menu."), 243, 160, 169, 41);
    RemoveDesktop = check(QStringLiteral("Shortcut on desktop"), 224, 208);
    Label9 = label(QStringLiteral("Remove the shortcut from the desktop."), 242, 224, 169, 41);
    UnInstall = button(QStringLiteral("Remove"), 267, 272);

    connect(Install, &QPushButton::clicked, this, &TForm1::InstallClick);
    connect(UnInstall, &QPushButton::clicked, this, &TForm1::UnInstallClick);

    // Tab moves across the window: the two buttons first, then each matching pair of install and
    // remove boxes. Disabled controls take no focus, so only the live half's stops are reached.
    const QList<QWidget*> tabOrder = {Install,   UnInstall,      InstallReg,     InstallShortcut,
                                      RemoveReg, RemoveShortcut, InstallDesktop, RemoveDesktop};
    // Starting at 1 links each control to the one before it: eight controls give seven links.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// Rebuilt from the member pointers on every call, so it is usable only after BuildControls. Label7
// and Bevel1 are in neither list and are never disabled.
QList<QWidget*> TForm1::LeftSide() const
{
    return {Label1, InstallReg, Label3, InstallShortcut, Label4, InstallDesktop, Label8, Install};
}

QList<QWidget*> TForm1::RightSide() const
{
    return {Label2, RemoveReg, Label5, RemoveShortcut, Label6, RemoveDesktop, Label9, UnInstall};
}

// Position is in form coordinates, so it compares directly with SwitchX.
void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove(event->position().toPoint().x());
    QWidget::mouseMoveEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Disabled controls still pass their pointer movements through here, which is
    // what lets the pointer wake a disabled half.
    if (event->type() == QEvent::MouseMove) {
        // The half is taken from list membership, not position, so a control's own x never matters
        // here.
        if (LeftSide().contains(watched))
            Left();
        else if (RightSide().contains(watched))
            Right();
    }
    // Hands on to the base filter, so the move is not swallowed and the control still gets it.
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormMouseMove(int x)
{
    if (x < SwitchX)
        EnableInstallSide();
    else
        EnableRemoveSide();
}

void TForm1::Left()
{
    EnableInstallSide();
}

void TForm1::Right()
{
    EnableRemoveSide();
}

// Sets both lists on every call, even when nothing changes, so after the first move the two halves
// are never enabled together.
void TForm1::EnableInstallSide()
{
    for (QWidget* control : LeftSide())
        control->setEnabled(true);
    for (QWidget* control : RightSide())
        control->setEnabled(false);
}

void TForm1::EnableRemoveSide()
{
    for (QWidget* control : LeftSide())
        control->setEnabled(false);
    for (QWidget* control : RightSide())
        control->setEnabled(true);
}

// Steps run in a fixed order: package notice, menu shortcut, desktop shortcut, association, then
// close.
void TForm1::InstallClick()
{
    // The package's own menu entry and file type serve already: a second entry
    // would show Quillex twice in the menu and in "Open With".
    const bool packaged = Shell.PackageInstalled();
    // The notice shows at most once per click, and only when a checked item is about to be
    // skipped. The desktop shortcut is still made when a package is installed.
    if (packaged && (InstallShortcut->isChecked() || InstallReg->isChecked()))
        ShowMessage(QStringLiteral("Quillex is installed as a package, which already puts it in "
                                   "the applications menu and opens character files with it. "
                                   "Setup adds no second menu entry or file association."),
                    OwnCaption);
    if (InstallShortcut->isChecked() && !packaged)
        InstallShortcutIn(ShellIntegration::Folder::Programs,
                          QStringLiteral("The applications menu folder could not be made, so "
                                         "no shortcut was put in the menu."));
    if (InstallDesktop->isChecked())
        InstallShortcutIn(ShellIntegration::Folder::Desktop,
                          QStringLiteral("There is no desktop folder, so no shortcut was put "
                                         "on the desktop."));
    if (InstallReg->isChecked() && !packaged)
        WriteAssociation();
    // Closes even after a failed step or a message, so each click is one attempt.
    close();
}

// Removal does not consult PackageInstalled, and unchecked items are left as they are.
void TForm1::UnInstallClick()
{
    if (RemoveShortcut->isChecked())
        RemoveShortcutFrom(ShellIntegration::Folder::Programs);
    if (RemoveDesktop->isChecked())
        RemoveShortcutFrom(ShellIntegration::Folder::Desktop);
    if (RemoveReg->isChecked())
        RemoveAssociation();
    close();
}

// Asks with create set, so a missing folder may be made. An empty path means the folder could not
// be had, and missingText names the shortcut that was left out. The folder comes without a
// trailing separator, so one '/' joins it to the link name.
void TForm1::InstallShortcutIn(ShellIntegration::Folder folder, const QString& missingText)
{
    const QString path = Shell.ShellFolder(folder, true);
    if (path.isEmpty()) {
        ShowMessage(missingText, OwnCaption);
        return;
    }
    CreateShortcut(Program, path + u'/' + Shell.ShortcutFileName(), QStringLiteral("Quillex"));
}

// Does not create the folder. When it cannot be found there is nothing to delete, and no message
// is shown.
void TForm1::RemoveShortcutFrom(ShellIntegration::Folder folder)
{
    const QString path = Shell.ShellFolder(folder, false);
    if (!path.isEmpty())
        Shell.DeleteShortcut(path + u'/' + Shell.ShortcutFileName());
}

// Only the two object failures raise a message. Ok and WriteFailed pass silently, and the result
// is returned to the caller.
ShellIntegration::Result TForm1::CreateShortcut(const QString& target, const QString& linkPath,
                                                const QString& description)
{
    const ShellIntegration::Result result = Shell.CreateShortcut(target, linkPath, description);
    if (result == ShellIntegration::Result::CreateInstanceFailed)
        ShowMessage(QStringLiteral("CreateInstance failed"), QStringLiteral("Hey!"));
    else if (result == ShellIntegration::Result::QueryInterfaceFailed)
        ShowMessage(QStringLiteral("QueryInterface failed"), QStringLiteral("Hey!"));
    return result;
}

// The association starts the same Program path that the shortcuts start.
void TForm1::WriteAssociation()
{
    Shell.WriteAssociation(Program);
}

void TForm1::RemoveAssociation()
{
    Shell.RemoveAssociation();
}

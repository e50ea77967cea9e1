#pragma once

#include "setup/ShellIntegration.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The setup window: an Install half on the left and a Remove half on the right, of
// which only the half under the pointer is enabled. Either button runs the checked
// items of its half and closes the window; closing it otherwise changes nothing.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // programDir: setup's own directory; everything points at the main program there.
    TForm1(ShellIntegration& shell, const QString& programDir, QWidget* parent = nullptr);

    // Shows a message with one OK button; tests replace it to read the messages.
    std::function<void(const QString& text, const QString& caption)> ShowMessage;

    // The main program's full path, which the shortcuts and the association start.
    QString ProgramPath() const { return Program; }

    QLabel* Label7;
    QLabel* Label1;
    QCheckBox* InstallReg;
    QLabel* Label3;
    QCheckBox* InstallShortcut;
    QLabel* Label4;
    QCheckBox* InstallDesktop;
    QLabel* Label8;
    QPushButton* Install;
    QFrame* Bevel1;
    QLabel* Label2;
    QCheckBox* RemoveReg;
    QLabel* Label5;
    QCheckBox* RemoveShortcut;
    QLabel* Label6;
    QCheckBox* RemoveDesktop;
    QLabel* Label9;
    QPushButton* UnInstall;

    void FormMouseMove(int x);
    void Left();
    void Right();
    void InstallClick();
    void UnInstallClick();

    void EnableInstallSide();
    void EnableRemoveSide();

    ShellIntegration::Result CreateShortcut(const QString& target, const QString& linkPath,
                                            const QString& description);
    void WriteAssociation();
    void RemoveAssociation();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QList<QWidget*> LeftSide() const;
    QList<QWidget*> RightSide() const;

    // Makes one shortcut in folder, or says why it cannot when there is no folder.
    void InstallShortcutIn(ShellIntegration::Folder folder, const QString& missingText);
    void RemoveShortcutFrom(ShellIntegration::Folder folder);

    ShellIntegration& Shell;
    QString Program;
};

#include "sheet/MainForm.h"

#include "app/Startup.h"
#include "dialogs/MessageBox.h"
#include "platform/Resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TMainForm::TMainForm(const StartupOptions& options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ExeDirPath(options.ExeDir)
{
    setWindowTitle(QStringLiteral("Quillex"));
    CheckScreen();
    PlaceWindow();
    Scratch.Reserve(ExeDirPath);
    LoadGameData();
    CurrentFile = ExeDirPath + QStringLiteral("Template.qvx");
    setFixedSize(ClientWidth, ClientHeight);
}

TMainForm::~TMainForm() = default;

void TMainForm::CheckScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (!Startup::ScreenLargeEnough(screen->size())) {
        MessageBox::Show(this, QStringLiteral("Error"),
                         QStringLiteral("This program needs a minimum resolution of 800 x 600 to run."));
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    if (screen->depth() <= 8) {
        MessageBox::Show(this, QStringLiteral("Suggestion"),
                         QStringLiteral("I strongly suggest switching to 16bit color depth (65536 "
                                        "colors) or more before running this program.\nIt is "
                                        "functional with less, but it doesn't look pretty!"));
    }
}

void TMainForm::PlaceWindow()
{
    QRect workArea(0, 0, ClientWidth, ClientHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        workArea = screen->availableGeometry();
    setGeometry(Startup::CentredWindow(workArea, QSize(ClientWidth, ClientHeight)));
    setCursor(Qt::ArrowCursor);
}

void TMainForm::LoadGameData()
{
    GameLines = GameData::ReadGameData(ExeDirPath + QStringLiteral("Quil1.dat"));
    BookLists = GameData::CollectBooks(GameLines);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    Scratch.Release();
    event->accept();
}

void TMainForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(20, 12, 12));
}

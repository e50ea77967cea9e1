/*
 * Shows the start-up picture in a fixed 240-pixel square, centred on the primary screen and picked
 * for that screen's pixel ratio, stretched over the whole widget. A filter on the whole
 * application hides it as soon as any other top-level window shows.
 */
#include "app/Splash.h"

#include "platform/Startup.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TSplash::TSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    constexpr int Size = 240;
    setFixedSize(Size, Size);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        Picture = Resources::SplashPicture(screen->devicePixelRatio());
        move(Startup::CentredWindow(screen->geometry(), QSize(Size, Size)).topLeft());
    } else {
        Picture = Resources::SplashPicture();
    }
    qApp->installEventFilter(this);
}

bool TSplash::eventFilter(QObject* watched, QEvent* event)
{
    // Its own Show is skipped, or the splash would hide itself the moment it appears.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        hide();
    return QWidget::eventFilter(watched, event);
}

void TSplash::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(rect(), Picture);
}

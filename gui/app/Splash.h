#pragma once

#include <QImage>
#include <QWidget>

// The borderless picture shown, centred on the screen, while the windows are built.
// It stays on top of the program's other windows, so it steps aside as soon as
// another window shows (a message of start-up): nothing is ever under it.
class TSplash : public QWidget
{
    Q_OBJECT
public:
    TSplash();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage Picture;
};

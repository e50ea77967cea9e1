#pragma once

#include <QImage>
#include <QWidget>

// The borderless picture shown, centred on the screen, while the windows are built.
class TSplash : public QWidget
{
    Q_OBJECT
public:
    TSplash();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Picture;
};

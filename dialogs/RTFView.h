#pragma once

#include <QWidget>

class TRTFView : public QWidget
{
    Q_OBJECT
public:
    explicit TRTFView(QWidget* parent = nullptr);
};

#pragma once

#include <QWidget>

class TPrintForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);
};

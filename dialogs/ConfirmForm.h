/*
 * Declares a widget that opens as a separate window without a frame.
 */
#pragma once

#include <QWidget>

class TConfirmForm : public QWidget
{
    Q_OBJECT
public:
    explicit TConfirmForm(QWidget* parent = nullptr);
};

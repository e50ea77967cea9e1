/*
 * Declares a widget that opens as a separate window without a frame.
 */
#pragma once

#include <QWidget>

class TConfirmDlg : public QWidget
{
    Q_OBJECT
public:
    explicit TConfirmDlg(QWidget* parent = nullptr);
};

/*
 * Declares a widget that opens as a separate window without a frame.
 */
#pragma once

#include <QWidget>

class TSelectionBox : public QWidget
{
    Q_OBJECT
public:
    explicit TSelectionBox(QWidget* parent = nullptr);
};

#pragma once

#include <QDialog>

class QLabel;
class TClickLabel;
class TImage;

// The general two-button question: a message and two buttons whose captions the
// caller chooses. Created once and reused; it keeps the texts of its last
// question until the next one.
//
// Tests and headless tools answer without a window: SetNextAnswer answers the
// next question, and an answerer installed with MessageBox::SetAnswerer sees every
// question as (caption "", message, {first, second}) and returns the button's
// index.
class TConfirmDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TConfirmDlg(QWidget* parent = nullptr);

    // Shows the question modally: 1 for the first button, 2 for the second or
    // Escape.
    int Ask(const QString& message, const QString& first, const QString& second);

    // The next Ask returns result (1 or 2) at once, without showing the window.
    static void SetNextAnswer(int result);

    TImage* BGImage = nullptr;
    QLabel* MessageLabel = nullptr;
    TImage* Button1 = nullptr;
    TImage* Button2 = nullptr;
    TClickLabel* Button1Label = nullptr;
    TClickLabel* Button2Label = nullptr;

    void Button1MouseDown() { done(1); }
    void Button2MouseDown() { done(2); }

protected:
    void keyPressEvent(QKeyEvent* event) override; // FormKeyDown
    void showEvent(QShowEvent* event) override;

private:
    void LayOutButtons(bool single);
};

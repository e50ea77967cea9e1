#pragma once

#include <QDialog>

class QLabel;
class TClickLabel;
class TImage;

// "Save changes?" with Yes, No and Cancel, asked before unsaved changes would be
// lost. Created once and reused.
//
// Tests and headless tools answer without a window: SetNextAnswer answers the
// next question, and an answerer installed with MessageBox::SetAnswerer sees it as
// ("Save changes?", "Save changes before continuing?", {"Yes", "No", "Cancel"}).
class TConfirmForm : public QDialog
{
    Q_OBJECT
public:
    // The standard dialog results.
    enum Result
    {
        Yes = 6,
        No = 7,
        Cancel = 2
    };

    explicit TConfirmForm(QWidget* parent = nullptr);

    // Shows the question modally and returns Yes, No or Cancel (also for Escape).
    int ShowModal();

    // The next ShowModal returns result at once, without showing the window.
    static void SetNextAnswer(Result result);

    TImage* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Text = nullptr;
    TImage* YesButton = nullptr;
    TImage* NoButton = nullptr;
    TImage* CancelButton = nullptr;
    TClickLabel* YesButtonLabel = nullptr;
    TClickLabel* NoButtonLabel = nullptr;
    TClickLabel* CancelButtonLabel = nullptr;

    void YesButtonClick() { done(Yes); }
    void NoButtonClick() { done(No); }
    void CancelButtonClick() { done(Cancel); }

protected:
    void keyPressEvent(QKeyEvent* event) override; // FormKeyDown
    void showEvent(QShowEvent* event) override;
};

#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

// The window in which the user guide is read: a framed, fixed-size dialog with
// a read-only rich-text box, the guide's contents beside it (a click goes to the
// chapter) and a Find bar below it (Ctrl+F; Enter or F3 finds the next match,
// Shift with them the one before). It is made once at start-up and shown
// without blocking; closing it only hides it, so the guide stays loaded.
class TRTFView : public QDialog
{
    Q_OBJECT
public:
    explicit TRTFView(QWidget* parent = nullptr);

    // The guide's file: ExeDir + "Quillex.rtf".
    static QString GuidePath(const QString& exeDir);

    // Sizes and places the window from the main window's frame as it was at
    // start-up: its frame 25 pixels right of and below it, its inside 50 pixels
    // smaller both ways (the main window has no frame of its own). Only the first
    // call counts; the viewer does not follow the main window.
    void PlaceFrom(const QRect& mainStartGeometry);
    bool Placed() const { return IsPlaced; }

    // Loads the guide into RichEdit unless it already holds text. A guide that
    // cannot be read is reported as an error and leaves RichEdit empty, so the
    // next call tries again. Returns false only for a guide that could not be read.
    bool LoadGuide(const QString& exeDir);

    // What the User Guide button and F1 do: load the guide on first demand, then
    // place the window (the first time) and show it without blocking. Nothing is
    // shown when the guide cannot be read.
    bool ShowGuide(const QString& exeDir, const QRect& mainStartGeometry);

    // The rich-text box, right of the contents and above the Find bar.
    QTextEdit* const RichEdit;
    // The guide's chapters, their sections beneath them.
    QTreeWidget* const Contents;
    // The Find bar: the text looked for, the two directions, and "Not found".
    QLineEdit* const FindBox;
    QPushButton* const FindNextButton;
    QPushButton* const FindPreviousButton;
    QLabel* const FindStatus;

    // Moves to the next (or previous) match of the Find box's text, going round
    // the guide; false, with "Not found" shown, when the guide does not hold it.
    bool FindAgain(bool backwards = false);
    // Scrolls the guide so that position stands at the top of the box.
    void ShowPosition(int position);

private:
    void FillContents();

    bool IsPlaced = false;
};

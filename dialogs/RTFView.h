#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QTextEdit;

// The window in which the user guide is read: a framed, fixed-size dialog with
// nothing in it but a read-only rich-text box. It is made once at start-up and
// shown without blocking; closing it only hides it, so the guide stays loaded.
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

    // The rich-text box, filling the whole window.
    QTextEdit* const RichEdit;

private:
    bool IsPlaced = false;
};

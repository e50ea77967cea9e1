#pragma once

#include "panels/Page.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

class TImage;
class TNameBox;
class QKeyEvent;
class QListWidget;
class QTextDocument;
class QTextEdit;

// The Notes page: a rich-text page under a one-line toolbar. The notes
// themselves live in a document the page holds from the start, so a file's
// notes load, save and print whether or not the page was ever shown; the
// editor and its toolbar are built the first time the page shows.
class TNotesPanel : public TPage
{
    Q_OBJECT
public:
    explicit TNotesPanel(QWidget* parent);
    ~TNotesPanel() override;

    // The notes as the editor shows them.
    QTextDocument* Document() const { return Notes; }
    // A file's notes into the document; they are written back as they came
    // until the document is modified.
    void Load(const QByteArray& rtf);
    // The notes as the file gets them.
    QByteArray ForFile();
    // Whether the notes changed since they were loaded or saved, and saying they did not.
    bool IsModified() const;
    void SetModified(bool modified);

    // Where the caret stands, as a share of the text (0 to 1): the window's
    // scroll strip shows it, and moving the strip's thumb along of its travel
    // puts the caret as far into the text.
    double CaretShare() const;
    void SetCaretAt(int along, int travel);
    void CaretToStart();
    // The caret and the scroll position, kept across a change that reloads the sheet.
    struct Place
    {
        int Caret = 0;
        int Scroll = 0;
    };
    Place Where() const;
    void GoTo(const Place& place);
    // Whether w is the editor (or part of it), which keeps its own undo keys.
    bool IsEditor(const QWidget* w) const;
    void FocusEditor();

    // The toolbar follows the caret: the font, the size, the styles shown on.
    void ShowToolbar();
    // Offers the font names: fewer than 200 in the pick-list popup, more in the
    // long list box, which gets the focus.
    void OpenFontList(const QStringList& families);

    QList<QWidget*> TabChain() const override;

    // Opens the window's pick-list popup on a box of the toolbar.
    std::function<void(TNameBox* target, const QStringList& items, int kind)> OnPickList;

Q_SIGNALS:
    // The editor's caret or its format moved: the toolbar and the window's
    // thumb show where it stands.
    void EditorChanged();

protected:
    void Build() override;

private:
    void FontNameChange();
    void FontSizeChange();
    void FontNameMouseDown(Qt::MouseButton button);
    void FontSizeMouseDown(Qt::MouseButton button);
    // The long list box hides when it loses the focus, and the editor gets it back.
    void FontListBoxExit();
    // Toggles bold (QTextFormat::FontWeight), italic or underline of the selection.
    void ToggleNoteStyle(int property);
    // The editor's Ctrl shortcuts; true when the key was taken.
    bool NotepadKeyDown(QKeyEvent* event);

    QTextDocument* Notes = nullptr;
    QByteArray NotesRtf; // the notes as the last load, save or template creation left them
    QTextEdit* Notepad = nullptr;
    TNameBox* FontName = nullptr;
    TNameBox* FontSize = nullptr;
    QListWidget* FontListBox = nullptr;
    TImage *UndoImage = nullptr, *BoldImage = nullptr, *ItalicImage = nullptr,
           *UnderlineImage = nullptr, *LeftImage = nullptr, *CenterImage = nullptr,
           *RightImage = nullptr;
    QWidget *BoldHilight = nullptr, *ItalicHilight = nullptr, *UnderlineHilight = nullptr,
            *LeftHilight = nullptr, *CenterHilight = nullptr, *RightHilight = nullptr;
};

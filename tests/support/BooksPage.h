#pragma once

#include "controls/ClickLabel.h"
#include "support/PageControls.h"
#include "window/MainForm.h"

#include <QTest>

// The Sourcebooks page as a test reads and presses it, through the names of
// its controls. The page is built first, as showing it would build it.
namespace BooksPage {

// The installed books' titles and tick boxes, in the order of the titles.
inline QList<TClickLabel*> Labels(TMainForm& form)
{
    form.Books->EnsureBuilt();
    return form.Books->findChildren<TClickLabel*>(QStringLiteral("BookLabel"));
}

inline QList<TImage*> CheckBoxes(TMainForm& form)
{
    form.Books->EnsureBuilt();
    return form.Books->findChildren<TImage*>(QStringLiteral("BookCheckBox"));
}

// Whether the book's box is ticked, as its switch tells the keyboard and a
// screen reader.
inline bool Ticked(TMainForm& form, int book)
{
    const QList<TClickLabel*> labels = Labels(form);
    if (book < 0 || book >= labels.size() || !labels[book]->IsOn) {
        ADD_FAILURE() << "no book " << book;
        return false;
    }
    return labels[book]->IsOn();
}

// The rows of books the character names that are not installed.
inline QList<TClickLabel*> MissingLabels(TMainForm& form)
{
    form.Books->EnsureBuilt();
    return form.Books->findChildren<TClickLabel*>(QStringLiteral("MissingBookLabel"));
}

inline QStringList MissingTitles(TMainForm& form)
{
    QStringList titles;
    for (const TClickLabel* label : MissingLabels(form))
        titles.append(label->text());
    return titles;
}

// A press on the tick box of an installed book.
inline void Toggle(TMainForm& form, int book)
{
    const QList<TImage*> boxes = CheckBoxes(form);
    if (book < 0 || book >= boxes.size()) {
        ADD_FAILURE() << "no book " << book;
        return;
    }
    QTest::mousePress(boxes[book], Qt::LeftButton, Qt::NoModifier, boxes[book]->rect().center());
}

// A button of the page by its name ("NoneButton", "ReloadBooksButton" …),
// pressed on its caption as the mouse presses it.
inline void Press(TMainForm& form, const char* button)
{
    const QByteArray label = QByteArray(button) + "Label";
    if (TClickLabel* caption = PageControl<TClickLabel>(form.Books, label.constData()))
        QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, caption->rect().center());
}

// A preset's caption, whose colour says whether the selection is the preset's.
inline TClickLabel* Preset(TMainForm& form, const char* button)
{
    const QByteArray label = QByteArray(button) + "Label";
    return PageControl<TClickLabel>(form.Books, label.constData());
}

// Every installed book selected and the lists following, as the All preset
// and leaving the page make it.
inline void SelectAll(TMainForm& form)
{
    for (const QString& title : form.BookTitles)
        form.SelectedBooks.Add(title);
    form.ApplyBookFilter();
}

} // namespace BooksPage

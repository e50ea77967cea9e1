#pragma once

// The window's pages and their controls, found as a user's tools find them: by
// their object names, never through the window's members.

#include "panels/Page.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

// A control of one of the window's pages, by its object name. The page is
// built first, as showing it would build it, so a test may reach the
// controls of a page the user has not opened yet.
template <class T> T* PageControl(TPage* page, const char* name)
{
    page->EnsureBuilt();
    T* control = page->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        ADD_FAILURE() << "the page has no control named " << name;
    return control;
}

// The control of window named name; a test that looks for one that is not
// there fails, naming it.
template <class T = QWidget> T* ControlNamed(const QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

// The Experience page and its side panel line. The page's controls are there
// once it has been shown.
struct ExperienceControls
{
    const QWidget& Window;

    QWidget* Page() const { return ControlNamed(Window, "ExperiencePage"); }
    QLabel* Tally() const { return ControlNamed<QLabel>(Window, "ExperienceTally"); }
    QLabel* Totals() const { return ControlNamed<QLabel>(Window, "ExperienceTotals"); }
    QWidget* CreationFinishedLabel() const { return ControlNamed(Window, "CreationFinishedLabel"); }
    QDateEdit* AwardDate() const { return ControlNamed<QDateEdit>(Window, "AwardDate"); }
    QSpinBox* AwardAmount() const { return ControlNamed<QSpinBox>(Window, "AwardAmount"); }
    QLineEdit* AwardNote() const { return ControlNamed<QLineEdit>(Window, "AwardNote"); }
    QPushButton* AwardAddButton() const
    {
        return ControlNamed<QPushButton>(Window, "AwardAddButton");
    }
    QPushButton* AwardChangeButton() const
    {
        return ControlNamed<QPushButton>(Window, "AwardChangeButton");
    }
    QPushButton* AwardRemoveButton() const
    {
        return ControlNamed<QPushButton>(Window, "AwardRemoveButton");
    }
    QTreeWidget* AwardList() const { return ControlNamed<QTreeWidget>(Window, "AwardList"); }
    QTreeWidget* LogList() const { return ControlNamed<QTreeWidget>(Window, "ExperienceLogList"); }
    QDateEdit* PurchaseDate() const { return ControlNamed<QDateEdit>(Window, "PurchaseDate"); }
    QPushButton* PurchaseDateButton() const
    {
        return ControlNamed<QPushButton>(Window, "PurchaseDateButton");
    }
    QTreeWidget* NextDotList() const { return ControlNamed<QTreeWidget>(Window, "NextDotList"); }
};

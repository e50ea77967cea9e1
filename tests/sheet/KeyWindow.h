#pragma once

#include "controls/FocusMark.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SelectionBox.h"
#include "window/MainForm.h"
#include "sheet/PopupWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// The window as the program wires it. Questions are answered with their first
// button.
class KeyWindow : public PopupWindow
{
public:
    void SetUp() override
    {
        MessageBox::SetAnswerer(
            [this](const QString& caption, const QString& text, const QStringList&) {
                Asked.append(caption.isEmpty() ? text : caption);
                return 0;
            });
        Start();
    }

    void TearDown() override
    {
        Stop();
        MessageBox::SetAnswerer({});
    }

    // A key where the keyboard focus is (the popup while it is open).
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        Settle();
    }
    static void Type(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        Settle();
    }
    // Gives w the focus the way Tab does (no click).
    static void FocusOn(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        Settle();
        ASSERT_TRUE(w->hasFocus());
    }

    // Opens box's list with Alt+Down (or its dots' list with Alt+Right), types
    // the start of entry, checks that it is highlighted and chooses it with Enter.
    void PickByKeys(TNameBox* box, const QString& entry, const QString& typed,
                    Qt::Key opener = Qt::Key_Down)
    {
        FocusOn(box);
        Key(opener, Qt::AltModifier);
        ASSERT_TRUE(Popup->isVisible()) << entry.toStdString();
        ASSERT_TRUE(Popup->hasFocus());
        Type(typed);
        ASSERT_GE(Popup->HoverIndex(), 0);
        ASSERT_EQ(Popup->Items().at(Popup->HoverIndex()), entry) << typed.toStdString();
        Key(Qt::Key_Return);
        ASSERT_FALSE(Popup->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box) << "the focus returns to the box";
    }

    // Tab n times from the focused control; the controls it reached.
    static QList<QWidget*> TabWalk(int n, Qt::Key key = Qt::Key_Tab)
    {
        QList<QWidget*> reached;
        for (int i = 0; i < n; ++i) {
            Key(key);
            reached.append(QApplication::focusWidget());
        }
        return reached;
    }

    static QAccessibleInterface* Reader(QWidget* w)
    {
        return QAccessible::queryAccessibleInterface(w);
    }

    // Whether w shows the focus mark down its left edge, two pixels wide, in
    // the colour for its ground.
    static bool Marked(QWidget* w)
    {
        const QImage image = w->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QColor mark = FocusMark::On(FocusMark::Ground(*w));
        int marked = 0;
        for (int y = 0; y < image.height(); ++y)
            marked += image.pixelColor(0, y) == mark &&
                      image.pixelColor(qRound(FocusMark::Width * ratio) - 1, y) == mark;
        return marked >= image.height() * 2 / 3;
    }

    static void ClickRating(TVampireDots* dots, int rating)
    {
        ClickDot(dots, rating);
        Settle();
    }

    QStringList Asked;
};

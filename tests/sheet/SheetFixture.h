#pragma once

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "window/MainForm.h"
#include "support/ProgramDir.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A left press and release on a widget of the window, as a user makes it.
inline void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {})
{
    QTest::mouseClick(w, button, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
}

// The middle of the dot of rating, in the control's own coordinates.
inline QPoint DotCentre(const TVampireDots* dots, int rating)
{
    const int pitch = dots->Diameter() + dots->Spacing();
    return {(rating - dots->MinDots()) * pitch + dots->Diameter() / 2, dots->Diameter() / 2};
}

// A left click on the dot of rating, as the user sets it.
inline void ClickDot(TVampireDots* dots, int rating)
{
    QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, DotCentre(dots, rating));
}

// A main window built on a temporary program directory, shown offscreen,
// without the panel slide.
class SheetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TMainForm::SetAnimationsEnabled(false);
        Form = std::make_unique<TMainForm>(StartupOptions{Dir.Path(), {Dir.File(u"Quillex"_qs)}});
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    ProgramDir Dir;
    std::unique_ptr<TMainForm> Form;
};

// The colour in the middle of the dot of rating, as the control paints it.
inline QColor DotColour(TVampireDots* dots, int rating)
{
    const QImage picture = dots->grab().toImage();
    const QPoint centre = DotCentre(dots, rating) * picture.devicePixelRatio();
    return picture.pixelColor(centre);
}

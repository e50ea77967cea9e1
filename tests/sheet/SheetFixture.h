#pragma once

#include "controls/ClickLabel.h"
#include "controls/NameBox.h"
#include "controls/VampireDots.h"
#include "sheet/MainForm.h"
#include "support/ProgramDir.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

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

    // A left press and release on a widget of the window, as a user makes it.
    static void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {})
    {
        QTest::mouseClick(w, button, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }

    ProgramDir Dir;
    std::unique_ptr<TMainForm> Form;
};

// The colour in the middle of the dot of rating, as the control paints it.
inline QColor DotColour(TVampireDots* dots, int rating)
{
    const QImage picture = dots->grab().toImage();
    const int pitch = dots->Diameter() + dots->Spacing();
    const int x = (rating - dots->MinDots()) * pitch + dots->Diameter() / 2;
    return picture.pixelColor(x * picture.devicePixelRatio(),
                              dots->Diameter() / 2 * picture.devicePixelRatio());
}

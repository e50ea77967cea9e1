#pragma once

#include "platform/Fonts.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

// The program's own font files, registered for a whole suite as Quillex does
// for a run, so that pages are measured in the faces they are printed in.
class PrintFonts : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Registered = Fonts::RegisterProgramFonts(TestData::BinPath({}));
    }
    static void TearDownTestSuite() { Fonts::RemoveProgramFonts(Registered); }

private:
    static inline Fonts::Registration Registered{};
};

#pragma once

#include "panels/Page.h"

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

// SPDX-License-Identifier: MIT
#pragma once

// A suite whose tests share one application and one listing form, shown in
// a window of the platform's: made once for the suite, as the program makes
// its own once.

#include "platform/Application.h"
#include "tests/ListingDescription.h"

#include <gtest/gtest.h>

class ListingSuite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static char name[] = "priemgetallen-tests";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        application_ = new TApplication(argc, argv);
        form_ = MakeListingForm().release();
        form_->Show();
    }
    static void TearDownTestSuite()
    {
        delete form_;
        delete application_;
        form_ = nullptr;
        application_ = nullptr;
    }

    static inline TApplication* application_ = nullptr;
    static inline TListingForm* form_ = nullptr;
};

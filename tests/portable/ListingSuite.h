// SPDX-License-Identifier: MIT
#pragma once

// A suite whose tests share one application and one listing form, shown in
// a window of the platform's: made once for the suite, as the program makes
// its own once. Messages go to a peer of the suite's own, which shows none
// and holds nothing up: a message that the code under test raises where it
// should not (a refusal below the limit, a failed conversion) fails the test
// at once, at its own check, instead of waiting on a box nobody closes.

#include "platform/Application.h"
#include "tests/ListingDescription.h"
#include "tests/portable/TakenMessages.h"

#include <gtest/gtest.h>


class ListingSuite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static char name[] = "priemgetallen-tests";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        application_ = new TApplication(argc, argv);
        MessageGate::Install(&messages_);
        form_ = MakeListingForm().release();
        form_->Show();
    }
    static void TearDownTestSuite()
    {
        delete form_;
        MessageGate::Install(nullptr);
        delete application_;
        form_ = nullptr;
        application_ = nullptr;
    }

    void TearDown() override { messages_.FailOnUntaken(); }

    static inline TApplication* application_ = nullptr;
    static inline TListingForm* form_ = nullptr;
    static inline TakenMessages messages_ {"priemgetallen-tests"};
};

// SPDX-License-Identifier: MIT
#pragma once

// A message peer for suites that make real windows: it shows nothing and
// holds nothing up, and keeps what was raised, so that a message raised
// where it should not fails the test at once, at its own check, instead of
// waiting on a box nobody closes.

#include "platform/common/MessageGate.h"
#include "tests/portable/AsciiLowerCase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class TakenMessages : public MessageGate::MessagePeer {
public:
    explicit TakenMessages(String programFile)
        : programFile_(std::move(programFile))
    {
    }

    // The messages raised, in order, which a test that expects one takes.
    std::vector<std::string> raised;

    // Fails the running test for every message no check took; then forgets
    // them and resets the gate, for the next test.
    void FailOnUntaken()
    {
        for (const std::string& text : raised)
            ADD_FAILURE() << "a message no check took: \"" << text << "\"";
        raised.clear();
        MessageGate::Reset();
    }

    void Show(MessageGate::Kind, const String&, const String& text, std::function<void()> dismissed) override
    {
        raised.push_back(text);
        dismissed();
    }
    bool Later(std::function<void()>) override { return false; }
    void WatchPresses(bool) override {}
    String ProgramFileName() const override { return programFile_; }
    String LowerCase(const String& text) const override { return AsciiLowerCase(text); }
    void SetOwner(NativeWidget) override {}

private:
    String programFile_;
};

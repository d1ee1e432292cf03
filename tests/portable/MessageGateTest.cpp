// SPDX-License-Identifier: MIT
// The message gate, with a peer of the test's own in place of a toolkit's
// box: at most one message open or waiting, one raised in a repaint waits
// for it to end, a dismissed one held back from repaints until a press.
// Broken, the user faces a message stacked on a message, a box opened in the
// middle of a paint, or an endless series.
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"
#include "platform/common/MessageGate.h"
#include "tests/portable/AsciiLowerCase.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using MessageGate::Kind;

namespace {

struct Shown {
    Kind kind;
    String title;
    String text;
    int openAt;
    int waitingAt;
};

class FakePeer : public MessageGate::MessagePeer {
public:
    void Show(Kind kind, const String& title, const String& text, std::function<void()> dismissed) override
    {
        shown.push_back({kind, title, text, MessageGate::OpenCount(), MessageGate::WaitingCount()});
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        // A peer without a nested loop: the box is dismissed after the call.
        if (dismissLater)
            pendingDismissal = std::move(dismissed);
        else
            dismissed();
    }
    bool dismissLater = false;
    std::function<void()> pendingDismissal;
    bool Later(std::function<void()> then) override
    {
        if (refuseLater)
            return false;
        later.push_back(std::move(then));
        return true;
    }
    void WatchPresses(bool watch) override { watching = watch; }
    String ProgramFileName() const override { return fileName; }
    String LowerCase(const String& text) const override { return AsciiLowerCase(text); }
    void SetOwner(NativeWidget) override {}

    // Runs what waits, as the toolkit's event loop does once the repaint is
    // over.
    void RunLater()
    {
        std::vector<std::function<void()>> run;
        run.swap(later);
        for (auto& then : run)
            then();
    }

    std::vector<Shown> shown;
    std::vector<std::function<void()>> later;
    std::function<void()> whileOpen;
    bool watching = false;
    bool refuseLater = false;
    String fileName = "tst_messagegate.exe";
};

class MessageGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageGate::Install(&peer_);
        MessageGate::Reset();
    }
    void TearDown() override
    {
        MessageGate::Reset();
        MessageGate::Install(nullptr);
    }
    static void RaiseInRepaint(Kind kind, const String& text)
    {
        MessageGate::PaintScope scope;
        MessageGate::Show(kind, text);
    }
    // A message shown and dismissed, as a repaint raises it.
    void ShowAndDismissFromRepaint(const String& text)
    {
        RaiseInRepaint(Kind::Error, text);
        peer_.RunLater();
    }

    FakePeer peer_;
};

// Whatever raises a second message while one is open (a click, a repaint, a
// repaint inside a repaint), it is neither shown nor kept waiting.
TEST_F(MessageGateTest, OneMessageAtATime)
{
    int openInside = -1, waitingInside = -1;
    peer_.whileOpen = [&] {
        MessageGate::Show(Kind::Plain, "a click's refusal");
        RaiseInRepaint(Kind::Error, "a failing repaint");
        {
            MessageGate::PaintScope outer;
            RaiseInRepaint(Kind::Plain, "a nested repaint");
        }
        openInside = MessageGate::OpenCount();
        waitingInside = MessageGate::WaitingCount();
    };
    ShowMessage("number too big");
    for (const Shown& shown : peer_.shown)
        EXPECT_EQ(shown.openAt, 1) << "\"" << shown.text << "\" opened while another message was open";
    EXPECT_EQ(waitingInside, 0) << "kept waiting while another message was open";
    EXPECT_EQ(openInside, 1);
    ASSERT_EQ(peer_.shown.size(), 1u);
    EXPECT_EQ(peer_.shown[0].text, "number too big");
    EXPECT_TRUE(peer_.later.empty());
    EXPECT_EQ(MessageGate::OpenCount(), 0);
    // Once closed, the next one opens.
    ShowMessage("next");
    EXPECT_EQ(peer_.shown.size(), 2u);
}

// A toolkit without a nested loop (a browser's page) dismisses the box
// after the call has returned: the gate counts it open until then, nothing
// else opens meanwhile, whatever raises it, and nothing acts under it.
TEST_F(MessageGateTest, OpenUntilDismissedWhereTheBoxOutlivesTheCall)
{
    peer_.dismissLater = true;
    ShowMessage("number too big");
    EXPECT_EQ(MessageGate::OpenCount(), 1);
    EXPECT_TRUE(MessageGate::Blocking());
    ShowMessage("a click's refusal");
    RaiseInRepaint(Kind::Error, "a failing repaint");
    peer_.RunLater();
    ASSERT_EQ(peer_.shown.size(), 1u);
    ASSERT_TRUE(peer_.pendingDismissal);
    const std::function<void()> dismiss = std::exchange(peer_.pendingDismissal, nullptr);
    dismiss();
    dismiss(); // a second call back changes nothing
    EXPECT_EQ(MessageGate::OpenCount(), 0);
    EXPECT_FALSE(MessageGate::Blocking());
    // Held back from repaints until a press, as any dismissed message.
    RaiseInRepaint(Kind::Plain, "number too big");
    peer_.RunLater();
    EXPECT_EQ(peer_.shown.size(), 1u);
    MessageGate::Pressed();
    ShowMessage("next");
    EXPECT_EQ(peer_.shown.size(), 2u);
    EXPECT_TRUE(peer_.pendingDismissal);
    std::exchange(peer_.pendingDismissal, nullptr)();
}

// Raised in a repaint, a message waits until the repaint is over; while it
// waits, nothing else opens or joins it.
TEST_F(MessageGateTest, RaisedInARepaintWaitsForItsEnd)
{
    {
        MessageGate::PaintScope outer;
        RaiseInRepaint(Kind::Error, "'abc' is not a valid integer value");
        EXPECT_TRUE(peer_.shown.empty()) << "opened inside the repaint";
        RaiseInRepaint(Kind::Error, "'abc' is not a valid integer value");
    }
    EXPECT_TRUE(peer_.shown.empty()) << "opened before the event loop ran";
    EXPECT_EQ(MessageGate::WaitingCount(), 1);
    EXPECT_EQ(MessageGate::OpenCount(), 0);
    EXPECT_EQ(peer_.later.size(), 1u) << "two repaints, one message to wait";
    ShowMessage("a click while one waits");
    EXPECT_TRUE(peer_.shown.empty());

    peer_.RunLater();
    ASSERT_EQ(peer_.shown.size(), 1u);
    EXPECT_EQ(peer_.shown[0].kind, Kind::Error);
    EXPECT_EQ(peer_.shown[0].text, "'abc' is not a valid integer value");
    EXPECT_EQ(peer_.shown[0].openAt, 1);
    EXPECT_EQ(peer_.shown[0].waitingAt, 0) << "still counted as waiting once open";
    EXPECT_EQ(MessageGate::WaitingCount(), 0);
    EXPECT_EQ(MessageGate::OpenCount(), 0);
}

// Where the toolkit cannot put it off, the message is dropped and the gate
// stays open for the next.
TEST_F(MessageGateTest, RefusedWaitLeavesTheGateOpen)
{
    peer_.refuseLater = true;
    RaiseInRepaint(Kind::Error, "lost");
    EXPECT_EQ(MessageGate::WaitingCount(), 0);
    ShowMessage("next");
    ASSERT_EQ(peer_.shown.size(), 1u);
    EXPECT_EQ(peer_.shown[0].text, "next");
}

struct AfterDismissal {
    const char* name;
    bool pressed;    // the user pressed a key or a button after the close
    bool inRepaint;  // raised by a repaint, or by a click
    const char* text;
    bool shown;
};

std::ostream& operator<<(std::ostream& out, const AfterDismissal& row)
{
    return out << row.name;
}

class HeldBackTest : public MessageGateTest, public ::testing::WithParamInterface<AfterDismissal> {};

// The repaints that closing a message brings about do not report it again;
// a press, another message, or a route other than a repaint does.
TEST_P(HeldBackTest, DismissedMessageFromARepaint)
{
    const AfterDismissal& row = GetParam();
    ShowAndDismissFromRepaint("number too big");
    ASSERT_EQ(peer_.shown.size(), 1u);
    EXPECT_TRUE(peer_.watching) << "no watch for the press that releases it";
    if (row.pressed) {
        MessageGate::Pressed();
        EXPECT_FALSE(peer_.watching) << "still watching presses once released";
    }
    if (row.inRepaint)
        ShowAndDismissFromRepaint(row.text);
    else
        MessageGate::Show(Kind::Error, row.text);
    EXPECT_EQ(peer_.shown.size(), row.shown ? 2u : 1u);
}

const AfterDismissal afterDismissal[] = {
    {"RepaintSameMessage", false, true, "number too big", false},
    {"RepaintOtherMessage", false, true, "other", true},
    {"ClickSameMessage", false, false, "number too big", true},
    {"PressThenRepaintSameMessage", true, true, "number too big", true},
};
INSTANTIATE_TEST_SUITE_P(Gate, HeldBackTest, ::testing::ValuesIn(afterDismissal),
    [](const auto& info) { return String(info.param.name); });

// A reset drops what waits (its turn in the event loop then shows nothing)
// and releases what is held back: a test that fails with a message pending
// leaves nothing to the next.
TEST_F(MessageGateTest, ResetDropsTheWaitingAndTheHeld)
{
    ShowAndDismissFromRepaint("held");
    RaiseInRepaint(Kind::Error, "waiting");
    ASSERT_EQ(MessageGate::WaitingCount(), 1);
    MessageGate::Reset();
    EXPECT_EQ(MessageGate::WaitingCount(), 0);
    EXPECT_EQ(MessageGate::OpenCount(), 0);
    EXPECT_FALSE(peer_.watching);
    peer_.RunLater();
    EXPECT_EQ(peer_.shown.size(), 1u) << "the dropped message opened after all";
    ShowAndDismissFromRepaint("held");
    EXPECT_EQ(peer_.shown.size(), 2u) << "still held back after a reset";
}

struct ReadableRow {
    const char* name;
    String text;
    String shown;
};

std::ostream& operator<<(std::ostream& out, const ReadableRow& row)
{
    return out << row.name;
}

class ReadableTest : public MessageGateTest, public ::testing::WithParamInterface<ReadableRow> {};

// The box shows every character of its text: a control character by its
// picture, all else as it stands.
TEST_P(ReadableTest, ShownText)
{
    ReportException(Exception(GetParam().text));
    ASSERT_EQ(peer_.shown.size(), 1u);
    EXPECT_EQ(peer_.shown[0].kind, Kind::Error);
    EXPECT_EQ(peer_.shown[0].text, GetParam().shown);
}

const ReadableRow readableRows[] = {
    {"Plain", "'12a' is not a valid integer value", "'12a' is not a valid integer value"},
    {"Nul", String("'1\0002'", 5), "'1\u24002'"},
    {"BackspaceAndUnitSeparator", "\b\x1f", "\u2408\u241f"},
    {"Delete", "a\x7f", "a\u2421"},
    {"SpaceAndBeyondAscii", " \u00e9\u20ac", " \u00e9\u20ac"},
};
INSTANTIATE_TEST_SUITE_P(Gate, ReadableTest, ::testing::ValuesIn(readableRows),
    [](const auto& info) { return String(info.param.name); });

struct TitleRow {
    const char* name;
    String file;
    String title;
};

std::ostream& operator<<(std::ostream& out, const TitleRow& row)
{
    return out << row.name;
}

class TitleTest : public MessageGateTest, public ::testing::WithParamInterface<TitleRow> {};

TEST_P(TitleTest, CaptionFromTheProgramFile)
{
    peer_.fileName = GetParam().file;
    ShowMessage("x");
    ASSERT_EQ(peer_.shown.size(), 1u);
    EXPECT_EQ(peer_.shown[0].title, GetParam().title);
    EXPECT_EQ(MessageGate::ProgramTitle(), GetParam().title);
}

const TitleRow titleRows[] = {
    {"Program", "priemgetallen.exe", "priemgetallen"},
    {"UpperCase", "PRIEMGETALLEN.EXE", "Priemgetallen"},
    {"CutAtTheFirstDot", "Priem.tar.gz", "Priem"},
    {"NoDot", "tst_window", "tst_window"},
    {"OneCharacter", "a.exe", "a"},
    {"FirstCharacterOfTwoBytes", "\u00c9COLE.exe", "\u00c9cole"},
    {"Empty", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Gate, TitleTest, ::testing::ValuesIn(titleRows),
    [](const auto& info) { return String(info.param.name); });

} // namespace

// SPDX-License-Identifier: MIT
// The whole program on the tests' headless toolkit: its window, typing,
// the buttons, focus, the link, messages and placement, by the same rules
// the desktops follow, with no window anywhere. The typing rows are the
// table every toolkit's suite runs (tests/behaviour/TypingRows.*).
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "primes/Batch.h"
#include "tests/Oracle.h"
#include "tests/behaviour/TypingRows.h"
#include "tests/headless/Headless.h"
#include "tests/portable/RowName.h"
#include "window/Unit1.h"
#include "window/WebAddress.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

class Program : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static char name[] = "priemgetallen";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        application_ = new TApplication(argc, argv);
        Application->Initialize();
    }
    static void TearDownTestSuite()
    {
        delete application_;
        application_ = nullptr;
    }
    void SetUp() override
    {
        Headless::SetScreen({});
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        StartNumber = 1;
        form_->DoCreate();
        form_->Show();
    }
    void TearDown() override
    {
        // A message no check took fails the test that raised it.
        for (const Headless::Message& m : Headless::Messages())
            ADD_FAILURE() << "a message no check took: \"" << m.text << "\"";
        Headless::Reset();
        form_.reset();
        Form1 = nullptr;
    }

    // The texts drawn in the grid's cells, in cell order.
    std::vector<std::string> Cells() const
    {
        std::vector<std::string> cells;
        for (const TDrawnText& text : form_->PaintBox1->Canvas->DrawnTexts())
            cells.push_back(text.Text);
        return cells;
    }
    static std::vector<std::string> Batch(std::uint32_t from)
    {
        std::vector<std::string> cells;
        for (std::uint32_t p : Oracle::PrimesFrom(from < 8 ? 2 : from, 200))
            cells.push_back(std::to_string(p));
        return cells;
    }
    void Type(std::uint16_t code, char16_t text = 0)
    {
        Headless::Key key;
        key.code = code;
        key.text = text;
        Headless::Press(*form_->Edit1, key);
        Headless::Release(*form_->Edit1, key);
    }

    static inline TApplication* application_ = nullptr;
    std::unique_ptr<TForm1> form_;
};

TEST_F(Program, StartsWithTheBatchFromTwo)
{
    EXPECT_EQ(std::string(form_->Edit1->Text), "2");
    EXPECT_EQ(Cells(), Batch(2));
    EXPECT_EQ(Headless::Focused(), nullptr) << "no control has the focus at start";
}

// Each step of a session and what it leaves, as a user works the window.
TEST_F(Program, VolgendeHerstartenAndTyping)
{
    Headless::Click(*form_->BitBtn2);
    EXPECT_EQ(Cells(), Batch(1224));
    EXPECT_EQ(std::string(form_->Edit1->Text), "1229");
    Headless::Click(*form_->Edit1);
    Headless::Key selectAll;
    selectAll.code = VK_HOME;
    selectAll.shift = true;
    Headless::Press(*form_->Edit1, selectAll);
    Headless::Release(*form_->Edit1, selectAll);
    for (char c : std::string("1000"))
        Type(std::uint16_t(c), char16_t(c));
    Headless::Click(*form_->BitBtn2);
    EXPECT_EQ(Cells(), Batch(1000));
    EXPECT_EQ(std::string(form_->Edit1->Text), "1009");
    Headless::Click(*form_->BitBtn1);
    EXPECT_EQ(Cells(), Batch(2));
    EXPECT_EQ(std::string(form_->Edit1->Text), "2");
}

// From the last batch below the limit to the refusal: one message, and the
// grid left as it was.
TEST_F(Program, SteppingToTheRefusal)
{
    form_->Edit1->Text = "999895697";
    Headless::Click(*form_->Edit1);
    Type(VK_END);
    Headless::Click(*form_->BitBtn2);
    Headless::Click(*form_->BitBtn2);
    EXPECT_EQ(Cells().front(), "999900017");
    const std::vector<std::string> shown = Cells();
    Headless::Click(*form_->BitBtn2);
    ASSERT_EQ(Headless::Messages().size(), 1u);
    EXPECT_EQ(Headless::Messages()[0].text, "number too big");
    EXPECT_EQ(Headless::Messages()[0].title, "priemgetallen");
    Headless::Messages().clear();
    EXPECT_EQ(Cells(), shown);
}

class Typing : public Program, public testing::WithParamInterface<Behaviour::TypingRow> { };

TEST_P(Typing, LeavesTheBoxAndStartNumber)
{
    const Behaviour::TypingRow& row = GetParam();
    form_->Edit1->Text = "12";
    Headless::Click(*form_->Edit1);
    Type(VK_END);
    StartNumber = 7;
    for (const Behaviour::Stroke& stroke : row.keys) {
        Headless::Key key;
        key.code = stroke.code;
        key.text = stroke.text;
        key.ctrl = stroke.ctrl;
        key.alt = stroke.alt;
        key.shift = stroke.shift;
        Headless::Press(*form_->Edit1, key);
        Headless::Release(*form_->Edit1, key);
    }
    EXPECT_EQ(std::string(form_->Edit1->Text), row.text);
    EXPECT_EQ(StartNumber, row.startNumber);
}

INSTANTIATE_TEST_SUITE_P(Rows, Typing, testing::ValuesIn(Behaviour::TypingRows()),
    [](const testing::TestParamInfo<Behaviour::TypingRow>& info) { return RowName(info.param.name); });

// Under a message nothing acts, whichever way it comes: a click, a key, a
// click from code, the link.
TEST_F(Program, NothingActsUnderAMessage)
{
    const std::vector<std::string> before = Cells();
    int clicks = 0;
    form_->BitBtn1->OnClick = [&](TObject*) { ++clicks; };
    Headless::WhileNextMessageOpen([&] {
        Headless::Click(*form_->BitBtn2);
        form_->BitBtn1->Click();
        Headless::Click(*form_->Label2);
        Headless::Click(*form_->Edit1);
        Type('5', u'5');
    });
    ShowMessage("open");
    ASSERT_EQ(Headless::Messages().size(), 1u);
    Headless::Messages().clear();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(std::string(form_->Edit1->Text), "2");
    EXPECT_TRUE(Headless::ShellRequests().empty());
    form_->BitBtn1->Click();
    EXPECT_EQ(clicks, 1) << "and after it, the click counts";
}

// One message at a time, whatever raises the next while one is open.
TEST_F(Program, OneMessageAtATime)
{
    Headless::WhileNextMessageOpen([] { ShowMessage("second"); });
    ShowMessage("first");
    ASSERT_EQ(Headless::Messages().size(), 1u);
    EXPECT_EQ(Headless::Messages()[0].text, "first");
    Headless::Messages().clear();
}

// The arrow keys move the focus from a button through the three controls
// in tab order, wrapping at both ends; not with Alt.
TEST_F(Program, ArrowsMoveTheFocusAndWrap)
{
    Headless::Click(*form_->BitBtn1);
    ASSERT_EQ(Headless::Focused(), form_->BitBtn1);
    const auto arrow = [&](std::uint16_t code, bool alt = false) {
        Headless::Key key;
        key.code = code;
        key.alt = alt;
        Headless::Press(*Headless::Focused(), key);
        Headless::Release(*Headless::Focused(), key);
        return Headless::Focused();
    };
    EXPECT_EQ(arrow(VK_RIGHT), form_->BitBtn2);
    EXPECT_EQ(arrow(VK_DOWN), form_->Edit1) << "a box's own arrows move its caret";
    Headless::Click(*form_->BitBtn2);
    EXPECT_EQ(arrow(VK_RIGHT, true), form_->BitBtn2) << "not with Alt";
    EXPECT_EQ(arrow(VK_LEFT), form_->BitBtn1);
    EXPECT_EQ(arrow(VK_UP), form_->Edit1) << "wrapping backward";
    Headless::Click(*form_->BitBtn1);
    EXPECT_EQ(arrow(VK_RIGHT), form_->BitBtn2);
    EXPECT_EQ(Cells(), Batch(2)) << "moving the focus clicks nothing";
    EXPECT_EQ(arrow(VK_RETURN), form_->BitBtn2);
    EXPECT_EQ(Cells(), Batch(1224)) << "Return clicks the focused button";
}

// A click on the link asks for the page once; a double click once more.
TEST_F(Program, TheLinkAsksForThePageOncePerClick)
{
    Headless::Click(*form_->Label2);
    Headless::DoubleClick(*form_->Label2);
    EXPECT_EQ(Headless::ShellRequests(), (std::vector<std::string> {WebUrl, WebUrl}));
    EXPECT_EQ(form_->Label2->Font->Color, clRed) << "under the pointer";
    Headless::PointerOver(*form_->Label2, false);
    EXPECT_EQ(form_->Label2->Font->Color, clBlue);
}

// Centred on the screen by the stored rule, then kept clear of a task bar.
struct Screen {
    const char* name;
    Headless::Screen screen;
    Headless::Place expected;
};

class Placement : public Program, public testing::WithParamInterface<Screen> { };

TEST_P(Placement, CentredClearOfTheTaskBar)
{
    Headless::SetScreen(GetParam().screen);
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->DoCreate();
    form->Show();
    const Headless::Place place = Headless::PlaceOf(*form);
    EXPECT_EQ(place.left, GetParam().expected.left);
    EXPECT_EQ(place.top, GetParam().expected.top);
    Form1 = form_.get();
}

// The window is 963 by 562 with the headless frame (530 + 24 + 2 * 4).
const Screen Screens[] = {
    {"no_bars", {1280, 1024, 0, 0, 1280, 1024}, {158, 231}},
    {"a_bar_it_clears", {1280, 1024, 0, 0, 1280, 984}, {158, 231}},
    {"a_bar_it_would_reach", {1280, 800, 0, 0, 1280, 640}, {158, 78}},
    {"larger_than_the_screen", {800, 600, 0, 0, 800, 600}, {0, 19}},
};

INSTANTIATE_TEST_SUITE_P(Screens, Placement, testing::ValuesIn(Screens),
    [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace

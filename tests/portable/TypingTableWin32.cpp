// SPDX-License-Identifier: MIT
// The typing table every toolkit's suite runs (tests/behaviour/TypingRows.*),
// on the Win32 program: each key goes to the number box as the system's
// message loop hands it over, its character made by TranslateMessage from
// the keyboard state the row holds (Ctrl, Alt, Shift).
#include "platform/win32/Win32.h"

#include "platform/Application.h"
#include "platform/common/MessageGate.h"
#include "primes/Batch.h"
#include "tests/behaviour/TypingRows.h"
#include "tests/portable/RowName.h"
#include "tests/portable/TakenMessages.h"
#include "window/Unit1.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The modifiers a row holds, in the thread's keyboard state, which
// TranslateMessage and the box read.
void Hold(const Behaviour::Stroke& key)
{
    BYTE state[256] {};
    GetKeyboardState(state);
    const auto set = [&state](int vk, bool down) { state[vk] = down ? 0x80 : 0; };
    set(VK_CONTROL, key.ctrl);
    set(VK_LCONTROL, key.ctrl);
    set(VK_MENU, key.alt);
    set(VK_LMENU, key.alt);
    set(VK_SHIFT, key.shift);
    set(VK_LSHIFT, key.shift);
    SetKeyboardState(state);
}

// A press and a release, as GetMessage would deliver them to the box: the
// press translated (which queues its character) and dispatched, then the
// release.
void Stroke(HWND box, const Behaviour::Stroke& key)
{
    Hold(key);
    const auto scan = LPARAM(MapVirtualKeyW(key.code, MAPVK_VK_TO_VSC));
    const LPARAM alt = key.alt ? LPARAM(1) << 29 : 0;
    const MSG down {box, UINT(key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN), WPARAM(key.code), 1 | scan << 16 | alt, 0, {}};
    TranslateMessage(&down);
    DispatchMessageW(&down);
    Pump();
    const MSG up {box, UINT(key.alt ? WM_SYSKEYUP : WM_KEYUP), WPARAM(key.code),
        1 | scan << 16 | alt | LPARAM(1) << 30 | LPARAM(1) << 31, 0, {}};
    DispatchMessageW(&up);
    Pump();
    Hold({});
}

class TypingTable : public testing::TestWithParam<Behaviour::TypingRow> {
protected:
    static void SetUpTestSuite()
    {
        static char name[] = "tst_typingtable";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        application_ = new TApplication(argc, argv);
        Application->Initialize();
        MessageGate::Install(&messages_);
    }
    static void TearDownTestSuite()
    {
        MessageGate::Install(nullptr);
        delete application_;
    }
    void SetUp() override
    {
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        StartNumber = 1;
        form_->DoCreate();
        form_->Show();
        Pump();
    }
    void TearDown() override
    {
        messages_.FailOnUntaken();
        form_.reset();
        Form1 = nullptr;
        Pump();
    }

    static inline TApplication* application_ = nullptr;
    static inline TakenMessages messages_ {"tst_typingtable.exe"};
    std::unique_ptr<TForm1> form_;
};

TEST_P(TypingTable, LeavesTheBoxAndStartNumber)
{
    const Behaviour::TypingRow& row = GetParam();
    HWND box = reinterpret_cast<HWND>(form_->Edit1->Widget());
    form_->Edit1->Text = "12";
    SetFocus(box);
    Pump();
    Behaviour::Stroke end;
    end.code = VK_END;
    Stroke(box, end);
    StartNumber = 7;
    for (const Behaviour::Stroke& key : row.keys)
        Stroke(box, key);
    EXPECT_EQ(std::string(form_->Edit1->Text), row.text);
    EXPECT_EQ(StartNumber, row.startNumber);
}

INSTANTIATE_TEST_SUITE_P(Rows, TypingTable, testing::ValuesIn(Behaviour::TypingRows()),
    [](const testing::TestParamInfo<Behaviour::TypingRow>& info) { return RowName(info.param.name); });

} // namespace

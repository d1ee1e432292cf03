// SPDX-License-Identifier: MIT
#include "platform/Edit.h"

#include "platform/KeyReleases.h"
#include "platform/common/BoxTyping.h"
#include "platform/common/ControlPeer.h"
#include "platform/common/EditPeer.h"
#include "platform/common/MessageGate.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Win32.h"

#include <commctrl.h>

namespace {

// The form library's code of a key: the system's own, where the form library
// names that key; 0 for the others.
std::uint16_t VirtualKey(WPARAM key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= VK_NUMPAD0 && key <= VK_DIVIDE) ||
        (key >= VK_F1 && key <= VK_F24) || (key >= VK_PRIOR && key <= VK_DOWN))
        return key == VK_SEPARATOR ? 0 : std::uint16_t(key);
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_PAUSE:
    case VK_CAPITAL:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_INSERT:
    case VK_DELETE:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_OEM_1:
    case VK_OEM_PLUS:
    case VK_OEM_COMMA:
    case VK_OEM_MINUS:
    case VK_OEM_PERIOD:
    case VK_OEM_2:
    case VK_OEM_3:
    case VK_OEM_4:
    case VK_OEM_5:
    case VK_OEM_6:
    case VK_OEM_7:
        return std::uint16_t(key);
    }
    return 0;
}

// The physical key a message is about.
KeyReleases::Key KeyId(WPARAM key, LPARAM lParam)
{
    return KeyReleases::ByScanCode(std::uint32_t(lParam >> 16) & 0x1ff, std::uint32_t(key));
}

struct EditState {
    TEdit& edit;
    KeyReleases releases;
    // The program writes the box's text itself: that stands while a message
    // is open, as nothing from outside does.
    bool ownWrite = false;
};

// Marks the program's own write to the box for its lifetime.
class OwnWrite {
public:
    explicit OwnWrite(EditState* state)
        : state_(state)
    {
        if (state_)
            state_->ownWrite = true;
    }
    ~OwnWrite()
    {
        if (state_)
            state_->ownWrite = false;
    }
    OwnWrite(const OwnWrite&) = delete;
    OwnWrite& operator=(const OwnWrite&) = delete;

private:
    EditState* state_;
};

// The gate for typed text: every character typed (by a key, Alt with the
// numeric keypad, or committed by an input method) is offered to
// OnKeyPress, and the box does what the rule every toolkit shares makes of
// what comes back. A character outside the 8-bit range is offered as '?',
// which no handler of ours lets through.
LRESULT Typed(HWND hwnd, EditState& state, WPARAM wParam, LPARAM lParam, bool byKey)
{
    // The key that typed it, by its scan code: Backspace's, or Ctrl+H's.
    const bool backspaceKey = byKey && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
        ((lParam >> 16) & 0xff) == LPARAM(MapVirtualKeyW(VK_BACK, MAPVK_VK_TO_VSC));
    char key = BoxTyping::Offered(char16_t(wParam));
    if (state.edit.OnKeyPress)
        Dispatch([&] { state.edit.OnKeyPress(&state.edit, key); });
    switch (BoxTyping::AfterHandler(key, backspaceKey)) {
    case BoxTyping::Outcome::Insert:
        return DefSubclassProc(hwnd, WM_CHAR, WPARAM(BoxTyping::Unit(key)), lParam);
    case BoxTyping::Outcome::DeleteBack:
        return DefSubclassProc(hwnd, WM_CHAR, WPARAM(VK_BACK), lParam);
    case BoxTyping::Outcome::Nothing:
        break;
    }
    return 0;
}

void Released(EditState& state, WPARAM wParam, LPARAM lParam)
{
    if (!state.releases.Released(KeyId(wParam, lParam), false))
        return;
    std::uint16_t key = VirtualKey(wParam);
    const TShiftState shift = CurrentShiftState();
    Dispatch([&] {
        if (state.edit.OnKeyUp)
            state.edit.OnKeyUp(&state.edit, key, shift);
    });
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    EditState& state = *reinterpret_cast<EditState*>(data);
    switch (message) {
    case WM_EDITSTATE:
        return LRESULT(data);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // An input method's key press is the input method's: the key it
        // ends a composition with counts through the commit.
        if (wParam != VK_PROCESSKEY)
            state.releases.Pressed(KeyId(wParam, lParam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        Released(state, wParam, lParam);
        return result;
    }
    case WM_CHAR:
        return Typed(hwnd, state, wParam, lParam, true);
    case WM_IME_CHAR:
        // A character an input method commits is typed text as well; the
        // box would otherwise insert it without a word.
        state.releases.Committed(GetFocus() == hwnd);
        return Typed(hwnd, state, wParam, lParam, false);
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        // Text still being composed is not put in the box, since no handler
        // has seen it: the input method shows it in a window of its own and
        // sends the result as WM_IME_CHAR.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_KILLFOCUS:
        state.releases.FocusLost();
        break;
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        // Text can also arrive past the keyboard, through assistive
        // technology. While a message is open that does nothing, as typing
        // does nothing then; the program's own writes stand.
        if (!state.ownWrite && MessageGate::Blocking())
            return 0;
        break;
    case WM_REFLECTED + WM_CTLCOLOREDIT:
        // A colour of the scheme is left to the scheme: its text colour
        // belongs with the box's background.
        if (state.edit.Font->Color & clSystemColor)
            return 0;
        SetTextColor(reinterpret_cast<HDC>(wParam), ToColorRef(state.edit.Font->Color));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, EditProc, 0);
        delete &state;
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

HWND CreateEditWindow(HWND parent, TEdit* edit)
{
    HWND hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL, 0, 0, 0, 0, parent, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(hwnd, EditProc, 0, reinterpret_cast<DWORD_PTR>(new EditState {*edit, {}, false}));
    // No limit until one is set (the system's default is 32767).
    SendMessageW(hwnd, EM_LIMITTEXT, 0, 0);
    return hwnd;
}

EditState* StateOf(HWND hwnd)
{
    return reinterpret_cast<EditState*>(SendMessageW(hwnd, WM_EDITSTATE, 0, 0));
}

} // namespace

NativeWidget EditPeer::Make(NativeWidget parent, TEdit& edit)
{
    return AsNative(CreateEditWindow(AsHwnd(parent), &edit));
}

String EditPeer::Text(const TEdit& edit)
{
    return Narrow(WindowText(Hwnd(&edit)));
}

void EditPeer::SetText(TEdit& edit, const String& text)
{
    HWND hwnd = Hwnd(&edit);
    const std::wstring wide = Widen(text);
    const OwnWrite own(StateOf(hwnd));
    SetWindowTextW(hwnd, wide.c_str());
    SendMessageW(hwnd, EM_SETSEL, wide.size(), LPARAM(wide.size()));
}

int EditPeer::MaxLength(const TEdit& edit)
{
    const auto limit = LRESULT(SendMessageW(Hwnd(&edit), EM_GETLIMITTEXT, 0, 0));
    return limit >= 0x7ffffffe ? 0 : int(limit);
}

void EditPeer::SetMaxLength(TEdit& edit, int length)
{
    SendMessageW(Hwnd(&edit), EM_LIMITTEXT, length > 0 ? WPARAM(length) : 0, 0);
}

void EditPeer::FontChanged(TEdit& edit)
{
    ControlPeer::FontChanged(edit);
}

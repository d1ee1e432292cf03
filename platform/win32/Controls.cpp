// SPDX-License-Identifier: MIT
#include "platform/Controls.h"

#include "platform/Edit.h"
#include "platform/SysUtils.h"
#include "platform/common/ControlPeer.h"
#include "platform/common/MessageGate.h"
#include "platform/win32/ControlWindows.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Win32.h"

#include <initguid.h>
#include <oleacc.h>
#include <unordered_map>
#include <vector>

namespace {

// A control's place in 96-dpi pixels, kept so that a change of scale places
// it again exactly and reading it back gives what was set.
struct Placement {
    TControl* control = nullptr;
    int left = 0, top = 0, width = 0, height = 0;
};
std::unordered_map<HWND, Placement> placements;

// Edges are scaled, not sizes, so that controls that meet at 96 dpi still
// meet, and the canvas, which scales edges too, draws where they are.
void PlaceAtScale(HWND hwnd, const Placement& p, UINT dpi)
{
    const int left = Scaled(p.left, dpi);
    const int top = Scaled(p.top, dpi);
    SetWindowPos(hwnd, nullptr, left, top, Scaled(p.left + p.width, dpi) - left,
        Scaled(p.top + p.height, dpi) - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void ControlPeer::Adopt(TControl& control)
{
    placements[Hwnd(&control)].control = &control;
}

void ControlPeer::Release(TControl& control)
{
    HWND hwnd = Hwnd(&control);
    placements.erase(hwnd);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
}

ControlPeer::Bounds ControlPeer::Place(const TControl& control)
{
    const Placement& p = placements[Hwnd(&control)];
    return {p.left, p.top, p.width, p.height};
}

void ControlPeer::SetPlace(TControl& control, const Bounds& bounds)
{
    HWND hwnd = Hwnd(&control);
    Placement& p = placements[hwnd];
    p.left = bounds.left;
    p.top = bounds.top;
    p.width = bounds.width;
    p.height = bounds.height;
    PlaceAtScale(hwnd, p, DpiOf(hwnd));
}

void ControlPeer::FontChanged(TControl& control)
{
    HWND hwnd = Hwnd(&control);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.Font->Data(), DpiOf(hwnd))), FALSE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void RescaleControls(HWND form)
{
    const UINT dpi = DpiOf(form);
    std::vector<std::pair<HWND, Placement>> children;
    for (const auto& [hwnd, p] : placements)
        if (GetParent(hwnd) == form)
            children.emplace_back(hwnd, p);
    for (const auto& [hwnd, p] : children) {
        PlaceAtScale(hwnd, p, dpi);
        // Assigning the font to itself tells the control its font changed,
        // which makes it fetch the font at the new scale.
        p.control->Font->Assign(p.control->Font->Data());
    }
}

NativeWidget ControlPeer::ParentOf(const TControl& control)
{
    return AsNative(GetParent(Hwnd(&control)));
}

void ControlPeer::Repaint(const TControl& control)
{
    InvalidateRect(Hwnd(&control), nullptr, FALSE);
}

bool ControlPeer::TabStop(const TWinControl& control)
{
    return (GetWindowLongPtrW(Hwnd(&control), GWL_STYLE) & WS_TABSTOP) != 0;
}

void ControlPeer::SetTabStop(TWinControl& control, bool stop)
{
    HWND hwnd = Hwnd(&control);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP));
}

void ControlPeer::MakeFocusable(TWinControl&) {}

void ControlPeer::Focus(TWinControl& control)
{
    ::SetFocus(Hwnd(&control));
}

// The name assistive technology reads: an annotation kept by the system's
// accessibility layer, which wins over what the control would say for
// itself (an edit box names itself after a static text before it, which
// this form has not), and the window text where that is no value (the grid
// area's table and the picture take their names from it; an edit box's is
// its text). Without COM on the thread, or without the service, the
// annotation is not made.
void ControlPeer::SetAccessibleName(TControl& control, const String& name)
{
    const std::wstring wide = Widen(name);
    IAccPropServices* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
            reinterpret_cast<void**>(&services)))) {
        services->SetHwndPropStr(
            Hwnd(&control), DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, wide.c_str());
        services->Release();
    }
    if (!dynamic_cast<const TEdit*>(&control))
        SetWindowTextW(Hwnd(&control), wide.c_str());
}

TShiftState CurrentShiftState()
{
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    TShiftState shift = 0;
    if (held(VK_SHIFT))
        shift |= ssShift;
    if (held(VK_MENU))
        shift |= ssAlt;
    if (held(VK_CONTROL))
        shift |= ssCtrl;
    if (held(VK_LBUTTON))
        shift |= ssLeft;
    if (held(VK_RBUTTON))
        shift |= ssRight;
    if (held(VK_MBUTTON))
        shift |= ssMiddle;
    return shift;
}


// SPDX-License-Identifier: MIT
// The rules of controls that hold on either toolkit: the focus order and how
// an event handler's error ends.
#include "platform/common/ControlPeer.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <vector>

// Each toolkit's messages define it.
void ReportException(const Exception& error);

namespace {
// The focusable controls in the order they were made.
std::vector<TWinControl*> focusable;
} // namespace

TWinControl::TWinControl(NativeWidget widget)
    : TControl(widget)
    , TabStop([this] { return ControlPeer::TabStop(*this); }, [this](bool v) { ControlPeer::SetTabStop(*this, v); })
{
    ControlPeer::MakeFocusable(*this);
    focusable.push_back(this);
}

TWinControl::~TWinControl()
{
    std::erase(focusable, this);
}

void TWinControl::SelectNext(bool forward)
{
    const NativeWidget parent = ControlPeer::ParentOf(*this);
    if (!parent)
        return;
    // The window's focusable controls in the order they were made, then
    // stably by tab order.
    std::vector<TWinControl*> order;
    for (TWinControl* control : focusable)
        if (ControlPeer::ParentOf(*control) == parent)
            order.push_back(control);
    std::stable_sort(
        order.begin(), order.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    const auto at = std::find(order.begin(), order.end(), this);
    const std::ptrdiff_t n = std::ssize(order);
    const std::ptrdiff_t i = at == order.end() ? (forward ? -1 : 0) : at - order.begin();
    order[std::size_t(((i + (forward ? 1 : -1)) % n + n) % n)]->SetFocus();
}

// An exception must not leave a handler: on Win32 it would unwind through
// the system's frames, on Qt into its event loop, which ends the program.
// So the handler ends here, and the user hears of it.
void Dispatch(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const Exception& error) {
        ReportException(error);
    } catch (const std::exception& error) {
        ReportException(Exception(error.what()));
    }
}

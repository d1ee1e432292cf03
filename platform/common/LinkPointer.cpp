// SPDX-License-Identifier: MIT
#include "platform/common/LinkPointer.h"

#include "platform/common/MessageGate.h"

#include <utility>

namespace {

void Notify(TLabel& label, const TNotifyEvent& handler)
{
    Dispatch([&] {
        if (handler)
            handler(&label);
    });
}

} // namespace

bool LinkPointer::Entered(TLabel& label)
{
    // Repeated reports while the pointer stays inside run no handler.
    if (std::exchange(inside_, true))
        return false;
    Notify(label, label.OnMouseEnter);
    return true;
}

void LinkPointer::Left(TLabel& label)
{
    if (!std::exchange(inside_, false))
        return;
    Notify(label, label.OnMouseLeave);
}

void LinkPointer::Pressed(TMouseButton button, bool again)
{
    // A double click's second press clears the flag, so its release runs no second OnClick.
    if (button == mbLeft)
        pressed_ = !again;
}

void LinkPointer::Released(TLabel& label, TMouseButton button, bool inside, TShiftState shift, int x, int y)
{
    // A left release uses up the press even outside the label; another button's release leaves it
    // standing.
    if (button == mbLeft && std::exchange(pressed_, false) && inside)
        Notify(label, label.OnClick);
    // A Dispatch of its own lets OnMouseUp run even after OnClick ended in an error that Dispatch
    // reported.
    Dispatch([&] {
        if (label.OnMouseUp)
            label.OnMouseUp(&label, button, shift, x, y);
    });
}

void LinkPointer::Activated(TLabel& label)
{
    if (!MessageGate::Blocking())
        Notify(label, label.OnClick);
}

// SPDX-License-Identifier: MIT
// A control's place, font and name, the same on every toolkit; the toolkit
// keeps the native side (common/ControlPeer.h).
#include "platform/Controls.h"

#include "platform/common/ControlPeer.h"

namespace {

// One side of a control's place, read and set through the whole of it.
TProperty<int> PlaceProperty(TControl* control, int ControlPeer::Bounds::*side)
{
    return TProperty<int>([control, side] { return ControlPeer::Place(*control).*side; },
        [control, side](int v) {
            ControlPeer::Bounds bounds = ControlPeer::Place(*control);
            if (bounds.*side == v)
                return;
            bounds.*side = v;
            ControlPeer::SetPlace(*control, bounds);
        });
}

} // namespace

TControl::TControl(NativeWidget widget)
    : Left(PlaceProperty(this, &ControlPeer::Bounds::left))
    , Top(PlaceProperty(this, &ControlPeer::Bounds::top))
    , Width(PlaceProperty(this, &ControlPeer::Bounds::width))
    , Height(PlaceProperty(this, &ControlPeer::Bounds::height))
    , Font(new TFont)
    , widget_(widget)
    , font_(Font)
{
    ControlPeer::Adopt(*this);
    Font->SetOnChange([this] { FontChanged(); });
}

TControl::~TControl()
{
    ControlPeer::Release(*this);
}

void TControl::SetAccessibleName(const String& name)
{
    ControlPeer::SetAccessibleName(*this, name);
}

void TControl::FontChanged()
{
    ControlPeer::FontChanged(*this);
}

void TWinControl::SetFocus()
{
    ControlPeer::Focus(*this);
}

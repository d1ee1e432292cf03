// SPDX-License-Identifier: MIT
#include "platform/Buttons.h"

#include "platform/common/ButtonPeer.h"
#include "platform/common/MessageGate.h"

TBitBtn::TBitBtn(NativeWidget parent)
    : TWinControl(ButtonPeer::Make(parent, *this))
    , Caption([this] { return ButtonPeer::Caption(*this); },
          [this](const String& v) { ButtonPeer::SetCaption(*this, v); })
{
}

void TBitBtn::FontChanged()
{
    ButtonPeer::FontChanged(*this);
}

// Every click of a button ends here, whichever way it came (the mouse, Space
// or Return, assistive technology's press, a call from code): under a
// message nothing acts.
void TBitBtn::Click()
{
    if (MessageGate::Blocking())
        return;
    Dispatch([this] {
        if (OnClick)
            OnClick(this);
    });
}

// SPDX-License-Identifier: MIT
#include "platform/Buttons.h"

#include "platform/common/MessageGate.h"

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

// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's side of a push button, whose click Buttons.cpp and whose
// keys ButtonKeys.h decide. For the form library's own sources only.

#include "platform/Buttons.h"

namespace ButtonPeer {

// Makes the button's native control in `parent`; it calls button.Click()
// when clicked, and ButtonKeys::Act for the keys it gets.
NativeWidget Make(NativeWidget parent, TBitBtn& button);
String Caption(const TBitBtn& button);
// The caption is also the button's name to assistive technology.
void SetCaption(TBitBtn& button, const String& caption);
// The caption is drawn in the font's colour, or a readable shade of it
// (ReadableOnButton), at each paint.
void FontChanged(TBitBtn& button);

} // namespace ButtonPeer

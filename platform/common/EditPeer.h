// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's side of a text box, whose properties Edit.cpp defines and
// whose typing rules BoxTyping.h holds. For the form library's own sources
// only.

#include "platform/Edit.h"

namespace EditPeer {

// Makes the box's native control in `parent`.
NativeWidget Make(NativeWidget parent, TEdit& edit);
String Text(const TEdit& edit);
// Puts `text` in the box, the caret after its last character.
void SetText(TEdit& edit, const String& text);
// The most characters the native control takes, typed or pasted; 0 for no
// limit.
int MaxLength(const TEdit& edit);
void SetMaxLength(TEdit& edit, int length);
void FontChanged(TEdit& edit);

} // namespace EditPeer

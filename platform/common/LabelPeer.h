// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's side of a label, whose caption and size Label.cpp sets.
// For the form library's own sources only.

#include "platform/Label.h"

namespace LabelPeer {

// Makes the label's native window in `parent`.
NativeWidget Make(NativeWidget parent, TLabel& label);
// The caption changed: assistive technology reads it as the label's name.
void CaptionChanged(TLabel& label, const String& caption);

struct Extent {
    int width = 0;
    int height = 0;
};
// The size of `text` in the label's font, in the units of Width and Height,
// so that the whole of it fits.
Extent Measure(const TLabel& label, const String& text);

} // namespace LabelPeer

// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's side of a picture control, whose sizing Image.cpp decides.
// For the form library's own sources only.

#include "platform/Image.h"

namespace ImagePeer {

// Makes the control's native window in `parent`; it draws the picture,
// leaving out the key colour where image.Transparent holds.
NativeWidget Make(NativeWidget parent, TImage& image);
// Loads the built-in picture `name`; false where there is none.
bool Load(TImage& image, const String& name);

struct Size {
    int width = 0;
    int height = 0;
};
// The picture's size in the form library's pixels; 0 by 0 without one.
Size PictureSize(const TImage& image);

} // namespace ImagePeer

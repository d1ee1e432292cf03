// SPDX-License-Identifier: MIT
// A picture control's sizing, the same on every toolkit.
#include "platform/Image.h"

#include "platform/common/ControlPeer.h"
#include "platform/common/ImagePeer.h"

namespace {

// Sized to its picture where it asks to be, once it has one.
void FitToPicture(TImage& image)
{
    const ImagePeer::Size size = ImagePeer::PictureSize(image);
    if (!image.AutoSize || size.width == 0 || size.height == 0)
        return;
    image.Width = size.width;
    image.Height = size.height;
}

} // namespace

TImage::TImage(NativeWidget parent)
    : TControl(ImagePeer::Make(parent, *this))
{
    AutoSize.SetOnChange([this] { FitToPicture(*this); });
    Transparent.SetOnChange([this] { ControlPeer::Repaint(*this); });
}

void TImage::LoadPicture(const String& name)
{
    ImagePeer::Load(*this, name);
    FitToPicture(*this);
    ControlPeer::Repaint(*this);
}

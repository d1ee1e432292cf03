// SPDX-License-Identifier: MIT
// A label's caption and size, the same on either toolkit.
#include "platform/Label.h"

#include "platform/common/ControlPeer.h"
#include "platform/common/LabelPeer.h"

TLabel::TLabel(NativeWidget parent)
    : TControl(LabelPeer::Make(parent, *this))
    , Caption([this] { return caption_; },
          [this](const String& v) {
              // The new caption is stored first, because AdjustSize measures caption_.
              caption_ = v;
              LabelPeer::CaptionChanged(*this, v);
              AdjustSize();
              ControlPeer::Repaint(*this);
          })
{
    // Turning AutoSize on fits the label at once; turning it off leaves the size as it is, since
    // AdjustSize then returns early.
    AutoSize.SetOnChange([this] { AdjustSize(); });
}

void TLabel::AdjustSize()
{
    if (!AutoSize)
        return;
    const LabelPeer::Extent extent = LabelPeer::Measure(*this, caption_);
    Width = extent.width;
    Height = extent.height;
}

void TLabel::FontChanged()
{
    // The same caption takes another size in another font.
    AdjustSize();
    TControl::FontChanged();
}

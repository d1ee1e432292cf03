// SPDX-License-Identifier: MIT
#include "platform/Graphics.h"

#include <utility>

TFont::TFont()
{
    const auto notify = [this] {
        if (changed_)
            changed_();
    };
    // The defaults go in before the fields are hooked up. The hook reads changed_ at each call, so
    // a callback set later is found.
    Assign(TFontData {});
    Name.SetOnChange(notify);
    Height.SetOnChange(notify);
    Style.SetOnChange(notify);
    Charset.SetOnChange(notify);
    Color.SetOnChange(notify);
}

void TFont::Assign(const TFontData& data)
{
    // Held back while the fields are set, so that five assignments give one notification.
    auto changed = std::exchange(changed_, nullptr);
    Name = data.Name;
    Height = data.Height;
    Style = data.Style;
    Charset = data.Charset;
    Color = data.Color;
    changed_ = std::move(changed);
    if (changed_)
        changed_();
}

TFontData TFont::Data() const
{
    return TFontData {Name, Height, Style, Charset, Color};
}

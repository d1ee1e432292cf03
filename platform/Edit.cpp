// SPDX-License-Identifier: MIT
// A text box's properties, the same on every toolkit.
#include "platform/Edit.h"

#include "platform/common/EditPeer.h"

#include <algorithm>
#include <cstddef>

namespace {

// The first `limit` characters of UTF-8 `text`, counted as the boxes count
// them (in UTF-16 units, a character beyond the first plane two), never
// splitting one.
String FirstCharacters(const String& text, int limit)
{
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        if (units > limit)
            return text.substr(0, i);
        i += length;
    }
    return text;
}

} // namespace

TEdit::TEdit(NativeWidget parent)
    : TWinControl(EditPeer::Make(parent, *this))
    , Text([this] { return EditPeer::Text(*this); },
          [this](const String& v) {
              // As typed text may be: no longer than MaxLength.
              const int limit = MaxLength;
              EditPeer::SetText(*this, limit > 0 ? FirstCharacters(v, limit) : v);
          })
    , MaxLength([this] { return EditPeer::MaxLength(*this); },
          [this](int v) { EditPeer::SetMaxLength(*this, std::max(0, v)); })
{
}

void TEdit::FontChanged()
{
    EditPeer::FontChanged(*this);
}

// SPDX-License-Identifier: MIT
#pragma once

// Qt's keys as the form library names them, for the layer's own use.

#include <cstdint>

class QKeyEvent;

// The form library's code of the key an event is about (a digit or a
// capital letter for its key, a TVirtualKey for the others, 0 for a key
// without a code).
std::uint16_t ToVirtualKey(const QKeyEvent& event);

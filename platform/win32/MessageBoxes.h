// SPDX-License-Identifier: MIT
#pragma once

// The message box on Win32, behind the shared gate (MessageGate.h), for the
// layer's own use.

#include "MessageGate.h"
#include "Win32.h"

namespace MessageBoxes {

// Puts the Win32 message box behind the gate.
void InstallPeer();

// The window messages belong to (the main form's); none for no owner.
void SetOwner(HWND owner);

} // namespace MessageBoxes

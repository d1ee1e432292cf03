// SPDX-License-Identifier: MIT
#pragma once

// The message box on Qt, behind the shared gate (MessageGate.h), for the
// layer's own use.

#include "MessageGate.h"

#include <QWidget>

namespace MessageBoxes {

// Puts the Qt message box behind the gate.
void InstallPeer();

// The window messages belong to (the main form's); none for no owner.
void SetOwner(QWidget* owner);

} // namespace MessageBoxes

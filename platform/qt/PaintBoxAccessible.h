// SPDX-License-Identifier: MIT
#pragma once

// Shows a grid area to assistive technology as a table of the texts drawn in
// its cells. Installed once, when the first grid area is made.
void InstallPaintBoxAccessibility();

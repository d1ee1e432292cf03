// SPDX-License-Identifier: MIT
#pragma once

// What an X desktop's settings manager says that Qt 6.4 does not pass on,
// for the layer's own use.

// Whether the desktop's theme is a high-contrast one, as its settings
// manager publishes it (XSETTINGS' Net/ThemeName, which GNOME's, Xfce's and
// MATE's set to "HighContrast" or "HighContrastInverse" when high contrast
// is asked for). Read once and again after each change, upon which every
// window is repainted; false where no manager runs, and off X11.
bool DesktopAsksHighContrast();

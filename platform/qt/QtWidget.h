// SPDX-License-Identifier: MIT
#pragma once

// The widgets behind the form library's controls and forms, for the Qt side
// of the layer and for its tests.

#include "platform/Controls.h"

class QWidget;
class TForm;

inline QWidget* AsQWidget(NativeWidget widget)
{
    return reinterpret_cast<QWidget*>(widget);
}
inline NativeWidget AsNative(QWidget* widget)
{
    return reinterpret_cast<NativeWidget>(widget);
}
inline QWidget* QtWidget(const TControl* control)
{
    return AsQWidget(control->Widget());
}
QWidget* QtWidget(const TForm* form);

// The colour a control is drawn on: that of the window holding it (as
// SetWindowColor gave it), or the button face.
TColor BackgroundOf(const QWidget* control);
void SetWindowColor(QWidget* window, TColor color);

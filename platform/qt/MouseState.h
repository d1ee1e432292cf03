// SPDX-License-Identifier: MIT
#pragma once

// Mouse and keyboard state of Qt's input events in this layer's terms.

#include "platform/Controls.h"

#include <QInputEvent>
#include <QMouseEvent>

// Translates the modifier keys and mouse buttons of a Qt event into the form library's set and
// button names. Held buttons are read only for a press, a release or a move, where the cast to
// QMouseEvent holds; other events give the modifiers alone. On a release Qt no longer counts the
// button let go.
inline TShiftState ToShiftState(const QInputEvent& event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonRelease ||
        event.type() == QEvent::MouseMove) {
        const Qt::MouseButtons buttons = static_cast<const QMouseEvent&>(event).buttons();
        if (buttons & Qt::LeftButton)
            shift |= ssLeft;
        if (buttons & Qt::RightButton)
            shift |= ssRight;
        if (buttons & Qt::MiddleButton)
            shift |= ssMiddle;
    }
    return shift;
}

// A button other than right or middle counts as the left one.
inline TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

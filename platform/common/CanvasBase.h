// SPDX-License-Identifier: MIT
#pragma once

// What each toolkit's TCanvas::Impl holds alike: the canvas it serves, who
// gives it a device and hears of what it drew, and the record of the texts
// drawn. `Impl` says whether it has a device (Attached()); `DeviceRect` is
// the toolkit's rectangle of device pixels. For the form library's own
// sources only.

#include "platform/Canvas.h"
#include "platform/common/DrawnTextRecord.h"

#include <functional>

template <class Impl, class DeviceRect> struct CanvasBase {
    explicit CanvasBase(TCanvas& owner)
        : canvas(owner)
    {
    }

    TCanvas& canvas;
    // Called when a drawing call finds no device; it may attach one.
    std::function<void()> wantDevice;
    // Called with the device pixels that a drawing call changed.
    std::function<void(const DeviceRect&)> damaged;
    // Texts now visible on the surface, where the control keeps them.
    DrawnTextRecord texts;

    // Whether there is a device to draw on, after asking for one if need be.
    bool Ready()
    {
        const Impl& self = static_cast<const Impl&>(*this);
        if (!self.Attached() && wantDevice)
            wantDevice();
        return self.Attached();
    }
};

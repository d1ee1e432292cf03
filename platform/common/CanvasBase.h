// SPDX-License-Identifier: MIT
#pragma once

// What each toolkit's TCanvas::Impl holds alike: the canvas it serves, who
// gives it a device and hears of what it drew, the record of the texts
// drawn and the pen's place. `DeviceRect` is the toolkit's rectangle of
// device pixels. For the form library's own sources only.
//
// The drawing calls themselves are written once (Canvas.cpp), in the
// canvas's own pixels; each toolkit's Impl only does what its device must:
//   bool Attached() const          whether there is a device to draw on
//   void FontChanged()             canvas.Font changed
//   TextExtent Measure(text)       the text cell's size in canvas.Font
//   void Fill(rect, colour)        a solid fill
//   void DrawText(cell, text)      the glyphs in canvas.Font's colour, with
//                                  a transparent background
//   void Ink(rect, colour)         a part of a line, a solid rectangle
//   void Changed(rect, how, text)  the end of every call: the record of
//                                  texts follows (`texts.Follow`), and
//                                  whoever shows the device hears of it

#include "platform/Canvas.h"
#include "platform/common/DrawnTextRecord.h"

#include <functional>

// The size of a text's cell, in the canvas's pixels.
struct TextExtent {
    int width = 0;
    int height = 0;
};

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
    using Texts = DrawnTextRecord::Change;
    // Where the pen is: where the next line starts.
    int penX = 0;
    int penY = 0;

    // Whether there is a device to draw on, after asking for one if need be.
    bool Ready()
    {
        const Impl& self = static_cast<const Impl&>(*this);
        if (!self.Attached() && wantDevice)
            wantDevice();
        return self.Attached();
    }
};

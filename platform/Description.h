// SPDX-License-Identifier: MIT
#pragma once

// A form's stored description: the properties of the window and of each of
// its controls, as plain data that the form reads when it is created.

#include "platform/Graphics.h"

#include <span>

enum class TControlKind { PaintBox, Label, Image, BitBtn, Edit };

enum TBorderStyle { bsSizeable, bsSingle };
enum TBorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = std::uint8_t;
enum TPosition { poDesigned, poScreenCenter };

struct TControlDescription {
    const char* Name;
    TControlKind Kind;
    int Left, Top, Width, Height;
    const char* Text = ""; // caption or text
    bool ParentFont = true; // else Font below
    TFontData Font {};
    int TabOrder = -1; // -1: the control cannot take the focus
    bool TabStop = false;
    bool AutoSize = false; // labels to their text, images to their picture
    bool Transparent = false; // images: the bottom-left pixel's colour is not drawn
    int MaxLength = 0; // edits; 0 is no limit
    const char* Picture = nullptr; // images: a picture built into the program
    const char* AccessibleName = nullptr; // for assistive technology; a caption serves by default
};

struct TFormDescription {
    const char* Caption;
    TBorderStyle BorderStyle;
    TBorderIcons BorderIcons;
    TPosition Position;
    int Left, Top;
    int ClientWidth, ClientHeight;
    TColor Color;
    TFontData Font;
    std::span<const TControlDescription> Controls;
};

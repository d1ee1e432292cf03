// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's window behind a form, as the form's shared code (Forms.cpp)
// uses it: the native window's sizes, place, caption and frame, and nothing
// of what the form does with them. For the form library's own sources only.

#include "platform/Controls.h"
#include "platform/Description.h"

#include <memory>

class TForm;

class FormPeer {
public:
    virtual ~FormPeer() = default;

    virtual NativeWidget Native() const = 0;

    virtual String Caption() const = 0;
    virtual void SetCaption(const String& caption) = 0;
    virtual int OuterWidth() const = 0;
    virtual void SetOuterWidth(int width) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
    // The window's top left corner on the desktop.
    struct Corner {
        int left = 0;
        int top = 0;
    };
    virtual Corner TopLeft() const = 0;
    virtual void Move(int left, int top) = 0;

    // The form's colour or font changed.
    virtual void ColorChanged() = 0;
    virtual void FontChanged() { }

    // The frame the description asks for: its border and its buttons.
    virtual void SetFrame(const TFormDescription& description) = 0;
    // A single border fixes the size; a centred form is centred on its
    // monitor when first shown.
    virtual void SetFixed(bool fixed) = 0;
    virtual void SetCentred(bool centred) = 0;
    virtual void Show() = 0;
};

// Made by each toolkit.
std::unique_ptr<FormPeer> NewFormPeer(TForm& form);

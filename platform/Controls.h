// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>

// The toolkit's own object behind a control or a form (a widget on Linux, a
// window handle on Windows), opaque above this layer.
struct NativeWidgetTag;
using NativeWidget = NativeWidgetTag*;

class TObject {
public:
    virtual ~TObject() = default;
};

enum TShiftFlag : std::uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32
};
using TShiftState = std::uint8_t;

// The key codes that key events report: a digit or a capital letter for its
// key, these for the others, 0 for a key without a code.
enum TVirtualKey : std::uint16_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18, // Alt
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_LWIN = 91,
    VK_RWIN = 92,
    VK_APPS = 93,
    VK_NUMPAD0 = 96, // to VK_NUMPAD9 = 105
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112, // to VK_F24 = 135
    VK_NUMLOCK = 144,
    VK_SCROLL = 145,
    VK_OEM_1 = 186, // ;
    VK_OEM_PLUS = 187,
    VK_OEM_COMMA = 188,
    VK_OEM_MINUS = 189,
    VK_OEM_PERIOD = 190,
    VK_OEM_2 = 191, // /
    VK_OEM_3 = 192, // `
    VK_OEM_4 = 219, // [
    VK_OEM_5 = 220, // backslash
    VK_OEM_6 = 221, // ]
    VK_OEM_7 = 222, // '
};
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// A control of a form, placed in pixels relative to the form's client area.
class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    String Name;
    TProperty<int> Left;
    TProperty<int> Top;
    TProperty<int> Width;
    TProperty<int> Height;

    // The control's font; a control without a font of its own follows its form's.
    TFont* const Font;

    // The name assistive technology reads for the control, where its caption
    // does not serve.
    void SetAccessibleName(const String& name);

    // For this layer and its tests only.
    NativeWidget Widget() const { return widget_; }

protected:
    explicit TControl(NativeWidget widget);
    // Called when Font changes.
    virtual void FontChanged();

private:
    NativeWidget widget_;
    std::unique_ptr<TFont> font_;
};

// A control that can hold the keyboard focus.
class TWinControl : public TControl {
public:
    // Focus moves through the form's controls in this order; a control that
    // is not a tab stop is skipped by Tab, as all of this program's are.
    int TabOrder = 0;
    TProperty<bool> TabStop;

    void SetFocus();
    // Moves the focus to the next (or previous) control of the same window
    // that can take it, in tab order, wrapping around.
    void SelectNext(bool forward);

protected:
    explicit TWinControl(NativeWidget widget);
    ~TWinControl() override;
};

// Runs an event handler. An exception that escapes it, this layer's
// Exception or a standard one, is reported in an error message and ends only
// that handler, never the event loop.
void Dispatch(const std::function<void()>& handler);

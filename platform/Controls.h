// SPDX-License-Identifier: MIT
#pragma once

#include "Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TForm;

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
    // The form that holds the control.
    TForm* Owner = nullptr;
    TProperty<int> Left;
    TProperty<int> Top;
    TProperty<int> Width;
    TProperty<int> Height;

    // The control's font; a control without a font of its own follows its form's.
    TFont* const Font;

    // For this layer only.
    QWidget* Widget() const { return widget_; }

protected:
    explicit TControl(QWidget* widget);
    // Called when Font changes.
    virtual void FontChanged();

private:
    QWidget* widget_;
    std::unique_ptr<TFont> font_;
};

// A control that can hold the keyboard focus.
class TWinControl : public TControl {
public:
    // Focus moves through the form's controls in this order; a control that
    // is not a tab stop is skipped by Tab, as all of this program's are.
    int TabOrder = 0;
    TProperty<bool> TabStop;
    bool ShowHint = false;

    void SetFocus();
    bool Focused() const;

protected:
    explicit TWinControl(QWidget* widget);
};

// True while a modal window (an open message) stands between the user and
// `widget`: then nothing the user does reaches it, also not what arrives
// through assistive technology, which Qt's modality does not stop.
bool BlockedByModal(const QWidget* widget);

// Runs an event handler. An Exception that escapes it is reported by the
// application and ends only that handler, never the event loop.
void Dispatch(const std::function<void()>& handler);

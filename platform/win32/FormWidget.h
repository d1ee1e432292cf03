// SPDX-License-Identifier: MIT
#pragma once

// The top-level window behind a form.

#include "platform/common/FormPeer.h"
#include "platform/win32/Win32.h"

// The window itself: one window procedure whose switch hands each message
// to a small handler. Sizes are kept in 96-dpi pixels (the client area's)
// and made at the window's scale whenever they or the scale change.
class FormWidget : public FormPeer {
public:
    explicit FormWidget(TForm& form);
    ~FormWidget() override;
    FormWidget(const FormWidget&) = delete;
    FormWidget& operator=(const FormWidget&) = delete;

    HWND Handle() const { return hwnd_; }
    const TForm& Form() const { return form_; }
    // Closing or destroying this window ends the event loop: the main form's.
    void EndLoopWhenClosed() { endsLoop_ = true; }

    NativeWidget Native() const override { return AsNative(hwnd_); }
    String Caption() const override;
    void SetCaption(const String& caption) override;
    int OuterWidth() const override;
    void SetOuterWidth(int width) override;
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void SetClientSize(int width, int height) override;
    // The window's top left corner, in 96-dpi pixels; a minimised window's
    // is the one it comes back to.
    POINT Place() const;
    Corner TopLeft() const override { return {int(Place().x), int(Place().y)}; }
    void Move(int left, int top) override;
    void ColorChanged() override;

    void SetFrame(const TFormDescription& description) override;
    void SetStyle(DWORD style);
    void SetFixed(bool fixed) override { fixed_ = fixed; }
    void SetCentred(bool centred) override { centred_ = centred; }
    void Show() override;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool endsLoop_ = false;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Activated(WPARAM wParam);
    void DpiChanged(const RECT& suggested);
    void Sized(const RECT* at);
    SIZE Outer(UINT dpi) const;

    TForm& form_;
    HWND hwnd_ = nullptr;
    int clientWidth_ = 320;
    int clientHeight_ = 240;
    bool fixed_ = false;
    bool centred_ = false;
    bool shown_ = false;
    // The control that had the focus when the window was last active.
    HWND lastFocus_ = nullptr;
};

// The window of `hwnd` when it is a form's, else none.
FormWidget* WidgetOf(HWND hwnd);

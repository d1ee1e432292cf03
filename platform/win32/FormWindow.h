// SPDX-License-Identifier: MIT
#pragma once

// The top-level window behind a form.

#include "Win32.h"

class TForm;

// The window itself: one window procedure whose switch hands each message
// to a small handler. Sizes are kept in 96-dpi pixels (the client area's)
// and made at the window's scale whenever they or the scale change.
class FormWidget {
public:
    explicit FormWidget(TForm& form);
    ~FormWidget();
    FormWidget(const FormWidget&) = delete;
    FormWidget& operator=(const FormWidget&) = delete;

    HWND Handle() const { return hwnd_; }
    const TForm& Form() const { return form_; }

    int OuterWidth() const;
    void SetOuterWidth(int width);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    int Left() const { return Place().x; }
    int Top() const { return Place().y; }
    void Move(int left, int top);

    void SetStyle(DWORD style);
    void SetFixed(bool fixed) { fixed_ = fixed; }
    void SetCentred(bool centred) { centred_ = centred; }
    void Show();

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Activated(WPARAM wParam);
    void DpiChanged(const RECT& suggested);
    void Sized(const RECT* at);
    POINT Place() const;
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

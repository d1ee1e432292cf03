// SPDX-License-Identifier: MIT
#pragma once

#include "Canvas.h"
#include "Controls.h"
#include "Description.h"

#include <memory>
#include <vector>

class QApplication;
class QWidget;
class FormWidget;
class Exception;

// A top-level window and the controls it owns.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    TProperty<String> Caption;
    // Width is the outer width, the window manager's frame included; height
    // and the client sizes are those of the client area.
    TProperty<int> Width;
    TProperty<int> ClientWidth;
    TProperty<int> ClientHeight;
    TProperty<int> Left;
    TProperty<int> Top;
    TField<TColor> Color {clBtnFace};
    TFont* const Font;
    // Valid inside OnPaint.
    TCanvas* const Canvas;
    TPosition Position = poDesigned;
    // A form with a single border is neither resized nor maximised.
    bool FixedSize = false;

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;

    void Show();
    void Close();

    // Creates the controls of the description and sets the window's properties.
    void ReadDescription(const TFormDescription& description);
    TControl* FindControl(const String& name) const;
    template <class C> C* Find(const String& name) const { return dynamic_cast<C*>(FindControl(name)); }
    // Moves the focus from `from` to the next (or previous) focusable control
    // in tab order, wrapping around.
    void SelectNext(TWinControl* from, bool forward);

    // Runs OnCreate; the application calls it once the form is constructed.
    void DoCreate();

    // For this layer only.
    QWidget* Widget() const;
    void AddControl(std::unique_ptr<TControl> control);

private:
    std::unique_ptr<FormWidget> widget_;
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TCanvas> canvas_;
    std::vector<std::unique_ptr<TControl>> controls_;
};

class TApplication {
public:
    // Uses the running QApplication, or starts one. Without a display to show
    // a window on, says so and ends the program with status 1.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    // Creates a form, stores it in `reference` before its OnCreate runs, and
    // makes the first form created the main form.
    template <class F, class R> void CreateForm(R*& reference)
    {
        auto form = std::make_unique<F>();
        reference = form.get();
        Adopt(std::move(form));
        reference->DoCreate();
    }
    // Shows the main form and runs the event loop until it is closed.
    int Run();

    // The program file's name without folder, cut at its first dot, every
    // character after the first in lower case. Captions message boxes.
    String Title() const;
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    QWidget* MainFormWidget() const;
    // Reports an error that escaped an event handler.
    void HandleException(const Exception& error);

private:
    void Adopt(std::unique_ptr<TForm> form);
    std::unique_ptr<QApplication> ownApp_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

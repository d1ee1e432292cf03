// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Forms.h"

#include <memory>
#include <vector>

// The toolkit's own application state, defined by each implementation, and
// its end.
struct Toolkit;
struct ToolkitEnd {
    void operator()(Toolkit* toolkit) const;
};

// What the program says, in its own words, when it cannot start.
struct StartTexts {
    // Put before the one line that refuses the display ("name: ").
    String prefix;
    // Added to that line where the display is Wayland's and the toolkit has
    // no way to use it: what to install.
    String noWaylandPlugin;
};

// The program's application object: its forms and its event loop.
class TApplication {
public:
    // Uses the toolkit's running application, or starts one. The command line
    // is not read, not even the toolkit's own options. Without a display to
    // show a window on, says so in one line (with `texts`) and ends the
    // program with status 1.
    TApplication(int& argc, char** argv, const StartTexts& texts = {});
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

private:
    void Adopt(std::unique_ptr<TForm> form);
    // What the toolkit is given for a command line: the program's name alone.
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<Toolkit, ToolkitEnd> toolkit_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

// SPDX-License-Identifier: MIT
#include "platform/Application.h"
#include "window/Unit1.h"

// Runs the window program: the local object must come first, since its constructor sets the global
// Application used after it.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv,
        StartTexts {.prefix = "priemgetallen: ",
            .noWaylandPlugin = "for Wayland without XWayland, install qt6-wayland"});
    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    return Application->Run();
}

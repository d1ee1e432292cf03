// SPDX-License-Identifier: MIT
#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv,
        StartTexts {.prefix = "priemgetallen: ",
            .noWaylandPlugin = "for Wayland without XWayland, install qt6-wayland"});
    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    return Application->Run();
}

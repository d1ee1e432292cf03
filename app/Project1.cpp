// SPDX-License-Identifier: MIT
#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    return Application->Run();
}

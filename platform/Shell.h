// SPDX-License-Identifier: MIT
#pragma once

class TForm;

constexpr int SW_SHOW = 5;

// Asks the desktop to carry out `operation` on `file`. Only "open" on an
// http or https address is known here: the address opens the desktop's own
// way, in the user's browser, without a shell. Returns a value above 32 when
// the desktop took the request.
int ShellExecuteA(TForm* owner, const char* operation, const char* file, const char* parameters,
    const char* directory, int showCommand);

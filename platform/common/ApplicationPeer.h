// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's side of the application object, whose life Application.cpp
// decides. For the form library's own sources only.

#include "platform/Application.h"

namespace ApplicationPeer {

// Starts the toolkit with the command line given (the program's name
// alone), or takes the one running already (none is then made). Without a
// display to show a window on, says so in one line (with `texts`) and ends
// the program with status 1.
Toolkit* Start(int& argc, char** argv, const StartTexts& texts);
// What the toolkit sets up once the program asks for it (its translations,
// the program's icon, what its shell calls need).
void Initialize(Toolkit* toolkit);
// The main form is about to be shown: closing it ends the loop.
void MainFormShowing(TForm& form);
// Runs the toolkit's event loop until the main form is closed, and gives
// its status; where the host runs the loop (a browser's page), it may
// return at once, the program going on with the host's events.
int Loop(Toolkit* toolkit);

} // namespace ApplicationPeer

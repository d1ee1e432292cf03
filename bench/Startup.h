// SPDX-License-Identifier: MIT
#pragma once

// Start-up as a user meets it: this program started again as a child, in
// turn with two references, under an X server of its own (Xvfb), each child
// timed from its start to the end of its first paint, with its peak memory.
// The children:
// - "program": the real window, up to its first drawn grid;
// - "minimal": a plain Qt window with one button;
// - "fair": a plain Qt window that draws what the program's window shows
//   (the same faces at the same sizes, the bands and the 200 numbers) with
//   plain drawText.
// Prints the medians and the medians of the per-round ratios.
void StartupComparison(int rounds);

// The child's side.
int StartupChild(int argc, char** argv, const char* mode);

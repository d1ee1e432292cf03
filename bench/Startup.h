// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

// Runs this program again as a child in `mode` ("program": the real window
// up to its first drawn grid; "minimal": a plain Qt window with one button
// up to its first paint) once an iteration, timing each run from start to
// exit and keeping the child's peak memory.
void StartupRun(benchmark::State& state, const char* mode);

// The child's side.
int StartupChild(int argc, char** argv, const char* mode);

// Prints the peak memory of both kinds of child side by side.
void StartupMemoryRatio();

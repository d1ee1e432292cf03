# SPDX-License-Identifier: MIT
# WebAssembly with Debian's emscripten (emcmake cmake ...): what needs no
# toolkit, each program a .js beside its .wasm, run under node. CTest runs
# them through CMAKE_CROSSCOMPILING_EMULATOR, which must turn node's fetch()
# off (`/usr/bin/node;--no-experimental-fetch`, as `make test-web` gives it):
# the loader of emscripten 3.1.6 reads the .wasm with fetch() wherever there
# is one, and node's cannot open a file path.

# GoogleTest reports what a test throws as that test's failure, and the
# program reports an exception that escapes a handler: C++ exceptions on,
# which emscripten leaves off. Emscripten's own kind, not -fwasm-exceptions,
# with which 3.1.6's wasm-opt crashes under ASYNCIFY.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The linker runs its JavaScript optimiser under node, which finds Debian's
# acorn only on this path, whatever shell the build is started from.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# An engine without SIMD128 refuses the whole module, so the choice is the
# build's: off, the division has its double-precision path only.
option(PRIEM_SIMD128 "WebAssembly: the trial division on SIMD128 vectors" ON)

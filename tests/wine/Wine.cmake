# SPDX-License-Identifier: MIT
# Windows: what every test under Wine shares, wherever it is registered
# (tests/, tests/portable, tests/wine, resources/windows), read before any of
# those folders so that none depends on the order they are added in.

# The one Wine prefix of a test run, in the build tree: tests/wine makes it
# (the fixture wineprefix) and stops its server at the end.
set(PRIEM_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)

# A program of `target` runs in that prefix, from CTest as from the build
# (its tests then need FIXTURES_REQUIRED wineprefix).
function(priem_under_wine target)
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run.sh;${PRIEM_WINEPREFIX}")
endfunction()

# SPDX-License-Identifier: MIT
# A form library of that name: the shared sources, to which a toolkit's
# peers are added, and the header of its canvas's internals (TCanvas::Impl).
# The tests make one more, on a headless toolkit of their own, on every
# platform the build is for (WebAssembly included).
function(priem_platform_library name canvasImpl)
  set(shared Application.cpp Buttons.cpp Colours.cpp Controls.cpp Edit.cpp Image.cpp PaintBox.cpp
    DescribedControl.cpp Forms.cpp Graphics.cpp SysUtils.cpp Canvas.cpp common/Label.cpp common/LinkPointer.cpp
    common/ControlRules.cpp common/Placement.cpp common/GridAnnouncement.cpp common/MessageGate.cpp)
  list(TRANSFORM shared PREPEND ${PROJECT_SOURCE_DIR}/platform/)
  add_library(${name} STATIC ${shared})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_include_directories(${name} PUBLIC ${PRIEM_PUBLIC_INCLUDE})
  target_compile_definitions(${name} PRIVATE PRIEM_CANVAS_IMPL="${canvasImpl}")
endfunction()

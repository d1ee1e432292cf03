# SPDX-License-Identifier: MIT
# Every include names its file from the top of the tree ("platform/Forms.h",
# "primes/Grid.h"). What a library offers those that link it is a list of
# its headers, laid out under one folder of the build by those same paths;
# that folder, not the sources', is its public include folder. So window/
# and app/ see platform's interface and none of its internal headers, and a
# library's own sources (and the tests) add the top of the sources
# privately.
set(PRIEM_PUBLIC_INCLUDE ${PROJECT_BINARY_DIR}/include)
# Laid out anew at each configure, so that a header taken off a list is
# gone; what configure_file made there stays, and is rewritten only when it
# changes.
file(GLOB_RECURSE staged LIST_DIRECTORIES false ${PRIEM_PUBLIC_INCLUDE}/*)
foreach(file ${staged})
  if(IS_SYMLINK ${file})
    file(REMOVE ${file})
  endif()
endforeach()
file(MAKE_DIRECTORY ${PRIEM_PUBLIC_INCLUDE})

# priem_public_headers(target HEADER...): HEADERs of the current folder.
function(priem_public_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(header ${ARGN})
    set(staged ${PRIEM_PUBLIC_INCLUDE}/${folder}/${header})
    get_filename_component(dir ${staged} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${staged} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  target_include_directories(${target} PUBLIC ${PRIEM_PUBLIC_INCLUDE})
endfunction()
